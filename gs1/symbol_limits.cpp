#include "gs1/symbol_limits.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gs1/data_string.h"

namespace gs1 {
namespace {

constexpr char kShift = static_cast<char>(203);

// FNC1 separators count; a SHIFT is no data.
std::size_t dataCharacters(std::string_view text) {
  return text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), kShift));
}

// Each element string's place in the data string: from its AI to the end
// of its value, its separator left out.
struct Span {
  std::string_view ai;
  std::size_t begin;
  std::size_t end;
};

std::vector<Span> spans(std::string_view data, std::span<const Element> elements) {
  std::vector<Span> out;
  std::size_t at = 1;
  for (const Element& element : elements) {
    while (at < data.size() && data[at] == kFnc1) ++at;
    const std::size_t end = std::min(data.size(), at + element.ai.size() + element.value.size());
    out.push_back({element.ai, at, end});
    at = end;
  }
  return out;
}

// Data characters before each element string's start and end: a part's
// count is then a difference, so a long list is measured in one pass.
class Counts {
 public:
  Counts(std::string_view data, const std::vector<Span>& all) : begin_(all.size()), end_(all.size()) {
    std::size_t at = 0, count = 0;
    const auto countTo = [&](std::size_t to) {
      for (; at < to; ++at) count += data[at] == kShift ? 0 : 1;
      return count;
    };
    for (std::size_t k = 0; k < all.size(); ++k) {
      begin_[k] = countTo(all[k].begin);
      end_[k] = countTo(all[k].end);
    }
  }
  // A symbol made of element strings first..last, in their order.
  std::size_t part(std::size_t first, std::size_t last) const { return end_[last] - begin_[first]; }

 private:
  std::vector<std::size_t> begin_, end_;
};

// Cuts named in a message; a longer list says how many more.
constexpr std::size_t kCutsTold = 8;

std::string aiList(const std::vector<std::string_view>& ais) {
  std::string text;
  for (std::size_t k = 0; k < ais.size(); ++k) {
    if (k > 0) text += k + 1 == ais.size() ? " or " : ", ";
    text += "(" + std::string(ais[k]) + ")";
  }
  return text;
}

// Where the element strings could be cut, for the message.
std::string cuts(std::string_view data, const std::vector<Span>& all) {
  const Counts counts(data, all);
  const std::size_t n = all.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t alone = counts.part(k, k);
    if (alone > kMaxSymbolDataCharacters) {
      return "(" + std::string(all[k].ai) + ") alone has " + std::to_string(alone) + ", more than a symbol holds";
    }
  }
  std::vector<std::string_view> two;
  std::string sizes;
  for (std::size_t k = 1; k < n; ++k) {
    const std::size_t first = counts.part(0, k - 1);
    const std::size_t second = counts.part(k, n - 1);
    if (first > kMaxSymbolDataCharacters || second > kMaxSymbolDataCharacters) continue;
    if (two.empty()) sizes = " (" + std::to_string(first) + " and " + std::to_string(second) + ")";
    two.push_back(all[k].ai);
  }
  if (two.size() == 1) return "two symbols fit, cut before " + aiList(two) + sizes;
  if (!two.empty()) return "two symbols fit, cut before " + aiList(two);
  // As many element strings in each symbol as fit, in their order.
  std::vector<std::string_view> before;
  std::size_t first = 0;
  for (std::size_t k = 1; k < n; ++k) {
    if (counts.part(first, k) <= kMaxSymbolDataCharacters) continue;
    before.push_back(all[k].ai);
    first = k;
  }
  std::string list;
  for (std::size_t k = 0; k < before.size() && k < kCutsTold; ++k) {
    list += (k > 0 ? ", (" : "(") + std::string(before[k]) + ")";
  }
  if (before.size() > kCutsTold) list += " and " + std::to_string(before.size() - kCutsTold) + " more";
  return std::to_string(before.size() + 1) + " symbols fit, cut before " + list;
}

}  // namespace

std::size_t symbolDataCharacters(std::string_view data) {
  return data.empty() ? 0 : dataCharacters(data.substr(data[0] == kFnc1 ? 1 : 0));
}

// No count can pass the length: most labels stop here, uncounted.
static bool tooShortToCount(std::string_view data) {
  return data.size() <= kMaxSymbolDataCharacters + 1 && (data.size() <= kMaxSymbolDataCharacters || data[0] == kFnc1);
}

std::optional<Finding> dataLengthFault(std::string_view data) {
  if (tooShortToCount(data) || symbolDataCharacters(data) <= kMaxSymbolDataCharacters) return std::nullopt;
  std::vector<Element> elements;
  std::vector<Finding> ignored;
  if (!parseDataString(data, elements, ignored)) elements.clear();
  return dataLengthFault(data, elements);
}

std::optional<Finding> dataLengthFault(std::string_view data, std::span<const Element> elements) {
  if (tooShortToCount(data)) return std::nullopt;
  const std::size_t count = symbolDataCharacters(data);
  if (count <= kMaxSymbolDataCharacters) return std::nullopt;
  std::string reason = std::to_string(count) + " data characters; one GS1-128 symbol holds at most " +
                       std::to_string(kMaxSymbolDataCharacters);
  if (elements.size() > 1) reason += ": " + cuts(data, spans(data, elements));
  return Finding{"", 0, std::move(reason), false};
}

std::optional<Finding> symbolWidthFault(double widthMm) {
  if (!(widthMm > kMaxSymbolWidthMm)) return std::nullopt;
  char width[32];
  std::snprintf(width, sizeof width, "%.1f", widthMm);
  return Finding{"", 0,
                 std::string("the symbol is ") + width + " mm wide with its quiet zones; a GS1-128 symbol may be " +
                     "at most 165 mm",
                 false};
}

}  // namespace gs1
