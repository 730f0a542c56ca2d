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

// The three code sets, numbered in the order that settles a complete tie:
// ean128's sets first, A last.
enum Set : unsigned { kB = 0, kC = 1, kA = 2 };

// The change into each set, from either other one: Code B (100), Code C
// (99), Code A (101).
constexpr std::array<unsigned char, 3> kChangeTo = {kCodeB, kCodeC, codeOfValue(101)};
constexpr std::array<unsigned char, 3> kStartOf = {kStartB, kStartC, kStartA};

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

// A path's cost and, in its two lowest bits, the set it came from: one
// integer comparison picks the cheaper path and, where they cost the same,
// the preferred set. Symbols in bits 42..63, changes 22..41, characters
// apart 2..21: every count fits while the data stays below 2^19 codes.
struct NarrowCost {
  static constexpr std::size_t kMaxData = std::size_t{1} << 19;
  std::uint64_t v;
  static constexpr NarrowCost zero() { return {0}; }
  static constexpr NarrowCost infinite() { return {(~std::uint64_t{0} >> 2) & ~std::uint64_t{3}}; }
  static constexpr NarrowCost symbols(unsigned k) { return {std::uint64_t{k} << 42}; }
  static constexpr NarrowCost change() { return {(std::uint64_t{1} << 42) | (std::uint64_t{1} << 22)}; }
  static constexpr NarrowCost apart(unsigned k) { return {std::uint64_t{k} << 2}; }
  NarrowCost from(unsigned set) const { return {v | set}; }
  unsigned via() const { return static_cast<unsigned>(v & 3); }
  NarrowCost clean() const { return {v & ~std::uint64_t{3}}; }
  std::size_t symbolCount() const { return static_cast<std::size_t>(v >> 42); }
  bool sameSetsAsWindow() const { return ((v >> 2) & ((std::uint64_t{1} << 20) - 1)) == 0; }
  friend NarrowCost operator+(NarrowCost a, NarrowCost b) { return {a.v + b.v}; }
  friend NarrowCost cheaper(NarrowCost a, NarrowCost b) { return b.v < a.v ? b : a; }
};

// Symbols in a word of their own; changes, characters apart and the set
// came from in the other (30, 32 and 2 bits).
struct WideCost {
  static constexpr std::size_t kMaxData = std::size_t{1} << 29;
  std::uint64_t symbolWord;
  std::uint64_t rest;
  static constexpr WideCost zero() { return {0, 0}; }
  static constexpr WideCost infinite() { return {~std::uint64_t{0} >> 2, 0}; }
  static constexpr WideCost symbols(unsigned k) { return {k, 0}; }
  static constexpr WideCost change() { return {1, std::uint64_t{1} << 34}; }
  static constexpr WideCost apart(unsigned k) { return {0, std::uint64_t{k} << 2}; }
  WideCost from(unsigned set) const { return {symbolWord, rest | set}; }
  unsigned via() const { return static_cast<unsigned>(rest & 3); }
  WideCost clean() const { return {symbolWord, rest & ~std::uint64_t{3}}; }
  std::size_t symbolCount() const { return static_cast<std::size_t>(symbolWord); }
  bool sameSetsAsWindow() const { return ((rest >> 2) & 0xFFFFFFFFu) == 0; }
  friend WideCost operator+(WideCost a, WideCost b) { return {a.symbolWord + b.symbolWord, a.rest + b.rest}; }
  friend WideCost cheaper(WideCost a, WideCost b) {
    const bool less = b.symbolWord != a.symbolWord ? b.symbolWord < a.symbolWord : b.rest < a.rest;
    return less ? b : a;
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

// Marks each data position from `pos` on that ean128's symbol writes in
// code set C, its symbols read from `p` on (in B there, but for the start).
void markWindowSets(const std::string& window, std::size_t p, std::size_t pos, std::uint8_t* inC) {
  const auto* s = reinterpret_cast<const unsigned char*>(window.data());
  bool c = p == 1 && s[0] == kStartC;
  for (; p + 2 < window.size(); ++p) {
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

// (symbols, changes) in one word, symbols above bit 32: what decides
// whether ean128's own symbol is among the shortest.
using Count = std::uint64_t;
constexpr Count countOf(std::size_t symbols, std::size_t changes) { return Count{symbols} << 32 | changes; }
constexpr Count kOneSymbol = countOf(1, 0);
constexpr Count kOneChange = countOf(1, 1);
constexpr Count kNever = ~Count{0} >> 2;

constexpr Count least(Count a, Count b) { return b < a ? b : a; }

// The fewest data symbols and, among them, changes, for data without A's
// control characters: B must hold everything but digits and FNC1, so only
// the two sets B and C are in play, and a run of k digits goes from one to
// the other in the few ways counted below (one visit to C at most, the odd
// digit in B at one end of the run).
// `afterText(position after it, least count ending there)` is told each
// character that B alone writes.
template <class AfterText>
Count leastCount(const unsigned char* d, std::size_t n, AfterText&& afterText) {
  Count b = 0;  // ending in B, ending in C
  Count c = 0;
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t cls = kClasses[d[i]];
    if (cls & kDigit) {
      std::size_t j = i + 1;
      while (j < n && (kClasses[d[j]] & kDigit)) ++j;
      const std::size_t k = j - i;
      const std::size_t half = k / 2;
      const bool odd = k % 2 != 0;
      const Count bb = least(countOf(k, 0), odd ? countOf(half + 3, 2) : countOf(half + 2, 2));
      const Count bc = odd ? countOf(half + 2, 1) : countOf(half + 1, 1);
      const Count cc = odd ? countOf(half + 3, 2) : countOf(half, 0);
      const Count cb = odd ? countOf(half + 2, 1) : countOf(half + 1, 1);
      const Count toB = least(b + bb, c + cb);
      c = least(b + bc, c + cc);
      b = toB;
      i = j;
    } else if (cls & kIsFnc1) {
      const Count toB = least(b, c + kOneChange) + kOneSymbol;
      c = least(c, b + kOneChange) + kOneSymbol;
      b = toB;
      ++i;
    } else {
      const std::size_t size = (cls & kIsShift) ? 2 : 1;
      b = least(b, c + kOneChange) + countOf(size, 0);
      c = kNever;
      i += size;
      afterText(i, b);
    }
  }
  return least(b, c);
}

// What the shortest symbol takes from ean128's as it is: the data up to the
// last character that B alone writes (every path passes through B there)
// before which ean128's symbol is as short as any, with as few changes; and
// ean128's symbols for it, its start included. The search starts after it.
struct Shared {
  std::size_t data = 0;
  std::size_t symbols = 1;
};

struct Counts {
  Count least;   // the fewest data symbols and changes any symbol needs
  Count window;  // ean128's, or kNever where it wrote SHIFT before a change
  Shared shared;
};

// Both counts and the shared start, in one walk of the data and of ean128's
// symbols side by side.
Counts countBoth(const unsigned char* d, std::size_t n, const std::string& window) {
  const auto* s = reinterpret_cast<const unsigned char*>(window.data());
  const std::size_t end = window.size() - 2;
  bool inC = s[0] == kStartC;
  bool broken = false;  // from a SHIFT before a change on: nothing to share
  std::size_t p = 1;
  std::size_t changes = 0;
  Counts counts{0, 0, {}};
  counts.least = leastCount(d, n, [&](std::size_t after, Count best) {
    // ean128's symbols up to this character: digits, FNC1 and changes.
    for (; !broken && p < end; ++p) {
      const unsigned char u = s[p];
      if (inC) {
        if (u == kCodeB) {
          inC = false;
          ++changes;
        }
      } else if (u == kCodeC) {
        inC = true;
        ++changes;
      } else if (u != kFnc1 && !(kClasses[u] & kDigit)) {
        break;
      }
    }
    if (broken || p >= end || (s[p] == kShift && s[p + 1] == kCodeC)) {
      broken = true;
      return;
    }
    p += s[p] == kShift ? 2 : 1;
    if (countOf(p - 1, changes) == best) counts.shared = {after, p};
  });
  if (broken) {
    counts.window = kNever;
    return counts;
  }
  // After the last such character: digits, FNC1 and changes only.
  for (; p < end; ++p) {
    const unsigned char u = s[p];
    if (inC ? u == kCodeB : u == kCodeC) {
      inC = !inC;
      ++changes;
    }
  }
  counts.window = countOf(end - 1, changes);
  return counts;
}


// Code set A only pays for A's control characters (SHIFT and 96..126):
// without them every path through A has a path through B that is no longer,
// changes no more often and sits nearer ean128's sets, so the search leaves
// A out.
template <class Cost, bool kWithA>
std::string search(const std::string& data, std::string&& window, Shared shared) {
  constexpr unsigned kSets = kWithA ? 3 : 2;
  using Row = std::array<Cost, 3>;
  const std::size_t n = data.size();
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  // Per position: whether ean128 writes it in C; per position reached, the
  // set each arrival came from (two bits for each of the three sets; the
  // character after SHIFT is never reached, nor read).
  Scratch scratch(2 * (n + 1));
  std::uint8_t* const inC = scratch.data();
  std::uint8_t* const from = inC + n + 1;
  markWindowSets(window, shared.symbols, shared.data, inC);

  const Cost one = Cost::symbols(1);
  const Cost two = Cost::symbols(2);
  const Cost change = Cost::change();
  const Cost none = Cost::infinite();

  // Costs at positions i, i + 1 and i + 2, and the sets their arrivals came
  // from, held in locals that shift as i advances: no store and reload
  // between one position and the next. Every arrival at a position and set
  // comes from the one step the data allows there, so it is written, not
  // compared.
  Row cur{none, none, none};
  Row nxt = cur;
  Row aft = cur;
  // After a shared start, in B; at the start, in the set it chooses.
  for (unsigned t = 0; t < kSets; ++t)
    if (shared.data == 0 || t == kB) cur[t] = Cost::zero();
  unsigned fromNxt = 0;
  unsigned fromAft = 0;

  for (std::size_t i = shared.data; i < n; ++i) {
    // The cheapest way to stand in each set at i: stay, or change into it.
    Row g;
    for (unsigned t = 0; t < kSets; ++t) {
      Cost best = cur[t].from(t);
      for (unsigned s = 0; s < kSets; ++s)
        if (s != t) best = cheaper(best, (cur[s] + change).from(s));
      g[t] = best;
    }
    auto arrive = [&](Row& row, unsigned& fromBits, unsigned set, Cost cost) {
      row[set] = g[set].clean() + cost;
      fromBits |= g[set].via() << (2 * set);
    };
    const unsigned apartC = 1u - inC[i];
    const std::uint8_t cls = kClasses[d[i]];
    if (cls & kIsShift) {
      // SHIFT and its character: written after SHIFT in B, or as one of
      // A's own control characters (96..126 stand for 0..30).
      arrive(aft, fromAft, kB, two + Cost::apart(inC[i] + inC[i + 1]));
      if constexpr (kWithA)
        if (!(kClasses[d[i + 1]] & kInA)) arrive(aft, fromAft, kA, one + Cost::apart(2));
      // The character that SHIFT carries is no place to stand.
      from[i + 2] = static_cast<std::uint8_t>(fromAft);
      cur = aft;
      nxt = aft = Row{none, none, none};
      fromNxt = fromAft = 0;
      ++i;
      continue;
    }
    if (cls & kIsFnc1) {
      arrive(nxt, fromNxt, kB, one + Cost::apart(inC[i]));
      arrive(nxt, fromNxt, kC, one + Cost::apart(apartC));
      if constexpr (kWithA) arrive(nxt, fromNxt, kA, one + Cost::apart(1));
    } else {
      arrive(nxt, fromNxt, kB, one + Cost::apart(inC[i]));
      if constexpr (kWithA) arrive(nxt, fromNxt, kA, ((cls & kInA) ? one : two) + Cost::apart(1));
      if ((cls & kDigit) && i + 1 < n && (kClasses[d[i + 1]] & kDigit))
        arrive(aft, fromAft, kC, one + Cost::apart(apartC + 1u - inC[i + 1]));
    }
    from[i + 1] = static_cast<std::uint8_t>(fromNxt);
    cur = nxt;
    nxt = aft;
    aft = Row{none, none, none};
    fromNxt = fromAft;
    fromAft = 0;
  }

  const Row& last = cur;
  Cost best = last[kB].from(kB);
  for (unsigned t = 1; t < kSets; ++t) best = cheaper(best, last[t].from(t));
  unsigned set = best.via();
  const std::size_t symbols = shared.symbols + best.symbolCount();  // the start included
  if (best.sameSetsAsWindow() && symbols + 2 == window.size()) return std::move(window);

  // Written back to front, from the end of the path to its start.
  std::string out(symbols + 2, '\0');
  auto* const o = reinterpret_cast<unsigned char*>(out.data());
  std::size_t w = symbols;
  std::size_t at = n;
  while (at > shared.data) {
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
  if (shared.data == 0) o[0] = kStartOf[set];
  else std::copy(window.data(), window.data() + shared.symbols, out.data());
  o[symbols] = codeOfValue(checkValueOf({out.data(), symbols}));
  o[symbols + 1] = kStop;
  return out;
}

template <class Cost>
std::string search(const std::string& data, std::string&& window, bool withA, Shared shared) {
  return withA ? search<Cost, true>(data, std::move(window), shared) : search<Cost, false>(data, std::move(window), shared);
}

}  // namespace

std::string shortestSymbol(const std::string& data) {
  const std::size_t n = data.size();
  if (n >= WideCost::kMaxData) return {};
  std::string window = ean128(data);
  if (window.empty()) return {};
  // SHIFT needs a character to carry; the control characters call for A.
  bool controls = false;
  for (std::size_t k = data.find(static_cast<char>(kShift)); k != std::string::npos;
       k = data.find(static_cast<char>(kShift), k + 2)) {
    const std::uint8_t next = k + 1 < n ? kClasses[static_cast<unsigned char>(data[k + 1])] : 0;
    if (!(next & kCharacter)) return {};
    controls = controls || !(next & kInA);
  }
  // Without A's control characters B must write every other character:
  // most labels find ean128's symbol already among the shortest, with the
  // fewest changes, and so the answer; the others share its start.
  Shared shared;
  if (!controls) {
    const Counts counts = countBoth(reinterpret_cast<const unsigned char*>(data.data()), n, window);
    if (counts.window == counts.least) return window;
    shared = counts.shared;
  }
  if (n < NarrowCost::kMaxData) return search<NarrowCost>(data, std::move(window), controls, shared);
  return search<WideCost>(data, std::move(window), controls, shared);
}

}  // namespace encoder
