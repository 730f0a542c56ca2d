/*
 * Takes a path to a finished FileCheck: readWhole loads the file, kindOf picks the format from the
 * bytes rather than the file's name, and checkBytes runs the matching reader. A PDF goes straight
 * to checkPdf, while the word-processor formats first become a DocumentText that checkParagraphs
 * judges. When a step fails, checkFile returns no symbols.
 */
#include "document_check/file_check.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document_check/archive.h"
#include "document_check/paragraph_symbols.h"
#include "document_check/pdf_check.h"
#include "document_check/word_documents.h"

namespace document_check {
namespace {

bool readWhole(const std::string& path, std::string& bytes, std::string& error) {
  // Non-blocking: a FIFO with no writer would hold the check forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // Type and size are asked of the open descriptor, not of the path, so they describe the very
  // file that is read below.
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) error = std::strerror(errno);
  else if (S_ISDIR(info.st_mode)) error = "is a directory", ok = false;
  else if (!S_ISREG(info.st_mode)) error = "is not a regular file", ok = false;
  else if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
    error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB", ok = false;
  }
  if (ok) {
    // The buffer keeps the size fstat gave, so a file that grows meanwhile is read only that far
    // and the size limit still holds.
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      // A signal came before any data was read; the same read is tried again.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = std::strerror(errno);
        ok = false;
        break;
      }
      if (got == 0) break;  // it shrank while being read
      done += static_cast<std::size_t>(got);
    }
    // Cuts off the zero bytes left at the end when the file gave less than its stated size.
    bytes.resize(done);
  }
  ::close(fd);
  return ok;
}

}  // namespace

// Warnings do not count against a file, and a file without symbols passes; one that could not be
// read does not.
bool FileCheck::clean() const {
  if (!error.empty()) return false;
  for (const SymbolCheck& s : symbols) {
    if (!s.problems.empty()) return false;
  }
  return true;
}

FileKind kindOf(std::string_view bytes) {
  // PDF readers look for the header in the first kilobyte.
  if (bytes.substr(0, 1024).find("%PDF-") != std::string_view::npos) return FileKind::Pdf;
  // Both .odt and .docx are zip archives with this signature, so a member name tells them apart.
  if (bytes.substr(0, 4) == std::string_view("PK\3\4", 4)) {
    Archive archive;
    std::string ignored;
    if (!archive.open(bytes, ignored)) return FileKind::Odf;  // the ODF reader names the damage
    if (archive.has("word/document.xml")) return FileKind::Docx;
    return FileKind::Odf;
  }
  // Flat OpenDocument is plain XML, where a UTF-8 byte order mark and white space may come before
  // the first '<'.
  std::size_t k = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (k < bytes.size() && (bytes[k] == ' ' || bytes[k] == '\n' || bytes[k] == '\r' || bytes[k] == '\t')) ++k;
  if (k < bytes.size() && bytes[k] == '<') return FileKind::Odf;
  return FileKind::Unknown;
}

bool checkBytes(std::string_view bytes, SymbolJudge& judge, std::vector<SymbolCheck>& out, std::string& error) {
  DocumentText text;
  switch (kindOf(bytes)) {
    case FileKind::Pdf: return checkPdf(bytes, judge, out, error);
    case FileKind::Docx:
      if (!readDocxText(bytes, text, error)) return false;
      break;
    case FileKind::Odf:
      if (!readOdfText(bytes, text, error)) return false;
      break;
    case FileKind::Unknown:
      error = "not an OpenDocument text (.odt, .fodt), Word document (.docx) or PDF";
      return false;
  }
  checkParagraphs(text, judge, out);
  return true;
}

FileCheck checkFile(const std::string& path, SymbolJudge& judge) {
  FileCheck check;
  check.file = path;
  std::string bytes;
  if (!readWhole(path, bytes, check.error)) return check;
  // Symbols found before the failure are dropped, so a partial result is not taken for the whole
  // file.
  if (!checkBytes(bytes, judge, check.symbols, check.error)) check.symbols.clear();
  return check;
}

}  // namespace document_check
