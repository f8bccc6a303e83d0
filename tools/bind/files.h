#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quire::bind {

// The name that stands for standard input as the book source.
inline constexpr const char* kStandardInput = "-";

// Reads a whole file, or standard input when path is "-": a regular file, a
// pipe or a terminal, read to its end. More than maxBytes is refused without
// reading further. On failure error names the file and says what is wrong
// (a folder, no permission, too large, a read error).
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
              size_t maxBytes = SIZE_MAX);

// The permission bits for a new file: all of full (0777 for a program,
// 0666 for other files) that the umask lets through, as a file the shell
// makes gets.
unsigned CreationMode(unsigned full);

// Writes a whole file, replacing what was there.
bool WriteFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

}  // namespace quire::bind
