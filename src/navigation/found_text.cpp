/*
 * Moves and draws the page first, then recolours the find on top of it, since drawing afterwards
 * would wipe the marks.
 */
#include "navigation/found_text.h"

#include <string_view>

#include "navigation/drawn_columns.h"

namespace quire::navigation {

void ShowFoundText(reader::Reader& reader, uint16_t line, size_t position, size_t length) {
  reader.SetTopLine(line >= 11 ? static_cast<uint16_t>(line - 10) : 1);
  reader.DrawPage();

  const auto row = static_cast<uint8_t>(line - reader.TopLine() + 2);
  const PlainColumns columns = DrawnColumns(reader.Book, reader.Look(), line);
  for (size_t i = 0; i < length; ++i) {
    const uint8_t column = columns[position - 1 + i];
    if (column == 0) continue;
    // The character is read back from the screen, so only its attribute changes.
    const char shown = static_cast<char>(reader.Screen.CharAt(column, row));
    reader.Screen.PutString(column, row, reader.FoundAttr(), std::string_view(&shown, 1));
  }
  reader.DrawStatusBars();
}

}  // namespace quire::navigation
