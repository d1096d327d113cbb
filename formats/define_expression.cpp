/*
 * Evaluates C integer constant expressions for `#define` values and `#if` conditions by recursive
 * descent over a cursor into the text. Conditional handles `?:`, Binary climbs precedence with
 * PeekOperator and Apply, Unary takes prefix operators, and Primary reads numbers, character
 * constants, names, parentheses and casts. Each level returns nullopt at the first thing it cannot
 * read, so a failure unwinds to Evaluate. Names are looked up through the caller's value_of; only
 * when is_defined is given does the parser accept `defined` and read names without a value as 0.
 */
#include "define_expression.h"

#include "source_number.h"

namespace kletko {

namespace {

// Bounds nesting: Conditional, Binary and Unary each add one per call, so a deep chain such as a
// long run of `(` or `-` fails instead of exhausting the stack.
constexpr int kMaxDepth = 64;

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9');
}

// A recursive descent over the expression; every step fails as soon as anything is not as C
// allows, so `ok` is false at the end of a failed parse.
class DefineParser {
 public:
  DefineParser(std::string_view text, const ValueOfName& value_of,
               const IsDefinedName* is_defined = nullptr)
      : p_(text.data()),
        end_(text.data() + text.size()),
        value_of_(value_of),
        is_defined_(is_defined) {}

  // Succeeds only when one expression spans the whole text: `5 6` stops before `6`, leaving p_
  // short of end_, so ok stays false; unknown_name is reported either way.
  DefineValue Evaluate() {
    DefineValue result;
    const std::optional<int64_t> value = Conditional(0);
    SkipBlanks();
    if (value && p_ == end_) {
      result.ok = true;
      result.value = *value;
    }
    result.unknown_name = unknown_name_;
    return result;
  }

 private:
  void SkipBlanks() {
    while (p_ < end_ &&
           (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n' || *p_ == '\f' || *p_ == '\v'))
      ++p_;
  }

  // Operators with a character of their own for each: the two-character ones are named by
  // another.
  enum Op : char {
    // Letters that are no operator characters of their own, so one char tells `&&` from `&`; `=`
    // cannot be mistaken, as a lone `=` is never returned as an operator.
    kOr = 'O',
    kAnd = 'A',
    kEqual = '=',
    kNotEqual = 'N',
    kLessEqual = 'l',
    kGreaterEqual = 'g',
    kShiftLeft = 'L',
    kShiftRight = 'R',
  };

  // The binary operator at the cursor, its precedence (0 when there is none, C's order from
  // 1 for || to 10 for * / %) and its length.
  int PeekOperator(char& op, int& length) {
    SkipBlanks();
    if (p_ == end_)
      return 0;
    op = *p_;
    const char next = p_ + 1 < end_ ? p_[1] : '\0';
    length = 1;
    const auto pair = [&](char named, int precedence) {
      op = named;
      length = 2;
      return precedence;
    };
    // A single-character operator keeps its own char as op: `<=` becomes kLessEqual with length 2
    // and precedence 7, `<` stays '<' with length 1. A lone `=` or `!` gives 0, which ends the
    // expression there.
    switch (op) {
      case '|':
        return next == '|' ? pair(kOr, 1) : 3;
      case '&':
        return next == '&' ? pair(kAnd, 2) : 5;
      case '^':
        return 4;
      case '=':
        return next == '=' ? pair(kEqual, 6) : 0;
      case '!':
        return next == '=' ? pair(kNotEqual, 6) : 0;
      case '<':
        if (next == '<')
          return pair(kShiftLeft, 8);
        return next == '=' ? pair(kLessEqual, 7) : 7;
      case '>':
        if (next == '>')
          return pair(kShiftRight, 8);
        return next == '=' ? pair(kGreaterEqual, 7) : 7;
      case '+':
      case '-':
        return 9;
      case '*':
      case '/':
      case '%':
        return 10;
      default:
        return 0;
    }
  }

  // `c ? a : b`, right to left, below every binary operator.
  std::optional<int64_t> Conditional(int depth) {
    if (depth > kMaxDepth)
      return std::nullopt;
    const std::optional<int64_t> condition = Binary(1, depth + 1);
    SkipBlanks();
    if (!condition || p_ == end_ || *p_ != '?')
      return condition;
    ++p_;
    const std::optional<int64_t> if_true = Conditional(depth + 1);
    SkipBlanks();
    if (!if_true || p_ == end_ || *p_ != ':')
      return std::nullopt;
    ++p_;
    const std::optional<int64_t> if_false = Conditional(depth + 1);
    if (!if_false)
      return std::nullopt;
    return *condition != 0 ? if_true : if_false;
  }

  // Operators of precedence `lowest` and above, left to right (precedence climbing).
  std::optional<int64_t> Binary(int lowest, int depth) {
    if (depth > kMaxDepth)
      return std::nullopt;
    std::optional<int64_t> left = Unary(depth + 1);
    char op = 0;
    int length = 1;
    // For `1 + 2 * 3`: left is 1, `+` has 9, and the right side Binary(10) reads 2, takes `*` at
    // 10 and returns 6, giving 7. For `8 - 2 - 1` the right side stops at the second `-` (9 < 10),
    // so it groups left to right: 5.
    for (int precedence; left && (precedence = PeekOperator(op, length)) >= lowest;) {
      p_ += length;
      const std::optional<int64_t> right = Binary(precedence + 1, depth + 1);
      if (!right)
        return std::nullopt;
      left = Apply(op, *left, *right);
    }
    return left;
  }

  static std::optional<int64_t> Apply(char op, int64_t a, int64_t b) {
    int64_t result = 0;
    switch (op) {
      case kOr:
        return (a != 0 || b != 0) ? 1 : 0;
      case kAnd:
        return (a != 0 && b != 0) ? 1 : 0;
      case kEqual:
        return a == b ? 1 : 0;
      case kNotEqual:
        return a != b ? 1 : 0;
      case '<':
        return a < b ? 1 : 0;
      case '>':
        return a > b ? 1 : 0;
      case kLessEqual:
        return a <= b ? 1 : 0;
      case kGreaterEqual:
        return a >= b ? 1 : 0;
      case '|':
        return a | b;
      case '^':
        return a ^ b;
      case '&':
        return a & b;
      case kShiftLeft:
        // Refuses negative operands and any shift that would lose bits: 1 << 62 passes, but 3 <<
        // 62 fails since INT64_MAX >> 62 is 1.
        if (a < 0 || b < 0 || b > 62 || a > (INT64_MAX >> b))
          return std::nullopt;
        return a << b;
      case kShiftRight:
        if (b < 0 || b > 63)
          return std::nullopt;
        return a >> b;
      case '+':
        // Overflow of `+`, `-` or `*` gives no value instead of wrapping around.
        return __builtin_add_overflow(a, b, &result) ? std::nullopt : std::optional(result);
      case '-':
        return __builtin_sub_overflow(a, b, &result) ? std::nullopt : std::optional(result);
      case '*':
        return __builtin_mul_overflow(a, b, &result) ? std::nullopt : std::optional(result);
      case '/':
      case '%':
        // INT64_MIN / -1 has no 64-bit result, so it is refused along with a zero divisor.
        if (b == 0 || (a == INT64_MIN && b == -1))
          return std::nullopt;
        return op == '/' ? a / b : a % b;
      default:
        return std::nullopt;
    }
  }

  std::optional<int64_t> Unary(int depth) {
    if (depth > kMaxDepth)
      return std::nullopt;
    SkipBlanks();
    if (p_ == end_)
      return std::nullopt;
    const char c = *p_;
    // A `!` followed by `=` is not negation; it falls through to Primary, which fails on it.
    if (c == '-' || c == '+' || c == '~' || (c == '!' && (p_ + 1 == end_ || p_[1] != '='))) {
      ++p_;
      const std::optional<int64_t> operand = Unary(depth + 1);
      if (!operand)
        return std::nullopt;
      if (c == '-')
        return *operand == INT64_MIN ? std::nullopt : std::optional(-*operand);
      if (c == '!')
        return *operand == 0 ? 1 : 0;
      return c == '~' ? ~*operand : *operand;
    }
    return Primary(depth);
  }

  std::optional<int64_t> Primary(int depth) {
    const char c = *p_;
    if (c >= '0' && c <= '9') {
      const NumberParse number = ParseNumber(p_, end_, true);  // as the preprocessor reads it
      // A number that ParseNumber rejects, or one at or above kNumberCap, gives no value.
      if (!number.ok || number.value >= kNumberCap)
        return std::nullopt;
      p_ = number.stop;
      return static_cast<int64_t>(number.value);
    }
    if (c == '\'')
      return Character();
    if (IsNameStart(c))
      return Name();
    if (c == '(') {
      ++p_;
      // A cast applies to the following unary operand and changes nothing, so `(uint8_t)-1` yields
      // -1.
      if (SkipCast())
        return Unary(depth + 1);
      const std::optional<int64_t> inner = Conditional(depth + 1);
      SkipBlanks();
      if (!inner || p_ == end_ || *p_ != ')')
        return std::nullopt;
      ++p_;
      return inner;
    }
    return std::nullopt;
  }

  // After an opening parenthesis: a type name such as `uint8_t` or `unsigned char` (names
  // without a value) closed by `)` is a cast, which changes no value in a table's range.
  bool SkipCast() {
    const char* start = p_;
    int names = 0;
    for (;;) {
      SkipBlanks();
      if (p_ < end_ && IsNameStart(*p_)) {
        const char* name = p_;
        while (p_ < end_ && IsNameChar(*p_))
          ++p_;
        // A name that value_of knows is a value, not a type, so `(WALL + 1)` is read as a
        // parenthesized expression.
        if (value_of_(std::string_view(name, static_cast<size_t>(p_ - name))))
          break;
        ++names;
        continue;
      }
      if (names > 0 && p_ < end_ && *p_ == ')') {
        ++p_;
        SkipBlanks();
        // A cast needs an operand after it; `(NAME)` alone is a name in parentheses.
        if (p_ < end_ && (IsNameChar(*p_) || *p_ == '(' || *p_ == '\'' || *p_ == '~'))
          return true;
      }
      break;
    }
    // Anything that is no cast rewinds to just after `(`, so Conditional rereads the names as an
    // expression.
    p_ = start;
    return false;
  }

  std::string_view NameAtCursor() {
    const char* start = p_;
    while (p_ < end_ && IsNameChar(*p_))
      ++p_;
    return {start, static_cast<size_t>(p_ - start)};
  }

  // `defined NAME` or `defined(NAME)` of a condition.
  std::optional<int64_t> Defined() {
    SkipBlanks();
    const bool parenthesized = p_ < end_ && *p_ == '(';
    if (parenthesized) {
      ++p_;
      SkipBlanks();
    }
    if (p_ == end_ || !IsNameStart(*p_))
      return std::nullopt;
    const std::string_view name = NameAtCursor();
    if (parenthesized) {
      SkipBlanks();
      if (p_ == end_ || *p_ != ')')
        return std::nullopt;
      ++p_;
    }
    // Reached only from Name, which calls it only when is_defined_ is set.
    return (*is_defined_)(name) ? 1 : 0;
  }

  std::optional<int64_t> Name() {
    const std::string_view name = NameAtCursor();
    // Without is_defined_ (EvaluateDefine), `defined` is an ordinary name looked up through
    // value_of.
    if (is_defined_ != nullptr && name == "defined")
      return Defined();
    std::optional<int64_t> value = value_of_(name);
    if (!value && is_defined_ != nullptr)
      value = 0;  // the preprocessor reads a name without a value as 0
    // Only the first name without a value is kept; later ones do not replace it.
    if (!value && unknown_name_.empty())
      unknown_name_ = name;
    return value;
  }

  // 'a', or one of the escapes '\0' '\n' '\t' '\r' '\\' '\''.
  std::optional<int64_t> Character() {
    // A plain constant needs three characters (`'a'`), an escaped one four (`'\n'`); these checks
    // keep the read of close inside the text.
    if (end_ - p_ < 3)
      return std::nullopt;
    int64_t value = static_cast<unsigned char>(p_[1]);
    const char* close = p_ + 2;
    if (p_[1] == '\\') {
      if (end_ - p_ < 4)
        return std::nullopt;
      switch (p_[2]) {
        case '0':
          value = 0;
          break;
        case 'n':
          value = '\n';
          break;
        case 't':
          value = '\t';
          break;
        case 'r':
          value = '\r';
          break;
        case '\\':
        case '\'':
        case '"':
          value = p_[2];
          break;
        default:
          return std::nullopt;
      }
      close = p_ + 3;
    } else if (p_[1] == '\'' || value >= 0x80) {
      return std::nullopt;
    }
    if (*close != '\'')
      return std::nullopt;
    p_ = close + 1;
    return value;
  }

  const char* p_;
  const char* const end_;
  const ValueOfName& value_of_;
  const IsDefinedName* const is_defined_;
  std::string_view unknown_name_;
};

}  // namespace

// No is_defined, so a name without a value makes the whole expression fail and is reported in
// unknown_name.
DefineValue EvaluateDefine(std::string_view expression, const ValueOfName& value_of) {
  return DefineParser(expression, value_of).Evaluate();
}

std::optional<bool> EvaluateCondition(std::string_view expression, const ValueOfName& value_of,
                                      const IsDefinedName& is_defined) {
  const DefineValue value = DefineParser(expression, value_of, &is_defined).Evaluate();
  if (!value.ok)
    return std::nullopt;
  // Any nonzero value, negative included, counts as true.
  return value.value != 0;
}

}  // namespace kletko
