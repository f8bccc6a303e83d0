#include "navigation/help_window.h"

#include <string>
#include <vector>

#include "navigation/any_key_window.h"
#include "reader/key_help.h"

namespace quire::navigation {

namespace {

// The window: columns 3..78, rows 3..22, inside a display of 24 rows and
// clear of the status bars. Two columns of entries from row 6, each a key
// field and what the key does.
constexpr int16_t kLeft = 3, kTop = 3, kRight = 78, kBottom = 22;
constexpr uint8_t kTitleRow = 4, kFirstRow = 6, kNoteRow = 20, kCloseRow = 21;
constexpr uint8_t kColumns[2] = {6, 42};

}  // namespace

void HelpWindow::ShowHelp() {
  reader::Reader& r = reader_;
  const bool colour = r.Screen.IsColourScreen();
  const uint8_t fore = colour ? 15 : 7, back = colour ? 1 : 0;
  std::vector<reader::KeyHelpLine> lines = reader::KeyHelp(r.Machine.Front().KeptKeys());
  for (const platform::OwnKey& own : r.Machine.Front().OwnKeys()) lines.push_back({std::string(own.key), own.does});
  auto open = [&] {
    windows_.OpenFramedWindow(kLeft, kTop, kRight, kBottom, fore, back, 1);
    r.Screen.PutCentredColours(kLeft, kRight, kTitleRow, 14, back, "Keys");
    const uint8_t keyAttr = screen::TextScreen::MakeAttr(14, back), textAttr = screen::TextScreen::MakeAttr(fore, back);
    const size_t perColumn = (lines.size() + 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
      const uint8_t column = kColumns[i / perColumn];
      const auto row = static_cast<uint8_t>(kFirstRow + i % perColumn);
      r.Screen.PutString(column, row, keyAttr, lines[i].keys);
      r.Screen.PutString(static_cast<uint8_t>(column + reader::kKeyHelpKeysWidth + 1), row, textAttr, lines[i].does);
    }
    r.Screen.PutCentredColours(kLeft, kRight, kNoteRow, fore, back, "Letters work in either case.");
    r.Screen.PutCentredColours(kLeft, kRight, kCloseRow, fore, back, "Any key closes this window");
  };
  ShowUntilAnyKey(r, windows_, open);
}

}  // namespace quire::navigation
