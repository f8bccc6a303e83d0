/*
 * Lays out the chapters in one to three columns, lets the user pick one by arrow keys, wheel or
 * typed letters, and moves the reader there. The layout and key functions are pure arithmetic on
 * chapter numbers from 1; the screen class keeps the layout, the typed text and the current
 * chapter. LayOut must run before anything is drawn, since each entry's place comes from layout_.
 * For each key the loop draws the old entry plain, lets the key change currentChapter_, then draws
 * the new one highlighted.
 */
#include "navigation/chapter_menu.h"

#include <algorithm>
#include <vector>

#include "codepage/letter_case.h"
#include "platform/front_end.h"
#include "platform/pc_keys.h"

namespace quire::navigation {

namespace keys = platform::pc_keys;

namespace {

uint8_t Byte(int value) { return static_cast<uint8_t>(value); }

bool IsTypeAheadKey(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

// 1, 2 or 3: the column chapter k stands in.
int ColumnOf(const MenuLayout& layout, int k) {
  if (layout.Columns == 1 || k <= layout.Split1) return 1;
  if (layout.Columns == 2 || k <= layout.Split2) return 2;
  return 3;
}

}  // namespace

MenuLayout LayOutMenu(int n, int w, int screenRows) {
  MenuLayout layout;
  if (n <= 15) {
    layout.Columns = 1;
    layout.Col1 = 41 - w / 2;
    // FirstRow is the row above the first entry, as k counts from 1: 15 chapters give 6, so the
    // entries take rows 7 to 21.
    layout.FirstRow = 13 - n / 2 - (n < 9 ? 1 : 0);
    layout.Split1 = n;
  } else if (n <= 30) {
    layout.Columns = 2;
    layout.Split1 = n - n / 2;
    layout.Col1 = 21 - w / 2;
    layout.Col2 = 61 - w / 2;
    layout.FirstRow = 13 - layout.Split1 / 2;
  } else {
    layout.Columns = 3;
    // What does not divide evenly goes to the columns further left: 31 chapters stand as 11, 10
    // and 10, 32 as 11, 11 and 10. Split1 and Split2 are the last chapters of columns 1 and 2,
    // here 11 and 21 for 31 chapters.
    layout.Split1 = n / 3 + (n % 3 != 0 ? 1 : 0);
    const int rest = n - layout.Split1;
    layout.Split2 = layout.Split1 + rest / 2 + (rest % 2 != 0 ? 1 : 0);
    layout.Col1 = 17 - w / 2;
    layout.Col2 = 41 - w / 2;
    layout.Col3 = 65 - w / 2;
    layout.FirstRow = 13 - layout.Split1 / 2;
  }
  // The row above "Use arrow keys ..." is the last an entry may take.
  const int lastEntryRow = screenRows - 2;
  // Column 1 is never shorter than the others, so its length alone decides. On 25 rows, 66
  // chapters put 22 in it; the last entry row is 23, and FirstRow goes from 2 to 1.
  layout.FirstRow = std::min(layout.FirstRow, lastEntryRow - layout.Split1);
  return layout;
}

ScreenPlace EntryPlace(const MenuLayout& layout, int k) {
  switch (ColumnOf(layout, k)) {
    case 1: return {layout.Col1, layout.FirstRow + k};
    case 2: return {layout.Col2, layout.FirstRow + k - layout.Split1};
    default: return {layout.Col3, layout.FirstRow + k - layout.Split2};
  }
}

// Left and Right keep the row; where the column they land in is shorter,
// the move is cut back to the last chapter (or, Right from the foot of
// column 1 in three columns, lands at the top of column 3).
int MoveHighlight(const MenuLayout& layout, int n, int k, uint8_t scanCode) {
  const int split1 = layout.Split1, split2 = layout.Split2;
  switch (scanCode) {
    case keys::kUp: return k == 1 ? n : k - 1;
    case keys::kDown: return k == n ? 1 : k + 1;
    case keys::kHome: return 1;
    case keys::kEnd: return n;
    case keys::kLeft:
    case keys::kRight: break;
    default: return k;
  }
  const bool left = scanCode == keys::kLeft;
  switch (layout.Columns) {
    case 1: return k;
    // Left and Right do the same with two columns. 17 chapters split 9 and 8, so chapter 9 would
    // move to 18 and is cut back to 17.
    case 2: return std::min(k <= split1 ? k + split1 : k - split1, n);
    default:
      switch (ColumnOf(layout, k)) {
        // Left wraps round to column 3. With 31 chapters, split at 11 and 21, chapter 11 goes left
        // to 32, cut back to 31, and right to 22, the top of column 3.
        case 1: return left ? std::min(k + split2, n) : k + split1;
        case 2: return left ? k - split1 : std::min(k - split1 + split2, n);
        default: return left ? k - split2 + split1 : k - split2;
      }
  }
}

int CommonPrefixLength(std::string_view typed, std::string_view name) {
  const size_t limit = std::min(typed.size(), name.size());
  size_t count = 0;
  while (count < limit && codepage::UpperCase(typed[count]) == codepage::UpperCase(name[count])) ++count;
  return static_cast<int>(count);
}

int MatchTypedText(std::span<const std::string> names, std::string_view typed) {
  int best = 0, bestCount = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const int count = CommonPrefixLength(typed, names[i]);
    // Only a longer match replaces the best, so the first of equals wins: "th" against Two, The,
    // This gives 2. A later wrong letter keeps that match, and no common first letter gives 0.
    if (count > bestCount) {
      best = static_cast<int>(i) + 1;
      bestCount = count;
    }
  }
  return best;
}

// MenuColours 0 names no colours; it gets the colours of 1, the book's
// default and the value that any out-of-range byte stands for.
MenuColourSet MenuColoursFor(bool colourScreen, uint8_t menuColours) {
  if (!colourScreen) return {15, 0, 0x70};
  switch (menuColours) {
    case 2: return {7, 0, 0x30};
    case 3: return {15, 4, 0x70};
    default: return {15, 1, 0x30};
  }
}

void ChapterMenuScreen::ChapterMenu() {
  reader::Reader& r = reader_;
  r.Screen.SetBrightBackground(r.AdapterKind());
  const bool colour = r.Screen.IsColourScreen();
  if (colour && menuColours_ > 3) menuColours_ = 1;
  const MenuColourSet colours = MenuColoursFor(colour, menuColours_);
  foreground_ = colours.fore;
  background_ = colours.back;
  menuHighlightAttr_ = colours.highlightAttr;
  // Where ChapterOf gives 0 the highlight starts at chapter 1, since entries count from 1.
  currentChapter_ = Byte(std::max(r.Book.ChapterOf(r.TopLine()), 1));
  // A chapter beyond the section table has nowhere to go; the page stays.
  if (ChooseChapter() && currentChapter_ <= r.Book.Header.SectionCount()) {
    r.SetTopLine(r.Book.Header.SectionStart(currentChapter_));
  }
  // The menu covered the whole screen, so bars and page are drawn again even when nothing was
  // chosen.
  r.DrawStatusBars();
  r.DrawPage();
}

void ChapterMenuScreen::LayOut() {
  reader::Reader& r = reader_;
  const int n = r.Book.Header.ChapterCount();
  layout_ = LayOutMenu(n, r.Header().ChapterNameWidth(), r.ScreenRows());
  if (layout_.Columns != 3) return;
  const int maxName = MaxName(layout_);
  if (r.Header().ChapterNameWidth() <= maxName) return;
  // The column starts depend on the name width, so the layout is worked out again after the cut.
  r.CutChapterNames(Byte(maxName));
  layout_ = LayOutMenu(n, r.Header().ChapterNameWidth(), r.ScreenRows());
}

bool ChapterMenuScreen::ChooseChapter() {
  reader::Reader& r = reader_;
  typedText_.clear();
  // Also run again by the screen layer. It leaves currentChapter_ and typedText_ alone, so the
  // highlight and the typed letters outlast a redraw.
  auto draw = [this] {
    reader_.Screen.FillArea(1, 1, screen::kScreenColumns, reader_.ScreenRows(), foreground_, background_, ' ');
    LayOut();
    DrawMenu();
  };
  draw();
  const screen::ScreenLayers::Open menu(r.Keyboard.Layers, draw);
  const int n = r.Book.Header.ChapterCount();
  // The wheel moves the highlight one entry a turn: the first key of each
  // turn moves it, the rest of the turn's keys do nothing.
  uint8_t wheelKey = 0;
  int wheelKeys = 0;
  for (;;) {
    const uint8_t key = r.Keyboard.ReadKeyCode();
    const bool extended = r.Keyboard.ExtendedKey;
    DrawEntry(currentChapter_);
    const bool wheel = extended && (key == keys::kWheelUp || key == keys::kWheelDown);
    // Any other key, or a turn the other way, starts the count afresh, so the next wheel key moves
    // the highlight at once.
    if (!wheel || key != wheelKey) wheelKeys = 0;
    wheelKey = wheel ? key : 0;
    if (wheel) {
      const uint8_t line = key == keys::kWheelUp ? keys::kUp : keys::kDown;
      if (wheelKeys++ % keys::kWheelStepKeys == 0) {
        currentChapter_ = Byte(MoveHighlight(layout_, n, currentChapter_, line));
      }
    } else if (extended) {
      currentChapter_ = Byte(MoveHighlight(layout_, n, currentChapter_, key));
    } else if (IsTypeAheadKey(key)) {
      TypeCharacter(static_cast<char>(key));
    } else if (key == keys::kBackspace) {
      TakeBackCharacter();
    }
    DrawEntryHighlighted(currentChapter_);
    // The extended flag is tested too, because a scan code may have the same value as a character.
    if (!extended && (key == keys::kEnter || key == keys::kEsc)) {
      r.Screen.CursorHide();
      r.Machine.Front().ShowChoices({}, 0);
      return key == keys::kEnter;
    }
  }
}

void ChapterMenuScreen::DrawMenu() {
  reader::Reader& r = reader_;
  windows_.DrawFrame(1, 1, screen::kScreenColumns, r.ScreenRows(), foreground_, background_, 1);
  for (int k = 1; k <= r.Book.Header.MenuHeadingCount(); ++k) {
    r.Screen.PutCentredColours(1, screen::kScreenColumns, Byte(k), 14, background_, r.Book.Header.MenuHeading(k));
  }
  for (int k = 1; k <= r.Book.Header.ChapterCount(); ++k) DrawEntry(k);
  r.Screen.CursorShow();
  DrawEntryHighlighted(currentChapter_);
  // The prompt comes last and leaves the cursor behind the typed text, where TypeCharacter and
  // TakeBackCharacter go on writing.
  r.Keyboard.CursorGoto(18, Byte(r.ScreenRows() - 1));
  r.Writes.WriteHere(MenuAttr(), "Use arrow keys or type letters: ");
  r.Writes.WriteHere(MenuAttr(), typedText_);
}

void ChapterMenuScreen::TypeCharacter(char ch) {
  if (typedText_.size() >= kTypedTextMax) return;
  reader::Reader& r = reader_;
  r.Writes.WriteHere(MenuAttr(), std::string(1, ch));
  typedText_ += ch;
  const int match = MatchTypedText(r.Header().ChapterNames(), typedText_);
  // Without a match the highlight stays, though the letter is kept.
  if (match != 0) currentChapter_ = Byte(match);
}

// Blanks the character before the cursor and steps back again, as writing the blank moves the
// cursor on. The highlight is not matched anew against the shorter text.
void ChapterMenuScreen::TakeBackCharacter() {
  if (typedText_.empty()) return;
  reader::Reader& r = reader_;
  typedText_.pop_back();
  const uint8_t column = Byte(r.Keyboard.CursorColumn() - 1), row = r.Keyboard.CursorRow();
  r.Keyboard.CursorGoto(column, row);
  r.Writes.WriteHere(MenuAttr(), " ");
  r.Keyboard.CursorGoto(column, row);
}

void ChapterMenuScreen::PutEntry(int k, uint8_t attr) {
  const ScreenPlace place = EntryPlace(layout_, k);
  reader_.Screen.PutString(Byte(place.column), Byte(place.row), attr, reader_.Header().ChapterName(k));
}

void ChapterMenuScreen::DrawEntry(int k) { PutEntry(k, MenuAttr()); }
void ChapterMenuScreen::DrawEntryHighlighted(int k) {
  PutEntry(k, menuHighlightAttr_);
  ShowChoices();
}

void ChapterMenuScreen::ShowChoices() {
  const int n = reader_.Book.Header.ChapterCount(), width = reader_.Header().ChapterNameWidth();
  std::vector<platform::ChoiceArea> entries;
  entries.reserve(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    const ScreenPlace place = EntryPlace(layout_, k);
    // The last column is inclusive: a name 20 wide from column 31 ends at 50.
    entries.push_back({place.row, place.column, place.column + width - 1});
  }
  // The front end's index counts from 0, chapters from 1.
  reader_.Machine.Front().ShowChoices(entries, currentChapter_ - 1);
}

}  // namespace quire::navigation
