#include "document_check/document_text.h"

namespace document_check {

std::string tooMuchText() {
  return "more than " + std::to_string(kMaxCharacters >> 20) + " million characters of text";
}

bool isCode128Family(std::string_view family) {
  // Letters and digits only, lower case: "Code 128", "CODE128", "Code-128",
  // "ABCDEF+Code128-Regular" all hold "code128".
  std::string folded;
  for (char c : family) {
    if (c >= 'A' && c <= 'Z') folded += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) folded += c;
  }
  return folded.find("code128") != std::string::npos;
}

}  // namespace document_check
