/*
 * Drives a whole reader program with typed keys on small generated books and checks what a text
 * search leaves on the screen and in the program's state. A test queues keys and checkpoints, then
 * calls Run, which plays them in that order; checkpoints run inside Run, so what they capture by
 * reference has to live until it returns. The front end samples the bottom row while the program
 * scans or delays, which supplies the progress and message checks. The page starts on row 2, so
 * with top line T, row r shows line T + r - 2.
 */
#include "navigation/text_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_front_end.h"
#include "platform/headless/screen_snapshot.h"
#include "platform/pc_keys.h"
#include "program/program.h"
#include "support/test_book.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;
using platform::headless::CellText;

// The headless front end, also recording what the bottom row shows each
// time the scan looks at an empty keyboard, and what the screen shows
// during each delay; a message's wait, short pauses that look for a key
// until the program waits for one again, is one delay.
class WatchingFrontEnd final : public platform::headless::HeadlessFrontEnd {
 public:
  // One delay: the bottom row and its attributes are taken when it begins, while the milliseconds
  // grow with each further short sleep of the same message.
  struct Pause {
    unsigned milliseconds;
    std::string bottomRow;
    std::vector<uint8_t> bottomAttrs;
  };

  // Null until SearchRun sets it, since the front end exists before the machine that owns the
  // screen. CollectKeys and Sleep read through it unchecked, so it must be set before the program
  // runs.
  const platform::ScreenMemory* screen = nullptr;
  std::vector<std::string> polls;  // the " Searching (...) " text at each poll
  std::vector<Pause> pauses;

  // A waiting call means the program is back at a prompt or command, which closes the current
  // message. A call that does not wait is counted as a scan's poll, unless a message is up: then
  // it is the message looking for a key to end it.
  void CollectKeys(platform::KeyboardBuffer& buffer, bool wait) override {
    if (wait) {
      inMessage_ = false;
    } else if (!inMessage_) {
      // Eighteen characters from column 1 hold the whole progress text, for example " Searching (
      // 53%) ". It is read before the base class collects keys, so it shows the row as the program
      // left it.
      polls.push_back(CellText(*screen, 1, 25, 18));
    }
    HeadlessFrontEnd::CollectKeys(buffer, wait);
  }
  // The first sleep opens a new Pause and later ones add to it until CollectKeys is called with
  // wait set. The entry is stored before the base class sleeps, so a sleep watcher already finds
  // it in the list.
  void Sleep(unsigned milliseconds) override {
    if (inMessage_) {
      pauses.back().milliseconds += milliseconds;
    } else {
      pauses.push_back({milliseconds, CellText(*screen, 1, 25), platform::headless::RowAttrs(*screen, 25)});
    }
    inMessage_ = true;
    HeadlessFrontEnd::Sleep(milliseconds);
  }

 private:
  bool inMessage_ = false;
};

// A whole reader on a book, driven by keys, watched by the front end.
struct SearchRun {
  // The machine and the program are complete when the body runs, so the front end can be given the
  // real screen here. Nothing may sleep or poll before that.
  explicit SearchRun(const compiler::BookContents& contents)
      : book(contents), machine(front, {}), program(machine, book.Get()) {
    front.screen = &machine.Screen();
  }
  // Returns the program's own result when it quits, or -1 when the typed keys run out while it
  // still wants one. Many tests end the second way, so -1 also proves that no key made the program
  // quit.
  int Run() {
    try {
      return program.Run();
    } catch (const platform::headless::KeysExhausted&) {
      return -1;
    }
  }
  // F, the text, Enter, then the answer to the scope question. The keys of
  // each command come once the program waits for a key again: typed during
  // a scan they would be read and dropped there.
  void Find(const std::string& text, PcKey scope = keys::Plain(keys::kEnter)) {
    // The empty checkpoint checks nothing; it holds back the keys queued behind it.
    front.Then([] {});
    front.TypeText("f" + text);
    front.Type({keys::Plain(keys::kEnter), scope});
  }
  // Queues R behind its own empty checkpoint, as Find does, so that a scan still under way cannot
  // take the key.
  void Repeat() {
    front.Then([] {});
    front.TypeText("r");
  }
  void Then(std::function<void()> checkpoint) { front.Then(std::move(checkpoint)); }
  // Moves the page between commands. Setting the top line alone leaves the old page on the screen,
  // so DrawPage must follow for the screen to agree with the state.
  void PlacePage(uint16_t topLine) {
    Then([this, topLine] {
      State().SetTopLine(topLine);
      State().DrawPage();
    });
  }

  reader::Reader& State() { return program.Reader; }
  navigation::TextSearcher& Search() { return program.Search; }
  std::string Row(int row) const { return CellText(machine.Screen(), 1, row); }
  uint8_t Attr(int column, int row) const { return platform::headless::AttrAt(machine.Screen(), column, row); }
  // The columns of a row that stand in FoundAttr.
  std::vector<int> Marked(int row) const {
    // Columns count from 1 and come out in ascending order, so the result can be compared directly
    // with what Columns returns. An unmarked row gives an empty list.
    std::vector<int> columns;
    for (int column = 1; column <= 80; ++column) {
      if (platform::headless::AttrAt(machine.Screen(), column, row) == program.Reader.FoundAttr()) columns.push_back(column);
    }
    return columns;
  }
  // Gives the text of each recorded delay, in order, with the blanks around it cut off. A delay
  // over a blank bottom row gives an empty string rather than being left out, so the count still
  // matches the number of pauses.
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const auto& pause : front.pauses) {
      size_t first = pause.bottomRow.find_first_not_of(' ');
      size_t last = pause.bottomRow.find_last_not_of(' ');
      messages.push_back(first == std::string::npos ? "" : pause.bottomRow.substr(first, last - first + 1));
    }
    return messages;
  }
  bool BottomBarShown() const { return Row(25).substr(0, 4) == " L: "; }

  // The order of these four members matters: they are built from top to bottom, the machine from
  // the front end and the program from the machine and the book, and destroyed the other way
  // round.
  TestBook book;
  WatchingFrontEnd front;
  platform::Machine machine;
  program::Program program;
};

// Both ends are included: Columns(5, 10) gives six columns. With first greater than last the list
// is empty.
std::vector<int> Columns(int first, int last) {
  std::vector<int> columns;
  for (int column = first; column <= last; ++column) columns.push_back(column);
  return columns;
}

// 300 lines "Line n" with "a needle" at lines 50 and 150, in sections
// 1..100, 101..200 and 201..300.
compiler::BookContents SectionedBook() {
  std::vector<std::string> lines = NumberedLines(300);
  lines[49] = "a needle";
  lines[149] = "a needle";
  compiler::BookContents contents = PlainContents(lines);
  contents.sectionStarts = {1, 101, 201};
  return contents;
}

TEST(TextSearch, PutsTheFindOnRow12OrHigherNearTheStart) {
  struct Case {
    const char* typed;
    uint16_t topLine;
    int row;
  };
  const Case cases[] = {{"line 10", 1, 11}, {"line 11", 1, 12}, {"LINE 12", 2, 12}, {"Line 500", 490, 12}};
  for (const Case& c : cases) {
    SearchRun s(PlainContents(NumberedLines(600)));
    s.Find(c.typed);
    s.Run();
    // The search ignores case but the page shows the book's own spelling, so the first four
    // letters are put back to "Line" before comparing.
    const std::string shown = std::string(c.typed).replace(0, 4, "Line");
    EXPECT_EQ(s.State().TopLine(), c.topLine) << c.typed;
    EXPECT_EQ(s.Row(c.row).substr(0, shown.size() + 1), shown + " ") << c.typed << ": the page's own characters";
    EXPECT_EQ(s.Marked(c.row), Columns(1, static_cast<int>(shown.size()))) << c.typed;
    EXPECT_EQ(s.Search().ResumeLine(), s.State().TopLine() + c.row - 1) << c.typed;
    EXPECT_TRUE(s.BottomBarShown()) << c.typed;
    EXPECT_FALSE(s.machine.Video().CursorVisible()) << c.typed;
    // A search that succeeds shows no message and so causes no delay.
    EXPECT_TRUE(s.front.pauses.empty()) << c.typed;
  }
}

// A find the page shows stays where it is; one that lies wholly or partly
// outside the visible columns scrolls the page to the first Tab stop that
// shows all of it.
TEST(TextSearch, HighlightLandsOnTheWholeFindAsDrawn) {
  struct Case {
    const char* name;
    std::string line;
    uint8_t margin;
    int shiftRight;  // Right presses before the search
    std::string typed;
    uint8_t offset;  // HorizontalOffset after the find
    std::vector<int> marked;
    std::string shown;  // the characters in the marked cells
  };
  // The marked columns follow from the drawn text. 76 dots put "needle" in columns 77 to 82, and
  // scrolling by 8 brings it to 69 to 74. With a margin of 8 and 70 dots it stands in 79 to 84 and
  // moves to 71 to 76. After 150 dots it ends in column 156, so 72 is not enough and the offset
  // becomes 80. The find at offset 3 is already whole on the page, so the page stays.
  const Case cases[] = {
      {"capitals find lower case after the margin", "xxne and more", 2, 0, "NE", 0, {5, 6}, "ne"},
      {"hidden marks before the match take no column", "a~b~c needle", 0, 0, "needle", 0, Columns(5, 10), "needle"},
      {"scrolled sideways", "abcdefneedle", 0, 3, "needle", 3, Columns(4, 9), "needle"},
      {"partly scrolled off to the left", "abcneedlexyz", 0, 8, "needlex", 0, Columns(4, 10), "needlex"},
      {"running past column 80", std::string(76, '.') + "needle", 0, 0, "needle", 8, Columns(69, 74), "needle"},
      {"past column 80 with a margin", std::string(70, '.') + "Needle", 8, 0, "needle", 8, Columns(71, 76), "Needle"},
      {"far beyond column 80", std::string(150, '.') + "needle", 0, 0, "needle", 80, Columns(71, 76), "needle"},
  };
  for (const Case& c : cases) {
    compiler::BookContents contents = PlainContents({c.line, "next line"});
    contents.leftMargin = c.margin;
    SearchRun s(contents);
    // Each Right moves the page by one column, so three presses give the offset 3 that the table
    // expects. Find's checkpoint keeps F back until they have been handled.
    for (int i = 0; i < c.shiftRight; ++i) s.front.Type(keys::Extended(keys::kRight));
    s.Find(c.typed);
    s.Run();
    EXPECT_EQ(s.State().HorizontalOffset(), c.offset) << c.name;
    EXPECT_EQ(s.Marked(2), c.marked) << c.name;
    EXPECT_TRUE(s.Marked(3).empty()) << c.name << ": nothing marked on the next row";
    std::string marked;
    // Columns count from 1 and the row string from 0, hence the - 1.
    for (int column : c.marked) marked += s.Row(2)[column - 1];
    EXPECT_EQ(marked, c.shown) << c.name << ": the characters stay as drawn";
  }
}

TEST(TextSearch, GlobalStartsAtLineOneAndLocalStaysInTheSection) {
  SearchRun s(SectionedBook());
  s.PlacePage(120);
  s.Find("needle", keys::Plain('l'));
  s.Then([&] {
    EXPECT_EQ(s.State().TopLine(), 140) << "local: the section 101..200";
    EXPECT_EQ(s.Search().Range().RangeFirst, 101);
    EXPECT_EQ(s.Search().Range().RangeLast, 200);
  });
  s.Repeat();
  s.Then([&] {
    EXPECT_EQ(s.Messages(), std::vector<std::string>{"- Repeat (local) search unsuccessful -"});
    EXPECT_EQ(s.State().TopLine(), 140) << "unchanged by a failure";
    s.State().SetTopLine(120);
    s.State().DrawPage();
  });
  // F is typed alone so that the prompt can be looked at with its default still in place. The
  // Enter that follows takes the old text unchanged.
  s.front.TypeText("f");
  s.Then([&] { EXPECT_EQ(s.Row(25).substr(0, 15), " Text Search - ") << "the old text is the default"; });
  s.front.Type(keys::Plain(keys::kEnter));
  s.Then([&] {
    EXPECT_EQ(s.Row(25).substr(0, 31), " Search: G)lobal, L)ocal - : L ") << "the last scope is shown";
    // The screen column counts from 0. The offered letter is the 30th character of the question,
    // so adding 1 makes the two comparable.
    EXPECT_EQ(s.machine.Video().CursorColumn() + 1, 30) << "on the letter";
    EXPECT_TRUE(s.machine.Video().CursorVisible());
  });
  s.front.Type(keys::Plain('g'));
  s.Run();
  EXPECT_EQ(s.State().TopLine(), 40) << "global: from line 1, whatever the page";
  EXPECT_TRUE(s.Search().SearchGlobal());
  EXPECT_EQ(s.Search().Range().RangeFirst, 1);
  EXPECT_EQ(s.Search().Range().RangeLast, 300);
}

TEST(TextSearch, EnterAtTheScopeQuestionKeepsGlobalAfterStartUp) {
  SearchRun s(SectionedBook());
  s.PlacePage(120);
  // Written out instead of calling Find, because the scope question has to be inspected before it
  // is answered.
  s.front.TypeText("fneedle");
  s.front.Type(keys::Plain(keys::kEnter));
  s.Then([&] { EXPECT_EQ(s.Row(25).substr(0, 31), " Search: G)lobal, L)ocal - : G "); });
  // F1 and x are no answers to the scope question, so it stays open until Enter comes.
  s.front.Type({keys::F(1), keys::Plain('x'), keys::Plain(keys::kEnter)});
  s.Run();
  EXPECT_EQ(s.State().TopLine(), 40);
  EXPECT_TRUE(s.Search().SearchGlobal());
}

TEST(TextSearch, RepeatKeepsItsOwnRangeWhenAnOutputRangeWasChosenInBetween) {
  std::vector<std::string> lines = NumberedLines(300);
  lines[49] = lines[149] = lines[249] = "a needle";
  compiler::BookContents contents = PlainContents(lines);
  contents.outputMode = book::output_mode::kSend;
  contents.sectionStarts = {1, 101, 201};
  SearchRun s(contents);
  s.Find("needle", keys::Plain('g'));
  s.Then([&] { EXPECT_EQ(s.State().TopLine(), 40); });
  // A line range chosen for sending, then given up at the file name.
  s.front.Type({keys::Plain('t'), keys::Plain('c'), keys::Plain(keys::kEsc)});
  s.Repeat();
  s.Then([&] { EXPECT_EQ(s.State().TopLine(), 140); });
  s.Repeat();
  s.Then([&] { EXPECT_EQ(s.State().TopLine(), 240); });
  s.Repeat();
  s.Run();
  // One message in the whole run: the first find and two repeats succeeded, and choosing the range
  // to send caused no delay.
  EXPECT_EQ(s.Messages(), std::vector<std::string>{"- Repeat (global) search unsuccessful -"});
  EXPECT_EQ(s.State().TopLine(), 240);
  // Polls at 80 (first repeat), 160 and 240 (second repeat; no step on its
  // first line, 151): the percentage is taken against the search's range.
  EXPECT_EQ(s.front.polls, (std::vector<std::string>{" Searching (    ) ", " Searching (    ) ",
                                                     " Searching ( 53%) "}));
}

TEST(TextSearch, RepeatBeforeAnyFindStartsAtTheFirstLineOfTheRange) {
  SearchRun s(SectionedBook());
  s.Find("needle", keys::Plain(keys::kEsc));
  s.Then([&] {
    EXPECT_EQ(s.Search().SearchText(), "needle") << "kept for R";
    EXPECT_EQ(s.Search().Range().RangeLast, 300) << "the range is set also on Esc";
    EXPECT_TRUE(s.front.pauses.empty() && s.front.polls.empty()) << "no scan";
    EXPECT_EQ(s.State().TopLine(), 1);
  });
  s.Repeat();
  s.Run();
  EXPECT_EQ(s.State().TopLine(), 40);
}

// The resume point belongs to the search that set it: a new local search
// that finds nothing must not send R on from an earlier global find, which
// would find text outside the section.
TEST(TextSearch, NewSearchStartsItsOwnResumePoint) {
  SearchRun s(SectionedBook());
  s.Find("needle", keys::Plain('g'));
  s.PlacePage(220);
  s.Find("needle", keys::Plain('l'));
  s.Repeat();
  s.Run();
  EXPECT_EQ(s.Messages(), (std::vector<std::string>{"- Local search unsuccessful -",
                                                    "- Repeat (local) search unsuccessful -"}));
  EXPECT_EQ(s.State().TopLine(), 220);
  for (const std::string& poll : s.front.polls) EXPECT_EQ(poll.substr(0, 12), " Searching (") << "never past 100%";
}

TEST(TextSearch, ProgressEveryEightyLinesAgainstTheRange) {
  SearchRun s(PlainContents(NumberedLines(7434)));
  s.Find("absent");
  s.Run();
  // A poll shows what the previous step wrote.
  ASSERT_EQ(s.front.polls.size(), 92u) << "lines 80, 160, ..., 7360";
  EXPECT_EQ(s.front.polls[0], " Searching (    ) ");
  EXPECT_EQ(s.front.polls[1], " Searching (  1%) ") << "79 / 7434 at line 80";
  EXPECT_EQ(s.front.polls[2], " Searching (  2%) ");
  EXPECT_EQ(s.front.polls[91], " Searching ( 98%) ") << "7279 / 7434 at line 7280";
  EXPECT_EQ(s.Messages(), std::vector<std::string>{"- Global search unsuccessful -"});
}

// The book's length is chosen so that 79 lines are exactly half a percent. Cutting off, or
// rounding a half to the even number, would show 0 at the second poll.
TEST(TextSearch, ProgressRoundsAnExactHalfUp) {
  SearchRun s(PlainContents(NumberedLines(15800)));
  s.Find("absent");
  s.Run();
  ASSERT_GE(s.front.polls.size(), 2u);
  EXPECT_EQ(s.front.polls[1], " Searching (  1%) ") << "79 / 15800 is 0.5 %";
}

TEST(TextSearch, ProgressInALocalRange) {
  std::vector<std::string> lines = NumberedLines(300);
  compiler::BookContents contents = PlainContents(lines);
  // The third section starts exactly at 240, so the second ends one line short of a multiple of
  // 80. The first section, 1..200, has steps at 80 and 160.
  contents.sectionStarts = {1, 201, 240};
  {
    SearchRun s(contents);
    s.Find("absent", keys::Plain('l'));
    s.Run();
    EXPECT_EQ(s.front.polls, (std::vector<std::string>{" Searching (    ) ", " Searching ( 40%) "}))
        << "79 / 200 = 39.5 rounds away from zero";
  }
  {
    SearchRun s(contents);
    s.PlacePage(210);
    s.Find("absent", keys::Plain('l'));
    s.Run();
    EXPECT_TRUE(s.front.polls.empty()) << "201..239 holds no multiple of 80";
    EXPECT_EQ(s.Messages(), std::vector<std::string>{"- Local search unsuccessful -"});
  }
}

TEST(TextSearch, EscStopsTheScanAtTheNextStepAndOtherKeysAreSwallowed) {
  std::vector<std::string> lines = NumberedLines(7434);
  lines[329] = "a needle";
  SearchRun s(PlainContents(lines));
  // The keys after this call have no checkpoint before them, so they are already waiting when the
  // scan polls. With Find's checkpoint in between, the program would take them as commands after
  // the scan.
  s.Find("needle");
  // Read at lines 80, 160, 240 and 320.
  s.front.Type({keys::Plain('q'), keys::Plain(' '), keys::Extended(keys::kEsc), keys::Plain(keys::kEsc)});
  // The result -1 means that the keys ran out. A q that had outlived the scan would have been
  // taken as a command.
  EXPECT_EQ(s.Run(), -1) << "the q was swallowed";
  EXPECT_EQ(s.State().TopLine(), 1) << "stopped at line 320, before the find; the blank was swallowed";
  // A new search starts without a resume point and sets one on a find, so stopping early leaves 0.
  EXPECT_EQ(s.Search().ResumeLine(), 0);
  EXPECT_TRUE(s.BottomBarShown());
  EXPECT_EQ(s.Row(2).substr(0, 7), "Line 1 ");
  EXPECT_TRUE(s.front.pauses.empty()) << "no message";
}

TEST(TextSearch, EscDuringARepeatKeepsTheResumePoint) {
  std::vector<std::string> lines = NumberedLines(300);
  lines[49] = lines[249] = "a needle";
  SearchRun s(PlainContents(lines));
  s.Find("needle");
  s.Repeat();
  s.front.Type(keys::Plain(keys::kEsc));  // read at line 80
  s.Then([&] {
    EXPECT_EQ(s.State().TopLine(), 40);
    EXPECT_EQ(s.Search().ResumeLine(), 51);
  });
  s.Repeat();
  s.Run();
  EXPECT_EQ(s.State().TopLine(), 240);
}

TEST(TextSearch, RepeatMakesNoProgressStepOnItsFirstLine) {
  std::vector<std::string> lines = NumberedLines(300);
  lines[78] = lines[199] = "a needle";
  SearchRun s(PlainContents(lines));
  s.Find("needle");
  s.Repeat();  // from line 80, after the find in 79
  s.Run();
  EXPECT_EQ(s.State().TopLine(), 190);
  EXPECT_EQ(s.front.polls, std::vector<std::string>{" Searching (    ) "}) << "at 160 only";
}

// The wait looks for a key without using it up. Esc is typed 300 ms or more into the message, cuts
// the 1500 ms short, and then reaches the command loop, where it asks whether to quit.
TEST(TextSearch, AKeyTypedDuringTheMessageEndsItAndIsKept) {
  SearchRun s(SectionedBook());
  s.Find("absent", keys::Plain('g'));
  uint64_t typedAt = 0;
  s.front.WatchSleeps([&](unsigned) {
    // The clock is at least 300 when the key is typed, so typedAt also serves as the flag that
    // keeps Esc from being typed twice.
    if (typedAt == 0 && !s.front.pauses.empty() && s.front.Clock() >= 300) {
      typedAt = s.front.Clock();
      s.front.Type(keys::Plain(keys::kEsc));
    }
  });
  EXPECT_EQ(s.Run(), -1);
  ASSERT_EQ(s.front.pauses.size(), 1u);
  EXPECT_LT(s.front.pauses[0].milliseconds, 400u) << "the message gives way to the key";
  EXPECT_NE(s.Row(25).find("Quit? (Y/N)"), std::string::npos) << "and the key is the next command";
}

TEST(TextSearch, TheFourFailureMessagesForOneAndAHalfSeconds) {
  struct Case {
    const char* name;
    PcKey scope;
    const char* text;
    bool repeat;
    std::string message;
  };
  const Case cases[] = {
      {"new global", keys::Plain('g'), "absent", false, "- Global search unsuccessful -"},
      {"new local", keys::Plain('l'), "absent", false, "- Local search unsuccessful -"},
      {"repeat global", keys::Plain('g'), "needle", true, "- Repeat (global) search unsuccessful -"},
      {"repeat local", keys::Plain('l'), "needle", true, "- Repeat (local) search unsuccessful -"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = NumberedLines(100);
    lines[9] = "a needle";
    compiler::BookContents contents = PlainContents(lines);
    contents.sectionStarts = {1, 51};
    SearchRun s(contents);
    s.Find(c.text, c.scope);
    if (c.repeat) s.Repeat();
    s.Run();
    ASSERT_EQ(s.front.pauses.size(), 1u) << c.name;
    const WatchingFrontEnd::Pause& pause = s.front.pauses[0];
    EXPECT_EQ(pause.milliseconds, 1500u) << c.name;
    // The global message has 30 characters, so 25 blanks stand on each side. An odd rest puts the
    // extra blank on the right: 29 characters leave 25 and 26.
    const size_t start = (80 - c.message.size()) / 2;
    EXPECT_EQ(pause.bottomRow, std::string(start, ' ') + c.message + std::string(80 - start - c.message.size(), ' '))
        << c.name << ": centred on a cleared row";
    for (size_t i = 0; i < 80; ++i) {
      const bool inMessage = i >= start && i < start + c.message.size();
      EXPECT_EQ(pause.bottomAttrs[i], inMessage ? 0x0E : s.State().NormalAttr()) << c.name << " column " << i + 1;
    }
    // The clock covers the whole run, so this also shows that neither the scan nor the redraw
    // slept.
    EXPECT_EQ(s.front.Clock(), 1500u) << c.name;
    EXPECT_TRUE(s.BottomBarShown()) << c.name << ": the bars come back";
    EXPECT_EQ(s.State().TopLine(), 1) << c.name;
  }
}

TEST(TextSearch, RepeatAfterAFindInTheLastLineExaminesNoLine) {
  std::vector<std::string> lines = NumberedLines(100);
  lines[99] = "a needle";
  SearchRun s(PlainContents(lines));
  s.Find("needle");
  s.Repeat();
  s.Run();
  EXPECT_EQ(s.State().TopLine(), 90);
  EXPECT_EQ(s.Search().SearchLine(), 101) << "no line examined";
  EXPECT_EQ(s.Messages(), std::vector<std::string>{"- Repeat (global) search unsuccessful -"});
}

// The x and the Backspace leave the field edited but empty. The first Enter takes the empty text,
// the second the offered scope. That search fails with a message, but R with no text stays silent,
// so there is one message and not two.
TEST(TextSearch, AnEmptiedFieldSearchesInVainAndLeavesNothingToRepeat) {
  SearchRun s(PlainContents(NumberedLines(100)));
  s.front.Type({keys::Plain('f'), keys::Plain('x'), keys::Plain(keys::kBackspace), keys::Plain(keys::kEnter),
                keys::Plain(keys::kEnter)});
  s.Repeat();
  s.Run();
  EXPECT_EQ(s.Search().SearchText(), "");
  EXPECT_EQ(s.Messages(), std::vector<std::string>{"- Global search unsuccessful -"}) << "R did nothing";
}

TEST(TextSearch, EscAtTheTextPromptChangesNothing) {
  SearchRun s(SectionedBook());
  s.Find("needle", keys::Plain('l'));
  // In the second section, unseen: a local range taken now would be 101..200.
  s.Then([&] { s.State().SetTopLine(120); });
  s.front.TypeText("fother");
  s.front.Type(keys::Plain(keys::kEsc));
  s.Run();
  EXPECT_EQ(s.Search().SearchText(), "needle");
  EXPECT_EQ(s.Search().SearchKey(), "NEEDLE");
  EXPECT_EQ(s.Search().Range().RangeFirst, 1);
  EXPECT_EQ(s.Search().Range().RangeLast, 100);
  EXPECT_EQ(s.State().TopLine(), 120);
  EXPECT_TRUE(s.BottomBarShown());
  // In "a needle" the word fills columns 3 to 8. The top line was changed without drawing, so the
  // old page must still be on the screen; a redraw would lose the mark from row 12.
  EXPECT_EQ(s.Marked(12), Columns(3, 8)) << "the page and its mark stay";
}

// Text in a code page's bytes.
std::string InCodePage(unsigned number, std::u32string_view text) {
  // The page must be one that FindCodePage knows, and each character of the text must exist in it.
  // The result has one byte per character, as stored in a book and typed at a prompt.
  const codepage::CodePage& page = *codepage::FindCodePage(number);
  std::string bytes;
  for (char32_t c : text) bytes += static_cast<char>(page.FromUnicode(c).value());
  return bytes;
}

TEST(TextSearch, IgnoresTheCaseOfEveryLetterPairOfTheBooksCodePage) {
  struct Case {
    unsigned page;
    std::u32string_view line, typed;
    bool found;
  };
  const Case cases[] = {
      {437, U"On parle d'ÉCOLE ici", U"école", true},
      {437, U"Ärger über Öl", U"ärger ÜBER öl", true},
      {852, U"Jedzie ŁÓDŹ i Żuraw", U"łódź i żuraw", true},
      {852, U"Łódź", U"lodz", false},  // a letter and its accented kin are not a pair
      {866, U"ДОБРЫЙ ВЕЧЕР, ЁЖИК", U"добрый вечер, ёжик", true},
      {855, U"ЉУБАВ", U"љубав", true},
      {737, U"ΚΑΛΗΜΕΡΑ ΣΑΣ", U"καλημερα σας", true},
      {737, U"Ώρα για ύπνο", U"ώρα ΓΙΑ Ύπνο", true},
      // Turkish pairs i with İ and ı with I, in 857 only.
      {857, U"İşlenen veriler", U"işlenen", true},
      {857, U"ILIK bir rüzgâr", U"ılık", true},
      {857, U"Işık", U"işık", false},
      {857, U"İSTANBUL", U"ıstanbul", false},
      {437, U"Iris", U"iris", true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = NumberedLines(60);
    lines[29] = InCodePage(c.page, c.line);
    compiler::BookContents contents = PlainContents(lines);
    contents.codePage = c.page;
    contents.phraseFlag = 0;  // the upper half as characters, not phrase codes
    SearchRun s(contents);
    // The typed text goes through the same code page as the book's line, so both sides are
    // compared as bytes of one page. Sixty lines are too few for a progress step, so no key can be
    // lost to the scan.
    s.Find(InCodePage(c.page, c.typed));
    s.Run();
    // The scan goes on after the line it found.
    EXPECT_EQ(s.Search().ResumeLine(), c.found ? 31 : 0) << c.page << " line 30";
  }
}

}  // namespace
}  // namespace quire::testing
