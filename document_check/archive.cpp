/*
 * Wraps one libzip handle over bytes in memory: open creates it, has and read look members up by
 * name, and the destructor releases it. Until open succeeds the handle is null, so has answers
 * false and read reports the member as absent. read unpacks block by block and counts what comes
 * out, so its cap holds whatever size the archive declares.
 */
#include "document_check/archive.h"

#include <zip.h>

namespace document_check {
namespace {

std::string zipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

Archive::~Archive() {
  // zip_discard closes without writing anything back and also frees the source the handle took
  // over.
  if (zip_ != nullptr) zip_discard(zip_);
}

bool Archive::open(std::string_view bytes, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  if (source != nullptr) {
    zip_ = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    // Only a successful zip_open_from_source takes ownership of the source; after a failure it is
    // still ours to free.
    if (zip_ == nullptr) zip_source_free(source);
  }
  if (zip_ == nullptr) error = std::string("damaged archive: ") + zip_error_strerror(&zipError);
  zip_error_fini(&zipError);
  return zip_ != nullptr;
}

bool Archive::has(const char* name) const { return zip_ != nullptr && zip_name_locate(zip_, name, 0) >= 0; }

bool Archive::read(const char* name, std::size_t cap, std::string& out, std::string& error) const {
  out.clear();
  const zip_int64_t index = zip_ != nullptr ? zip_name_locate(zip_, name, 0) : -1;
  if (index < 0) {
    error = std::string("the archive has no ") + name;
    return false;
  }
  zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    const int code = zip_error_code_zip(zip_get_error(zip_));
    error = std::string(name) + ": " +
            (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD ? std::string("encrypted") : zipError(code));
    return false;
  }
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
    if (got < 0) {
      error = std::string(name) + ": damaged: " + zip_file_strerror(file);
      ok = false;
      break;
    }
    if (got == 0) break;
    // Tested before the append, so `out` never grows past the cap; a member of exactly `cap` bytes
    // still passes.
    if (out.size() + static_cast<std::size_t>(got) > cap) {
      error = std::string(name) + " unpacks to more than " + megabytes(cap);
      ok = false;
      break;
    }
    out.append(buffer, static_cast<std::size_t>(got));
  }
  zip_fclose(file);
  if (!ok) out.clear();
  return ok;
}

}  // namespace document_check
