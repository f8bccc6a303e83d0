#include "navigation/help_window.h"

#include <string>
#include <vector>

#include "navigation/any_key_window.h"
#include "prompts/answer_help.h"
#include "reader/key_help.h"

namespace quire::navigation {

namespace {

// The window: the frame on columns 2..79 and rows 2..23, inside a display
// of 24 rows and clear of the status bars. Two columns of up to 14 entries
// from row 4, right under the title, each a key field and what the key does,
// with two blank columns between them and the frame; the answers of the
// questions below them, after a blank row.
constexpr int16_t kLeft = 1, kTop = 2, kRight = 80, kBottom = 23;
constexpr uint8_t kTitleRow = 3, kFirstRow = 4, kAnswerRow = 19, kNoteRow = 21, kCloseRow = 22;
constexpr uint8_t kColumns[2] = {5, 42};
// The right column's last cell is kColumns[1] + keys + 1 + does - 1.
static_assert(kColumns[1] + reader::kKeyHelpKeysWidth + reader::kKeyHelpDoesWidth + 2 < kRight - 1,
              "two blank columns between the right column and the frame");

}  // namespace

void HelpWindow::ShowHelp() {
  reader::Reader& r = reader_;
  const bool colour = r.Screen.IsColourScreen();
  const uint8_t fore = colour ? 15 : 7, back = colour ? 1 : 0;
  const std::vector<reader::KeyHelpLine> lines =
      reader::KeyHelp(r.Machine.Front().OwnKeys(), r.Machine.Front().KeptKeys());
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
    for (size_t i = 0; i < prompts::kAnswerHelp.size(); ++i) {
      const auto row = static_cast<uint8_t>(kAnswerRow + i);
      r.Screen.PutCentredColours(kLeft, kRight, row, fore, back, prompts::kAnswerHelp[i]);
    }
    r.Screen.PutCentredColours(kLeft, kRight, kNoteRow, fore, back, "Letters work in either case.");
    r.Screen.PutCentredColours(kLeft, kRight, kCloseRow, fore, back, "Any key closes this window");
  };
  ShowUntilAnyKey(r, windows_, open);
}

}  // namespace quire::navigation
