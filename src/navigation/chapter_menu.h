#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "reader/reader.h"
#include "screen/framed_windows.h"
#include "screen/text_screen.h"

namespace quire::navigation {

// Where the chapter menu puts n chapter names of width W: one column up to
// 15 chapters, two up to 30, three beyond. Col1..Col3 are the first screen
// columns of the names, FirstRow is the row above each column's first
// entry, Split1 and Split2 the last chapters of columns 1 and 2. On a
// screen too short for the columns below row 13's centre (56 or 55
// chapters on 24 rows), they move up so as to end above the prompt row.
struct MenuLayout {
  int Columns = 1;
  int Col1 = 0, Col2 = 0, Col3 = 0;
  int FirstRow = 0;
  int Split1 = 0, Split2 = 0;
};

MenuLayout LayOutMenu(int n, int w, int screenRows);

// The longest name three columns have room for (22 whatever W is).
inline int MaxName(const MenuLayout& layout) { return layout.Col2 - layout.Col1 - 2; }

struct ScreenPlace {
  int column = 0, row = 0;
};
ScreenPlace EntryPlace(const MenuLayout& layout, int k);

// The chapter an extended key moves the highlight to from chapter k of n;
// k itself for keys that do nothing.
int MoveHighlight(const MenuLayout& layout, int n, int k, uint8_t scanCode);

// Leading characters typed and name have in common, a..z compared as upper
// case, at most the length of the shorter.
int CommonPrefixLength(std::string_view typed, std::string_view name);
// The chapter (1-based) whose name shares the longest prefix with typed;
// the lowest number among equals; 0 when no name shares a character.
int MatchTypedText(std::span<const std::string> names, std::string_view typed);

// Colours of the menu for the display and the book's MenuColours byte.
struct MenuColourSet {
  uint8_t fore, back, highlightAttr;
};
MenuColourSet MenuColoursFor(bool colourScreen, uint8_t menuColours);

// The full-screen chapter menu: the book's heading lines, every chapter
// name in one to three columns inside a frame, a highlight bar moved by the
// arrows, Home and End, the mouse wheel or by typing the start of a name; Enter jumps to the
// chapter, Esc goes back to the page unchanged. Each opening highlights
// first the chapter being read, that of the page's top line.
class ChapterMenuScreen {
 public:
  ChapterMenuScreen(reader::Reader& reader, screen::FramedWindows& windows)
      : reader_(reader), windows_(windows), menuColours_(reader.Book.Header.MenuColours()) {}

  static constexpr size_t kTypedTextMax = 20;

  // The whole command: colours, menu, jump, page and status bars.
  void ChapterMenu();
  // Lays out and draws the menu, then reads keys until Enter or Esc; true
  // when the user chose CurrentChapter with Enter.
  bool ChooseChapter();

  // The chapter highlighted, or last highlighted.
  uint8_t CurrentChapter() const { return currentChapter_; }

  // The book's MenuColours byte as the menu uses it: a value it does not
  // know becomes 1 on a colour screen, for the rest of the run.
  uint8_t MenuColours() const { return menuColours_; }

  // Characters typed since the menu opened.
  const std::string& TypedText() const { return typedText_; }

 private:
  // The layout for the book's chapters; with three columns, names too long
  // for a column are cut in the book for the rest of the run.
  void LayOut();
  void DrawMenu();
  void TypeCharacter(char ch);
  void TakeBackCharacter();
  // Chapter k's name in its place in the current layout.
  void PutEntry(int k, uint8_t attr);
  void DrawEntry(int k);
  void DrawEntryHighlighted(int k);
  // Tells the front end where each entry stands and which is highlighted.
  void ShowChoices();
  // The menu's own colours, of its entries and the typed letters.
  uint8_t MenuAttr() const { return screen::TextScreen::MakeAttr(foreground_, background_); }

  reader::Reader& reader_;
  screen::FramedWindows& windows_;
  MenuLayout layout_;
  uint8_t currentChapter_ = 1;
  std::string typedText_;
  uint8_t menuColours_;
  // Chosen by ChapterMenu, used by ChooseChapter.
  uint8_t foreground_ = 15, background_ = 1, menuHighlightAttr_ = 0x30;
};

}  // namespace quire::navigation
