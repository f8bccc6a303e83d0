#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_memory.h"

namespace quire::platform::headless {

// Reading screen memory back in tests: characters (code page bytes) and
// attributes of a run of cells, and a whole screen as text.
inline std::string CellText(const ScreenMemory& screen, int column, int row, int count = 80) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += static_cast<char>(screen.Read(ScreenMemory::CellOffset(column, row) + 2 * static_cast<size_t>(i)));
  }
  return text;
}

inline uint8_t AttrAt(const ScreenMemory& screen, int column, int row) {
  return screen.Read(ScreenMemory::CellOffset(column, row) + 1);
}

inline std::vector<uint8_t> RowAttrs(const ScreenMemory& screen, int row) {
  std::vector<uint8_t> attrs;
  for (int column = 1; column <= 80; ++column) attrs.push_back(AttrAt(screen, column, row));
  return attrs;
}

// Rows 1..rows, one line each, ended by '\n'.
inline std::string ScreenText(const ScreenMemory& screen, int rows) {
  std::string text;
  for (int row = 1; row <= rows; ++row) text += CellText(screen, 1, row) + "\n";
  return text;
}

}  // namespace quire::platform::headless
