/*
 * Runs scripted keys through the reader's command loop and checks what each key does. Tests of
 * movement, quitting and colours use the complete HeadlessReader, where Run gives 0 after a quit
 * and -1 when the keys run out. Tests of which command a key starts use LoopFixture, which gives
 * the reader a command object that writes down one letter per call. Keys and callbacks share one
 * queue, so a callback sees the state left by the keys before it.
 */
#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "reader/key_help.h"
#include "support/headless_reader.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;

// Runs the keys on a 100-line book from TopLine 50 and gives TopLine after.
uint16_t TopLineAfter(PcKey key) {
  TestBook book(PlainContents(NumberedLines(100)));
  HeadlessReader r(book.Get());
  // Runs once the reader has started and waits for its first key, so startup cannot overwrite the
  // position set here.
  r.Front.Then([&] {
    r.State().SetTopLine(50);
    r.State().DrawPage();
  });
  r.Front.Type(key);
  r.Run();
  return r.State().TopLine();
}

TEST(CommandLoop, FunctionKeysStandInForTheMovementKeys) {
  struct Case {
    const char* name;
    PcKey key;
    uint16_t topLine;
  };
  // With 23 lines on the page the last full page starts at 78. A page step is 22 lines, keeping
  // one line in view, so 50 goes to 28 or 72. H and P have the character codes 72 and 80, the scan
  // codes of Up and Down, and must not be mistaken for them. F1 opens the help, which leaves
  // TopLine alone.
  const Case cases[] = {
      {"Ctrl-PgUp", keys::Extended(keys::kCtrlPgUp), 1}, {"Ctrl-F10", keys::CtrlF(10), 1},
      {"Ctrl-PgDn", keys::Extended(keys::kCtrlPgDn), 78}, {"Shift-F3", keys::ShiftF(3), 78},
      {"Alt-F8", keys::AltF(8), 78},   {"Alt-F1", keys::AltF(1), 49}, {"Alt-F9", keys::AltF(9), 51},
      {"Alt-F2", keys::AltF(2), 28},   {"Alt-F10", keys::AltF(10), 72},
      {"F1 does nothing", keys::F(1), 50}, {"Alt-F3 does nothing", keys::AltF(3), 50},
      {"plain H is not Up", keys::Plain('H'), 50}, {"plain P is not Down", keys::Plain('P'), 50},
  };
  for (const Case& c : cases) EXPECT_EQ(TopLineAfter(c.key), c.topLine) << c.name;
}

TEST(CommandLoop, KnowsWhichFunctionKeysAndAltLettersAreCommands) {
  // The check gets the scan code alone, so these are keys whose scan code identifies them without
  // a character.
  const PcKey commands[] = {keys::F(1),     keys::ShiftF(3), keys::CtrlF(10), keys::AltF(1),
                            keys::AltF(2),  keys::AltF(4),   keys::AltF(6),   keys::AltF(8),
                            keys::AltF(9),  keys::AltF(10),  keys::Alt('C')};
  const PcKey others[] = {keys::F(2),      keys::F(3),      keys::F(5),      keys::F(6),   keys::F(7),
                          keys::F(10),     keys::ShiftF(5), keys::ShiftF(10), keys::CtrlF(5), keys::AltF(3),
                          keys::AltF(5),   keys::AltF(7),   keys::Alt('D'),  keys::Alt('E'), keys::Alt('F')};
  // Converted to int so that a failure prints the code as a number and not as a character.
  for (const PcKey key : commands) EXPECT_TRUE(reader::IsCommandScanCode(key.scanCode)) << int(key.scanCode);
  for (const PcKey key : others) EXPECT_FALSE(reader::IsCommandScanCode(key.scanCode)) << int(key.scanCode);
}

TEST(CommandLoop, AltF4AndAltF6ShiftSideways) {
  TestBook book(PlainContents(NumberedLines(100)));
  HeadlessReader r(book.Get());
  // The offset goes from 0 to 1, to 2 and back to 1.
  r.Front.Type({keys::AltF(6), keys::AltF(6), keys::AltF(4)});
  r.Run();
  EXPECT_EQ(r.State().HorizontalOffset(), 1);
}

TEST(CommandLoop, QEndsAtOnceInEitherCaseAndPgDnDoesNot) {
  for (char q : {'q', 'Q'}) {
    TestBook book(PlainContents(NumberedLines(100)));
    HeadlessReader r(book.Get());
    r.Front.TypeText(std::string(1, q));
    // These keys stay in the queue: the loop must return 0 at the q without asking for another
    // one.
    r.Front.TypeText("never read");
    EXPECT_EQ(r.Run(), 0);
    EXPECT_EQ(r.Row(1), std::string(80, ' ')) << "shut down";
  }
  TestBook book(PlainContents(NumberedLines(100)));
  HeadlessReader r(book.Get());
  r.Front.Type(keys::Extended(keys::kPgDn));
  // -1 means the script ran out while the loop was still waiting for a command.
  EXPECT_EQ(r.Run(), -1);
}

TEST(CommandLoop, QuitQuestion) {
  // The default Y is character 15 of these 17, where the cursor is expected below.
  const std::string question = "  Quit? (Y/N) Y  ";
  struct Case {
    const char* name;
    std::vector<PcKey> answer;
    int exitCode;
  };
  // Esc goes back here, unlike in AskYesNo, where it is ignored. The codes tell the two outcomes
  // apart: 0 for a quit, -1 for a loop that went on until the keys ran out.
  const Case cases[] = {
      {"Enter quits", {keys::Plain(keys::kEnter)}, 0},
      {"y quits", {keys::Plain('y')}, 0},
      {"N goes back", {keys::Plain('N')}, -1},
      {"Esc goes back", {keys::Plain(keys::kEsc)}, -1},
      {"X, F1 and Up are ignored, then n", {keys::Plain('X'), keys::F(1), keys::Extended(keys::kUp), keys::Plain('n')}, -1},
  };
  for (const Case& c : cases) {
    TestBook book(PlainContents(NumberedLines(100)));
    HeadlessReader r(book.Get());
    // This first Esc opens the question; the answer keys follow after the callback.
    r.Front.Type(keys::Plain(keys::kEsc));
    bool asked = false;
    r.Front.Then([&] {
      // Gathered into one flag that starts false, so a question that never appeared fails the same
      // check as a wrong one.
      asked = r.Row(25).substr(0, 17) == question && r.Attr(1, 25) == 0x07 && r.Machine.Video().CursorVisible() &&
              r.Machine.Video().CursorColumn() + 1 == 15;
    });
    for (PcKey key : c.answer) r.Front.Type(key);
    EXPECT_EQ(r.Run(), c.exitCode) << c.name;
    EXPECT_TRUE(asked) << c.name;
    // After going back the screen is still that of a running reader, so the bar can be read; after
    // a quit it has been cleared.
    if (c.exitCode == -1) {
      EXPECT_EQ(r.Row(25).substr(0, 4), " L: ") << c.name;
      EXPECT_FALSE(r.Machine.Video().CursorVisible()) << c.name;
      EXPECT_EQ(r.State().TopLine(), 1) << c.name << ": Up at the question must not scroll";
    } else {
      EXPECT_EQ(r.Row(25), std::string(80, ' ')) << c.name;
    }
  }
}

TEST(CommandLoop, AltCCyclesTheBookSchemeOnColourScreensOnly) {
  compiler::BookContents contents = PlainContents(NumberedLines(100));
  // Starting at 17, two presses show both the step to 18 and the wrap from 18 to 0.
  contents.colourScheme = 17;
  TestBook book(contents);
  HeadlessReader r(book.Get(), {}, {"3"});
  std::vector<int> schemes;
  r.Front.Type(keys::Alt('c'));
  // Runs after the key before it has been handled, so each scheme is recorded before the next
  // press changes it.
  r.Front.Then([&] { schemes.push_back(r.State().Header().ColourScheme()); });
  r.Front.Type(keys::Alt('c'));
  r.Front.Then([&] { schemes.push_back(r.State().Header().ColourScheme()); });
  r.Run();
  EXPECT_EQ(schemes, (std::vector<int>{18, 0}));
  EXPECT_EQ(r.State().NormalAttr(), 0x07);
  EXPECT_EQ(r.Attr(1, 25), 0x70) << "status bars redrawn in the new scheme";

  TestBook monoBook(contents);
  // Video mode 7 is the monochrome text mode. The same book keeps scheme 17 there, as Alt-C has no
  // effect.
  HeadlessReader mono(monoBook.Get(), {7, 25, 0x7});
  mono.Front.Type(keys::Alt('c'));
  mono.Run();
  EXPECT_EQ(mono.State().Header().ColourScheme(), 17);
}

// Records which of the other subsystems' commands the loop ran.
class RecordingCommands final : public reader::Commands {
 public:
  // One letter per call, in the order of the calls, so a single comparison checks both which
  // commands ran and their order.
  std::string ran;
  std::string searchText;
  void TextSearch() override { ran += "F"; }
  // The loop asks this before it repeats a search; a test switches the command on by filling
  // searchText.
  bool HasSearchText() const override { return !searchText.empty(); }
  void RepeatSearch() override { ran += "R"; }
  void ShowInfoScreen() override { ran += "I"; }
  void ChapterMenu() override { ran += "M"; }
  void SendToFile() override { ran += "T"; }
  void PrintRange() override { ran += "P"; }
  void SearchForward() override { ran += "/"; }
  void SearchBackward() override { ran += "?"; }
  void SearchNext() override { ran += "N"; }
  void ListPlaces() override { ran += "L"; }
  void GoToLine() override { ran += "G"; }
  void ShowBookmarks() override { ran += "B"; }
  void ShowHelp() override { ran += "H"; }
};

struct LoopFixture {
  explicit LoopFixture(book::Book& book)
      : machine(front, {}), screen(machine), keyboard(machine, screen), writes(screen, keyboard),
        reader(machine, screen, keyboard, writes, book, commands) {
    screen.StartUp();
    keyboard.StartUp();
  }
  // Adds typed behind anything already in the queue, then starts the reader and runs the loop.
  // Commands run during startup are in the result too.
  std::string Run(const std::string& typed) {
    front.TypeText(typed);
    // The scripts contain no quit key, so the loop ends by the exception thrown when a key is
    // wanted and none is left.
    try {
      reader.StartUp();
      reader.CommandLoop();
    } catch (const platform::headless::KeysExhausted&) {
    }
    return commands.ran;
  }
  // The order matters: each member is built from ones above it, and reader holds on to commands,
  // which must therefore exist first and outlive it.
  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine;
  screen::TextScreen screen;
  screen::Keyboard keyboard;
  screen::CursorWrites writes;
  RecordingCommands commands;
  reader::Reader reader;
};

TEST(CommandLoop, CommandsRunOnlyWherePermitted) {
  struct Case {
    uint8_t outputMode;
    int chapters;
    std::string ran;
  };
  // T runs in modes 2 and 3, P in modes 1 and 3. M needs at least two chapters and then also runs
  // once before the first key, so mode 3 gives M, then F, I, M, T, P. The r never counts, since
  // there is no search text.
  const Case cases[] = {
      {0, 0, "FI"}, {1, 1, "FIP"}, {2, 1, "FIT"}, {3, 2, "MFIMTP"}, {4, 2, "MFIM"},
  };
  for (const Case& c : cases) {
    compiler::BookContents contents = PlainContents(NumberedLines(100));
    contents.outputMode = c.outputMode;
    for (int i = 0; i < c.chapters; ++i) {
      contents.chapterNames.push_back("Chapter " + std::to_string(i + 1));
      contents.sectionStarts.push_back(static_cast<uint16_t>(1 + 10 * i));
    }
    TestBook book(contents);
    LoopFixture f(book.Get());
    EXPECT_EQ(f.Run("frimtp"), c.ran) << "mode " << int(c.outputMode) << ", chapters " << c.chapters;
  }
}

TEST(CommandLoop, FindingOnesWayTakesOnlyUnboundKeys) {
  TestBook book(PlainContents(NumberedLines(100)));
  LoopFixture f(book.Get());
  f.front.TypeText("/?nNlLgGbBhH");
  f.front.Type(keys::F(1));
  // Every other letter, digit and sign that no command takes does nothing.
  f.front.TypeText("acdejkosuvwxyzACDEJKOSUVWXYZ0123456789.,;:-+*%!\"'");
  f.front.Type({keys::F(2), keys::Extended(keys::kIns), keys::Extended(keys::kDel), keys::ShiftF(1)});
  // The script is already complete, so Run adds nothing. The third H comes from F1, while Shift-F1
  // gives none.
  EXPECT_EQ(f.Run(""), "/?NNLLGGBBHHH");
}

TEST(CommandLoop, RepeatOnlyAfterASearchText) {
  TestBook book(PlainContents(NumberedLines(100)));
  LoopFixture f(book.Get());
  f.front.TypeText("r");
  // Placed between the two r keys: the first finds no search text and does nothing, the second
  // runs the repeat.
  f.front.Then([&] { f.commands.searchText = "Line"; });
  EXPECT_EQ(f.Run("r"), "R");
}

TEST(CommandLoop, PositionIsRepaintedAfterEveryKey) {
  TestBook book(PlainContents(NumberedLines(100)));
  HeadlessReader r(book.Get());
  r.Front.Then([&] {
    r.State().SetTopLine(50);  // moved without repainting
  });
  r.Front.TypeText("z");  // bound to nothing
  r.Run();
  EXPECT_EQ(r.Text(4, 25, 11), "   72  72% ");
}

}  // namespace
}  // namespace quire::testing
