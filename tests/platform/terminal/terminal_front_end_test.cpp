// The terminal front end on a pseudo-terminal: what it finds out before
// full-screen mode, what it sends, and that every way out gives the terminal
// back as it was.
#include "host/program_name.h"
#include "platform/terminal/terminal_front_end.h"

#include <termios.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_too_small.h"
#include "pseudo_terminal.h"
#include "support/temp_directory.h"

namespace quire::platform::terminal {
namespace {

using testing::Mark;
using testing::PseudoTerminalChild;
using testing::WriteMark;

// 80 columns of two bytes, the character first and its attribute after it.
constexpr int kRowBytes = 160;

// A page of distinct rows: bars on the first and last row, text between.
std::vector<uint8_t> Page(int rows, int firstLine) {
  std::vector<uint8_t> cells(static_cast<size_t>(rows) * kRowBytes);
  for (int row = 0; row < rows; ++row) {
    // 80 characters and the terminating zero. The format pads with blanks on the right, so the
    // loop below finds a character for all 80 columns however short the line is. The last four
    // bytes of the text lie outside printable ASCII, so the page also holds symbols.
    char text[81];
    std::snprintf(text, sizeof text, "%-80s",
                  ("Line " + std::to_string(firstLine + row) +
                   " of a book, with words enough to fill most of the row \x18\x19\xc4\xcd")
                      .c_str());
    const bool bar = row == 0 || row == rows - 1;
    for (int column = 0; column < 80; ++column) {
      cells[row * kRowBytes + column * 2] = static_cast<uint8_t>(text[column]);
      // Text rows change their attribute at column 40, so painting one takes a change of colours
      // in mid-row.
      cells[row * kRowBytes + column * 2 + 1] = bar ? 0x70 : (column < 40 ? 0x1F : 0x1E);
    }
  }
  return cells;
}

// The view only points into the cells, so the vector must outlive it and must not be resized while
// the view is in use. No scrolls are set here; a test that wants to report one adds it itself.
ScreenView ViewOf(const std::vector<uint8_t>& cells, int rows) {
  ScreenView view;
  view.cells = cells.data();
  view.rows = rows;
  view.blinkEnabled = false;
  return view;
}

// Compares field by field, because a memcmp of the whole struct would also take in padding. The
// line speeds are not compared.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The text read must equal the line exactly, so an escape sequence sent ahead of it fails the
// test. The expected text ends in a carriage return because the terminal's output processing turns
// the newline into CR LF, and the read gives only what comes before the LF.
TEST(TerminalFrontEnd, DisplayFactsComeFromTheTerminalWithoutFullScreenMode) {
  struct Case {
    const char* name;
    const char* type;
    const char* noColour;
    int rows;
    const char* expected;
  };
  // The reported row count stops at 255, so 300 rows give 255. NO_COLOR counts only when it is not
  // empty: "1" gives mode 7, an empty value leaves mode 3.
  const Case cases[] = {
      {"colour terminal", "xterm-256color", nullptr, 25, "mode 3 rows 25 probes 7"},
      {"tall terminal", "xterm-256color", nullptr, 50, "mode 3 rows 50 probes 7"},
      {"very tall terminal", "xterm", nullptr, 300, "mode 3 rows 255 probes 7"},
      {"NO_COLOR set", "xterm-256color", "1", 43, "mode 7 rows 43 probes 7"},
      {"NO_COLOR empty", "xterm-256color", "", 25, "mode 3 rows 25 probes 7"},
      {"terminal without colours", "vt100", nullptr, 25, "mode 7 rows 25 probes 7"},
  };
  for (const Case& c : cases) {
    PseudoTerminalChild child(80, c.rows, c.type, [] {
      TerminalFrontEnd frontEnd;
      const DisplayFacts facts = frontEnd.Display();
      frontEnd.WriteStandardOutput("mode " + std::to_string(facts.videoMode) + " rows " +
                                   std::to_string(facts.rows) + " probes " +
                                   std::to_string(facts.egaVgaProbes) + "\n");
      return 0;
    }, c.noColour);
    ASSERT_TRUE(child.Started());
    // Nothing but the line: no switch to the alternate screen, no keypad mode.
    EXPECT_EQ(child.ReadUntil("\n"), std::string(c.expected) + "\r") << c.name;
    EXPECT_EQ(child.Wait(), 0) << c.name;
  }
}

TEST(TerminalFrontEnd, AnUnusableTerminalEndsWithAMessageAndNoFullScreenMode) {
  struct Case {
    const char* name;
    int columns;
    int rows;
    const char* type;
    const char* message;
  };
  // One dimension too small is enough: 120 x 23 is wide enough but a row short. "dumb" is a known
  // type, refused for what it cannot do, unlike the type that does not exist.
  const Case cases[] = {
      {"too narrow and short", 70, 20, "xterm-256color",
       "quire: the terminal is 70 x 20; quire needs at least 80 x 24."},
      {"too short", 120, 23, "xterm-256color",
       "quire: the terminal is 120 x 23; quire needs at least 80 x 24."},
      {"unknown type", 80, 25, "no-such-terminal",
       "quire: cannot use the terminal type \"no-such-terminal\"."},
      {"no cursor addressing", 80, 25, "dumb", "quire: cannot use the terminal type \"dumb\"."},
  };
  for (const Case& c : cases) {
    PseudoTerminalChild child(c.columns, c.rows, c.type, [&c] {
      TerminalFrontEnd frontEnd;
      const std::vector<uint8_t> cells = Page(25, 1);
      try {
        frontEnd.Present(ViewOf(cells, 25));
      } catch (const TerminalTooSmall& tooSmall) {
        // The exit status tells what went wrong: 2 for an exception that carries another size, 3
        // for a Present that came back as if the terminal were usable.
        return tooSmall.columns == c.columns && tooSmall.rows == c.rows ? 0 : 2;
      }
      return 3;
    });
    ASSERT_TRUE(child.Started());
    // The messages speak with the name the program was started by.
    std::string message = c.message;
    // The search goes on behind the inserted name, not at its start. With a program name such as
    // "quire-x" it would otherwise find "quire" in the text just put in and never end.
    for (size_t at = 0; (at = message.find("quire", at)) != std::string::npos; at += host::ProgramName().size())
      message.replace(at, 5, host::ProgramName());
    EXPECT_EQ(child.ReadUntil("\n"), message + "\r") << c.name;
    EXPECT_EQ(child.Wait(), 0) << c.name;
  }
}

// A one-row scroll of the page reaches the terminal as a scroll: far fewer
// bytes than repainting the rows.
TEST(TerminalFrontEnd, ARowScrollIsSentAsATerminalScroll) {
  constexpr int kRows = 25;
  PseudoTerminalChild child(80, kRows, "xterm-256color", [] {
    TerminalFrontEnd frontEnd;
    std::vector<uint8_t> cells = Page(kRows, 1);
    frontEnd.Present(ViewOf(cells, kRows));
    WriteMark(1);

    // Rows 2..24 move up by one, a new line comes in on row 24.
    auto scrollPage = [&cells](int newLine) {
      // Indices count from 0: 22 rows, 2 to 23, move to 1 to 22. The ranges overlap, hence
      // memmove. The bars at index 0 and 24 stay where they are.
      std::memmove(&cells[1 * kRowBytes], &cells[2 * kRowBytes], 22 * kRowBytes);
      const std::vector<uint8_t> next = Page(kRows, newLine);
      std::memcpy(&cells[23 * kRowBytes], &next[23 * kRowBytes], kRowBytes);
    };
    scrollPage(100);
    // Rows count from 1 and both ends belong to the region; a positive count moves the text up.
    // The view holds a span over this variable, so it must live until Present returns.
    const RowScroll scroll{2, 24, 1};
    ScreenView view = ViewOf(cells, kRows);
    view.scrolls = std::span(&scroll, 1);
    frontEnd.Present(view);
    WriteMark(2);

    // The same without telling the front end.
    scrollPage(200);
    // A fresh view carries no scrolls, so the front end has only the changed cells to go by. The
    // size of this update is printed but not checked.
    frontEnd.Present(ViewOf(cells, kRows));
    WriteMark(3);

    // A page of new rows, for comparison.
    cells = Page(kRows, 1000);
    frontEnd.Present(ViewOf(cells, kRows));
    WriteMark(4);
    frontEnd.Restore();
    return 0;
  });
  ASSERT_TRUE(child.Started());
  // Each read takes the bytes since the mark before it, so the reads must follow the order in
  // which the child writes its marks.
  const size_t firstPage = child.ReadUntil(Mark(1)).size();
  const size_t scrolled = child.ReadUntil(Mark(2)).size();
  const size_t scrolledUntold = child.ReadUntil(Mark(3)).size();
  const size_t repainted = child.ReadUntil(Mark(4)).size();
  EXPECT_EQ(child.Wait(), 0);

  std::printf("bytes: first page %zu, row scroll %zu, row scroll untold %zu, new page %zu\n",
              firstPage, scrolled, scrolledUntold, repainted);
  RecordProperty("row_scroll_bytes", static_cast<int>(scrolled));
  RecordProperty("new_page_bytes", static_cast<int>(repainted));
  // Rules out an empty update, which would pass the comparison below without showing a scroll.
  EXPECT_GT(scrolled, 0u);
  // The scroll must stay under a fifth of the repaint: against 1000 bytes, 199 pass and 200 do
  // not.
  EXPECT_LT(scrolled * 5, repainted);
}

// Where the description offers synchronized output (Sync, as tmux's own
// entries have it), each presentation is one update between its begin and
// end, and a presentation that changes nothing sends nothing; elsewhere
// nothing of it is sent.
TEST(TerminalFrontEnd, EachPresentationIsOneUpdateWhereTheTerminalSynchronizesOutput) {
  quire::testing::TempDirectory directory;
  // Sync takes one parameter. With 1, the subtraction gives 0, the condition is false and the
  // sequence ends in h, the begin; with 2 it gives 1 and the sequence ends in l, the end. The rest
  // of the entry comes from xterm-256color.
  directory.Write("sync.src",
                  "quire-sync|xterm-256color with synchronized output,\n"
                  "\tSync=\\E[?2026%?%p1%{1}%-%tl%eh%;,\n"
                  "\tuse=xterm-256color,\n");
  // The -x option makes tic keep Sync, which is not one of the standard capabilities.
  const std::string compile = "tic -x -o " + directory.PathOf("terminfo") + " " + directory.PathOf("sync.src");
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  // Must be set before the children start, as they look up the compiled entry through it.
  setenv("TERMINFO", directory.PathOf("terminfo").c_str(), 1);

  constexpr int kRows = 25;
  constexpr std::string_view kBegin = "\x1b[?2026h", kEnd = "\x1b[?2026l";
  for (const char* type : {"quire-sync", "xterm-256color"}) {
    PseudoTerminalChild child(80, kRows, type, [] {
      TerminalFrontEnd frontEnd;
      std::vector<uint8_t> cells = Page(kRows, 1);
      frontEnd.Present(ViewOf(cells, kRows));
      WriteMark(1);
      cells = Page(kRows, 500);
      frontEnd.Present(ViewOf(cells, kRows));
      WriteMark(2);
      // The same cells again: not even an empty pair of begin and end may go out.
      frontEnd.Present(ViewOf(cells, kRows));
      WriteMark(3);
      frontEnd.Restore();
      return 0;
    });
    ASSERT_TRUE(child.Started());
    const std::string first = child.ReadUntil(Mark(1));
    const std::string second = child.ReadUntil(Mark(2));
    const std::string unchanged = child.ReadUntil(Mark(3));
    // The child does not write this text, so the read takes whatever Restore still sends.
    const std::string restore = child.ReadUntil("\x01to the end\x01");
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(unchanged, "") << type;
    if (std::string_view(type) == "quire-sync") {
      for (const std::string* shown : {&first, &second}) {
        EXPECT_TRUE(shown->starts_with(kBegin) && shown->ends_with(kEnd)) << *shown;
        // Searching from position 1 skips the begin at the start and finds only a second one.
        EXPECT_EQ(shown->find(kBegin, 1), std::string::npos) << "one update";
        EXPECT_GT(shown->size(), kBegin.size() + kEnd.size()) << "a page inside";
      }
      EXPECT_EQ(restore.find(kBegin), std::string::npos) << "giving the terminal back is no update";
    } else {
      // The sequence is searched for without its last letter, so that both begin and end are
      // caught.
      EXPECT_EQ((first + second + restore).find("\x1b[?2026"), std::string::npos);
    }
  }
  unsetenv("TERMINFO");
}

TEST(TerminalFrontEnd, CtrlCAndTheBreakSignalsEndAWaitAndRestoreTheTerminal) {
  struct Case {
    const char* name;
    int signal;  // 0: Ctrl-C typed
  };
  const Case cases[] = {{"Ctrl-C", 0}, {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
  for (const Case& c : cases) {
    PseudoTerminalChild child(80, 25, "xterm-256color", [] {
      // Taken before the front end exists, so that these are the modes the terminal must get back.
      termios before{};
      tcgetattr(STDIN_FILENO, &before);
      TerminalFrontEnd frontEnd;
      const std::vector<uint8_t> cells = Page(25, 1);
      frontEnd.Present(ViewOf(cells, 25));
      WriteMark(1);
      KeyboardBuffer buffer;
      frontEnd.CollectKeys(buffer, true);
      // A break must not leave a key behind as well: Ctrl-C is reported by the flag alone, with
      // the buffer still empty.
      if (!frontEnd.BreakRequested() || !buffer.Empty()) return 2;
      frontEnd.Restore();
      termios after{};
      tcgetattr(STDIN_FILENO, &after);
      if (!SameModes(before, after)) return 3;
      frontEnd.WriteStandardOutput("^C\n");
      return 0;
    });
    ASSERT_TRUE(child.Started());
    const std::string screen = child.ReadUntil(Mark(1));
    // Waiting for the mark makes sure there is a full screen to give back. The mark comes before
    // the wait for keys, so the break may arrive just before that wait or during it, and must end
    // it either way.
    EXPECT_NE(screen.find("\x1b[?1049h"), std::string::npos) << c.name << ": alternate screen";
    if (c.signal == 0) {
      child.Type("\x03");
    } else {
      kill(child.Pid(), c.signal);
    }
    // The line is written after Restore, so the sequences looked for below must have been sent
    // before it. Its CR LF also shows that output processing is on again.
    const std::string end = child.ReadUntil("^C\r\n");
    EXPECT_EQ(child.Wait(), 0) << c.name;
    EXPECT_NE(end.find("\x1b[?1049l"), std::string::npos) << c.name << ": alternate screen left";
    EXPECT_NE(end.find("\x1b[?25h"), std::string::npos) << c.name << ": cursor shown";
  }
}

// The child's report of one wait for keys: the rows the front end reports,
// the keys that came and whether a break was asked for.
void ReportWait(TerminalFrontEnd& frontEnd, int mark) {
  // A new buffer for each wait, so the count holds only the keys of this one. The rows are asked
  // for after the wait, since the resize is noticed during it.
  KeyboardBuffer buffer;
  frontEnd.CollectKeys(buffer, true);
  frontEnd.WriteStandardOutput("rows=" + std::to_string(frontEnd.NewRows()) + " keys=" +
                               std::to_string(buffer.Size()) +
                               " break=" + (frontEnd.BreakRequested() ? "1" : "0"));
  WriteMark(mark);
}

// Parent and child go in step: each of the three waits is ended by what the parent does next, and
// its report is read up to its mark before the parent goes on.
TEST(TerminalFrontEnd, AResizeEndsAWaitShowsTheScreenAgainAndReportsTheRows) {
  PseudoTerminalChild child(80, 25, "xterm-256color", [] {
    TerminalFrontEnd frontEnd;
    const std::vector<uint8_t> cells = Page(25, 1);
    frontEnd.Present(ViewOf(cells, 25));
    WriteMark(1);
    ReportWait(frontEnd, 2);  // grown
    ReportWait(frontEnd, 3);  // too small, then large enough again
    ReportWait(frontEnd, 4);  // too small, a key and Ctrl-C
    frontEnd.Restore();
    return 0;
  });
  ASSERT_TRUE(child.Started());
  child.ReadUntil(Mark(1));

  child.Resize(100, 30);
  const std::string grown = child.ReadUntil(Mark(2));
  EXPECT_NE(grown.find("Line 1 of a book"), std::string::npos) << "the screen is painted again";
  EXPECT_NE(grown.find("rows=30 keys=0 break=0"), std::string::npos) << grown;

  child.Resize(70, 20);
  // The second wait does not end at the small size. It shows the notice and goes on until the
  // terminal is large enough, so one report covers both resizes and gives only the final 25 rows.
  const std::string notice = child.ReadUntil("Make it larger to go on reading.");
  EXPECT_NE(notice.find("The terminal is 70 x 20;"), std::string::npos);
  EXPECT_NE(notice.find(host::ProgramName() + " needs at least 80 x 24."), std::string::npos);
  child.Resize(80, 25);
  const std::string back = child.ReadUntil(Mark(3));
  EXPECT_NE(back.find("Line 1 of a book"), std::string::npos) << "the screen is painted again";
  EXPECT_NE(back.find("rows=25 keys=0 break=0"), std::string::npos) << back;

  child.Resize(60, 10);
  // Typing before the notice is up could make the x an ordinary key. The terminal stays too small
  // this time, so the report has rows=0, and Restore runs at that size too.
  child.ReadUntil("The terminal is 60 x 10;");
  child.Type("x\x03");
  const std::string typed = child.ReadUntil(Mark(4));
  EXPECT_NE(typed.find("rows=0 keys=0 break=1"), std::string::npos)
      << "a key typed at the notice is dropped, Ctrl-C is not: " << typed;
  EXPECT_EQ(child.Wait(), 0);
}

TEST(TerminalFrontEnd, QOrEscAtTheSizeNoticeQuits) {
  // Esc arrives as a lone byte that also begins the sequences of other keys; with nothing after
  // it, it must still count as a key.
  for (const char* key : {"q", "Q", "\x1b"}) {
    PseudoTerminalChild child(80, 25, "xterm-256color", [] {
      TerminalFrontEnd frontEnd;
      const std::vector<uint8_t> cells = Page(25, 1);
      frontEnd.Present(ViewOf(cells, 25));
      WriteMark(1);
      KeyboardBuffer buffer;
      frontEnd.CollectKeys(buffer, true);
      frontEnd.WriteStandardOutput("keys=" + std::to_string(buffer.Size()) +
                                   " break=" + (frontEnd.BreakRequested() ? "1" : "0") +
                                   " quit=" + (frontEnd.QuitRequested() ? "1" : "0"));
      WriteMark(2);
      frontEnd.Restore();
      return 0;
    });
    ASSERT_TRUE(child.Started());
    child.ReadUntil(Mark(1));
    child.Resize(60, 10);
    child.ReadUntil("Q quits.");
    child.Type("x");  // dropped, and no quit
    child.Type(key);
    // Had the x ended the wait, the report would say quit=0. The count of 0 shows that the
    // quitting key is not passed on either.
    const std::string typed = child.ReadUntil(Mark(2));
    EXPECT_NE(typed.find("keys=0 break=0 quit=1"), std::string::npos) << key << ": " << typed;
    EXPECT_EQ(child.Wait(), 0);
  }
}

TEST(TerminalFrontEnd, TheUnderlineCursorWhereTheTerminalCanShowItAndTheUsersShapeAtTheEnd) {
  struct Case {
    const char* type;
    const char* underline;  // empty: no shape codes at all
    const char* own;
  };
  // "4 q" asks for a steady underline and "0 q" for the terminal's default shape. The two types
  // with empty strings must get neither.
  const Case cases[] = {
      {"xterm-256color", "\x1b[4 q", "\x1b[0 q"},
      {"tmux-256color", "\x1b[4 q", "\x1b[0 q"},
      {"linux", "", ""},
      {"vt100", "", ""},
  };
  for (const Case& c : cases) {
    PseudoTerminalChild child(80, 25, c.type, [] {
      // Keeps the result the same when the tests themselves are run inside tmux.
      unsetenv("TMUX");
      TerminalFrontEnd frontEnd;
      const std::vector<uint8_t> cells = Page(25, 1);
      ScreenView view = ViewOf(cells, 25);
      frontEnd.Present(view);
      WriteMark(1);
      view.cursorVisible = true;
      view.cursorColumn = 15;
      view.cursorRow = 25;
      frontEnd.Present(view);
      WriteMark(2);
      view.cursorVisible = false;
      frontEnd.Present(view);
      WriteMark(3);
      frontEnd.Restore();
      return 0;
    });
    ASSERT_TRUE(child.Started());
    const std::string hidden = child.ReadUntil(Mark(1));
    const std::string shown = child.ReadUntil(Mark(2));
    const std::string hiddenAgain = child.ReadUntil(Mark(3));
    const std::string end = child.ReadUntil("\x01no such text\x01");
    EXPECT_EQ(child.Wait(), 0) << c.type;
    // Shape codes end in a blank and a q. The search works only because the page's text has no
    // word that begins with q; keep it so when changing Page.
    EXPECT_EQ(hidden.find(" q"), std::string::npos) << c.type << ": no shape before it shows";
    // Searching for an empty string always succeeds, so these types are checked for the absence of
    // any shape code instead.
    if (c.underline[0] == '\0') {
      EXPECT_EQ((shown + hiddenAgain + end).find(" q"), std::string::npos) << c.type;
      continue;
    }
    EXPECT_NE(shown.find(c.underline), std::string::npos) << c.type;
    // Hiding the cursor sends no shape, so the underline stays set until Restore.
    EXPECT_EQ(hiddenAgain.find(" q"), std::string::npos) << c.type << ": a hidden cursor keeps it";
    EXPECT_NE(end.find(c.own), std::string::npos) << c.type << ": the user's shape back";
  }
}

TEST(TerminalFrontEnd, ACrashGivesTheTerminalBack) {
  PseudoTerminalChild child(80, 25, "xterm-256color", [] {
    TerminalFrontEnd frontEnd;
    const std::vector<uint8_t> cells = Page(25, 1);
    frontEnd.Present(ViewOf(cells, 25));
    WriteMark(1);
    // abort runs no destructors, so the terminal has to be given back while the signal is handled.
    // The return after it is not reached; it gives the lambda its int result.
    std::abort();
    return 0;
  });
  ASSERT_TRUE(child.Started());
  child.ReadUntil(Mark(1));
  // The read stops at the switch back from the alternate screen, so the check below also demands
  // that the cursor is shown before that switch.
  const std::string end = child.ReadUntil("\x1b[?1049l");
  EXPECT_EQ(child.Wait(), -1);  // ended by the signal
  EXPECT_NE(end.find("\x1b[?25h"), std::string::npos);
}

}  // namespace
}  // namespace quire::platform::terminal
