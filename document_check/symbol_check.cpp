/*
 * Judges one run in three stages, and a finding in any stage ends the work: first characters that
 * are no symbol character, then several symbols in one run, then the reading itself, with GS1's
 * findings weighed in. Each reading overwrites label_, so whatever is wanted from it has to be
 * taken before maker_ runs again.
 */
#include "document_check/symbol_check.h"

#include "document_check/unicode_text.h"
#include "encoder/symbol_codes.h"
#include "gs1/finding.h"

namespace document_check {
namespace {

constexpr char32_t kStop = encoder::kStop;

bool isStart(char32_t c) { return c >= encoder::kStartA && c <= encoder::kStartC; }

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

SymbolJudge::SymbolJudge(Gs1Findings gs1)
    : gs1_(gs1), maker_(reading::ReadSource::Symbol, reading::SymbolForm::Latin1, reading::ReadDepth::Elements, gs1 != Gs1Findings::Off) {}

bool SymbolJudge::read(std::string_view codes, std::string& hri, std::string& error,
                       std::vector<std::string>& warnings) {
  if (!maker_.make(codes, label_, error)) return false;
  for (const gs1::Finding& finding : label_.findings) {
    // Warnings mode tells every finding here. In the other modes only those marked as warnings
    // pass, and they stay in the list even if the errors below then refuse the symbol.
    if (finding.warning || gs1_ == Gs1Findings::Warnings) warnings.push_back(gs1::describe(finding));
  }
  if (gs1_ == Gs1Findings::Errors) {
    error = gs1::describeFindings(label_.findings, false);
    if (!error.empty()) return false;
  }
  hri = label_.hri;
  return true;
}

// Expects check.problems to be empty on entry, because the test after the loop looks at the whole
// list.
void SymbolJudge::judge(std::u32string_view text, SymbolCheck& check) {
  check.text = encodeUtf8(text);
  // Characters the font has no bar for, each with what it probably was; the
  // string with those restored tells what was meant.
  std::string codes;
  std::string restored;
  bool restorable = true;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    if (isSymbolCharacter(c)) {
      codes += static_cast<char>(c);
      restored += static_cast<char>(c);
      continue;
    }
    const Likely likely = likelyOriginal(c);
    std::string problem =
        "character " + std::to_string(k + 1) + " is " + describeCharacter(c) + ", which is no symbol character";
    // An empty original means an unknown character or one with a name but no replacement, such as
    // a tab. Either leaves a hole in `restored`, so it is not read.
    if (!likely.original.empty()) {
      std::string original;
      for (char o : likely.original) appendUtf8(static_cast<unsigned char>(o), original);
      problem += "; probably " + (original == " " ? std::string("a space") : quoted(original));
      restored += likely.original;
    } else {
      restorable = false;
    }
    check.problems.push_back(std::move(problem));
  }
  if (!check.problems.empty()) {
    std::string hri, error;
    std::vector<std::string> ignored;
    if (restorable && read(restored, hri, error, ignored)) {
      check.problems.back() += "; with " + std::string(check.problems.size() > 1 ? "them" : "it") +
                               " restored the symbol reads " + hri;
    }
    return;
  }

  // A stop before the end and a start after it: symbols butted together,
  // with no quiet zone between them.
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  // Writing k + 1 on the left keeps an empty string from wrapping size() - 1 round to a huge
  // bound.
  for (std::size_t k = 0; k + 1 < codes.size(); ++k) {
    // The casts matter where char is signed: codes 200 to 211 would turn negative and match
    // neither constant. With a stop at index 9 and a start at 10, the first part is codes 0 to 9
    // and the next begins at 10.
    if (static_cast<unsigned char>(codes[k]) == kStop && isStart(static_cast<unsigned char>(codes[k + 1]))) {
      parts.push_back(std::string_view(codes).substr(from, k + 1 - from));
      from = k + 1;
    }
  }
  if (!parts.empty()) {
    parts.push_back(std::string_view(codes).substr(from));
    std::string each;
    for (std::string_view part : parts) {
      std::string error;
      if (!each.empty()) each += ", ";
      // Calls maker_ directly, not read(), so GS1's findings do not decide whether a part counts
      // as readable.
      each += maker_.make(part, label_, error) ? label_.hri : "one that does not read";
    }
    check.problems.push_back("the run holds " + std::to_string(parts.size()) +
                             " symbols with no quiet zone between them: " + each +
                             "; give each a paragraph of its own");
    return;
  }

  std::string error;
  if (!read(codes, check.hri, error, check.warnings)) {
    check.problems.push_back(error);
    return;
  }
  // label_ still holds the reading that read() just made.
  check.scanned = label_.reading.message;
}

}  // namespace document_check
