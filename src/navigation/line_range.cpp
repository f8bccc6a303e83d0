#include "navigation/line_range.h"

#include <string>

#include "platform/pc_keys.h"

namespace quire::navigation {
namespace {

namespace keys = platform::pc_keys;

constexpr uint8_t UpperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

// The prompt is a bar with no wording; the cursor stands on its second
// column from the right, where the default letter would be.
constexpr size_t kBarWidth = 67;

// Reads keys until one of the five the question takes.
uint8_t ReadChoice(reader::Reader& r) {
  for (;;) {
    uint8_t key = UpperCase(r.Keyboard.ReadKeyCode());
    if (r.Keyboard.ExtendedKey) continue;
    if (key == keys::kEnter || key == keys::kEsc || key == 'C' || key == 'S' || key == 'W') return key;
  }
}

}  // namespace

void AskLineRange(reader::Reader& r) {
  r.ConsoleAttr() = r.PromptAttr;
  r.Keyboard.CursorGoto(1, r.ScreenRows);
  r.Writes.WriteHere(std::string(kBarWidth, ' '));
  r.Keyboard.CursorGoto(static_cast<uint8_t>(r.Keyboard.CursorColumn() - 2), r.Keyboard.CursorRow());
  r.Screen.CursorShow();

  uint8_t choice = ReadChoice(r);
  r.PromptCancelled = choice == keys::kEsc ? keys::kEsc : 0;
  if (choice == keys::kEnter) choice = 'S';
  r.Screen.CursorHide();
  if (choice == 'S' && r.Book.Header.SectionCount() == 0) choice = 'W';

  switch (choice) {
    case 'S':
      r.RangeFirst = r.Book.SectionStartOf(r.TopLine);
      r.RangeLast = r.Book.SectionEndOf(r.TopLine);
      break;
    case 'W':
      r.RangeFirst = 1;
      r.RangeLast = r.LineCount;
      break;
    case 'C': {
      unsigned last = r.TopLine + r.ScreenRows - 3u;
      r.RangeFirst = r.TopLine;
      r.RangeLast = static_cast<uint16_t>(last < r.LineCount ? last : r.LineCount);
      break;
    }
    default: break;
  }
  r.SelectNormalAttr();
  r.DrawStatusBars();
}

}  // namespace quire::navigation
