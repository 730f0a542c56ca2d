#include "cli/json_lines.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cli/symbol_text.h"
#include "gs1/ai_table.h"
#include "gs1/finding.h"

namespace cli {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// One buffer and writer for every line of a run: a batch allocates nothing
// for them after its first lines.
struct Line {
  rapidjson::StringBuffer buffer;
  Writer writer;
  std::vector<const std::string*> titles;  // each element's, looked up once
  Line() : writer(buffer) {}
};

// At namespace scope, so that reaching it costs no check of a first use.
Line sharedLine;

Line& theLine() { return sharedLine; }

void endLine(std::string& out) {
  const rapidjson::StringBuffer& buffer = theLine().buffer;
  out.append(buffer.GetString(), buffer.GetSize());
}

Writer& startLine() {
  Line& line = theLine();
  line.buffer.Clear();
  line.writer.Reset(line.buffer);
  return line.writer;
}

// The length of the well-formed UTF-8 sequence at `s[i]`; otherwise 0, with
// `bad` the bytes of its longest start that could still have been one
// (at least 1), which become one U+FFFD.
std::size_t sequenceAt(std::string_view s, std::size_t i, std::size_t& bad) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t need = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (c >= 0xC2 && c <= 0xDF) need = 1;
  else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  }
  bad = 1;
  if (need == 0) return 0;
  for (std::size_t k = 1; k <= need; ++k) {
    if (i + k >= s.size()) return 0;
    const unsigned char next = b(i + k);
    const bool fits = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
    if (!fits) return 0;
    bad = k + 1;
  }
  return need + 1;
}

std::string lossyUtf8(std::string_view s) {
  std::string text;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t bad = 0;
    const std::size_t n = static_cast<unsigned char>(s[i]) < 0x80 ? 1 : sequenceAt(s, i, bad);
    if (n > 0) {
      text.append(s.substr(i, n));
      i += n;
    } else {
      text += "\xEF\xBF\xBD";
      i += bad;
    }
  }
  return text;
}

void string(Writer& w, std::string_view s) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); }

// A key known to need no escaping, placed by the Writer as any other.
// The Writer places it; its bytes are copied whole rather than a byte at a time.
template <std::size_t N>
void key(Writer& w, const char (&quoted)[N]) {
  w.RawValue("", 0, rapidjson::kStringType);
  std::memcpy(theLine().buffer.Push(N - 1), quoted, N - 1);
}

// A value the Writer places (its comma) and this file writes straight into
// the line's buffer: `most` bytes at most, `write` returning where it ended.
template <typename Write>
void rawValue(Writer& w, rapidjson::Type type, std::size_t most, const Write& write) {
  w.RawValue("", 0, type);
  rapidjson::StringBuffer& buffer = theLine().buffer;
  char* start = buffer.Push(most);
  const char* end = write(start);
  buffer.Pop(most - static_cast<std::size_t>(end - start));
}

// Eight bytes at a time: none of them a control, ", \\ or above 0x7F.
bool allPlainAscii(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  const auto zeroIn = [&](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
  const std::uint64_t special =
      word | ((word - 0x20 * kOnes) & ~word) | zeroIn(word ^ ('"' * kOnes)) | zeroIn(word ^ ('\\' * kOnes));
  return (special & kHigh) == 0;
}

// UTF-8 `bytes` as a JSON string, quotes and escapes included. Written
// here rather than by the Writer's String(), which takes several times as
// long a byte. nullptr when `bytes` are not UTF-8.
char* writeString(char* out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Bytes copied as they are: printable ASCII but " and \\.
  static constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
  }();
  *out++ = '"';
  // One byte or UTF-8 sequence; false for bytes that are not UTF-8.
  const auto one = [&](std::size_t& i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (kPlain[c]) {
      *out++ = static_cast<char>(c);
      ++i;
    } else if (c >= 0x80) {
      std::size_t bad = 0;
      const std::size_t n = sequenceAt(bytes, i, bad);
      if (n == 0) return false;
      out = std::copy_n(bytes.data() + i, n, out);
      i += n;
    } else if (c == '"' || c == '\\') {
      *out++ = '\\';
      *out++ = static_cast<char>(c);
      ++i;
    } else {
      *out++ = '\\';
      *out++ = 'u';
      *out++ = '0';
      *out++ = '0';
      *out++ = kHex[c >> 4];
      *out++ = kHex[c & 15];
      ++i;
    }
    return true;
  };
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  // Eight plain bytes are copied at once; a word with others, byte by byte.
  while (i + 8 <= size) {
    if (allPlainAscii(bytes.data() + i)) {
      std::memcpy(out, bytes.data() + i, 8);
      out += 8;
      i += 8;
      continue;
    }
    for (const std::size_t end = i + 8; i < end;) {
      if (!one(i)) return nullptr;
    }
  }
  // The last eight bytes, plain, overlap bytes already copied as they are.
  if (i < size && size >= 8 && allPlainAscii(bytes.data() + size - 8)) {
    std::memcpy(out - (i - (size - 8)), bytes.data() + size - 8, 8);
    out += size - i;
    i = size;
  }
  while (i < size) {
    if (!one(i)) return nullptr;
  }
  *out++ = '"';
  return out;
}

// 8-bit text as a JSON string of the Latin-1 characters of its codes: each
// byte's text taken whole from a table. `out` has room for 8 bytes more
// than the 6 a byte at most.
char* writeLatin1(char* out, std::string_view bytes) {
  struct Text {
    std::array<char, 7> bytes;
    unsigned char length;
  };
  static constexpr auto kTexts = [] {
    constexpr char kHex[] = "0123456789abcdef";
    std::array<Text, 256> texts{};
    for (int c = 0; c < 256; ++c) {
      Text& t = texts[c];
      const auto put = [&](int b) { t.bytes[t.length++] = static_cast<char>(b); };
      if (c >= 0x80) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
      } else if (c == '"' || c == '\\') {
        put('\\');
        put(c);
      } else if (c < 0x20) {
        for (const int b : {int{'\\'}, int{'u'}, int{'0'}, int{'0'}, int{kHex[c >> 4]}, int{kHex[c & 15]}}) put(b);
      } else {
        put(c);
      }
    }
    return texts;
  }();
  *out++ = '"';
  for (char ch : bytes) {
    const Text& t = kTexts[static_cast<unsigned char>(ch)];
    std::memcpy(out, &t, 8);
    out += t.length;
  }
  *out++ = '"';
  return out;
}

void rawString(Writer& w, std::string_view bytes) {
  rawValue(w, rapidjson::kStringType, 10 + 6 * bytes.size(), [&](char* out) { return writeLatin1(out, bytes); });
}

// A text field. Bytes that are not UTF-8 are written as U+FFFD, and the
// field is followed by "<key>_hex", its bytes in hex, so nothing is lost.
template <std::size_t N>
void text(Writer& w, const char (&quotedKey)[N], std::string_view value) {
  key(w, quotedKey);
  bool utf8 = true;
  rawValue(w, rapidjson::kStringType, 2 + 6 * value.size(), [&](char* out) {
    char* end = writeString(out, value);
    utf8 = end != nullptr;
    return utf8 ? end : out;
  });
  if (utf8) return;
  // Rare: the replaced text as the Writer's String() escapes it, in the
  // place already opened for the value.
  rapidjson::StringBuffer lossy;
  Writer lossyWriter(lossy);
  string(lossyWriter, lossyUtf8(value));
  std::memcpy(theLine().buffer.Push(lossy.GetSize()), lossy.GetString(), lossy.GetSize());
  const std::string hexKey = std::string(quotedKey, N - 2) + "_hex\"";
  w.RawValue(hexKey.data(), hexKey.size(), rapidjson::kStringType);
  std::string hex;
  appendHex(value, hex);
  string(w, hex);
}

void input(Writer& w, std::string_view input, bool latin1) {
  if (!latin1) return text(w, "\"input\"", input);
  key(w, "\"input\"");
  rawString(w, input);
}

// Hex digits and codes need no escaping.
void data(Writer& w, std::string_view bytes) {
  key(w, "\"data\"");
  rawValue(w, rapidjson::kStringType, 2 + 2 * bytes.size(), [&](char* out) {
    // Both digits of each byte, copied as one.
    static constexpr auto kPairs = [] {
      constexpr char kDigits[] = "0123456789ABCDEF";
      std::array<std::array<char, 2>, 256> pairs{};
      for (int c = 0; c < 256; ++c) pairs[c] = {kDigits[c >> 4], kDigits[c & 15]};
      return pairs;
    }();
    *out++ = '"';
    for (char ch : bytes) {
      std::memcpy(out, kPairs[static_cast<unsigned char>(ch)].data(), 2);
      out += 2;
    }
    *out++ = '"';
    return out;
  });
}

void symbol(Writer& w, std::string_view symbol) {
  if (symbol.empty()) {
    key(w, "\"symbol\"");
    w.Null();
    key(w, "\"codes\"");
    w.Null();
    return;
  }
  key(w, "\"symbol\"");
  rawString(w, symbol);
  key(w, "\"codes\"");
  rawValue(w, rapidjson::kArrayType, 4 * symbol.size() + 2, [&](char* out) {
    *out++ = '[';
    out = writeCodes(symbol, out, ',');
    *out++ = ']';
    return out;
  });
}

bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Each AI's title as a JSON string, in the order of GS1's table: made once,
// copied whole for every element string.
const std::vector<std::string>& quotedTitles() {
  static const std::vector<std::string> titles = [] {
    std::vector<std::string> quoted;
    for (const gs1::AiInfo& info : gs1::aiTable()) {
      std::string title(10 + 6 * info.title.size(), '\0');
      title.resize(static_cast<std::size_t>(writeLatin1(title.data(), info.title) - title.data()));
      quoted.push_back(std::move(title));
    }
    return quoted;
  }();
  return titles;
}

const std::string* quotedTitle(const gs1::AiInfo* info) {
  if (info == nullptr) return nullptr;
  return &quotedTitles()[static_cast<std::size_t>(info - gs1::aiTable().data())];
}

// Element strings of ASCII text, the usual case, written as one value: the
// Writer would take most of a line's time placing their punctuation.
bool asciiElements(Writer& w, const std::vector<gs1::Element>& elements) {
  std::size_t most = 2;
  std::vector<const std::string*>& titles = theLine().titles;
  titles.clear();
  for (const gs1::Element& element : elements) {
    if (!isAscii(element.ai) || !isAscii(element.value)) return false;
    most += 64 + 6 * (element.ai.size() + element.value.size());
    titles.push_back(quotedTitle(gs1::findAi(element.ai)));
    if (titles.back() != nullptr) most += titles.back()->size();
  }
  rawValue(w, rapidjson::kArrayType, most, [&](char* out) {
    const auto put = [&](std::string_view s) { out = std::copy(s.begin(), s.end(), out); };
    *out++ = '[';
    for (std::size_t k = 0; k < elements.size(); ++k) {
      const gs1::Element& element = elements[k];
      put(k == 0 ? "{\"ai\":" : ",{\"ai\":");
      out = writeLatin1(out, element.ai);  // ASCII: the same as UTF-8
      put(",\"title\":");
      if (const std::string* title = titles[k]) put(*title);
      else put("null");
      put(",\"value\":");
      out = writeLatin1(out, element.value);
      *out++ = '}';
    }
    *out++ = ']';
    return out;
  });
  return true;
}

void writtenElements(Writer& w, const std::vector<gs1::Element>& elements) {
  w.StartArray();
  for (const gs1::Element& element : elements) {
    w.StartObject();
    text(w, "\"ai\"", element.ai);
    const gs1::AiInfo* info = gs1::findAi(element.ai);
    key(w, "\"title\"");
    if (info != nullptr) {
      rawString(w, info->title);
    } else {
      w.Null();
    }
    text(w, "\"value\"", element.value);
    w.EndObject();
  }
  w.EndArray();
}

void findingList(Writer& w, const std::vector<gs1::Finding>& findings) {
  // The first few findings, as the messages tell them, and how many in all.
  key(w, "\"findings\"");
  w.StartArray();
  for (std::size_t k = 0; k < findings.size() && k < gs1::kShownFindings; ++k) {
    const gs1::Finding& finding = findings[k];
    w.StartObject();
    text(w, "\"ai\"", finding.ai);
    key(w, "\"position\"");
    w.Uint64(finding.position);
    text(w, "\"reason\"", finding.reason);
    key(w, "\"warning\"");
    w.Bool(finding.warning);
    w.EndObject();
  }
  w.EndArray();
  key(w, "\"findings_count\"");
  w.Uint64(findings.size());
}

void elements(Writer& w, const std::vector<gs1::Element>& elements, const std::vector<gs1::Finding>& findings) {
  key(w, "\"elements\"");
  if (!asciiElements(w, elements)) writtenElements(w, elements);
  findingList(w, findings);
}

}  // namespace

void appendLabelJson(std::string_view in, bool latin1, const reading::Label& label, std::string& out) {
  Writer& w = startLine();
  w.StartObject();
  input(w, in, latin1);
  // Raw --hex data that does not split into element strings has no HRI.
  if (label.elementsKnown) {
    text(w, "\"hri\"", label.hri);
  } else {
    key(w, "\"hri\"");
    w.Null();
  }
  data(w, label.data);
  symbol(w, label.symbol);
  static const std::vector<gs1::Element> kNone;
  elements(w, label.elementsKnown ? label.elements : kNone, label.findings);
  w.EndObject();
  endLine(out);
}

void appendErrorJson(std::string_view in, bool latin1, const std::string& error, std::string& out) {
  Writer& w = startLine();
  w.StartObject();
  input(w, in, latin1);
  text(w, "\"error\"", error);
  w.EndObject();
  endLine(out);
}

}  // namespace cli
