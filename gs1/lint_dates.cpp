// Dates and times.
#include "gs1/lint_support.h"
#include "gs1/linters.h"

namespace gs1::lint {
namespace {

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

bool isLeap(unsigned year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned daysIn(unsigned month, unsigned year) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

LintResult exactDigits(std::string_view value, std::size_t length, const char* what) {
  if (value.size() != length) {
    return fault(
        1, std::string(what) + (value.size() < length ? " too short" : " too long") + ": it takes " + digits(length));
  }
  return firstNonDigit(value);
}

// `yearDigits` 2: YY stands for 20YY, leap every 4 years (00 included).
LintResult date(std::string_view value, std::size_t yearDigits, bool dayZero) {
  const std::size_t length = yearDigits + 4;
  if (LintResult bad = exactDigits(value, length, "date")) return bad;
  const auto two = [&](std::size_t at) {
    return static_cast<unsigned>(value[at] - '0') * 10 + static_cast<unsigned>(value[at + 1] - '0');
  };
  const unsigned year = yearDigits == 2 ? 2000 + two(0) : two(0) * 100 + two(2);
  const unsigned month = two(yearDigits);
  const unsigned day = two(yearDigits + 2);
  if (month < 1 || month > 12)
    return fault(yearDigits + 1, "month " + std::string(value.substr(yearDigits, 2)) + " does not exist");
  if (day == 0 && dayZero) return std::nullopt;
  if (day == 0) return fault(yearDigits + 3, "day 00 does not exist");
  if (day > daysIn(month, year)) {
    const std::string dd(value.substr(yearDigits + 2, 2));
    return fault(yearDigits + 3, std::string(kMonths[month - 1]) + (month == 2 ? " " + std::to_string(year) : "") +
                                     " has no day " + dd);
  }
  return std::nullopt;
}

LintResult twoDigits(std::string_view value, unsigned limit, const char* what) {
  if (LintResult bad = exactDigits(value, 2, what)) return bad;
  if (number(value) > limit) return fault(1, std::string(what) + " " + std::string(value) + " does not exist");
  return std::nullopt;
}

}  // namespace

LintResult yymmd0(std::string_view value) { return date(value, 2, true); }
LintResult yymmdd(std::string_view value) { return date(value, 2, false); }
LintResult yyyymmdd(std::string_view value) { return date(value, 4, false); }
LintResult yyyymmd0(std::string_view value) { return date(value, 4, true); }

LintResult hhmi(std::string_view value) {
  if (LintResult bad = exactDigits(value, 4, "time")) return bad;
  if (LintResult bad = twoDigits(value.substr(0, 2), 23, "hour")) return bad;
  LintResult minute = twoDigits(value.substr(2, 2), 59, "minute");
  if (minute) minute->position += 2;
  return minute;
}

LintResult hh(std::string_view value) { return twoDigits(value, 23, "hour"); }
LintResult mi(std::string_view value) { return twoDigits(value, 59, "minute"); }
LintResult ss(std::string_view value) { return twoDigits(value, 59, "second"); }

}  // namespace gs1::lint
