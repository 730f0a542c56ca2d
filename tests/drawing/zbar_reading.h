#pragma once
// What zbarimg reads in a picture file, with the GS1 modifier it reports.

#include <QByteArray>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/command_runner.h"

namespace clitest {

struct Decoded {
  bool gs1 = false;
  std::string data;  // as zbar gives it: no leading FNC1, GS (0x1D) for the others
};

// The text after `key` at or after `from`, up to `end`; npos when absent.
inline std::string between(const std::string& text, const std::string& key, const std::string& end,
                           std::size_t& from) {
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) {
    from = std::string::npos;
    return {};
  }
  const std::size_t begin = at + key.size();
  const std::size_t stop = text.find(end, begin);
  from = stop == std::string::npos ? std::string::npos : stop + end.size();
  return text.substr(begin, stop == std::string::npos ? std::string::npos : stop - begin);
}

inline std::vector<Decoded> zbar(const std::filesystem::path& png) {
  const auto r = runProgram(ZBARIMG_PATH, {"--xml", "-q", png.string()});
  std::vector<Decoded> found;
  // <symbol type='CODE-128' ... modifiers='GS1'><data format='base64' ...><![CDATA[...]]>
  // zbar gives data holding control characters (GS) in base64.
  for (std::size_t at = 0;;) {
    const std::string attributes = between(r.out, "<symbol type='CODE-128'", ">", at);
    if (at == std::string::npos) break;
    const std::string dataTag = between(r.out, "<data", ">", at);
    std::string data = between(r.out, "<![CDATA[", "]]>", at);
    if (at == std::string::npos) break;
    const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!data.empty() && blank(data.back())) data.pop_back();
    while (!data.empty() && blank(data.front())) data.erase(0, 1);
    Decoded d;
    d.gs1 = attributes.find("modifiers='GS1'") != std::string::npos;
    d.data = dataTag.find("format='base64'") != std::string::npos
                 ? QByteArray::fromBase64(QByteArray::fromStdString(data)).toStdString()
                 : data;
    found.push_back(d);
  }
  return found;
}

}  // namespace clitest
