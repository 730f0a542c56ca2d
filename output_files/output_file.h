#pragma once
// The one way the command writes an output, whatever its format.
//
// A regular file (or none yet) is written whole or not at all: the bytes go
// to a temporary file in the target's directory, every write and the close
// are checked, the data is synced, and only then is it renamed over the
// target. On any failure the temporary file is removed, the old target is
// left as it was, and the error names the real cause.
//
// Other targets are written as `cat > target` would: standard output ("-",
// /dev/stdout, /dev/fd/N), and existing devices, FIFOs and sockets, directly.
// A symlink is followed to the file it names, which is replaced (the link
// stays). A file with other hard links, or whose owner a new file could not
// keep, is written in place once its complete new content is safely in the
// temporary file and room for all of it is reserved; so is a file the user
// may write in a directory he may not, its copy kept in $TMPDIR or /tmp.
//
//   OutputFile out;
//   if (!out.open(name, error) || !out.write(bytes) || !out.close(error)) ...
//
// A batch of many files passes a RenameBatch to close(): their data then
// shares one sync of the file system, before their renames, instead of one
// sync each. A signal that ends the run removes the temporary files; the
// handlers are in place before the first one is made, and each name is
// registered in the same step that makes it. Where the file system allows,
// a temporary file has no name until it is complete, so a kill -9 leaves
// nothing; one that did leave a file is removed by a later run when it is
// an hour old and no run holds it.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace output_files {

class RenameBatch;

// A batch's files wait this many at most for their shared sync: the caller
// finishes the batch when it holds as many. Each waiting file keeps one of
// the temporary-file slots that a signal clears.
inline constexpr std::size_t kRenamesPerSync = 256;

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // an unfinished file is discarded

  // False with `error` ("cannot write NAME: reason") when the target cannot
  // be opened or its temporary file made.
  bool open(const std::string& target, std::string& error);

  // Buffered; false once any write has failed (close() then says why).
  bool write(std::string_view bytes);
  // Passes what is buffered on now (a terminal sees each line as it comes).
  bool flush();
  // Standard output on a terminal: lines should not wait in the buffer.
  bool interactive() const { return interactive_; }
  // A write has failed: nothing more is written.
  bool failed() const { return errno_ != 0; }

  // Flushes, syncs, closes and puts the file in place; with `batch`, the
  // sync and rename of a replaced file wait for batch.finish(). False with
  // `error` after removing the temporary file.
  bool close(std::string& error, RenameBatch* batch = nullptr);
  // Gives up: the temporary file is removed, the target left alone.
  // Standard output, a device or a FIFO get what is buffered.
  void discard();

 private:
  enum class Mode { None, Replace, InPlace, Direct, Stdout };
  bool fail(int errnoValue);
  std::string reason() const;
  bool finishInPlace(std::string& error);

  Mode mode_ = Mode::None;
  int fd_ = -1;
  std::string shown_;   // the name as the user gave it
  std::string target_;  // the file to replace, symlinks followed
  std::string temp_;      // empty while the temporary file has no name
  std::string tempDir_;   // where it is named: the target's directory
  std::string tempBase_;  // the target's name, shortened to fit
  std::string stagedIn_;  // the copy's directory when the target's is not writable
  dev_t device_ = 0;
  int slot_ = -1;  // where a signal finds the temporary file to remove
  std::string buffer_;
  int errno_ = 0;  // first failure
  bool interactive_ = false;
  bool standardOutput_ = false;  // messages say "standard output"
};

// Temporary files, complete and closed, waiting for one sync of their file
// systems before each is renamed over its target.
class RenameBatch {
 public:
  RenameBatch() = default;
  RenameBatch(const RenameBatch&) = delete;
  RenameBatch& operator=(const RenameBatch&) = delete;
  ~RenameBatch();  // what was never finished is removed

  struct Failure {
    std::string error;  // "cannot write NAME: reason"
  };
  // Syncs and renames everything waiting. Failures are returned in order.
  std::vector<Failure> finish();
  std::size_t size() const { return waiting_.size(); }

 private:
  friend class OutputFile;
  struct Waiting {
    std::string temp;
    std::string target;
    std::string shown;
    dev_t device;
    int slot;
  };
  std::vector<Waiting> waiting_;
};

// Removes a regular file at `path` left by an earlier run (a failed input's
// image); devices, FIFOs, directories and symlinks are left alone.
void removeStaleFile(const std::string& path);

}  // namespace output_files
