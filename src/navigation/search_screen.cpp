/*
 * Draws what a search puts on the screen and polls the keyboard for it. ShowFoundText moves the
 * page, draws it and then has PaintPlace recolour the find, an order that matters because
 * PaintPlace reads the characters back from the screen.
 */
#include "navigation/search_screen.h"

#include <string_view>

#include "navigation/drawn_columns.h"
#include "navigation/find_in_view.h"
#include "platform/pc_keys.h"

namespace quire::navigation {

namespace {

namespace keys = platform::pc_keys;

constexpr uint8_t kPercentColumn = 13;  // between the parentheses of " Searching (    ) "
constexpr uint8_t kMessageFore = 14, kMessageBack = 0;

}  // namespace

void ShowSearching(reader::Reader& reader) {
  reader.Screen.PutString(1, reader.ScreenRows(), reader.PromptAttr(), " Searching (    ) ");
}

void ShowSearchProgress(reader::Reader& reader, uint32_t done, uint32_t total) {
  // Three digits and the percent sign fill columns 13 to 16, just short of the closing parenthesis
  // in column 17.
  reader.Screen.PutString(kPercentColumn, reader.ScreenRows(), reader.PromptAttr(),
                          reader::Reader::NumberText(reader::Reader::RoundedPercent(done, total), 3) + "%");
}

bool SearchStopped(reader::Reader& reader) {
  // Without this test the read below would wait for a key and hold up the scan.
  if (!reader.Machine.Con().KeyPressed()) return false;
  const uint8_t key = reader.Keyboard.ReadKeyCode();
  return key == keys::kEsc && !reader.Keyboard.ExtendedKey;
}

void ShowSearchMessage(reader::Reader& reader, std::string_view message) {
  reader.Screen.PutCentredColours(1, screen::kScreenColumns, reader.ScreenRows(), kMessageFore, kMessageBack, message);
}

void ShowFoundText(reader::Reader& reader, uint16_t line, size_t position, size_t length) {
  reader.SetTopLine(line >= 11 ? static_cast<uint16_t>(line - 10) : 1);
  reader.SetHorizontalOffset(OffsetShowingFind(reader.Book, reader.Look(), line, position, length));
  reader.DrawPage();
  PaintPlace(reader, line, position, length, reader.FoundAttr());
  reader.DrawStatusBars();
}

void PaintPlace(reader::Reader& reader, uint16_t n, size_t position, size_t length, uint8_t attr) {
  // Line n must be on the page, as its row is counted from TopLine, which stands on row 2.
  const auto row = static_cast<uint8_t>(n - reader.TopLine() + 2);
  const PlainColumns columns = DrawnColumns(reader.Book, reader.Look(), n);
  for (size_t i = 0; i < length && position - 1 + i < columns.size(); ++i) {
    const uint8_t column = columns[position - 1 + i];
    // Column 0 means that the character is not shown, so there is nothing to recolour.
    if (column == 0) continue;
    const char shown = static_cast<char>(reader.Screen.CharAt(column, row));
    reader.Screen.PutString(column, row, attr, std::string_view(&shown, 1));
  }
}

}  // namespace quire::navigation
