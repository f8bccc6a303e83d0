#pragma once
#include <span>
#include <string>

namespace quire::bind {

// A file the run reads, and what it is to the run ("the book source").
struct InputFile {
  std::string path;
  std::string role;
};

// Why path must not be written as an output, or empty when it may be: it
// exists and is one of the inputs (the same file by device and inode, by
// whatever name), or it exists and is not a regular file, or, unless
// force, it is read-only.
std::string RefuseOutput(const std::string& path, std::span<const InputFile> inputs, bool force);

}  // namespace quire::bind
