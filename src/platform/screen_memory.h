#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quire::platform {

// Text screen memory: rows of 80 cells, each a character byte and an
// attribute byte, 160 bytes a row. A character byte is a byte of the book's
// code page (437 unless the book names another); the front end shows it as
// that page's glyph. The cell at column c, row r
// (both from 1) lies at offset (r - 1) * 160 + (c - 1) * 2. The buffer is
// sized for the largest screen the machine can show, so a write that runs a
// little past the last row never leaves the buffer.
class ScreenMemory {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRowBytes = 160;
  static constexpr int kMaxRows = 255;

  ScreenMemory() : bytes_(static_cast<size_t>(kMaxRows + 1) * kRowBytes, 0) {}

  size_t size() const { return bytes_.size(); }
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }

  // Byte access by offset; offsets past the buffer read 0 and are not written.
  uint8_t Read(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
  void Write(size_t offset, uint8_t value) {
    if (offset < bytes_.size()) bytes_[offset] = value;
  }

  static size_t CellOffset(int column, int row) {
    return static_cast<size_t>(row - 1) * kRowBytes + static_cast<size_t>(column - 1) * 2;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace quire::platform
