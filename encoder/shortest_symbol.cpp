#include "encoder/shortest_symbol.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "encoder/check_sum.h"
#include "encoder/ean128.h"
#include "encoder/symbol_codes.h"

// A shortest path over (data position, code set): each step writes one data
// character (two digits in code set C, SHIFT and its character, or FNC1) in
// the set the path is in, maybe after a change of set. The paths' costs are
// compared as (symbols, changes, characters apart from ean128's code set), so
// the search is exact for the length and breaks ties the same way each time.

namespace encoder {
namespace {

enum Set : unsigned { kA = 0, kB = 1, kC = 2 };

// The change into each set, from either other one: Code A (101), Code B
// (100), Code C (99).
constexpr std::array<unsigned char, 3> kChangeTo = {codeOfValue(101), kCodeB, kCodeC};
constexpr std::array<unsigned char, 3> kStartOf = {kStartA, kStartB, kStartC};

// Where paths tie in every respect: ean128's own sets first, A last.
constexpr std::array<unsigned, 3> kPreference = {kB, kC, kA};

enum : std::uint8_t {
  kDigit = 1,
  kIsFnc1 = 2,
  kIsShift = 4,
  kInA = 8,         // a character that code set A holds (32..95)
  kCharacter = 16,  // 32..126
};

constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (int c = 32; c <= 126; ++c) classes[static_cast<std::size_t>(c)] = kCharacter | (c <= 95 ? kInA : 0);
  for (int c = '0'; c <= '9'; ++c) classes[static_cast<std::size_t>(c)] |= kDigit;
  classes[kFnc1] = kIsFnc1;
  classes[kShift] = kIsShift;
  return classes;
}();

// One 64-bit word per cost while every count fits 21 bits.
struct NarrowCost {
  static constexpr std::size_t kMaxData = std::size_t{1} << 20;
  std::uint64_t v;
  static constexpr NarrowCost zero() { return {0}; }
  static constexpr NarrowCost infinite() { return {~std::uint64_t{0} >> 2}; }
  static constexpr NarrowCost symbols(unsigned k) { return {std::uint64_t{k} << 42}; }
  static constexpr NarrowCost change() { return {(std::uint64_t{1} << 42) | (std::uint64_t{1} << 21)}; }
  static constexpr NarrowCost apart(unsigned k) { return {k}; }
  std::size_t symbolCount() const { return static_cast<std::size_t>(v >> 42); }
  bool sameSetsAsWindow() const { return (v & ((std::uint64_t{1} << 21) - 1)) == 0; }
  friend NarrowCost operator+(NarrowCost a, NarrowCost b) { return {a.v + b.v}; }
  friend bool operator<(NarrowCost a, NarrowCost b) { return a.v < b.v; }
};

// Symbols in one word, changes and characters apart in 32 bits each.
struct WideCost {
  static constexpr std::size_t kMaxData = std::size_t{1} << 31;
  std::uint64_t symbolWord;
  std::uint64_t rest;
  static constexpr WideCost zero() { return {0, 0}; }
  static constexpr WideCost infinite() { return {~std::uint64_t{0} >> 2, 0}; }
  static constexpr WideCost symbols(unsigned k) { return {k, 0}; }
  static constexpr WideCost change() { return {1, std::uint64_t{1} << 32}; }
  static constexpr WideCost apart(unsigned k) { return {0, k}; }
  std::size_t symbolCount() const { return static_cast<std::size_t>(symbolWord); }
  bool sameSetsAsWindow() const { return (rest & 0xFFFFFFFFu) == 0; }
  friend WideCost operator+(WideCost a, WideCost b) { return {a.symbolWord + b.symbolWord, a.rest + b.rest}; }
  friend bool operator<(WideCost a, WideCost b) {
    return a.symbolWord != b.symbolWord ? a.symbolWord < b.symbolWord : a.rest < b.rest;
  }
};

// Working memory of one call: on the stack for labels, on the heap beyond.
class Scratch {
 public:
  explicit Scratch(std::size_t size) {
    if (size > local_.size()) heap_.resize(size);
    data_ = size > local_.size() ? heap_.data() : local_.data();
  }
  std::uint8_t* data() { return data_; }

 private:
  std::array<std::uint8_t, 512> local_;
  std::vector<std::uint8_t> heap_;
  std::uint8_t* data_;
};

// Marks each data position that ean128's symbol writes in code set C.
void markWindowSets(const std::string& window, std::uint8_t* inC) {
  const auto* s = reinterpret_cast<const unsigned char*>(window.data());
  bool c = s[0] == kStartC;
  std::size_t pos = 0;
  for (std::size_t p = 1; p + 2 < window.size(); ++p) {
    const unsigned char u = s[p];
    if (c) {
      if (u == kCodeB) {
        c = false;
      } else if (u == kFnc1) {
        inC[pos++] = 1;
      } else {
        inC[pos] = inC[pos + 1] = 1;
        pos += 2;
      }
    } else if (u == kCodeC) {
      c = true;
    } else {
      inC[pos++] = 0;
    }
  }
}

template <class Cost>
std::string search(const std::string& data, std::string&& window) {
  const std::size_t n = data.size();
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  // Per position: whether ean128 writes it in C; per position reached, the
  // set each arrival came from (two bits for each of the three sets).
  Scratch scratch(2 * (n + 1));
  std::uint8_t* const inC = scratch.data();
  std::uint8_t* const from = inC + n + 1;
  markWindowSets(window, inC);
  std::fill(from, from + n + 1, std::uint8_t{0});

  const Cost one = Cost::symbols(1);
  const Cost two = Cost::symbols(2);
  const Cost change = Cost::change();
  const Cost apartOne = Cost::apart(1);
  const Cost apartTwo = Cost::apart(2);

  // Costs at positions i, i + 1 and i + 2, rotated as i advances.
  std::array<std::array<Cost, 3>, 3> rows;
  for (auto& row : rows) row.fill(Cost::infinite());
  rows[0].fill(Cost::zero());
  std::array<Cost, 3>* here = &rows[0];
  std::array<Cost, 3>* next = &rows[1];
  std::array<Cost, 3>* after = &rows[2];

  auto arrive = [&](std::array<Cost, 3>& row, std::size_t at, unsigned set, Cost cost, unsigned via) {
    if (cost < row[set]) {
      row[set] = cost;
      from[at] = static_cast<std::uint8_t>((from[at] & ~(3u << (2 * set))) | (via << (2 * set)));
    }
  };

  for (std::size_t i = 0; i < n; ++i) {
    // Nothing arrives at the character a SHIFT carries: its costs stay
    // infinite and lead nowhere.
    const std::array<Cost, 3>& f = *here;
    const unsigned char c = d[i];
    const std::uint8_t cls = kClasses[c];
    // The cheapest way to stand in each set at i: stay, or change into it.
    std::array<Cost, 3> g = f;
    std::array<unsigned, 3> via = {kA, kB, kC};
    for (unsigned t = 0; t < 3; ++t) {
      for (unsigned s : kPreference) {
        if (s != t && f[s] + change < g[t]) {
          g[t] = f[s] + change;
          via[t] = s;
        }
      }
    }
    const Cost apartB = inC[i] ? apartOne : Cost::zero();
    const Cost apartC = inC[i] ? Cost::zero() : apartOne;
    if (cls & kIsFnc1) {
      arrive(*next, i + 1, kB, g[kB] + one + apartB, via[kB]);
      arrive(*next, i + 1, kC, g[kC] + one + apartC, via[kC]);
      arrive(*next, i + 1, kA, g[kA] + one + apartOne, via[kA]);
    } else if (cls & kIsShift) {
      // SHIFT and its character: written after SHIFT in B, or as one of
      // A's own control characters (96..126 stand for 0..30).
      const std::uint8_t x = kClasses[d[i + 1]];
      const Cost apartBoth = apartB + (inC[i + 1] ? apartOne : Cost::zero());
      arrive(*after, i + 2, kB, g[kB] + two + apartBoth, via[kB]);
      if (!(x & kInA)) arrive(*after, i + 2, kA, g[kA] + one + apartTwo, via[kA]);
    } else {
      arrive(*next, i + 1, kB, g[kB] + one + apartB, via[kB]);
      arrive(*next, i + 1, kA, g[kA] + ((cls & kInA) ? one : two) + apartOne, via[kA]);
      if ((cls & kDigit) && i + 1 < n && (kClasses[d[i + 1]] & kDigit)) {
        const Cost apartPair = apartC + (inC[i + 1] ? Cost::zero() : apartOne);
        arrive(*after, i + 2, kC, g[kC] + one + apartPair, via[kC]);
      }
    }
    here->fill(Cost::infinite());
    std::array<Cost, 3>* const done = here;
    here = next;
    next = after;
    after = done;
  }

  const std::array<Cost, 3>& last = *here;
  unsigned set = kB;
  if (last[kC] < last[set]) set = kC;
  if (last[kA] < last[set]) set = kA;
  const Cost best = last[set];
  const std::size_t symbols = best.symbolCount();
  if (best.sameSetsAsWindow() && symbols + 3 == window.size()) return std::move(window);

  // Written back to front, from the end of the path to its start.
  std::string out(symbols + 3, '\0');
  auto* const o = reinterpret_cast<unsigned char*>(out.data());
  std::size_t w = symbols + 1;
  std::size_t at = n;
  while (at > 0) {
    const unsigned previous = (from[at] >> (2 * set)) & 3u;
    const unsigned char c = d[at - 1];
    if (c == kFnc1) {
      o[--w] = kFnc1;
      at -= 1;
    } else if (set == kC) {
      o[--w] = codeOfValue((d[at - 2] - '0') * 10 + (c - '0'));
      at -= 2;
    } else if (at >= 2 && d[at - 2] == kShift) {
      o[--w] = c;
      if (set == kB) o[--w] = kShift;
      at -= 2;
    } else {
      o[--w] = c;
      if (set == kA && !(kClasses[c] & kInA)) o[--w] = kShift;
      at -= 1;
    }
    if (previous != set) o[--w] = kChangeTo[set];
    set = previous;
  }
  o[0] = kStartOf[set];
  o[symbols + 1] = codeOfValue(checkValueOf({out.data(), symbols + 1}));
  o[symbols + 2] = kStop;
  return out;
}

}  // namespace

std::string shortestSymbol(const std::string& data) {
  const std::size_t n = data.size();
  if (n >= WideCost::kMaxData) return {};
  std::string window = ean128(data);
  if (window.empty()) return {};
  // SHIFT needs a character to carry.
  for (std::size_t k = data.find(static_cast<char>(kShift)); k != std::string::npos;
       k = data.find(static_cast<char>(kShift), k + 2)) {
    if (k + 1 == n || !(kClasses[static_cast<unsigned char>(data[k + 1])] & kCharacter)) return {};
  }
  if (n < NarrowCost::kMaxData) return search<NarrowCost>(data, std::move(window));
  return search<WideCost>(data, std::move(window));
}

}  // namespace encoder
