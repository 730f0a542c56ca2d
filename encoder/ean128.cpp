#include "encoder/ean128.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "encoder/check_sum.h"
#include "encoder/symbol_codes.h"

namespace encoder {
namespace {

// Per-code classes, one lookup per data character: whether the data may hold
// the code, whether it is a digit, whether it counts toward a numeric run.
enum : std::uint8_t { kData = 1, kDigit = 2, kRun = 4 };

constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 32; c <= 126; ++c) classes[c] = kData;
  classes[kShift] = kData;
  classes[kFnc1] = kData | kRun;  // FNC1 counts toward a numeric run, not toward a pair
  for (int c = '0'; c <= '9'; ++c) classes[c] = kData | kDigit | kRun;
  return classes;
}();

// The code of each digit pair 00..99 in code set C.
constexpr std::array<unsigned char, 100> kPairCodes = [] {
  std::array<unsigned char, 100> codes{};
  for (int v = 0; v < 100; ++v) codes[static_cast<std::size_t>(v)] = codeOfValue(v);
  return codes;
}();

// Numeric-run test: positions i to i + n - 1 exist and are digits or FNC1.
bool runPasses(const unsigned char* data, std::size_t length, std::size_t i, std::size_t n) {
  if (length - i < n) return false;
  for (std::size_t k = i; k < i + n; ++k)
    if (!(kClasses[data[k]] & kRun)) return false;
  return true;
}

// In code set B at position i: ean128() switches to code set C here.
bool entersCodeC(const unsigned char* data, std::size_t length, std::size_t i) {
  return (kClasses[data[i]] & kRun) && runPasses(data, length, i, length - i == 4 ? 4 : 6);
}

}  // namespace

bool isDataCode(unsigned char code) { return kClasses[code] & kData; }

ShiftFault findShiftFault(const std::string& chaine) {
  const std::size_t length = chaine.size();
  const auto* data = reinterpret_cast<const unsigned char*>(chaine.data());
  for (std::size_t i = 0; i < length; ++i) {
    if (data[i] != kShift) continue;
    // SHIFT is always written in code set B, and what follows it is
    // written next, unless code set C starts there.
    const std::size_t next = i + 1;
    if (next == length) return {i + 1, "SHIFT with no character after it"};
    const unsigned char c = data[next];
    if (c == kShift) return {i + 1, "SHIFT followed by another SHIFT"};
    if (c == kFnc1) return {i + 1, "SHIFT followed by FNC1"};
    if (c < 32 || c > 126) continue;  // not a data code: refused as such
    if (entersCodeC(data, length, next)) return {i + 1, "SHIFT followed by digits that go into code set C"};
  }
  return {};
}

std::string ean128(const std::string& chaine) {
  const std::size_t length = chaine.size();
  if (length == 0) return {};
  const auto* data = reinterpret_cast<const unsigned char*>(chaine.data());

  // At most two symbols per data character, plus start, check and stop.
  std::string out(2 * length + 3, '\0');
  auto* const first = reinterpret_cast<unsigned char*>(out.data());
  unsigned char* w = first;

  std::size_t i = 0;  // 0-based position of the next data character
  bool codeSetC = runPasses(data, length, 0, 4);
  *w++ = codeSetC ? kStartC : kStartB;
  // Every code is checked where code set B writes it: code set C takes only
  // digits and FNC1, which are data codes, so no separate validity pass.
  while (i < length) {
    if (codeSetC) {
      // FNC1 and digit pairs stay in C.
      while (i < length) {
        const unsigned char c = data[i];
        if (c == kFnc1) {
          *w++ = kFnc1;
          ++i;
        } else if (i + 1 < length && (kClasses[c] & kClasses[data[i + 1]] & kDigit)) {
          *w++ = kPairCodes[static_cast<std::size_t>((c - '0') * 10 + (data[i + 1] - '0'))];
          i += 2;
        } else {
          break;
        }
      }
      if (i == length) break;
      // Anything else leaves C and is written in B at once, without a run
      // test at its position.
      *w++ = kCodeB;
      codeSetC = false;
    } else if (entersCodeC(data, length, i)) {
      // In B: enter C before a run of 6, or of 4 when exactly four remain.
      *w++ = kCodeC;
      codeSetC = true;
      continue;
    }
    const unsigned char c = data[i];
    if (!(kClasses[c] & kData)) return {};
    *w++ = c;
    ++i;
  }
  const std::size_t symbols = static_cast<std::size_t>(w - first);
  *w++ = codeOfValue(checkValueOf({out.data(), symbols}));
  *w++ = kStop;
  out.resize(symbols + 2);
  return out;
}

}  // namespace encoder
