#pragma once
// Members of a zip archive (.odt, .docx) held in memory, read through
// libzip with a cap on what each may unpack to.

#include <cstddef>
#include <string>
#include <string_view>

struct zip;

namespace document_check {

class Archive {
 public:
  Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive();

  // `bytes` must outlive the archive. False with `error` when it is no zip.
  bool open(std::string_view bytes, std::string& error);

  bool has(const char* name) const;

  // The member `name` unpacked into `out`. False with `error` when it is
  // missing, damaged, encrypted or would unpack to more than `cap` bytes
  // (what it says of its size is not trusted: a zip bomb lies).
  bool read(const char* name, std::size_t cap, std::string& out, std::string& error) const;

 private:
  zip* zip_ = nullptr;
};

}  // namespace document_check
