#include <algorithm>

#include "reader/colour_schemes.h"
#include "reader/reader.h"

namespace quire::reader {

Reader::Reader(platform::Machine& machine, screen::TextScreen& screen, screen::Keyboard& keyboard,
               screen::CursorWrites& writes, const book::Book& book, Commands& commands)
    : Machine(machine),
      Screen(screen),
      Keyboard(keyboard),
      Writes(writes),
      Book(book),
      header_(book.Header),
      commands_(commands) {
  Keyboard.Layers.SetBase([this] { DrawForNewSize(); });
}

void Reader::StartUp() {
  // An EGA/VGA graphics mode gives way to colour text.
  if (Screen.GetVideoMode() > platform::kMonochromeTextMode) Machine.Con().TextMode3();
  screenRows_ = static_cast<uint8_t>(Machine.Con().WindowRows());
  if (!Screen.IsColourScreen()) {
    adapterKind_ = screen::adapter_kind::kMonochrome;
  } else {
    adapterKind_ = Screen.IsEgaVga() ? screen::adapter_kind::kEgaVga : screen::adapter_kind::kColourGraphics;
  }
  Screen.SetBrightBackground(adapterKind_);
  ChooseStartScheme();
  lineCount_ = Book.Header.LineCount();
  if (Screen.IsColourScreen()) {
    foundAttr_ = 0x30;
    ChoosePromptAttr();
  } else {
    foundAttr_ = 0x70;
    promptAttr_ = 0x0F;
  }
  Screen.FillArea(1, 1, screen::kScreenColumns, screenRows_, 7, 0, ' ');
  Screen.CursorHide();
  topLine_ = std::clamp<uint16_t>(startTopLine_.value_or(1), 1, LastPageTop());
  header_.PadChapterNames();
  if (Book.Header.ChapterCount() < 2 || startTopLine_ || startOnPage_) {
    DrawStatusBars();
    DrawPage();
  } else {
    commands_.ChapterMenu();
  }
}

void Reader::ChooseStartScheme() {
  ApplyScheme(Screen.IsColourScreen() ? header_.ColourScheme() : 0);
  if (Machine.ArgumentCount() != 1) return;
  int scheme = ParseSchemeArgument(Machine.Argument(1));
  if (scheme < 0) {
    Screen.RestoreBlink(adapterKind_);
    Machine.WriteStandardOutputLine("");
    Machine.WriteStandardOutputLine("Valid colours 0.." + std::to_string(kLastScheme));
    Machine.End(0);
  }
  ApplyScheme(static_cast<uint8_t>(scheme));
}

// Changes the fields only; the screen keeps its old colours until the caller redraws, as
// CycleScheme does.
void Reader::ApplyScheme(uint8_t s) {
  SchemeColours colours = SchemeRow(s);
  normalAttr_ = colours.NormalAttr;
  highlightAttr_ = colours.HighlightAttr;
  statusAttr_ = colours.StatusAttr;
}

// The two schemes with a blue status bar get prompts in white on black, so
// that a prompt stands out from the bar it covers.
void Reader::ChoosePromptAttr() {
  const uint8_t scheme = header_.ColourScheme();
  promptAttr_ = (scheme == 4 || scheme == 7) ? 0x0F : 0x1F;
}

uint8_t Reader::MarkAttr() const { return MarkAttrOf(foundAttr_, normalAttr_); }

void Reader::ShutDown() {
  Screen.RestoreBlink(adapterKind_);
  Screen.CursorShow();
  Machine.Con().ClrScr(platform::Console::kNormalAttr);
  // A terminal that keeps the screen when the program leaves keeps this
  // one; one that gives its own screen back never shows it.
  if (Machine.Front().LastScreenStays()) Machine.Present();
}

}  // namespace quire::reader
