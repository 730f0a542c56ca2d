#include "drawing/zpl_label.h"

#include <algorithm>
#include <cstdio>

#include "drawing/page_limits.h"
#include "encoder/bar_walk.h"
#include "encoder/symbol_codes.h"

namespace drawing {
namespace {

enum class Set { A, B, C };

// ZPL's smallest scalable font.
constexpr long long kMinFontDots = 10;

void appendHex(unsigned char c, std::string& out) {
  char text[4];
  std::snprintf(text, sizeof text, "_%02X", c);
  out += text;
}

// ^ starts a command anywhere and ~ a control command: as hex under ^FH,
// which then makes its own indicator _ a hex byte too.
bool needsHex(unsigned char c) { return c == '^' || c == '~' || c < 32; }

void appendFieldChar(unsigned char c, bool hex, std::string& out) {
  if (hex && (needsHex(c) || c == '_')) appendHex(c, out);
  else out += static_cast<char>(c);
}

// One data character of subset A or B in ^BC's no-mode: > is the
// invocation prefix, and ^ and ~ have invocation codes of their own.
void appendSubsetChar(unsigned char c, bool hex, std::string& out) {
  if (c == '>') out += ">0";
  else if (c == '^') out += "><";
  else if (c == '~') out += ">=";
  else appendFieldChar(c, hex, out);
}

// The character that a subset A or B value stands for.
unsigned char charOf(int value, Set set) {
  if (set == Set::A && value >= 64) return static_cast<unsigned char>(value - 64);
  return static_cast<unsigned char>(value + 32);
}

std::string dataOf(std::string_view symbol, bool hex, bool& wantsHex) {
  using namespace encoder;
  std::string out;
  wantsHex = false;
  if (symbol.size() < 4) return out;
  const unsigned char start = static_cast<unsigned char>(symbol.front());
  Set set = start == kStartC ? Set::C : start == kStartA ? Set::A : Set::B;
  out += set == Set::C ? ">;" : set == Set::A ? ">9" : ">:";
  bool shifted = false;
  for (std::size_t p = 1; p + 2 < symbol.size(); ++p) {
    const unsigned char c = static_cast<unsigned char>(symbol[p]);
    const int value = valueOfCode(c);
    // A Shift applies to the next symbol character, whatever it is.
    const bool afterShift = shifted;
    shifted = false;
    if (value == 102) {
      out += ">8";
    } else if (set == Set::C) {
      if (value <= 99) {
        out += static_cast<char>('0' + value / 10);
        out += static_cast<char>('0' + value % 10);
      } else if (value == 100) {
        out += ">6";
        set = Set::B;
      } else if (value == 101) {
        out += ">7";
        set = Set::A;
      }
    } else if (value <= 95) {
      const Set as = afterShift ? (set == Set::B ? Set::A : Set::B) : set;
      if (value == 95) {
        out += ">1";
        continue;
      }
      const unsigned char ch = charOf(value, as);
      if (ch < 32) wantsHex = true;
      appendSubsetChar(ch, hex, out);
    } else {
      // 96 FNC3, 97 FNC2, 98 Shift, 99 Code C, 100 Code B or FNC4, 101 Code A or FNC4.
      static constexpr const char* kCodes[] = {">2", ">3", ">4", ">5", ">6", ">7"};
      out += kCodes[value - 96];
      if (value == 98) shifted = true;
      else if (value == 99) set = Set::C;
      else if (value == 100 && set == Set::A) set = Set::B;
      else if (value == 101 && set == Set::B) set = Set::A;
    }
  }
  return out;
}

std::string number(long long n) { return std::to_string(n); }

}  // namespace

std::string zplBarcodeData(std::string_view symbol, bool& hex) {
  std::string data = dataOf(symbol, false, hex);
  return hex ? dataOf(symbol, true, hex) : data;
}

bool appendZplLabel(std::string_view symbol, std::string_view caption, const ImageStyle& style, std::string& out,
                    std::string& error) {
  long long modules = 0;
  encoder::barsOf(symbol, modules);
  const ImageLayout layout = layoutImage(modules, caption.size(), style);
  error = zplLimitError(layout.width, layout.height);
  if (!error.empty()) return false;
  bool hex = false;
  const std::string data = zplBarcodeData(symbol, hex);
  out += "^XA\n^PW" + number(layout.width) + "\n^LL" + number(layout.height) + "\n^LH0,0\n";
  out += "^FO" + number(layout.barsLeft) + "," + number(layout.barsTop) + "^BY" + number(style.module) + "^BCN," +
         number(layout.barsHeight) + ",N,N,N,N" + (hex ? "^FH" : "") + "^FD" + data + "^FS\n";
  if (layout.text) {
    const long long font = std::max(kMinFontDots, static_cast<long long>(layout.fontPixels));
    const long long top = layout.barsTop + layout.barsHeight + 2 * style.module;
    bool captionHex = false;
    for (char c : caption) captionHex = captionHex || needsHex(static_cast<unsigned char>(c));
    out += "^FO0," + number(top) + "^A0N," + number(font) + "," + number(font) + "^FB" + number(layout.width) +
           ",1,0,C" + (captionHex ? "^FH" : "") + "^FD";
    for (char c : caption) {
      // In a field block \ escapes: \\ is a backslash.
      if (c == '\\') out += "\\\\";
      else appendFieldChar(static_cast<unsigned char>(c), captionHex, out);
    }
    out += "^FS\n";
  }
  out += "^XZ\n";
  return true;
}

}  // namespace drawing
