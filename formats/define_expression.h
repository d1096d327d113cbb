#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace kletko {

// The value of a `#define NAME VALUE` line, or why it has none.
struct DefineValue {
  bool ok = false;
  int64_t value = 0;
  // A name in VALUE that has no value, when that is what stopped it.
  std::string_view unknown_name;
};

// The value of a name defined before, if it has one.
using ValueOfName = std::function<std::optional<int64_t>(std::string_view name)>;

// Evaluates an integer constant expression as C does: numbers in every notation ParseNumber
// reads (a leading 0 octal), character constants ('a', '\n'), names defined before,
// parentheses, casts to a type name ((uint8_t)5), the unary operators - + ~ ! and the binary
// ones * / % + - << >> < > <= >= == != & ^ | && || and ?: with C's precedence. Anything else
// (strings, other operators, a division by zero, a value beyond 64 bits) gives no value.
// Comments must be taken out first.
DefineValue EvaluateDefine(std::string_view expression, const ValueOfName& value_of);

// Whether a name is defined at all, with or without a value.
using IsDefinedName = std::function<bool(std::string_view name)>;

// The condition of `#if` or `#elif`, as the preprocessor evaluates it: as EvaluateDefine, with
// `defined NAME` and `defined(NAME)`, and names without a value counting 0. Nothing when it is
// no valid expression.
std::optional<bool> EvaluateCondition(std::string_view expression, const ValueOfName& value_of,
                                      const IsDefinedName& is_defined);

}  // namespace kletko
