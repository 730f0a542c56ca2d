#include "catalogue/numeric_value.h"

#include <cstddef>
#include <limits>

namespace catalogue {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Cursor over the text that steps over spaces, which count nowhere.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) { skipSpaces(); }
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  void next() {
    ++pos_;
    skipSpaces();
  }

 private:
  void skipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Far beyond any exponent that can still give a value inside 64 bits, and
// small enough that adding a digit count never overflows.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 60;

// The significant digits of the mantissa, kept exactly as far as rounding to
// an integer of at most 19 digits can need them.
struct Mantissa {
  static constexpr int kKept = 24;
  char digits[kKept] = {};
  int kept = 0;
  bool nonZeroBeyond = false;  // a non-zero digit past the kept ones
  // value = 0.d1 d2 d3 ... x 10^pointShift (digits from the first non-zero one)
  std::int64_t pointShift = 0;
  bool sawDigit = false;

  bool isZero() const { return kept == 0; }

  void add(char digit, bool beforePoint) {
    sawDigit = true;
    if (kept == 0 && digit == '0') {
      if (!beforePoint && pointShift > -kExponentCap) --pointShift;  // 0.00d
      return;
    }
    if (beforePoint && pointShift < kExponentCap) ++pointShift;
    if (kept < kKept) {
      digits[kept++] = digit;
    } else if (digit != '0') {
      nonZeroBeyond = true;
    }
  }
};

// Rounds 0.digits x 10^shift half to even; saturates beyond 64 bits.
std::int64_t roundToInteger(const Mantissa& m, std::int64_t shift, bool negative) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (m.isZero() || shift < 0) return 0;  // below 0.1 in magnitude
  if (shift > 19) return negative ? kMin : kMax;

  const int intDigits = static_cast<int>(shift);
  std::uint64_t whole = 0;
  for (int i = 0; i < intDigits; ++i) {
    whole = whole * 10 + (i < m.kept ? static_cast<unsigned>(m.digits[i] - '0') : 0);
  }
  // The first digit after the point decides, the rest only breaks a tie.
  const int first = intDigits < m.kept ? m.digits[intDigits] - '0' : 0;
  bool restNonZero = m.nonZeroBeyond;
  for (int i = intDigits + 1; i < m.kept && !restNonZero; ++i) restNonZero = m.digits[i] != '0';
  if (first > 5 || (first == 5 && (restNonZero || whole % 2 == 1))) ++whole;  // at most 10^19

  if (negative) {
    if (whole >= std::uint64_t{1} << 63) return kMin;
    return -static_cast<std::int64_t>(whole);
  }
  if (whole > static_cast<std::uint64_t>(kMax)) return kMax;
  return static_cast<std::int64_t>(whole);
}

}  // namespace

std::int64_t numericValue(std::string_view text) {
  Reader in(text);
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') {
    negative = in.peek() == '-';
    in.next();
  }

  Mantissa m;
  bool beforePoint = true;
  for (; !in.atEnd(); in.next()) {
    const char c = in.peek();
    if (isDigit(c)) {
      m.add(c, beforePoint);
    } else if (c == '.' && beforePoint) {
      beforePoint = false;
    } else {
      break;
    }
  }
  if (!m.sawDigit) return 0;  // "", "-", "+.", "abc", ".E5"

  // An exponent counts only with at least one digit; otherwise the number
  // ends before its letter ("1e" and "1E+" read as 1).
  std::int64_t exponent = 0;
  const char letter = in.peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    in.next();
    bool expNegative = false;
    if (in.peek() == '+' || in.peek() == '-') {
      expNegative = in.peek() == '-';
      in.next();
    }
    bool expDigits = false;
    for (; !in.atEnd() && isDigit(in.peek()); in.next()) {
      expDigits = true;
      exponent = exponent <= kExponentCap / 10 ? exponent * 10 + (in.peek() - '0') : kExponentCap;
    }
    if (exponent > kExponentCap) exponent = kExponentCap;
    if (!expDigits) {
      exponent = 0;
    } else if (expNegative) {
      exponent = -exponent;
    }
  }

  return roundToInteger(m, m.pointShift + exponent, negative);
}

}  // namespace catalogue
