// Any bytes as a word-processor document: as they are (a flat ODT, or a
// damaged archive), and as the XML of an .odt's and a .docx's members, the
// part after a "----styles----" line being the styles. Each is read or
// refused with a message, never a crash or a hang, and what is read is
// judged symbol by symbol.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document_check/paragraph_symbols.h"
#include "document_check/word_documents.h"
#include "tests/document_check/zip_writer.h"

namespace {

using document_check::DocumentText;

void judged(bool read, const DocumentText& text, const std::string& error) {
  if (!read) {
    if (error.empty()) std::abort();  // a refusal always says why
    return;
  }
  for (std::size_t k = 0; k < text.paragraphs.size(); ++k) {
    if (text.paragraphs[k].number != static_cast<int>(k) + 1) std::abort();
  }
  static document_check::SymbolJudge judge(document_check::SymbolJudge::Gs1Findings::Errors);
  std::vector<document_check::SymbolCheck> checks;
  document_check::checkParagraphs(text, judge, checks);
  for (const document_check::SymbolCheck& check : checks) {
    if (check.problems.empty() && check.hri.empty()) std::abort();  // read, or told why not
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::size_t cut = input.find("\n----styles----\n");
  const std::string document(input.substr(0, cut));
  const std::string styles(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 16));

  DocumentText text;
  std::string error;
  judged(document_check::readOdfText(input, text, error), text, error);
  error.clear();
  judged(document_check::readDocxText(input, text, error), text, error);

  error.clear();
  const std::string odt = test_support::zipOf({{"mimetype", "application/vnd.oasis.opendocument.text"},
                                               {"content.xml", document},
                                               {"styles.xml", styles}});
  judged(document_check::readOdfText(odt, text, error), text, error);
  error.clear();
  const std::string docx = test_support::zipOf({{"word/document.xml", document}, {"word/styles.xml", styles}});
  judged(document_check::readDocxText(docx, text, error), text, error);
  return 0;
}
