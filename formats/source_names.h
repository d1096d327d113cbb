#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace kletko {

// Values of names that a level's source takes from another file: given on the command line
// (`--define NAME=VALUE`, `--defines FILE`) or typed into the editor's window of names. The
// reader takes them as if they were defined before the text's first line; a `#define` of the
// text itself gives the name another value from its line on, as the compiler does.
class SourceNames {
 public:
  void Set(const QByteArray& name, int64_t value) { values_[name] = value; }
  void Remove(const QByteArray& name) { values_.erase(name); }
  std::optional<int64_t> ValueOf(std::string_view name) const;
  bool IsEmpty() const { return values_.empty(); }
  const std::map<QByteArray, int64_t>& All() const { return values_; }

  bool operator==(const SourceNames&) const = default;

 private:
  std::map<QByteArray, int64_t> values_;
};

// Takes one `NAME=VALUE` of `--define`: NAME a C name, VALUE a constant expression as a
// `#define` takes it (numbers in every notation, names given before). Returns the reason in
// English when it is not one, else nothing.
std::optional<QString> AddDefineArgument(const QString& argument, SourceNames& names);

// Takes the definitions of another file: `#define NAME VALUE`, `const [TYPE] NAME = VALUE;`
// (C, C++, C#, Java, JavaScript, Rust, Go: `const NAME TYPE = VALUE`), `NAME = VALUE` and
// `NAME equ VALUE` (assembly, any case), each on a line of its own; `static`, `constexpr`,
// `public`, `pub`, `final`, `inline`, `local` and `let` may stand before. Values are constant
// expressions that may use the names before them. Lines of any other kind are passed over.
// Returns how many names it took.
int AddNamesOfText(std::string_view text, SourceNames& names);

}  // namespace kletko
