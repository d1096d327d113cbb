#include "source_names.h"

#include <algorithm>
#include <array>
#include <string>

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
  return c == ' ' || c == '\t';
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

  size_t Position() const { return at_; }
  void SetPosition(size_t at) { at_ = at; }
  std::string_view Rest() const { return line_.substr(at_); }

 private:
  std::string_view line_;
  size_t at_ = 0;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i]))
      return false;
  }
  return true;
}

bool IsModifier(std::string_view word) {
  static constexpr std::array<std::string_view, 10> kModifiers = {
      "static", "constexpr", "public", "pub",    "final",
      "inline", "local",     "let",    "export", "private"};
  for (const std::string_view modifier : kModifiers) {
    if (word == modifier)
      return true;
  }
  return false;
}

// The value text of a definition: up to a `;`, a `//`, a `#` or a `;` comment, blanks cut.
std::string ValueText(std::string_view rest) {
  size_t stop = rest.size();
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == ';' || c == '#' || (c == '/' && i + 1 < rest.size() && rest[i + 1] == '/')) {
      stop = i;
      break;
    }
  }
  std::string text(rest.substr(0, stop));
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r'))
    text.pop_back();
  return text;
}

// The name and the value text of a definition on `line`, or an empty name.
std::pair<std::string_view, std::string> DefinitionOf(std::string_view line) {
  LineCursor cursor(line);
  if (cursor.Take('#')) {
    if (cursor.Word() != "define")
      return {};
    const std::string_view name = cursor.Word();
    if (name.empty() || cursor.Rest().starts_with('('))
      return {};
    return {name, ValueText(cursor.Rest())};
  }
  std::string_view word = cursor.Word();
  while (IsModifier(word))
    word = cursor.Word();
  if (word == "const") {
    // `const [TYPE...] NAME [TYPE] = VALUE`: the name is the last word before `=` or `:`.
    std::string_view name;
    for (std::string_view next = cursor.Word(); !next.empty(); next = cursor.Word())
      name = next;
    if (cursor.Take(':')) {
      while (!cursor.Word().empty() || cursor.Take('[') || cursor.Take(']') || cursor.Take(';')) {
      }
    }
    if (name.empty() || !cursor.Take('='))
      return {};
    return {name, ValueText(cursor.Rest())};
  }
  const std::string_view name = word;
  if (name.empty())
    return {};
  const size_t after_name = cursor.Position();
  const std::string_view keyword = cursor.Word();
  if (EqualsNoCase(keyword, "equ") || EqualsNoCase(keyword, ".equ"))
    return {name, ValueText(cursor.Rest())};
  cursor.SetPosition(after_name);
  if (cursor.Take('=') && !cursor.Rest().starts_with('='))
    return {name, ValueText(cursor.Rest())};
  return {};
}

}  // namespace

std::optional<int64_t> SourceNames::ValueOf(std::string_view name) const {
  const auto found = values_.find(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
  if (found == values_.end())
    return std::nullopt;
  return found->second;
}

std::optional<QString> AddDefineArgument(const QString& argument, SourceNames& names) {
  const qsizetype equals = argument.indexOf(QLatin1Char('='));
  const QByteArray name = argument.left(equals).trimmed().toUtf8();
  const bool name_ok = !name.isEmpty() && IsNameStart(name[0]) &&
                       std::all_of(name.begin(), name.end(), [](char c) { return IsNameChar(c); });
  if (equals < 0 || !name_ok)
    return QStringLiteral("\"%1\" is not NAME=VALUE").arg(argument);
  const QByteArray value_text = argument.mid(equals + 1).toUtf8();
  const DefineValue value = EvaluateDefine(
      std::string_view(value_text.constData(), static_cast<size_t>(value_text.size())),
      [&](std::string_view other) { return names.ValueOf(other); });
  if (!value.ok)
    return QStringLiteral("\"%1\" is no constant value of %2")
        .arg(QString::fromUtf8(value_text), QString::fromUtf8(name));
  names.Set(name, value.value);
  return std::nullopt;
}

int AddNamesOfText(std::string_view text, SourceNames& names) {
  int taken = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string_view::npos)
      stop = text.size();
    const auto [name, value_text] = DefinitionOf(text.substr(start, stop - start));
    start = stop + 1;
    if (name.empty() || value_text.empty())
      continue;
    const DefineValue value =
        EvaluateDefine(value_text, [&](std::string_view other) { return names.ValueOf(other); });
    if (!value.ok)
      continue;
    names.Set(QByteArray(name.data(), static_cast<qsizetype>(name.size())), value.value);
    ++taken;
  }
  return taken;
}

}  // namespace kletko
