#pragma once
// The directory that holds the running program's executable: where the
// window and the command look first for their data. Plain C++, so that the
// command needs no Qt for it.

#include <filesystem>

namespace platform {

// Links resolved (the executable's real place); empty when the system does
// not tell.
std::filesystem::path programDirectory();

}  // namespace platform
