#pragma once
// What zbarimg reads in a picture file, with the GS1 modifier it reports.

#include <QByteArray>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/command_runner.h"

namespace clitest {

struct Decoded {
  bool gs1 = false;
  std::string data;  // as zbar gives it: no leading FNC1, GS (0x1D) for the others
};

inline std::vector<Decoded> zbar(const std::filesystem::path& png) {
  const auto r = runProgram(ZBARIMG_PATH, {"--xml", "-q", png.string()});
  std::vector<Decoded> found;
  // zbar gives data holding control characters (GS) in base64.
  const std::regex symbol(
      "<symbol type='CODE-128'([^>]*)><data( format='base64')?[^>]*><!\\[CDATA\\[\\s*([^\\]]*?)\\s*\\]\\]>");
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), symbol); it != std::sregex_iterator(); ++it) {
    Decoded d;
    d.gs1 = (*it)[1].str().find("modifiers='GS1'") != std::string::npos;
    d.data = (*it)[3].str();
    if ((*it)[2].matched) d.data = QByteArray::fromBase64(QByteArray::fromStdString(d.data)).toStdString();
    found.push_back(d);
  }
  return found;
}

}  // namespace clitest
