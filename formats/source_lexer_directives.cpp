// The lines of program source that start with `#`: `#define` and `#undef` give names their values,
// `#else` and `#elif` branches are left out, the others (and Python's comments) are passed over.
#include "source_lexer_state.h"

#include <cstring>

#include "define_expression.h"

namespace kletko::lexing {

void Lexer::Hash() {
  line_content_ = true;
  if (line_token_ || !AtLineStart())
    SkipToLineEnd();  // a comment after something else on the line
  else
    Directive();
}

// Only blanks stand before `p_` on its line.
bool Lexer::AtLineStart() const {
  for (const char* q = p_; q > text_begin_;) {
    const char c = *--q;
    if (IsNewline(c))
      return true;
    if (c != ' ' && c != '\t')
      return false;
  }
  return true;
}

std::string_view Lexer::WordAt(const char* q) const {
  const char* stop = q;
  while (stop < end_ && IsNameChar(*stop))
    ++stop;
  return {q, static_cast<size_t>(stop - q)};
}

const char* Lexer::SkipBlanks(const char* q) const {
  while (q < end_ && (*q == ' ' || *q == '\t'))
    ++q;
  return q;
}

void Lexer::Directive() {
  const char* q = SkipBlanks(p_ + 1);
  const std::string_view word = WordAt(q);
  q += word.size();
  if (word == "define") {
    Define(q);
  } else if (word == "undef") {
    Undefine(WordAt(SkipBlanks(q)));
    SkipLogicalLine();
  } else if (const int index = ConditionalAt(Offset(p_)); index >= 0) {
    Conditional(index);
  } else {
    SkipLogicalLine();
  }
}

int Lexer::ConditionalAt(uint32_t offset) {
  while (conditional_cursor_ < conditionals_.size() &&
         conditionals_[conditional_cursor_].offset < offset)
    ++conditional_cursor_;
  if (conditional_cursor_ < conditionals_.size() &&
      conditionals_[conditional_cursor_].offset == offset)
    return static_cast<int>(conditional_cursor_++);
  return -1;
}

void Lexer::Conditional(int index) {
  for (;;) {
    const ConditionalDirective& directive = conditionals_[static_cast<size_t>(index)];
    bool read = false;
    switch (directive.kind) {
      case ConditionalKind::kIf:
      case ConditionalKind::kIfdef:
      case ConditionalKind::kIfndef:
        read = ConditionHolds(directive);
        branch_taken_.push_back(read);
        break;
      case ConditionalKind::kElif:
        if (branch_taken_.empty())
          break;
        read = !branch_taken_.back() && ConditionHolds(directive);
        branch_taken_.back() = branch_taken_.back() || read;
        break;
      case ConditionalKind::kElse:
        if (branch_taken_.empty())
          break;
        read = !branch_taken_.back();
        branch_taken_.back() = true;
        break;
      case ConditionalKind::kEndif:
        if (!branch_taken_.empty())
          branch_taken_.pop_back();
        read = true;
        break;
    }
    if (read || directive.next < 0 || branch_taken_.empty()) {
      SkipLogicalLine();
      return;
    }
    // This branch is left out: on to the group's next directive.
    index = directive.next;
    SkipTo(begin_ + conditionals_[static_cast<size_t>(index)].offset);
    conditional_cursor_ = static_cast<size_t>(index) + 1;
  }
}

bool Lexer::IsDefined(std::string_view name) const {
  return by_name_.count(name) > 0 || (given_ != nullptr && given_->ValueOf(name).has_value());
}

bool Lexer::ConditionHolds(const ConditionalDirective& directive) {
  const char* after_word = begin_ + directive.word;
  if (directive.kind == ConditionalKind::kIfdef || directive.kind == ConditionalKind::kIfndef) {
    const bool defined = IsDefined(WordAt(SkipBlanks(after_word)));
    return defined == (directive.kind == ConditionalKind::kIfdef);
  }
  p_ = after_word;
  const std::string condition = DefineText();
  const std::optional<bool> holds = EvaluateCondition(
      condition, [this](std::string_view name) { return NameValueNow(name, 0); },
      [this](std::string_view name) { return IsDefined(name); });
  return holds.value_or(false);
}

void Lexer::SkipTo(const char* target) {
  while (p_ < target) {
    if (IsNewline(*p_)) {
      LineBreakInside();
      continue;
    }
    const void* newline = std::memchr(p_, '\n', static_cast<size_t>(target - p_));
    const void* carriage = std::memchr(p_, '\r', static_cast<size_t>(target - p_));
    const char* next = target;
    if (newline != nullptr)
      next = static_cast<const char*>(newline);
    if (carriage != nullptr && static_cast<const char*>(carriage) < next)
      next = static_cast<const char*>(carriage);
    p_ = next;
  }
}

std::optional<int64_t> Lexer::NameValueNow(std::string_view name, int depth) {
  const auto found = by_name_.find(name);
  if (found == by_name_.end())
    return GivenValue(name);
  return ValueNow(found->second, depth);
}

std::optional<int64_t> Lexer::ValueNow(int index, int depth) {
  SourceDefine& define = out_.defines[static_cast<size_t>(index)];
  if (define.ok)
    return define.value;
  const std::string& text = later_values_[static_cast<size_t>(index)];
  if (define.undefined || text.empty())
    return std::nullopt;
  LaterValue& later = later_cache_[static_cast<size_t>(index)];
  if (later.evaluating || depth > 64) {
    define.cycle = true;
    return std::nullopt;
  }
  if (later.generation == defines_changed_)
    return later.value;
  later.evaluating = true;
  const DefineValue value =
      EvaluateDefine(text, [&](std::string_view name) { return NameValueNow(name, depth + 1); });
  // `later` may have moved if a define was added meanwhile; none is, but look it up again.
  LaterValue& now = later_cache_[static_cast<size_t>(index)];
  now.evaluating = false;
  now.generation = defines_changed_;
  now.value = value.ok ? std::optional<int64_t>(value.value) : std::nullopt;
  return now.value;
}

// To the end of the line, following C's `\` at the end of a line on to the next.
void Lexer::SkipLogicalLine() {
  for (;;) {
    SkipToLineEnd();
    if (p_ == end_ || !ContinuesLine())
      return;
    LineBreakInside();
  }
}

// The line break at `p_` follows a `\`.
bool Lexer::ContinuesLine() const {
  const char* q = p_;
  return q > begin_ && q[-1] == '\\';
}

// From the line at `p_` on, `name` has no value.
void Lexer::Undefine(std::string_view name) {
  if (name.empty() || by_name_.erase(name) == 0)
    return;
  ++defines_changed_;
  SourceDefine undefine;
  undefine.name = name;
  undefine.offset = Offset(p_);
  undefine.undefined = true;
  out_.defines.push_back(undefine);
  later_values_.emplace_back();
  later_cache_.emplace_back();
}

void Lexer::Define(const char* q) {
  q = SkipBlanks(q);
  const std::string_view name = WordAt(q);
  if (name.empty() || ClassOf(name[0]) == kDigit) {
    SkipLogicalLine();
    return;
  }
  const uint32_t offset = Offset(p_);
  p_ = q + name.size();
  if (p_ < end_ && *p_ == '(') {  // a macro with parameters has no value
    Undefine(name);
    SkipLogicalLine();
    return;
  }
  const std::string value_text = DefineText();
  SourceDefine define;
  define.name = name;
  define.offset = offset;
  // `other` lies in a copy of the line: it is looked up without the cache.
  const DefineValue value =
      EvaluateDefine(value_text, [this](std::string_view other) { return NameValueNow(other, 1); });
  define.ok = value.ok;
  define.value = value.value;
  // The unknown name points into the copy of the text: find it in the text itself.
  if (!value.unknown_name.empty()) {
    const std::string_view line(begin_ + offset, static_cast<size_t>(p_ - begin_) - offset);
    const size_t at = line.find(value.unknown_name, name.size());
    if (at != std::string_view::npos)
      define.unknown_name = line.substr(at, value.unknown_name.size());
  }
  by_name_[name] = static_cast<int>(out_.defines.size());
  out_.defines.push_back(define);
  // A value with names that have none yet is evaluated again where the name is used.
  later_values_.push_back(value.ok || value.unknown_name.empty() ? std::string() : value_text);
  later_cache_.emplace_back();
  ++defines_changed_;
}

// The text of a #define's value from `p_` to the end of its line, lines continued with `\`
// joined and comments taken out; `p_` ends at the line's end.
std::string Lexer::DefineText() {
  std::string text;
  while (p_ < end_) {
    const char c = *p_;
    if (IsNewline(c)) {
      if (!ContinuesLine())
        break;
      if (!text.empty())
        text.pop_back();  // the `\`
      LineBreakInside();
      continue;
    }
    if (c == '/' && p_ + 1 < end_ && p_[1] == '/') {
      SkipToLineEnd();
      break;
    }
    if (c == '/' && p_ + 1 < end_ && p_[1] == '*') {
      p_ += 2;
      while (p_ < end_ && !(*p_ == '*' && p_ + 1 < end_ && p_[1] == '/')) {
        if (IsNewline(*p_))
          LineBreakInside();
        else
          ++p_;
      }
      p_ = std::min(p_ + 2, end_);
      text += ' ';
      continue;
    }
    text += c;
    ++p_;
  }
  return text;
}

}  // namespace kletko::lexing
