/*
 * Plays scripted keystrokes through a whole reader and checks the chapter menu by its screen
 * cells, colours, selection and the page it leads to. A test turns book contents into a book,
 * hands it to a HeadlessReader, and queues keys with Type and probes with Then, which take their
 * turn in the order queued. The script is played by Run, so a value that later keys will change
 * must be caught by a probe, while the final state is read after Run. Expected positions follow
 * from name widths, chapter counts and the lines per chapter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;

// Expected line numbers in the tests rest on this value: chapter 3 starts at 2 * 10 + 1 = 21 and
// chapter 40 at 391. Changing it means reworking them, and percentages too.
constexpr int kLinesPerChapter = 10;

// A book whose chapter k (and section k) starts at line 10 (k - 1) + 1.
compiler::BookContents ChapterContents(const std::vector<std::string>& names) {
  compiler::BookContents contents = PlainContents(NumberedLines(static_cast<int>(names.size()) * kLinesPerChapter));
  contents.title = "Menu Book";
  contents.chapterNames = names;
  for (size_t k = 0; k < names.size(); ++k) {
    // k counts from 0 here, so k = 2 stores 21 for chapter 3. The narrowing to 16 bits loses
    // nothing at these sizes; the largest book here has 400 lines.
    contents.sectionStarts.push_back(static_cast<uint16_t>(k * kLinesPerChapter + 1));
  }
  return contents;
}

// Numbers are not padded, so the widest name depends on n: five chapters give width 9, 31 chapters
// give width 10. The expected menu columns follow from that width.
std::vector<std::string> NumberedNames(int n, const std::string& stem = "Chapter ") {
  std::vector<std::string> names;
  for (int k = 1; k <= n; ++k) names.push_back(stem + std::to_string(k));
  return names;
}

// The screen as 80-column rows, to compare whole screens.
std::vector<std::string> ScreenRows(const HeadlessReader& r, int rows) {
  std::vector<std::string> screen;
  for (int row = 1; row <= rows; ++row) screen.push_back(r.Row(row));
  return screen;
}

// Compares the characters of the whole screen first, then the attribute of each cell. Running at
// 25 and 50 rows shows that headings and entries keep their rows while the lower frame and the
// prompt follow the display height.
TEST(ChapterMenu, DrawsTheWholeScreenCellForCell) {
  compiler::BookContents contents = ChapterContents({"Alpha", "Beta", "Gamma", "Delta"});
  contents.menuHeadings = {"THE BOOK", "of tests", "contents"};
  for (uint8_t rows : {uint8_t{25}, uint8_t{50}}) {
    TestBook book(contents);
    HeadlessReader r(book.Get(), {3, rows, 0x7});
    r.Run();

    std::vector<std::string> expected(rows, "\xB3" + std::string(78, ' ') + "\xB3");
    expected[0] = "\xDA" + std::string(78, '\xC4') + "\xBF";
    expected[rows - 1] = "\xC0" + std::string(78, '\xC4') + "\xD9";
    // Positions count from 1. The text replaces as many cells as it is long, so a row stays 80
    // wide provided the text fits in it.
    const auto put = [&](int column, int row, const std::string& text) {
      expected[row - 1].replace(column - 1, text.size(), text);
    };
    // A heading 8 wide starts at 41 - 8 / 2 = 37, the same centring as the entries below.
    put(37, 1, "THE BOOK");
    put(37, 2, "of tests");
    put(37, 3, "contents");
    // Four chapters of width 5: one column at 41 - 2, below row 13 - 2 - 1.
    put(39, 11, "Alpha");
    put(39, 12, "Beta ");
    put(39, 13, "Gamma");
    put(39, 14, "Delta");
    // The prompt is 32 characters long with its closing space and fills columns 18 to 49, which
    // leaves the cursor at 50, where typed letters appear.
    put(18, rows - 1, "Use arrow keys or type letters: ");
    EXPECT_EQ(ScreenRows(r, rows), expected) << int(rows) << " rows";

    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= 80; ++column) {
        uint8_t attr = 0x1F;
        if (row <= 3 && column >= 37 && column <= 44) attr = 0x1E;  // headings in yellow
        if (row == 11 && column >= 39 && column <= 43) attr = 0x30;  // the highlight on chapter 1
        // An assertion that stops at the first wrong cell, because one wrong colour could
        // otherwise report up to 4000 failures.
        ASSERT_EQ(r.Attr(column, row), attr) << column << "," << row;
      }
    }
    EXPECT_TRUE(r.Machine.Video().CursorVisible());
    // The video state counts from 0 and the screen helpers from 1, hence the + 1.
    EXPECT_EQ(r.Machine.Video().CursorColumn() + 1, 50);
    EXPECT_EQ(r.Machine.Video().CursorRow() + 1, rows - 1);
  }
}

// Keeps what is drawn apart from what is stored. On the default display 0 is drawn like 1 but
// stays 0, while 9 is drawn like 1 and also stored as 1. With the mono facts the attributes are
// the same for 2 and 9, and the byte is left as it was.
TEST(ChapterMenu, ColoursByDisplayAndMenuColoursByte) {
  struct Case {
    const char* name;
    platform::DisplayFacts facts;
    uint8_t menuColours;
    uint8_t menuAttr, highlightAttr, storedByte;
  };
  const Case cases[] = {
      {"colour 1", {}, 1, 0x1F, 0x30, 1},
      {"colour 2", {}, 2, 0x07, 0x30, 2},
      {"colour 3", {}, 3, 0x4F, 0x70, 3},
      {"colour 0 looks like 1", {}, 0, 0x1F, 0x30, 0},
      {"colour 9 becomes 1 in the book", {}, 9, 0x1F, 0x30, 1},
      {"mono, whatever the byte", {7, 25, 0x7}, 2, 0x0F, 0x70, 2},
      {"mono keeps a byte out of range", {7, 25, 0x7}, 9, 0x0F, 0x70, 9},
  };
  for (const Case& c : cases) {
    compiler::BookContents contents = ChapterContents({"One", "Two", "Three"});
    contents.menuColours = c.menuColours;
    TestBook book(contents);
    HeadlessReader r(book.Get(), c.facts);
    r.Run();
    // Three chapters of width 5 stand at column 39, rows 12..14.
    EXPECT_EQ(r.Attr(2, 2), c.menuAttr) << c.name;
    EXPECT_EQ(r.Attr(1, 1), c.menuAttr) << c.name << ": frame";
    EXPECT_EQ(r.Attr(39, 13), c.menuAttr) << c.name << ": entry";
    EXPECT_EQ(r.Attr(39, 12), c.highlightAttr) << c.name;
    EXPECT_EQ(r.Program.Menu.MenuColours(), c.storedByte) << c.name;
  }
}

// The 31 chapters fall into columns of 11, 10 and 10, headed by chapters 1, 12 and 22. Right steps
// along the heads and wraps from 22 to 1, Left wraps back to 22, and Down and Up wrap between 31
// and 1. The last four keys must leave the selection at 1.
TEST(ChapterMenu, KeysMoveTheHighlightBar) {
  TestBook book(ChapterContents(NumberedNames(31)));
  HeadlessReader r(book.Get());
  std::vector<int> chapters;
  // Queued straight after a key, so it records the selection that key left.
  const auto note = [&] { r.Front.Then([&] { chapters.push_back(r.Program.Menu.CurrentChapter()); }); };
  for (PcKey key : {keys::Extended(keys::kRight), keys::Extended(keys::kRight), keys::Extended(keys::kRight),
                    keys::Extended(keys::kLeft), keys::Extended(keys::kUp), keys::Extended(keys::kEnd),
                    keys::Extended(keys::kDown), keys::Extended(keys::kUp), keys::Extended(keys::kHome), keys::F(1),
                    keys::Alt('a'), keys::Plain('-'), keys::Plain(keys::kTab)}) {
    r.Front.Type(key);
    note();
  }
  r.Run();
  EXPECT_EQ(chapters, (std::vector<int>{12, 22, 1, 22, 21, 31, 1, 31, 1, 1, 1, 1, 1}));

  // Chapter names are 10 wide: three columns at 12, 36 and 60 from row 9.
  EXPECT_EQ(r.Attr(12, 9), 0x30) << "chapter 1 highlighted";
  EXPECT_EQ(r.Attr(60, 18), 0x1F) << "chapter 31 no longer";
  EXPECT_EQ(r.Text(60, 18, 10), "Chapter 31");
  EXPECT_EQ(r.Text(50, 24, 5), "     ") << "keys that are not typed are not echoed";
}

// The areas the front end is told cover each name, and Home then Down
// once for each entry before it reaches the entry, as a tap relies on.
TEST(ChapterMenu, TellsTheFrontEndWhereEachEntryStands) {
  const std::vector<std::string> names = NumberedNames(31);
  TestBook book(ChapterContents(names));
  HeadlessReader r(book.Get());
  std::vector<platform::ChoiceArea> shown;
  std::vector<std::string> texts;
  // Reads the names off the screen while the menu is up, since Enter later replaces it with the
  // page. Both column bounds are inclusive, hence the + 1 in the width.
  r.Front.Then([&] {
    shown = r.Front.Choices();
    for (const platform::ChoiceArea& a : shown) texts.push_back(r.Text(a.firstColumn, a.row, a.lastColumn - a.firstColumn + 1));
  });
  // Choices count from 0 and chapters from 1, so 25 steps from Home give choice 25 and chapter 26.
  // That lies in the third column, so the walk crosses both column breaks.
  constexpr int kTapped = 25;
  r.Front.Type(keys::Extended(keys::kHome));
  for (int i = 0; i < kTapped; ++i) r.Front.Type(keys::Extended(keys::kDown));
  int highlighted = -1, current = 0;
  r.Front.Then([&] {
    highlighted = r.Front.HighlightedChoice();
    current = r.Program.Menu.CurrentChapter();
  });
  r.Front.Type(keys::Plain(keys::kEnter));
  bool emptied = false;
  r.Front.Then([&] { emptied = r.Front.Choices().empty(); });
  r.Run();
  std::vector<std::string> padded = names;
  for (std::string& name : padded) name.resize(10, ' ');  // as wide as the widest
  EXPECT_EQ(texts, padded);
  EXPECT_EQ(highlighted, kTapped);
  EXPECT_EQ(current, kTapped + 1);
  EXPECT_TRUE(emptied) << "the menu closed";
}

// A turn of the wheel is three line keys (Alt-F9 down, Alt-F1 up), and
// moves the highlight one entry.
TEST(ChapterMenu, TheWheelMovesTheHighlightOneEntryATurn) {
  TestBook book(ChapterContents(NumberedNames(5)));
  HeadlessReader r(book.Get());
  std::vector<int> chapters;
  const auto turn = [&](int key, int turns) {
    // The probe follows the whole group of keys, so it sees the selection after complete turns and
    // not within one.
    for (int k = 0; k < turns * keys::kWheelStepKeys; ++k) r.Front.Type(keys::Extended(static_cast<uint8_t>(key)));
    r.Front.Then([&] { chapters.push_back(r.Program.Menu.CurrentChapter()); });
  };
  turn(keys::kWheelDown, 1);
  turn(keys::kWheelDown, 2);
  turn(keys::kWheelUp, 1);
  turn(keys::kWheelUp, 3);  // from 1 round to 5
  r.Run();
  EXPECT_EQ(chapters, (std::vector<int>{2, 4, 3, 5}));
  EXPECT_EQ(r.Attr(37, 15), 0x30) << "chapter 5 lit";
}

// Matching ignores case, and a tie goes to the earliest chapter: "c", "cH" and "cHa" fit chapters
// 2 to 5 equally and select 2. "cHar" fits chapter 4 best, and the z adds no match, so 4 stays
// although the z is still echoed.
TEST(ChapterMenu, TypingSelectsByTheLongestCommonPrefix) {
  TestBook book(ChapterContents({"Prologue", "Chapter One", "Chapter Two", "Characters", "chase", "Epilogue"}));
  HeadlessReader r(book.Get());
  std::vector<int> chapters;
  const auto type = [&](PcKey key) {
    r.Front.Type(key);
    r.Front.Then([&] { chapters.push_back(r.Program.Menu.CurrentChapter()); });
  };
  for (char c : std::string("cHarz")) type(keys::Plain(static_cast<uint8_t>(c)));
  EXPECT_EQ(r.Run(), -1);
  EXPECT_EQ(chapters, (std::vector<int>{2, 2, 2, 4, 4}));
  EXPECT_EQ(r.Text(50, 24, 6), "cHarz ");
  EXPECT_EQ(r.Attr(50, 24), 0x1F);
  EXPECT_EQ(r.Machine.Video().CursorColumn() + 1, 55);

  TestBook other(ChapterContents({"Prologue", "Chapter One", "Epilogue"}));
  HeadlessReader s(other.Get());
  // Starts from the last chapter, so that staying put can be told from falling back to chapter 1.
  s.Front.Type(keys::Extended(keys::kEnd));
  s.Front.TypeText("x");  // shares nothing: the selection stays
  s.Run();
  EXPECT_EQ(s.Program.Menu.CurrentChapter(), 3);
}

TEST(ChapterMenu, TypedTextHoldsTwentyCharactersAndBackspaceTakesOneBack) {
  TestBook book(ChapterContents({"Alpha", "alphabet soup of the day", "Beta"}));
  HeadlessReader r(book.Get());
  r.Front.TypeText("alphabet soup of thX");  // 20 characters
  r.Front.TypeText("Y");                      // the 21st
  std::string typed;
  r.Front.Then([&] { typed = r.Program.Menu.TypedText(); });
  // Typing had selected chapter 2, which shares 19 characters with the text. Moving to chapter 1
  // first would expose a Backspace that searched again, because the 18 characters left still fit
  // chapter 2 best.
  r.Front.Type(keys::Extended(keys::kHome));
  r.Front.TypeText("\b\b");
  r.Run();
  EXPECT_EQ(typed, "alphabet soup of thX");
  EXPECT_EQ(r.Program.Menu.TypedText(), "alphabet soup of t");
  // Read 21 wide to see that the erased cells are blank again. The cursor then stands at 50 + 18 =
  // 68.
  EXPECT_EQ(r.Text(50, 24, 21), "alphabet soup of t   ");
  EXPECT_EQ(r.Machine.Video().CursorColumn() + 1, 68);
  EXPECT_EQ(r.Program.Menu.CurrentChapter(), 1) << "Backspace leaves the selection";
  EXPECT_EQ(r.Attr(29, 12), 0x30) << "one column at 41 - 12, from row 12";

  TestBook other(ChapterContents({"Alpha", "Beta"}));
  HeadlessReader s(other.Get());
  s.Front.TypeText("\b");  // nothing to take back
  s.Run();
  // Column 49 is the prompt's closing space and 50 the first typing cell. Together with the next
  // check this shows that Backspace on empty text does not eat into the prompt.
  EXPECT_EQ(s.Text(49, 24, 2), "  ");
  EXPECT_EQ(s.Text(44, 24, 5), "ters:");
  EXPECT_EQ(s.Machine.Video().CursorColumn() + 1, 50);
}

TEST(ChapterMenu, EscKeepsThePageAndEachOpeningHighlightsTheChapterRead) {
  TestBook book(ChapterContents(NumberedNames(5)));
  HeadlessReader r(book.Get());
  r.Front.Type(keys::Extended(keys::kPgDn));  // at start-up: Esc leaves the first menu
  r.Front.TypeText("x");
  r.Front.Type({keys::Plain(keys::kEsc), keys::Extended(keys::kPgDn)});
  uint16_t topLine = 0;
  r.Front.Then([&] { topLine = r.State().TopLine(); });
  r.Front.TypeText("m");
  int opened = 0;
  r.Front.Then([&] { opened = r.Program.Menu.CurrentChapter(); });
  r.Front.Type({keys::Extended(keys::kDown), keys::Plain(keys::kEsc)});
  std::string page;
  r.Front.Then([&] { page = r.Row(2); });
  r.Front.TypeText("M");
  r.Run();
  EXPECT_EQ(topLine, 23) << "the first Esc showed the page at line 1";
  EXPECT_EQ(opened, 3) << "line 23 is in chapter 3";
  EXPECT_EQ(page.substr(0, 8), "Line 23 ") << "the page after the second Esc";
  EXPECT_EQ(r.State().TopLine(), 23);
  EXPECT_EQ(r.Program.Menu.CurrentChapter(), 3) << "not 4, the highlight Esc left";
  // Five names of width 9 at column 37 from row 11: chapter 3 is lit.
  EXPECT_EQ(r.Text(37, 13, 9), "Chapter 3");
  EXPECT_EQ(r.Attr(37, 13), 0x30);
  EXPECT_EQ(r.Attr(37, 14), 0x1F);
  EXPECT_EQ(r.Program.Menu.TypedText(), "") << "typing starts afresh";
  EXPECT_EQ(r.Text(50, 24, 1), " ");
}

TEST(ChapterMenu, EnterJumpsToTheChaptersSectionAndRedrawsPageAndBars) {
  TestBook book(ChapterContents(NumberedNames(5)));
  HeadlessReader r(book.Get());
  r.Front.Type({keys::Extended(keys::kDown), keys::Extended(keys::kDown), keys::Plain(keys::kEnter)});
  bool hidden = false;
  r.Front.Then([&] { hidden = !r.Machine.Video().CursorVisible(); });
  r.Run();
  EXPECT_EQ(r.State().TopLine(), 21);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(r.Row(2).substr(0, 8), "Line 21 ");
  EXPECT_EQ(r.Row(24).substr(0, 8), "Line 43 ");
  EXPECT_EQ(r.Text(1, 1, 9), "Menu Book");
  EXPECT_NE(r.Row(1).find("Chapter 3"), std::string::npos);
  EXPECT_EQ(r.Row(25).substr(0, 13), " L:   43  86%");
}

// With 31 or 40 names the menu has three columns, with 20 it has two. The three-column starts
// agree with 17 - W / 2: 6 for width 22, 12 for width 10, 14 for width 7.
TEST(ChapterMenu, ThreeColumnsCutLongNamesForTheRestOfTheRun) {
  const std::string stem = "A rather long chapter name: ";  // 28 characters: W is 30
  {
    TestBook book(ChapterContents(NumberedNames(40, stem)));
    HeadlessReader r(book.Get());
    r.Front.Type(keys::Extended(keys::kEnd));
    r.Front.Type(keys::Plain(keys::kEnter));
    r.Run();
    // Checked after Enter has closed the menu, because the cut is made in the reader's header and
    // outlasts the menu. The other blocks use a fresh book and reader, so they start from full
    // names.
    EXPECT_EQ(r.State().Header().ChapterNameWidth(), 22);
    EXPECT_EQ(r.State().Header().ChapterName(1), "A rather long chapter ");
    EXPECT_EQ(r.State().Header().ChapterName(40), "A rather long chapter ");
    EXPECT_NE(r.Row(1).find("  A rather long chapter  "), std::string::npos) << "the status bar shows the cut name";
    EXPECT_EQ(r.State().TopLine(), 391);
  }
  {
    TestBook book(ChapterContents(NumberedNames(40, stem)));
    HeadlessReader r(book.Get());
    r.Run();
    // Columns at 6, 30 and 54 from row 7; column 1 holds 14, column 2 13.
    EXPECT_EQ(r.Text(6, 7, 22), "A rather long chapter ");
    EXPECT_EQ(r.Attr(6, 7), 0x30);
    EXPECT_EQ(r.Attr(28, 7), 0x1F) << "the cut name ends at column 27";
    EXPECT_EQ(r.Text(30, 7, 22), "A rather long chapter ");
    // Chapter 40 is the thirteenth entry of column 3, so it stands on row 19 and the row below
    // must be blank.
    EXPECT_EQ(r.Text(54, 19, 22), "A rather long chapter ");
    EXPECT_EQ(r.Text(54, 20, 22), std::string(22, ' '));
  }
  {
    TestBook book(ChapterContents(NumberedNames(20, stem)));
    HeadlessReader r(book.Get());
    r.Run();
    EXPECT_EQ(r.State().Header().ChapterNameWidth(), 30);
    // Two columns of ten entries on rows 9 to 18 leave room for the full width of 30. Chapter 1
    // has one digit and is filled with a space.
    EXPECT_EQ(r.Text(6, 9, 30), stem + "1 ");
    EXPECT_EQ(r.Text(46, 18, 30), stem + "20");
  }
  {
    TestBook book(ChapterContents(NumberedNames(31, "Book ")));  // short names are not widened
    HeadlessReader r(book.Get());
    r.Run();
    EXPECT_EQ(r.State().Header().ChapterNameWidth(), 7);
    EXPECT_EQ(r.Text(14, 9, 7), "Book 1 ");
  }
}

TEST(ChapterMenu, AChapterWithoutASectionLeavesThePage) {
  compiler::BookContents contents = ChapterContents(NumberedNames(3));
  compiler::BuildResult built = compiler::BuildImage(contents);
  ASSERT_TRUE(built.ok());
  // Patched in the built image before the Book is made over it. The three chapter names stay, so
  // the menu still offers chapter 3.
  built.image[book::layout::kHeaderStart + book::layout::kSectionCount] = 2;  // chapter 3 has no section
  book::Book book(std::span<const uint8_t, book::layout::kImageSize>(built.image.data(), built.image.size()),
                  MakePhrases({}));
  HeadlessReader r(book);
  r.Front.Type({keys::Extended(keys::kDown), keys::Plain(keys::kEnter)});
  r.Front.Type({keys::Plain('M'), keys::Extended(keys::kEnd), keys::Plain(keys::kEnter)});
  r.Run();
  EXPECT_EQ(r.State().TopLine(), 11) << "chapter 2 jumped; chapter 3 stayed";
  EXPECT_EQ(r.Program.Menu.CurrentChapter(), 3);
  EXPECT_EQ(r.Row(2).substr(0, 8), "Line 11 ");
}

}  // namespace
}  // namespace quire::testing
