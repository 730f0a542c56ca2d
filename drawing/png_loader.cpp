/*
 * Makes a PNG by loading the writer module at run time and handing it one plain C record.
 * loadedPngImage gets the entry point from entry and fills the record with pointers into its
 * caller's strings; the module's output comes back through appendTo, into png or error. The result
 * of the lookup is kept in function statics for the life of the process.
 */
#include "drawing/png_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "drawing/module_places.h"
#include "drawing/png_module.h"


namespace drawing {
namespace {

constexpr const char* kModuleName = "ean128-png.so";

void appendTo(void* to, const char* bytes, std::size_t size) { static_cast<std::string*>(to)->append(bytes, size); }

// The entry point, looked for once; nullptr with `why` when not found.
Ean128PngImage entry(std::string& why) {
  static Ean128PngImage found = nullptr;
  static std::string failure;
  static bool tried = false;
  // A failure is kept like a success: after a first miss, later calls give the same message
  // without looking at the disk again.
  if (tried) {
    why = failure;
    return found;
  }
  tried = true;
  const std::vector<std::filesystem::path> places = modulePlaces(kModuleName);
  std::string triedAt;
  for (const std::filesystem::path& place : places) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) {
      triedAt += (triedAt.empty() ? "" : ", ") + place.string();
      continue;
    }
    // RTLD_NOW resolves the module's functions here, so a missing one is reported as a load error
    // and not met in the middle of a drawing.
    void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      failure = std::string("cannot load the PNG writer: ") + ::dlerror();
      why = failure;
      return nullptr;
    }
    found = reinterpret_cast<Ean128PngImage>(::dlsym(module, kEan128PngImageSymbol));
    if (found == nullptr) failure = "the PNG writer " + place.string() + " has no " + kEan128PngImageSymbol;
    why = failure;
    return found;
  }
  failure = "the PNG writer " + std::string(kModuleName) + " is not installed (looked in " + triedAt + ")";
  why = failure;
  return nullptr;
}

}  // namespace

bool loadedPngImage(std::string_view symbol, std::string_view caption, const ImageStyle& style, std::string& png,
                    std::string& error) {
  const Ean128PngImage image = entry(error);
  if (image == nullptr) return false;
  png.clear();
  error.clear();
  // The views cross as pointer and size because they need not end in a zero byte.
  const Ean128PngCall call{symbol.data(), symbol.size(),     caption.data(),     caption.size(),
                           style.module,  style.height,      style.quiet.value_or(-1), style.text ? 1 : 0,
                           style.dpi,     appendTo,          &png,               &error};
  return image(&call) == 1;
}

}  // namespace drawing
