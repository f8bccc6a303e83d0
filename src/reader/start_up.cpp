#include "reader/colour_schemes.h"
#include "reader/reader.h"

namespace quire::reader {

Reader::Reader(platform::Machine& machine, screen::TextScreen& screen, screen::Keyboard& keyboard,
               screen::CursorWrites& writes, book::Book& book, Commands& commands)
    : Machine(machine), Screen(screen), Keyboard(keyboard), Writes(writes), Book(book), commands_(commands) {
  PlainLine.reserve(book::kPlainLineMax);
}

void Reader::StartUp() {
  if (Screen.GetVideoMode() > 7) Machine.Con.TextMode3();
  ScreenRows = static_cast<uint8_t>(Machine.Con.WindowRows());
  if (!Screen.IsColourScreen()) {
    AdapterKind = 1;
  } else {
    AdapterKind = Screen.IsEgaVga() ? 3 : 2;
  }
  Screen.SetBrightBackground(AdapterKind);
  Book.SelectTextBlock(1);
  ChooseStartScheme();
  StartAttr = ConsoleAttr();
  LineCount = Book.Header.LineCount();
  SearchText.clear();
  HorizontalOffset = 0;
  SelectNormalAttr();
  if (Screen.IsColourScreen()) {
    FoundAttr = 0x30;
    ChoosePromptAttr();
  } else {
    FoundAttr = 0x70;
    PromptAttr = 0x0F;
  }
  Screen.FillArea(1, 1, 80, ScreenRows, 7, 0, ' ');
  Screen.CursorHide();
  TopLine = 1;
  CurrentChapter = 1;
  MarginBlanks = std::string(Book.Header.LeftMargin(), ' ');
  PadChapterNames();
  if (Book.Header.ChapterCount() < 2) {
    DrawStatusBars();
    DrawPage();
  } else {
    commands_.ChapterMenu();
  }
}

void Reader::ChooseStartScheme() {
  ApplyScheme(Screen.IsColourScreen() ? Book.Header.ColourScheme() : 0);
  if (Machine.ArgumentCount() != 1) return;
  int scheme = ParseSchemeArgument(Machine.Argument(1));
  if (scheme < 0) {
    Screen.RestoreBlink(AdapterKind);
    Machine.WriteStandardOutputLine("");
    Machine.WriteStandardOutputLine("Valid colours 0.." + std::to_string(kLastScheme));
    Machine.End(0);
  }
  ApplyScheme(static_cast<uint8_t>(scheme));
}

void Reader::ApplyScheme(uint8_t s) {
  SchemeColours colours = SchemeRow(s);
  NormalAttr = colours.NormalAttr;
  HighlightAttr = colours.HighlightAttr;
  StatusAttr = colours.StatusAttr;
}

// The two schemes with a blue status bar get prompts in white on black, so
// that a prompt stands out from the bar it covers.
void Reader::ChoosePromptAttr() {
  uint8_t scheme = Book.Header.ColourScheme();
  PromptAttr = (scheme == 4 || scheme == 7) ? 0x0F : 0x1F;
}

void Reader::PadChapterNames() {
  size_t width = 0;
  const int count = Book.Header.ChapterCount();
  for (int i = 1; i <= count; ++i) {
    std::string name = Book.Header.ChapterName(i);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    Book.Header.SetChapterName(i, name);
    width = std::max(width, name.size());
  }
  ChapterNameWidth = static_cast<uint8_t>(width);
  for (int i = 1; i <= count; ++i) {
    std::string name = Book.Header.ChapterName(i);
    name.resize(width, ' ');
    Book.Header.SetChapterName(i, name);
  }
}

void Reader::ShutDown() {
  Screen.RestoreBlink(AdapterKind);
  Screen.CursorShow();
  ConsoleAttr() = StartAttr;
  Machine.Con.ClrScr();
}

}  // namespace quire::reader
