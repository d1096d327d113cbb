#include "source_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data_line_scan.h"
#include "define_expression.h"

namespace kletko {

namespace {

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool IsName(std::string_view word) {
  return !word.empty() && IsNameStart(word[0]) && std::all_of(word.begin(), word.end(), IsNameChar);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

template <size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Words that may stand before a constant's type and name.
bool IsModifier(std::string_view word) {
  static constexpr std::array<std::string_view, 14> kModifiers = {
      "static",  "public", "pub", "inline", "local",  "let",      "export",
      "private", "var",    "val", "extern", "global", "internal", "unsafe"};
  return IsOneOf(word, kModifiers);
}

// Words that make a declaration a constant's.
bool IsConstantWord(std::string_view word) {
  static constexpr std::array<std::string_view, 5> kConstant = {"const", "constexpr", "final",
                                                                "readonly", "constinit"};
  return IsOneOf(word, kConstant);
}

// Go writes the type after the name: `const WALL byte = 11`.
bool IsGoIntegerType(std::string_view word) {
  static constexpr std::array<std::string_view, 13> kTypes = {
      "byte", "rune",  "int",    "int8",   "int16",  "int32",  "int64",
      "uint", "uint8", "uint16", "uint32", "uint64", "uintptr"};
  return IsOneOf(word, kTypes);
}

// A cursor over one line of a definitions file.
class LineCursor {
 public:
  explicit LineCursor(std::string_view line) : line_(line) {}

  void SkipBlanks() {
    while (at_ < line_.size() && IsBlank(line_[at_]))
      ++at_;
  }

  std::string_view Word() {
    SkipBlanks();
    const size_t start = at_;
    if (at_ < line_.size() && IsNameStart(line_[at_])) {
      while (at_ < line_.size() && IsNameChar(line_[at_]))
        ++at_;
    }
    return line_.substr(start, at_ - start);
  }

  bool Take(char c) {
    SkipBlanks();
    if (at_ < line_.size() && line_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // An `=` of an assignment, not the `==` of a comparison.
  bool TakeAssignment() {
    SkipBlanks();
    if (at_ < line_.size() && line_[at_] == '=' &&
        (at_ + 1 == line_.size() || line_[at_ + 1] != '=')) {
      ++at_;
      return true;
    }
    return false;
  }

  size_t Position() const { return at_; }
  void SetPosition(size_t at) { at_ = at; }
  std::string_view Rest() const { return line_.substr(at_); }

 private:
  std::string_view line_;
  size_t at_ = 0;
};

// The value text of a definition: up to a `;` (the end of a statement, or an assembler's
// comment), a `//`, `#` or `--` comment, blanks and an enumeration's `,` cut.
std::string ValueText(std::string_view rest) {
  size_t stop = rest.size();
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    const char next = i + 1 < rest.size() ? rest[i + 1] : '\0';
    if (c == ';' || c == '#' || (c == '/' && next == '/') || (c == '-' && next == '-')) {
      stop = i;
      break;
    }
  }
  std::string text(rest.substr(0, stop));
  while (!text.empty() && IsBlank(text.back()))
    text.pop_back();
  if (!text.empty() && text.back() == ',')
    text.pop_back();
  return text;
}

// A value as a #define takes it, or else with an assembler's numbers (`$d8`, `%0101`, `0Dh`).
DefineValue EvaluateValue(std::string_view text, const ValueOfName& value_of) {
  const DefineValue value = EvaluateDefine(text, value_of);
  if (value.ok)
    return value;
  if (const std::optional<std::string> written = data_lines::AsCExpression(text);
      written && *written != text) {
    const DefineValue assembly = EvaluateDefine(*written, value_of);
    if (assembly.ok)
      return assembly;
  }
  return value;
}

// One definition of a line: a name and its value text, or an undefinition.
struct Definition {
  std::string_view name;
  std::string value;
  bool undefine = false;
};

// `#define NAME VALUE` and `#undef NAME`.
Definition DirectiveOf(LineCursor& cursor) {
  const std::string_view directive = cursor.Word();
  const std::string_view name = cursor.Word();
  if (name.empty())
    return {};
  if (directive == "undef")
    return {name, {}, true};
  if (directive != "define" || cursor.Rest().starts_with('('))
    return {};
  return {name, ValueText(cursor.Rest())};
}

// After `NAME:`: a type up to `=` (`WALL: u8 = 11`, `WALL: [u8; 2]`), or the assembler's
// `NAME: equ VALUE`.
Definition AnnotatedOf(LineCursor& cursor, std::string_view name) {
  const size_t after_colon = cursor.Position();
  if (EqualsNoCase(cursor.Word(), "equ"))
    return {name, ValueText(cursor.Rest())};
  cursor.SetPosition(after_colon);
  while (!cursor.Word().empty() || cursor.Take('[') || cursor.Take(']') || cursor.Take(';')) {
  }
  if (!cursor.TakeAssignment())
    return {};
  return {name, ValueText(cursor.Rest())};
}

Definition DefinitionOfCode(std::string_view line) {
  LineCursor cursor(line);
  if (cursor.Take('#'))
    return DirectiveOf(cursor);
  if (cursor.Take('.')) {
    // The GNU assembler's `.equ NAME, VALUE` and `.set NAME, VALUE`.
    const std::string_view directive = cursor.Word();
    if (!EqualsNoCase(directive, "equ") && !EqualsNoCase(directive, "set"))
      return {};
    const std::string_view name = cursor.Word();
    if (name.empty() || !cursor.Take(','))
      return {};
    return {name, ValueText(cursor.Rest())};
  }
  bool constant = false;
  std::vector<std::string_view> words;
  for (std::string_view word = cursor.Word(); !word.empty(); word = cursor.Word()) {
    if (IsConstantWord(word))
      constant = true;
    else if (!IsModifier(word) || !words.empty())
      words.push_back(word);
    if (EqualsNoCase(word, "equ"))
      break;  // the value follows, names and all
  }
  if (words.empty())
    return {};
  if (words.size() == 2 && EqualsNoCase(words[1], "equ"))
    return {words[0], ValueText(cursor.Rest())};
  if (cursor.Take(':'))
    return AnnotatedOf(cursor, words.back());
  if (!cursor.TakeAssignment())
    return {};
  // `NAME = VALUE`; with more words a declaration, whose name is the last word (`const uint8_t
  // WALL = 11`) but before a Go type (`const WALL byte = 11`). A declaration of a variable is
  // taken only when it is constant.
  if (words.size() == 1)
    return {words[0], ValueText(cursor.Rest())};
  if (!constant)
    return {};
  const bool go_type = IsGoIntegerType(words.back()) && words.size() == 2;
  return {go_type ? words[0] : words.back(), ValueText(cursor.Rest())};
}

Definition DefinitionOf(std::string_view line) {
  Definition definition = DefinitionOfCode(line);
  if (!definition.name.empty())
    return definition;
  // An assembler's other constants: `.define NAME V`, `NAME .set V`, `DEF NAME EQU V`...
  if (const std::optional<data_lines::ConstantLine> constant = data_lines::ConstantOfLine(line))
    return {constant->name, std::string(constant->value)};
  return {};
}

// Takes `/* */` comments out of a line, given whether the line starts inside one; tells whether
// the next line does. A `/*` in a line comment (`//`, `--`, a `#` other than that of a #define)
// or in quotes opens none.
std::string WithoutBlockComments(std::string_view line, bool& in_comment) {
  std::string out;
  out.reserve(line.size());
  // The `#` of a #define or #undef; any other `#` starts a comment (Python, shell, assembly).
  size_t directive_hash = std::string_view::npos;
  LineCursor cursor(line);
  if (cursor.Take('#')) {
    const std::string_view directive = cursor.Word();
    if (directive == "define" || directive == "undef")
      directive_hash = line.find('#');
  }
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (in_comment) {
      if (c == '*' && next == '/') {
        in_comment = false;
        out += ' ';
        ++i;
      }
      continue;
    }
    const bool line_comment =
        (c == '/' && next == '/') || (c == '-' && next == '-') || (c == '#' && i != directive_hash);
    if (line_comment) {
      out.append(line.substr(i));
      break;
    }
    if (c == '/' && next == '*') {
      in_comment = true;
      ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      // A quoted text is copied whole: a `/*` inside it opens no comment.
      size_t close = i + 1;
      while (close < line.size() && line[close] != c)
        close += line[close] == '\\' ? 2 : 1;
      out.append(line.substr(i, std::min(close + 1, line.size()) - i));
      i = std::min(close, line.size());
      continue;
    }
    out += c;
  }
  return out;
}

// The definitions of a text whose values could not be had on their line, because they use
// names defined after them (as C allows for #define): evaluated once all lines are read, names
// within them looked up among each other, each once, a cycle giving no value.
class LaterDefinitions {
 public:
  explicit LaterDefinitions(SourceNames& names) : names_(names) {}

  void Add(std::string_view name, std::string value) {
    pending_[std::string(name)] = std::move(value);
  }
  void Remove(std::string_view name) { pending_.erase(std::string(name)); }

  // Returns how many of them got a value.
  int Resolve() {
    std::vector<std::string> order;
    order.reserve(pending_.size());
    for (const auto& entry : pending_)
      order.push_back(entry.first);
    std::sort(order.begin(), order.end());
    for (const std::string& name : order)
      ValueOf(name, 0);
    return taken_;
  }

 private:
  static constexpr int kMaxDepth = 200;

  std::optional<int64_t> ValueOf(const std::string& name, int depth) {
    if (const std::optional<int64_t> known = names_.ValueOf(name))
      return known;
    const auto found = pending_.find(name);
    if (found == pending_.end() || depth > kMaxDepth || !visiting_.insert(name).second)
      return std::nullopt;
    const DefineValue value = EvaluateValue(found->second, [&](std::string_view other) {
      return ValueOf(std::string(other), depth + 1);
    });
    visiting_.erase(name);
    if (!value.ok)
      return std::nullopt;
    names_.Set(QByteArray(name.data(), static_cast<qsizetype>(name.size())), value.value);
    ++taken_;
    return value.value;
  }

  SourceNames& names_;
  std::unordered_map<std::string, std::string> pending_;
  std::unordered_set<std::string> visiting_;
  int taken_ = 0;
};

}  // namespace

std::optional<int64_t> SourceNames::ValueOf(std::string_view name) const {
  const auto found = values_.find(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
  if (found == values_.end())
    return std::nullopt;
  return found->second;
}

std::optional<QString> AddDefineArgument(const QString& argument, SourceNames& names) {
  const qsizetype equals = argument.indexOf(QLatin1Char('='));
  if (equals < 0)
    return QStringLiteral("NAME=VALUE expected");
  const QByteArray name = argument.left(equals).trimmed().toUtf8();
  if (!IsName(std::string_view(name.constData(), static_cast<size_t>(name.size()))))
    return QStringLiteral("NAME must be a name of C: letters, digits and _, not a digit first");
  const QByteArray value_text = argument.mid(equals + 1).trimmed().toUtf8();
  if (value_text.isEmpty())
    return QStringLiteral("%1 has no value").arg(QString::fromUtf8(name));
  const DefineValue value = EvaluateDefine(
      std::string_view(value_text.constData(), static_cast<size_t>(value_text.size())),
      [&](std::string_view other) { return names.ValueOf(other); });
  if (!value.ok && !value.unknown_name.empty()) {
    return QStringLiteral("the value of %1 uses %2, which has no value before it")
        .arg(QString::fromUtf8(name),
             QString::fromUtf8(value.unknown_name.data(),
                               static_cast<qsizetype>(value.unknown_name.size())));
  }
  if (!value.ok)
    return QStringLiteral("the value of %1 is no whole number or constant expression")
        .arg(QString::fromUtf8(name));
  names.Set(name, value.value);
  return std::nullopt;
}

int AddNamesOfText(std::string_view text, SourceNames& names) {
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  int taken = 0;
  bool in_comment = false;
  LaterDefinitions later(names);
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string_view::npos)
      stop = text.size();
    const std::string line = WithoutBlockComments(text.substr(start, stop - start), in_comment);
    start = stop + 1;
    const Definition definition = DefinitionOf(line);
    if (definition.name.empty())
      continue;
    const QByteArray name(definition.name.data(), static_cast<qsizetype>(definition.name.size()));
    if (definition.undefine) {
      names.Remove(name);
      later.Remove(definition.name);
      continue;
    }
    if (definition.value.empty())
      continue;
    const DefineValue value = EvaluateValue(
        definition.value, [&](std::string_view other) { return names.ValueOf(other); });
    if (value.ok) {
      names.Set(name, value.value);
      later.Remove(definition.name);
      ++taken;
    } else if (!value.unknown_name.empty()) {
      names.Remove(name);
      later.Add(definition.name, definition.value);
    }
  }
  return taken + later.Resolve();
}

}  // namespace kletko
