#pragma once
// Descriptors 0, 1 and 2 as the command found them. One that was closed is
// opened on /dev/null, so that no file opened later takes its number and is
// then read or written in its place; the command still knows it was closed.

namespace output_files {

struct StandardStreams {
  bool inputClosed = false;
  bool outputClosed = false;
};

// Call first thing in main.
StandardStreams guardStandardStreams();

}  // namespace output_files
