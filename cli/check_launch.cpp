/*
 * Hands the check to a separate program by rebuilding the command line from the parsed options and
 * replacing this process with it. A successful execv does not return, so launchCheck returns only
 * on failure, with kExitUsage.
 */
#include "cli/check_launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/run.h"
#include "drawing/module_places.h"


namespace cli {
namespace {

constexpr const char* kCheckerName = "ean128-check";

const char* lintName(LintMode lint) {
  return lint == LintMode::Error ? "error" : lint == LintMode::Warn ? "warn" : "off";
}

}  // namespace

int launchCheck(const Options& options) {
  std::vector<std::string> args{kCheckerName, "--check", "--format", formatName(options.format), "--lint",
                                lintName(options.lint)};
  if (options.output) {
    args.push_back("--output");
    args.push_back(*options.output);
  }
  // By convention, ends the options, so an input name starting with a dash stays a name.
  args.push_back("--");
  args.insert(args.end(), options.inputs.begin(), options.inputs.end());
  std::vector<char*> argv;
  // argv points into the strings of args, which must not change from here on.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::string looked;
  for (const std::filesystem::path& place : drawing::modulePlaces(kCheckerName)) {
    // Text still in stdio buffers would be lost when execv replaces the process.
    std::fflush(nullptr);
    ::execv(place.c_str(), argv.data());
    // Only a missing file leads to the next place; another error, such as EACCES, ends the search.
    if (errno != ENOENT) {
      std::fprintf(stderr, "ean128: cannot start %s: %s\n", place.c_str(), std::strerror(errno));
      return kExitUsage;
    }
    looked += (looked.empty() ? "" : ", ") + place.string();
  }
  std::fprintf(stderr, "ean128: the document checker %s is not installed (looked in %s)\n", kCheckerName,
               looked.c_str());
  return kExitUsage;
}

}  // namespace cli
