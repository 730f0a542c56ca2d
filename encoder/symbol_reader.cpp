#include "encoder/symbol_reader.h"

#include <array>
#include <cstring>

#include "encoder/check_sum.h"
#include "encoder/symbol_codes.h"

namespace encoder {
namespace {

// Symbol values with one role in every code set, and those whose role
// depends on the set.
enum : int {
  kFnc3Value = 96,
  kFnc2Value = 97,
  kShiftValue = 98,
  kCodeCValue = 99,   // in A and B; the pair 99 in C
  kFnc4OrCodeB = 100,  // A: Code B, B: FNC4, C: Code B
  kCodeAOrFnc4 = 101,  // A: FNC4, B: Code A, C: Code A
  kFnc1Value = 102,
  kStartAValue = 103,
  kStartCValue = 105,
  kStopValue = 106,
};

constexpr unsigned char kGroupSeparator = 29;

// "00".."99", the digit pairs of code set C.
struct Pairs {
  char digits[100][2];
};
constexpr Pairs kPairs = [] {
  Pairs pairs{};
  for (int v = 0; v < 100; ++v) {
    pairs.digits[v][0] = static_cast<char>('0' + v / 10);
    pairs.digits[v][1] = static_cast<char>('0' + v % 10);
  }
  return pairs;
}();

enum : unsigned char { kNotCode128 = 1, kStartOrStop = 2 };

constexpr std::array<unsigned char, 256> kCodeClass = [] {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    const bool code128 = (c >= 32 && c <= 126) || (c >= 200 && c <= 211);
    classes[static_cast<std::size_t>(c)] = code128 ? (c >= kStartA ? kStartOrStop : 0) : kNotCode128;
  }
  return classes;
}();

bool isCode128(unsigned char code) { return !(kCodeClass[code] & kNotCode128); }

// The character (0..127) of value 0..95 in code set A or B.
int characterOf(CodeSet set, int value) {
  if (set == CodeSet::B || value < 64) return value + 32;
  return value - 64;
}

constexpr std::array<const char*, 34> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",    "VT",
    "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN",   "ETB",
    "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "space", "DEL"};

std::string characterName(int c) {
  if (c <= 32) return kControlNames[static_cast<std::size_t>(c)];
  if (c == 127) return kControlNames[33];
  return std::string(1, static_cast<char>(c));
}

std::string hexByte(int c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[(c >> 4) & 15] + kDigits[c & 15];
}

std::string at(std::size_t position) { return "position " + std::to_string(position) + ": "; }

// The checks that need no code set: every code is a Code 128 character,
// start first, stop last, neither inside, and the check character right.
bool checkFrame(std::string_view s, std::string& error) {
  if (s.empty()) {
    error = "empty symbol string";
    return false;
  }
  // One look at every code, in the pass that sums them for the check
  // character; positions only when something is wrong. Inside (between the
  // start and the check character) no start or stop may stand.
  const std::size_t checkAt = s.size() >= 2 ? s.size() - 2 : 0;
  unsigned char inner = 0;
  const int expected = checkValueOf(s.substr(0, checkAt), [&inner](unsigned char code) { inner |= kCodeClass[code]; });
  unsigned char ends = kCodeClass[static_cast<unsigned char>(s.front())];
  if (s.size() > 1) ends |= kCodeClass[static_cast<unsigned char>(s.back())];
  if (s.size() > 2) ends |= kCodeClass[static_cast<unsigned char>(s[s.size() - 2])];
  if ((inner | ends) & kNotCode128) {
    for (std::size_t p = 0; p < s.size(); ++p) {
      const auto code = static_cast<unsigned char>(s[p]);
      if (!isCode128(code)) {
        error = at(p + 1) + "code " + std::to_string(code) + " is not a Code 128 character";
        return false;
      }
    }
  }
  const auto first = static_cast<unsigned char>(s.front());
  if (first < kStartA || first > kStartC) {
    error = "no start character: it begins with " + describeCode(first);
    return false;
  }
  const auto last = static_cast<unsigned char>(s.back());
  if (s.size() < 2 || last != kStop) {
    error = "no stop character: it ends with " + describeCode(last);
    return false;
  }
  if (s.size() == 2) {
    error = "no check character";
    return false;
  }
  if (s.size() == 3) {
    error = "no data between the start and the check character";
    return false;
  }
  for (std::size_t p = 1; (inner & kStartOrStop) && p < checkAt; ++p) {
    const int value = valueOfCode(static_cast<unsigned char>(s[p]));
    if (value >= kStartAValue && value <= kStartCValue) {
      error = at(p + 1) + symbolName(CodeSet::A, value) + " inside the symbol";
      return false;
    }
    if (value == kStopValue) {
      error = at(p + 1) + "Stop before the end";
      return false;
    }
  }
  const auto check = static_cast<unsigned char>(s[checkAt]);
  if (valueOfCode(check) != expected) {
    error = at(checkAt + 1) + "check character is " + describeCode(check) + " (value " +
            std::to_string(valueOfCode(check)) + "), the symbols give " + std::to_string(expected);
    return false;
  }
  return true;
}

// Walks the data symbols, between the start and the check character. Each
// symbol adds at most two characters to the message and to the data string,
// so both are written through pointers into buffers sized once.
class DataWalk {
 public:
  DataWalk(std::string_view symbols, SymbolReading& out) : s_(symbols), out_(out) {
    out_.message.resize(2 * s_.size());
    out_.data.resize(2 * s_.size());
    m_ = out_.message.data();
    d_ = out_.data.data();
  }

  bool run(std::string& error) {
    const bool ok = walk(error);
    out_.message.resize(static_cast<std::size_t>(m_ - out_.message.data()));
    out_.data.resize(out_.dataFault.empty() ? static_cast<std::size_t>(d_ - out_.data.data()) : 0);
    return ok;
  }

 private:
  bool walk(std::string& error) {
    set_ = out_.start;
    const std::size_t end = s_.size() - 2;  // the check character
    for (std::size_t p = 1; p < end; ++p) {
      p = plainRun(p, end);
      if (p == end) break;
      const int value = valueAt(p);
      const bool wasFnc4 = lastWasFnc4_;
      lastWasFnc4_ = false;
      if (set_ == CodeSet::C) {
        if (value < 100) {
          pair(value);
        } else if (value == kFnc1Value) {
          fnc1(p);
        } else {
          set_ = value == kFnc4OrCodeB ? CodeSet::B : CodeSet::A;
        }
        continue;
      }
      if (value < 96) {
        character(set_, value, false, p);
        continue;
      }
      switch (value) {
        case kFnc3Value: noData(p, "FNC3"); break;
        case kFnc2Value: noData(p, "FNC2"); break;
        case kShiftValue: {
          const CodeSet other = set_ == CodeSet::A ? CodeSet::B : CodeSet::A;
          if (p + 1 == end) {
            error = at(p + 1) + "SHIFT with no character after it";
            return false;
          }
          const int next = valueAt(p + 1);
          if (next >= 96) {
            error = at(p + 1) + "SHIFT is followed by " + symbolName(other, next) + ", not by a character";
            return false;
          }
          ++p;
          character(other, next, set_ == CodeSet::B, p);
          break;
        }
        case kCodeCValue: set_ = CodeSet::C; break;
        case kFnc1Value: fnc1(p); break;
        default:  // 100 and 101: FNC4 in its own set, the other set's switch
          if ((set_ == CodeSet::A) == (value == kCodeAOrFnc4)) {
            fnc4(p, wasFnc4);
          } else {
            set_ = set_ == CodeSet::A ? CodeSet::B : CodeSet::A;
          }
          break;
      }
    }
    if (fnc4Pending_) {
      error = at(fnc4Position_ + 1) + "FNC4 with no character after it";
      return false;
    }
    return true;
  }

  int valueAt(std::size_t p) const { return valueOfCode(static_cast<unsigned char>(s_[p])); }

  // Most symbols are plain characters of code set B or digit pairs of code
  // set C: taken a run at a time. Returns the first position that is not.
  std::size_t plainRun(std::size_t p, std::size_t end) {
    if (fnc4Pending_ || extended_ || set_ == CodeSet::A) return p;
    const std::size_t from = p;
    const auto* code = reinterpret_cast<const unsigned char*>(s_.data());
    // Local pointers: a store through the members' char pointers could
    // change the members themselves, so the compiler would read them back
    // after every character.
    char* m = m_;
    char* d = d_;
    if (set_ == CodeSet::B) {
      // Codes 32..126 are the characters themselves, in the message and in
      // the data string alike.
      for (; p < end && code[p] <= 126; ++p) {
        *m++ = static_cast<char>(code[p]);
        *d++ = static_cast<char>(code[p]);
      }
    } else {
      for (; p < end; ++p) {
        const int value = kValueOfCode[code[p]];
        if (value >= 100) break;
        std::memcpy(m, kPairs.digits[value], 2);
        std::memcpy(d, kPairs.digits[value], 2);
        m += 2;
        d += 2;
      }
    }
    m_ = m;
    d_ = d;
    if (p != from) lastWasFnc4_ = false;
    return p;
  }

  void noData(std::size_t p, const std::string& what) {
    if (!out_.dataFault.empty()) return;
    out_.dataFaultPosition = p + 1;
    out_.dataFault = what;
  }

  void pair(int value) {
    std::memcpy(m_, kPairs.digits[value], 2);
    std::memcpy(d_, kPairs.digits[value], 2);
    m_ += 2;
    d_ += 2;
  }

  void fnc1(std::size_t p) {
    if (p == 1) out_.fnc1First = true;
    else *m_++ = static_cast<char>(kGroupSeparator);
    *d_++ = static_cast<char>(kFnc1);
  }

  // Two FNC4 in a row latch the extended characters on or off; one alone
  // extends the next character only (or, latched, keeps it plain).
  void fnc4(std::size_t p, bool afterFnc4) {
    noData(p, "FNC4");
    if (fnc4Pending_ && afterFnc4) {
      extended_ = !extended_;
      fnc4Pending_ = false;
    } else {
      fnc4Pending_ = true;
      fnc4Position_ = p;
    }
    lastWasFnc4_ = true;
  }

  // `fromB`: SHIFT in code set B put this one character in code set A; the
  // data string says so with 203 before the character's code set B code.
  void character(CodeSet set, int value, bool fromB, std::size_t p) {
    const int c = characterOf(set, value);
    const bool high = extended_ != fnc4Pending_;
    fnc4Pending_ = false;
    *m_++ = static_cast<char>(high ? c + 128 : c);
    if (value == 95) {
      noData(p, set == CodeSet::B ? std::string("DEL") : "control character " + hexByte(c));
    } else if (fromB || c < 32) {
      *d_++ = static_cast<char>(kShift);
      *d_++ = static_cast<char>(value + 32);
    } else {
      *d_++ = static_cast<char>(c);
    }
  }

  std::string_view s_;
  SymbolReading& out_;
  char* m_;
  char* d_;
  CodeSet set_ = CodeSet::B;
  bool extended_ = false;
  bool fnc4Pending_ = false;
  bool lastWasFnc4_ = false;
  std::size_t fnc4Position_ = 0;
};

}  // namespace

bool readSymbols(std::string_view symbols, SymbolReading& out, std::string& error) {
  out.fnc1First = false;
  out.message.clear();
  out.data.clear();
  out.dataFault.clear();
  out.dataFaultPosition = 0;
  if (!checkFrame(symbols, error)) return false;
  out.start = static_cast<CodeSet>(valueOfCode(static_cast<unsigned char>(symbols[0])) - kStartAValue);
  if (!DataWalk(symbols, out).run(error)) return false;
  // Switches alone carry nothing a scanner could send or an encoder write.
  if (out.message.empty() && out.data.empty() && out.dataFault.empty()) {
    error = "no data: only code-set switches between the start and the check character";
    return false;
  }
  return true;
}

std::string gs1Fault(const SymbolReading& reading) {
  if (reading.fnc1First) return {};
  return "FNC1 missing at the start: this is Code 128, not GS1-128";
}

std::string describeCode(unsigned char code) {
  if (code >= 32 && code <= 126) return std::string("'") + static_cast<char>(code) + "'";
  return "code " + std::to_string(code);
}

std::string symbolName(CodeSet set, int value) {
  if (value < 0 || value >= kSymbolValueCount) return "value " + std::to_string(value);
  switch (value) {
    case kStartAValue: return "Start A";
    case kStartAValue + 1: return "Start B";
    case kStartCValue: return "Start C";
    case kStopValue: return "Stop";
    case kFnc1Value: return "FNC1";
    default: break;
  }
  if (set == CodeSet::C) {
    if (value < 100) return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    return value == kFnc4OrCodeB ? "Code B" : "Code A";
  }
  if (value < 96) return characterName(characterOf(set, value));
  switch (value) {
    case kFnc3Value: return "FNC3";
    case kFnc2Value: return "FNC2";
    case kShiftValue: return "SHIFT";
    case kCodeCValue: return "Code C";
    case kFnc4OrCodeB: return set == CodeSet::A ? "Code B" : "FNC4";
    default: return set == CodeSet::A ? "FNC4" : "Code A";
  }
}

}  // namespace encoder
