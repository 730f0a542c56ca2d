// North American coupon codes: runs of fields, several opened by a
// variable-length indicator (VLI) digit that gives the length of the next.
#include "gs1/lint_support.h"
#include "gs1/linters.h"

namespace gs1::lint {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view value) : value_(value) {}

  bool atEnd() const { return at_ == value_.size(); }
  std::size_t position() const { return at_ + 1; }
  char peek() const { return value_[at_]; }

  // One digit among `allowed`.
  LintResult digitOf(std::string_view allowed, const char* what, int& out) {
    if (atEnd()) return fault(position(), std::string(what) + " is missing");
    if (allowed.find(value_[at_]) == std::string_view::npos) {
      return fault(position(), std::string(what) + " " + value_[at_] + " is not valid");
    }
    out = value_[at_++] - '0';
    return std::nullopt;
  }

  LintResult field(std::size_t length, const char* what, std::string_view& out) {
    if (value_.size() - at_ < length) return fault(position(), std::string(what) + " is cut short");
    out = value_.substr(at_, length);
    at_ += length;
    return std::nullopt;
  }

  // A VLI among `allowed`, then that many digits plus `extra`.
  LintResult vliField(std::string_view allowed, std::size_t extra, const char* what) {
    int vli = 0;
    const std::string lengthOf = std::string("length digit of the ") + what;
    if (LintResult bad = digitOf(allowed, lengthOf.c_str(), vli)) return bad;
    std::string_view ignored;
    return field(static_cast<std::size_t>(vli) + extra, what, ignored);
  }

  LintResult excess() const {
    if (atEnd()) return std::nullopt;
    return fault(position(), "data left over after the coupon's last field");
  }

 private:
  std::string_view value_;
  std::size_t at_ = 0;
};

constexpr std::string_view kAnyDigit = "0123456789";

LintResult purchase(Reader& in, const char* requirement, const char* code, const char* family) {
  int ignored = 0;
  std::string_view text;
  if (LintResult bad = in.vliField("12345", 0, requirement)) return bad;
  if (LintResult bad = in.digitOf("012349", code, ignored)) return bad;
  return in.field(3, family, text);
}

// A further purchase and the company prefix it belongs to (9: the first one).
LintResult furtherPurchase(Reader& in, const char* requirement, const char* code, const char* family,
                           const char* prefix) {
  if (LintResult bad = purchase(in, requirement, code, family)) return bad;
  if (in.atEnd()) return fault(in.position(), std::string("length digit of the ") + prefix + " is missing");
  int ignored = 0;
  if (in.peek() == '9') return in.digitOf("9", prefix, ignored);
  return in.vliField("0123456", 6, prefix);
}

LintResult couponDate(Reader& in, const char* what, std::string_view& date) {
  const std::size_t start = in.position();
  if (LintResult bad = in.field(6, what, date)) return bad;
  if (LintResult bad = yymmdd(date)) {
    return fault(start - 1 + bad->position, std::string(what) + ": " + bad->reason);
  }
  return std::nullopt;
}

LintResult optionalFields(Reader& in) {
  std::string_view expiry;
  int last = 0;
  while (!in.atEnd()) {
    const char opener = in.peek();
    const int field = opener - '0';
    if (!isDigit(opener) || field <= last || field == 7 || field == 8) return in.excess();
    int ignored = 0;
    in.digitOf(kAnyDigit, "field", ignored);
    last = field;
    LintResult bad;
    switch (field) {
      case 1:
        if ((bad = in.digitOf("0123", "additional purchase rules code", ignored))) return bad;
        if ((bad = furtherPurchase(in, "2nd purchase requirement", "2nd purchase requirement code",
                                   "2nd purchase family code", "2nd company prefix")))
          return bad;
        break;
      case 2:
        if ((bad = furtherPurchase(in, "3rd purchase requirement", "3rd purchase requirement code",
                                   "3rd purchase family code", "3rd company prefix")))
          return bad;
        break;
      case 3:
        if ((bad = couponDate(in, "expiration date", expiry))) return bad;
        break;
      case 4: {
        const std::size_t start = in.position();
        std::string_view date;
        if ((bad = couponDate(in, "start date", date))) return bad;
        if (!expiry.empty() && date > expiry) return fault(start, "the start date is after the expiration date");
        break;
      }
      case 5:
        if ((bad = in.vliField(kAnyDigit, 6, "serial number"))) return bad;
        break;
      case 6:
        if ((bad = in.vliField("1234567", 6, "retailer company prefix or GLN"))) return bad;
        break;
      case 9:
        if ((bad = in.digitOf("01256", "save value code", ignored))) return bad;
        if ((bad = in.digitOf("012", "save value applies-to-item code", ignored))) return bad;
        if ((bad = in.digitOf(kAnyDigit, "store coupon flag", ignored))) return bad;
        if ((bad = in.digitOf("01", "don't-multiply flag", ignored))) return bad;
        break;
      default:
        return in.excess();
    }
  }
  return std::nullopt;
}

}  // namespace

LintResult couponcode(std::string_view value) {
  if (LintResult bad = firstNonDigit(value)) return bad;
  Reader in(value);
  std::string_view text;
  if (LintResult bad = in.vliField("0123456", 6, "company prefix")) return bad;
  if (LintResult bad = in.field(6, "offer code", text)) return bad;
  if (LintResult bad = in.vliField("12345", 0, "save value")) return bad;
  if (LintResult bad =
          purchase(in, "1st purchase requirement", "1st purchase requirement code", "1st purchase family code"))
    return bad;
  return optionalFields(in);
}

LintResult couponposoffer(std::string_view value) {
  if (LintResult bad = firstNonDigit(value)) return bad;
  Reader in(value);
  int ignored = 0;
  std::string_view text;
  if (LintResult bad = in.digitOf("01", "format code", ignored)) return bad;
  if (LintResult bad = in.vliField("0123456", 6, "funder ID")) return bad;
  if (LintResult bad = in.field(6, "offer code", text)) return bad;
  if (LintResult bad = in.vliField(kAnyDigit, 6, "serial number")) return bad;
  return in.excess();
}

}  // namespace gs1::lint
