#include "encoder/ean128.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "encoder/symbol_codes.h"

namespace encoder {
namespace {

// Per-code classes, looked up once per character on the hot path.
enum : std::uint8_t { kData = 1, kDigit = 2, kRun = 4 };

constexpr std::array<std::uint8_t, 256> makeClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 32; c <= 126; ++c) classes[c] = kData;
  classes[kShift] = kData;
  classes[kFnc1] = kData | kRun;  // FNC1 counts toward a numeric run, not toward a pair
  for (int c = '0'; c <= '9'; ++c) classes[c] = kData | kDigit | kRun;
  return classes;
}
constexpr std::array<std::uint8_t, 256> kClasses = makeClasses();

std::uint8_t classOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

}  // namespace

bool isDataCode(unsigned char code) { return kClasses[code] & kData; }

int checkValue(const std::string& symbols) {
  if (symbols.empty()) return 0;
  // Positions are taken modulo 103 as they go, so no term or sum can
  // overflow at any length: each term is below 103 x 107.
  std::uint64_t sum = static_cast<std::uint64_t>(valueOfCode(static_cast<unsigned char>(symbols[0])));
  std::uint64_t weight = 0;
  for (std::size_t p = 1; p < symbols.size(); ++p) {
    if (++weight == 103) weight = 0;
    sum += weight * static_cast<std::uint64_t>(valueOfCode(static_cast<unsigned char>(symbols[p])));
  }
  return static_cast<int>(sum % 103);
}

std::string ean128(const std::string& chaine) {
  const std::size_t length = chaine.size();
  if (length == 0) return {};
  for (char c : chaine) {
    if (!(classOf(c) & kData)) return {};
  }
  const char* data = chaine.data();

  // At most two symbols per data character, plus start, check and stop.
  std::string out(2 * length + 3, '\0');
  char* w = out.data();
  // The check sum is formed as the symbols are written; the weight is the
  // position modulo 103 so nothing can overflow at any length.
  std::uint64_t sum = 0;
  std::uint64_t weight = 0;
  auto start = [&](unsigned char code) {
    *w++ = static_cast<char>(code);
    sum = static_cast<std::uint64_t>(valueOfCode(code));
    weight = 1;
  };
  auto put = [&](unsigned char code) {
    *w++ = static_cast<char>(code);
    sum += weight * static_cast<std::uint64_t>(valueOfCode(code));
    if (++weight == 103) weight = 0;
  };

  bool codeSetC = false;
  std::size_t runEnd = 0;  // first position at or after i that is not digit/FNC1
  std::size_t i = 0;       // 0-based position of the next data character
  while (i < length) {
    // a. In B: enter C before a run of 4 (at the start or the last four) or 6.
    if (!codeSetC) {
      if (runEnd < i) runEnd = i;
      while (runEnd < length && (classOf(data[runEnd]) & kRun)) ++runEnd;
      const std::size_t n = (i == 0 || length - i == 4) ? 4 : 6;
      codeSetC = runEnd - i >= n;
      if (i == 0) {
        start(codeSetC ? kStartC : kStartB);
      } else if (codeSetC) {
        put(kCodeC);
      }
    }
    // b. In C: FNC1, a digit pair, or back to B.
    if (codeSetC) {
      if (static_cast<unsigned char>(data[i]) == kFnc1) {
        put(kFnc1);
        ++i;
      } else if (i + 1 < length && (classOf(data[i]) & kDigit) && (classOf(data[i + 1]) & kDigit)) {
        put(codeOfValue((data[i] - '0') * 10 + (data[i + 1] - '0')));
        i += 2;
      } else {
        put(kCodeB);
        codeSetC = false;
      }
    }
    // c. In B: the character itself.
    if (!codeSetC) {
      put(static_cast<unsigned char>(data[i]));
      ++i;
    }
  }
  put(codeOfValue(static_cast<int>(sum % 103)));
  put(kStop);
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

}  // namespace encoder
