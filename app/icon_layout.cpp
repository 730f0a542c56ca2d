/*
 * Fits a short run of Code 128 characters into a square, dropping characters from the end when
 * space is short, then scales the encoder's bars to pixels.
 */
#include "app/icon_layout.h"

#include <algorithm>
#include <string_view>

#include "encoder/bar_patterns.h"
#include "encoder/bar_walk.h"
#include "encoder/symbol_codes.h"

namespace app {
namespace {

constexpr unsigned char kIconCodes[] = {encoder::kStartB, 'E', 'A', 'N', encoder::kStop};

long long modulesOf(std::string_view codes) {
  long long modules = 0;
  for (char c : codes) modules += encoder::moduleCount(encoder::valueOfCode(static_cast<unsigned char>(c)));
  return modules;
}

}  // namespace

std::vector<IconRect> iconBars(int size) {
  if (size <= 0) return {};
  const int margin = size / 8;
  const long long room = size - 2 * margin;
  // The array has no terminating zero, so the length is passed.
  std::string_view codes(reinterpret_cast<const char*>(kIconCodes), sizeof kIconCodes);
  const long long module = std::max(1LL, room / modulesOf(codes));
  while (!codes.empty() && modulesOf(codes) * module > room) codes.remove_suffix(1);

  long long modules = 0;
  const std::vector<encoder::Bar> bars = encoder::barsOf(codes, modules);
  // Needs the total barsOf put in modules: at size 32, 4 + (24 - 22) / 2 = 5.
  const long long left = margin + (room - modules * module) / 2;
  std::vector<IconRect> rects;
  rects.reserve(bars.size());
  for (const encoder::Bar& bar : bars) {
    rects.push_back({static_cast<int>(left + bar.x * module), margin, static_cast<int>(bar.width * module),
                     static_cast<int>(room)});
  }
  return rects;
}

}  // namespace app
