/*
 * Runs print jobs through a headless reader and compares the bytes that reach a printer in memory
 * with streams put together by hand. A job asks for the printer kind, the range, the page length
 * when the whole book is chosen, and whether to pause; then it sends the length command, any
 * character table, the pages and the closing line ends. A page consists of six header lines, the
 * text, and line ends or a form feed. Keys are queued before Run, with checkpoints between them
 * where the screen must be seen or a job must finish first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "codepage/code_page.h"
#include "output/empty_range_book.h"
#include "platform/pc_keys.h"
#include "support/headless_reader.h"
#include "support/temp_directory.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;

// Whole key values, unlike the codes of the same names in keys, so they can be handed straight to
// Type and compared with a case's printer kind.
const PcKey kEnter = keys::Plain(keys::kEnter), kEsc = keys::Plain(keys::kEsc);
const std::string kBottomBarStart = " L: ";

// The output mode is set here because the plain contents are not prepared for printing by
// themselves; the books printed in these tests all pass through this function.
compiler::BookContents PrintableBook(std::vector<std::string> lines) {
  compiler::BookContents contents = PlainContents(std::move(lines));
  contents.outputMode = 1;
  return contents;
}

std::string LineEnds(int count) {
  std::string ends;
  for (int i = 0; i < count; ++i) ends += "\r\n";
  return ends;
}

// The six header lines of a page.
std::string Header(int page) {
  // The number is set flush right so that it ends in column 73 and its full stop stands in column
  // 74: page 1 gets 72 blanks, page 10 gets 71. The first of the six line ends closes this line
  // and the other five make empty lines.
  std::string number = std::to_string(page);
  return std::string(73 - number.size(), ' ') + number + "." + LineEnds(6);
}

// A reader with a printer in memory on "LPT1".
struct PrintRig {
  // The machine's port takes ownership of the printer, and the raw pointer kept here merely
  // borrows it. It stays valid while the reader lives and nothing else is attached in its place.
  explicit PrintRig(book::Book& book) : r(book) {
    auto device = std::make_unique<platform::MemoryPrinter>();
    printer = device.get();
    r.Machine.Printer().Attach(std::move(device));
  }
  // P, the printer kind, W, the page length (the default when empty) and
  // the pause answer, typed ahead.
  void Print(PcKey kind, const std::string& pageLength, PcKey pause) {
    r.Front.Type({keys::Plain('P'), kind, keys::Plain('W')});
    // Typed digits replace the offered 66. An empty string types nothing, so the Enter that
    // follows accepts 66.
    r.Front.TypeText(pageLength);
    r.Front.Type({kEnter, pause});
  }
  const std::string& Printed() const { return printer->Received(); }
  bool BottomBarShown() { return r.Row(25).starts_with(kBottomBarStart); }

  HeadlessReader r;
  platform::MemoryPrinter* printer;
};

// The book is declared before the rig because the rig's reader is built on it. In the other order
// the reader would refer to a book not yet made, and outlive it at the end.
struct OwnBook {
  explicit OwnBook(std::vector<std::string> lines) : book(PrintableBook(std::move(lines))), rig(book.Get()) {}
  TestBook book;
  PrintRig rig;
};

TEST(PrintRange, TheWorkedStreamOnBothPrinters) {
  // Six header lines, two text lines and 58 line ends fill the 66 lines of the page. The marks
  // between percent signs stand for the bold commands, which differ between the printers and are
  // put in for each case.
  const std::string page = Header(1) + "ab\r\n" + "%BOLD%c%PLAIN%\r\n" + LineEnds(58);
  struct Case {
    const char* name;
    PcKey kind;
    std::string command, boldOn, boldOff;
  };
  // The dot matrix command carries the length as one byte, and 66 is the letter B. The laser
  // command writes it as digits. The literals are split after the escape byte because a C or E
  // directly behind it would be read as another hex digit.
  const Case cases[] = {
      {"Enter chooses the dot matrix", kEnter, "\x1b" "CB", "\x1b" "E", "\x1b" "F"},
      {"e chooses the dot matrix", keys::Plain('e'), "\x1b" "CB", "\x1b" "E", "\x1b" "F"},
      {"h chooses the laser", keys::Plain('h'), "\x1b&l66P", "\x1b(s5B", "\x1b(s0B"},
  };
  for (const Case& c : cases) {
    OwnBook own({"ab", "\x06" "c\x05"});
    own.rig.Print(c.kind, "", keys::Plain('N'));
    own.rig.r.Run();
    std::string expected = page;
    expected.replace(expected.find("%BOLD%"), 6, c.boldOn);
    expected.replace(expected.find("%PLAIN%"), 7, c.boldOff);
    EXPECT_EQ(own.rig.Printed(), c.command + expected) << c.name;
    EXPECT_EQ(own.rig.printer->Writes(), 4) << c.name << ": the header, each line, the closing line ends";
    EXPECT_TRUE(own.rig.BottomBarShown()) << c.name;
  }
}

// A page keeps six lines free below its text. Length 13 therefore leaves 13 - 6 - 6 = 1 text line,
// and length 20 leaves eight. The break waits until another line needs room, so eight lines at
// length 20 print no second header.
TEST(PrintRange, PagesBreakBeforeTheLineThatNoLongerFits) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 10; ++i) lines.push_back("L" + std::to_string(i));
  struct Case {
    const char* name;
    PcKey kind;
    std::string pageLength;
    int lines;
    std::string expected;
    int runs = 1;  // prints in one run of the reader
  };
  std::string thirteenDotMatrix = "\x1b" "C\x0d", thirteenLaser = "\x1b&l13P";
  for (int page = 1; page <= 10; ++page) {
    const std::string body = Header(page) + "L" + std::to_string(page) + "\r\n";
    // Between pages the dot matrix gets a form feed, while the laser's page is filled up with six
    // line ends. After the last page both get the line ends, so the two streams differ at the nine
    // breaks and in the command.
    thirteenDotMatrix += body + (page < 10 ? "\f" : LineEnds(6));
    thirteenLaser += body + LineEnds(6);
  }
  // The byte 14h is the length 20.
  std::string exactPage = "\x1b" "C\x14" + Header(1);
  for (int i = 1; i <= 8; ++i) exactPage += "L" + std::to_string(i) + "\r\n";
  exactPage += LineEnds(6);
  // The two-line job is compared twice over, so its second half has to begin again with the length
  // command and a header numbered 1.
  const std::string twoPages = "\x1b" "C\x0d" + Header(1) + "L1\r\n\f" + Header(2) + "L2\r\n" + LineEnds(6);
  const Case cases[] = {
      {"length 13: one line a page, dot matrix", kEnter, "13", 10, thirteenDotMatrix},
      {"length 13: one line a page, laser", keys::Plain('H'), "13", 10, thirteenLaser},
      {"exactly a page: no break, six closing line ends", kEnter, "20", 8, exactPage},
      {"a second print numbers its pages from 1 again", kEnter, "13", 2, twoPages + twoPages, 2},
  };
  for (const Case& c : cases) {
    OwnBook own(std::vector<std::string>(lines.begin(), lines.begin() + c.lines));
    // All jobs are queued before the one call of Run below.
    for (int run = 0; run < c.runs; ++run) {
      own.rig.r.Front.Then([] {});  // the next print's keys come once the reader waits again
      own.rig.Print(c.kind, c.pageLength, keys::Plain('n'));
    }
    own.rig.r.Run();
    EXPECT_EQ(own.rig.Printed(), c.expected) << c.name;
  }
}

// The selection goes in right after the page-length command, before the
// first page, and the PC's own table comes back at the job's end; code page
// 437 and the pages a language has no table for get neither, so their
// streams are the ones above.
TEST(PrintRange, TheBooksCodePageSelectsThePrintersCharacterTable) {
  struct Case {
    unsigned codePage;
    std::string laser, dotMatrix;
  };
  // ESC "(t" 3 0, slot 1, the registered table, then ESC "t" slot 1.
  const auto table = [](char first) { return std::string("\x1b(t\x03\x00\x01", 6) + first + '\0' + "\x1bt\x01"; };
  // The two columns are independent: 855 has a table for the dot matrix but no selection for the
  // laser, so the laser stream must have neither a selection nor a return.
  const Case cases[] = {
      {437, "", ""},
      {850, "\x1b(12U", table(3)},
      {852, "\x1b(17U", table(10)},
      {855, "", table(6)},
      {857, "\x1b(16U", table(11)},
      {866, "\x1b(3R", table(14)},
      {737, "", ""},
      {860, "\x1b(20U", table(7)},
      {861, "\x1b(21U", table(24)},
      {863, "\x1b(23U", table(8)},
      {865, "\x1b(25U", table(9)},
  };
  // Fails when a code page is known to the program but has no row above, so adding a page also
  // means deciding what the printers are sent for it.
  for (const codepage::CodePage* page : codepage::AllCodePages()) {
    EXPECT_TRUE(std::ranges::any_of(cases, [&](const Case& c) { return c.codePage == page->Number(); }))
        << "code page " << page->Number() << " has no row";
  }
  // The pointer to member picks the column of the case table that belongs to this printer, which
  // lets one loop body check both.
  struct Kind {
    const char* name;
    PcKey key;
    std::string pageLengthCommand;
    std::string Case::*selection;
    bool laser;
  };
  const Kind kinds[] = {
      {"laser", keys::Plain('H'), "\x1b&l66P", &Case::laser, true},
      {"dot matrix", kEnter, "\x1b" "CB", &Case::dotMatrix, false},
  };
  // A line of upper-half bytes (no phrases in it) goes out as it is stored,
  // whatever the code page.
  const std::string pages = Header(1) + "a\x82\r\n" + LineEnds(59);
  for (const Kind& kind : kinds) {
    for (const Case& c : cases) {
      // The leading 01h is not printed; the expected line holds just the a and byte 82h. Together
      // with 6 header lines and 59 line ends this one line fills the 66.
      compiler::BookContents contents = PrintableBook({"\x01" "a\x82"});
      contents.codePage = c.codePage;
      TestBook book(contents);
      PrintRig rig(book.Get());
      // Two jobs in a row show that the selection is sent afresh after the first job has put the
      // PC's own table back.
      for (int job = 0; job < 2; ++job) {
        rig.r.Front.Then([] {});  // the next print's keys come once the reader waits again
        rig.Print(kind.key, "", keys::Plain('N'));
      }
      rig.r.Run();
      // A job that selected a table gives the PC's own back at its end.
      const std::string back = (c.*kind.selection).empty() ? "" : kind.laser ? "\x1b(10U" : table(1);
      // The member pointer binds more tightly than the plus signs, so the selection is fetched
      // first and then joined in. The return stands after the closing line ends and is empty when
      // nothing was selected.
      const std::string job = kind.pageLengthCommand + c.*kind.selection + pages + back;
      EXPECT_EQ(rig.Printed(), job + job) << kind.name << ", code page " << c.codePage;
    }
  }
}

TEST(PrintRange, AnEmptyRangeStillPrintsOnePage) {
  EmptyRangeBook book(PrintableBook(NumberedLines(100)));
  PrintRig rig(book.Get());
  // Print always chooses the whole book with W, so the keys are typed here with S for the section.
  // The Enter after it answers the page length.
  rig.r.Front.Type({keys::Plain('P'), kEnter, keys::Plain('S'), kEnter, keys::Plain('N')});
  rig.r.Run();
  EXPECT_EQ(rig.Printed(), "\x1b" "CB" + Header(1) + LineEnds(60));
}

TEST(PrintRange, CharactersAreTranslatedForThePrinter) {
  struct Case {
    const char* name;
    std::string stored;
    PcKey kind;
    std::string printed;
  };
  // In the first row the twelve bytes after 01h become twelve characters: C4h and CDh turn into
  // "-", B3h and BAh into "|", and the eight corners into blanks. The emphasis row needs its
  // length of 12 spelled out because its last byte is zero, where a plain literal would be cut
  // off.
  const Case cases[] = {
      {"box lines and plain corners", "\x01\xDA\xC4\xBF\xB3\xBA\xCD\xC9\xBB\xC8\xBC\xC0\xD9", kEnter, " - ||-      "},
      {"junctions, crossings and mixed corners stay", "\x01\xC3\xC5\xD5\xB8\xCA", kEnter, "\xC3\xC5\xD5\xB8\xCA"},
      {"hidden marks print nothing", "a~b", kEnter, "ab"},
      {"a line of hidden marks is an empty line", "~~", kEnter, ""},
      {"a tab is eight blanks", "\tx", kEnter, "        x"},
      {"emphasis on the dot matrix", "\x10i\x11\x03u\x04", kEnter,
       std::string("\x1b" "4i\x1b" "5\x1b-\x01u\x1b-\x00", 12)},
      {"emphasis on the laser", "\x10i\x11\x03u\x04", keys::Plain('H'), "\x1b(s1Si\x1b(s0S\x1b&dDu\x1b&d@"},
  };
  for (const Case& c : cases) {
    OwnBook own({c.stored, "next"});
    own.rig.Print(c.kind, "", keys::Plain('N'));
    own.rig.r.Run();
    const std::string command = c.kind == kEnter ? "\x1b" "CB" : "\x1b&l66P";
    // The second line shows that the first one ended properly: even a line that prints nothing
    // still sends its line end and counts towards the page, so 6 + 2 + 58 makes 66 in each case.
    EXPECT_EQ(own.rig.Printed(), command + Header(1) + c.printed + "\r\nnext\r\n" + LineEnds(58)) << c.name;
  }
}

// An empty line is not skipped: it prints as three blanks and a line end.
TEST(PrintRange, TheMarginIsPrintedInFrontOfEveryLine) {
  compiler::BookContents contents = PrintableBook({"a", ""});
  contents.leftMargin = 3;
  TestBook book(contents);
  PrintRig rig(book.Get());
  rig.Print(kEnter, "", keys::Plain('N'));
  rig.r.Run();
  EXPECT_EQ(rig.Printed(), "\x1b" "CB" + Header(1) + "   a\r\n   \r\n" + LineEnds(58));
}

TEST(PrintRange, PausingAfterAPage) {
  const std::string question = " Continue with next page ? (Y/N) Y ";
  // The form feed belongs to the finished page and goes out before the question, so answering N
  // leaves the paper at a page's start and no closing line ends follow.
  const std::string page1 = "\x1b" "C\x0d" + Header(1) + "L1\r\n\f";
  const std::string page2 = Header(2) + "L2\r\n\f";
  struct Case {
    const char* name;
    std::vector<PcKey> answers;
    std::string expected;
  };
  const Case cases[] = {
      {"N after page 1 sends nothing more", {keys::Plain('N')}, page1},
      {"Y, then N after page 2", {keys::Plain('y'), keys::Plain('n')}, page1 + page2},
      {"Enter goes on", {kEnter, kEnter}, page1 + page2 + Header(3) + "L3\r\n" + LineEnds(6)},
  };
  for (const Case& c : cases) {
    OwnBook own({"L1", "L2", "L3"});
    // At length 13 each of the three lines has a page to itself. The last Enter accepts the
    // offered Y, which turns the pauses on.
    own.rig.Print(kEnter, "13", kEnter);
    int asked = 0;
    for (PcKey answer : c.answers) {
      // This runs when the reader waits at the question, before the queued answer is typed. It
      // counts how often that point was reached, so a question that never came would show in the
      // total.
      own.rig.r.Front.Then([&] {
        ++asked;
        EXPECT_EQ(own.rig.r.Row(25).substr(0, question.size()), question) << c.name;
      });
      own.rig.r.Front.Type(answer);
    }
    own.rig.r.Run();
    EXPECT_EQ(asked, static_cast<int>(c.answers.size())) << c.name;
    EXPECT_EQ(own.rig.Printed(), c.expected) << c.name;
    // No question may follow the last page. A third one would still stand in the bottom row here,
    // in place of the bar.
    EXPECT_TRUE(own.rig.BottomBarShown()) << c.name;
  }
}

TEST(PrintRange, PageLengthAnswers) {
  struct Case {
    const char* name;
    std::vector<PcKey> typed;  // after the default 66 is offered
    bool accepted;
    std::string shownAgain;  // the default offered at the repeated question
    std::string command;
  };
  const PcKey backspace = keys::Plain(keys::kBackspace);
  // A number out of range is refused but becomes the new default, whereas an answer that is no
  // number brings back 66. Eight nines are 5F5E0FFh; the low 16 bits, E0FFh, read as a signed
  // number give -7937.
  const Case cases[] = {
      {"12 is refused", {keys::Plain('1'), keys::Plain('2')}, false, "12", ""},
      {"13 is accepted", {keys::Plain('1'), keys::Plain('3')}, true, "", "\x1b" "C\x0d"},
      {"199 is accepted", {keys::Plain('1'), keys::Plain('9'), keys::Plain('9')}, true, "", "\x1b" "C\xC7"},
      {"200 is refused", {keys::Plain('2'), keys::Plain('0'), keys::Plain('0')}, false, "200", ""},
      {"empty is no number", {backspace, backspace}, false, "66", ""},
      {"digits then a letter are no number", {keys::Plain('4'), keys::Plain('0'), keys::Plain('x')}, false, "66", ""},
      {"a huge number keeps its low 16 bits",
       {keys::Plain('9'), keys::Plain('9'), keys::Plain('9'), keys::Plain('9'), keys::Plain('9'), keys::Plain('9'),
        keys::Plain('9'), keys::Plain('9')},
       false, "-7937", ""},
  };
  for (const Case& c : cases) {
    OwnBook own(NumberedLines(3));
    own.rig.r.Front.Type({keys::Plain('P'), kEnter, keys::Plain('W')});
    for (PcKey key : c.typed) own.rig.r.Front.Type(key);
    own.rig.r.Front.Type(kEnter);
    std::string again;
    if (!c.accepted) {
      // A refusal leads back to the range question, not straight to the length. That is why W is
      // typed again before the new default can be read.
      own.rig.r.Front.Then([&] { EXPECT_TRUE(own.rig.r.Row(25).starts_with(std::string(67, ' '))) << c.name; });
      own.rig.r.Front.Type(keys::Plain('W'));
      own.rig.r.Front.Then([&] { again = own.rig.r.Row(25); });
      own.rig.r.Front.Type(kEsc);
    } else {
      own.rig.r.Front.Type(keys::Plain('N'));
    }
    own.rig.r.Run();
    if (c.accepted) {
      // The dot matrix command is three bytes long: the escape, C and the length, which for 199 is
      // C7h.
      EXPECT_EQ(own.rig.Printed().substr(0, 3), c.command) << c.name;
    } else {
      EXPECT_TRUE(again.starts_with(" Printing page length: " + c.shownAgain + " ")) << c.name << ": " << again;
      EXPECT_EQ(own.rig.Printed(), "") << c.name;
    }
  }
}

// Each case ends with Q after the Esc. A result of 0 shows that Q was taken as a command and quit
// the reader, so the job was really over and had not swallowed the key.
TEST(PrintRange, EscAtAQuestionEndsBeforeAnythingIsPrinted) {
  struct Case {
    const char* name;
    std::vector<PcKey> keys;
  };
  // Up, F1 and x do not answer the printer kind, so the question is still open when Esc arrives.
  const Case cases[] = {
      {"at the printer kind", {keys::Extended(keys::kUp), keys::F(1), keys::Plain('x'), kEsc}},
      {"at the range", {kEnter, kEsc}},
      {"at the page length", {kEnter, keys::Plain('W'), kEsc}},
  };
  for (const Case& c : cases) {
    OwnBook own(NumberedLines(3));
    own.rig.r.Front.Type(keys::Plain('P'));
    for (PcKey key : c.keys) own.rig.r.Front.Type(key);
    own.rig.r.Front.Type(keys::Plain('Q'));
    EXPECT_EQ(own.rig.r.Run(), 0) << c.name;
    EXPECT_EQ(own.rig.Printed(), "") << c.name;
  }
}

TEST(PrintRange, EscWhilePrintingEndsBeforeTheNextLine) {
  OwnBook own(NumberedLines(100));
  own.rig.Print(kEnter, "", keys::Plain('N'));
  own.rig.r.Front.Type({keys::Extended(keys::kPgDn), kEsc});
  own.rig.r.Run();
  EXPECT_EQ(own.rig.Printed(), "\x1b" "CB" + Header(1) + "Line 1\r\n");
  EXPECT_EQ(own.rig.r.State().TopLine(), 1) << "PgDn was read by the run and dropped";
  EXPECT_TRUE(own.rig.BottomBarShown());
}

// The printer file is looked for by each job: a file moved away between
// two jobs keeps the first printout, and the second makes a new file.
TEST(PrintRange, EachJobOpensThePrinterFileAfresh) {
  TempDirectory dir;
  TestBook book(PrintableBook({"Only line"}));
  HeadlessReader r(book.Get());
  r.Machine.Printer().Attach(platform::SystemLpt1(dir.PathOf("lp"), r.Machine));
  const std::initializer_list<PcKey> job = {keys::Plain('P'), kEnter, keys::Plain('W'), kEnter, keys::Plain('N')};
  r.Front.Type(job);
  // The checkpoint runs when the reader waits again after the first job, so the rename cannot come
  // in the middle of a printout.
  r.Front.Then([&] { std::rename(dir.PathOf("lp").c_str(), dir.PathOf("lp.1").c_str()); });
  r.Front.Type(job);
  r.Front.Type(keys::Plain('Q'));
  r.Run();
  const std::string printout = dir.Read("lp.1");
  EXPECT_NE(printout.find("Only line"), std::string::npos) << printout;
  // Equal contents mean that the second job wrote a complete stream of its own, length command
  // included, and that nothing of the first was carried over.
  EXPECT_EQ(dir.Read("lp"), printout) << "the second job's own file";
}

TEST(PrintRange, ThePrinterKindQuestionAndTheBanner) {
  // A printer that looks at the bottom row when the first byte comes.
  struct Watching final : platform::PrinterDevice {
    // Holds a reference to the reader whose machine will own this device, so it must not use the
    // reader after that is gone.
    explicit Watching(HeadlessReader& reader) : r(reader) {}
    uint8_t Status() override { return platform::printer_status::kReady; }
    platform::IoResult Write(std::string_view, const platform::CancelCheck&) override {
      // The empty string doubles as the sign that nothing has been written yet. A screen row is
      // never empty once read, so later writes leave the first sample alone.
      if (row.empty()) {
        row = r.Row(25);
        attr = r.Attr(1, 25);
        presents = r.Front.Presents();
      }
      return platform::IoResult::Done();
    }
    HeadlessReader& r;
    std::string row;
    int presents = 0;
    uint8_t attr = 0;
  };
  TestBook book(PrintableBook(NumberedLines(3)));
  HeadlessReader r(book.Get());
  auto device = std::make_unique<Watching>(r);
  // Taken before the device is moved into the port; the object stays where it is, and this
  // reference is the way to read its samples after the run.
  Watching& watching = *device;
  r.Machine.Printer().Attach(std::move(device));
  // The offered E is the 72nd character of the question, where the cursor is expected.
  const std::string kind = " <H>ewlett Packard laser compatible or <E>pson dot matrix compatible ? E ";
  r.Front.Type(keys::Plain('P'));
  r.Front.Then([&] {
    EXPECT_EQ(r.Row(25).substr(0, kind.size()), kind);
    EXPECT_EQ(r.Front.LastView().cursorColumn, 72);
    EXPECT_TRUE(r.Front.LastView().cursorVisible);
  });
  r.Front.Type({kEnter, keys::Plain('W'), kEnter});
  // The count of presented screens has to grow between the pause question and the first byte. A
  // banner merely written to screen memory would not raise it.
  int presentsAtPause = 0;
  r.Front.Then([&] {
    EXPECT_TRUE(r.Row(25).starts_with(" Pause after each page ? (Y/N) Y "));
    presentsAtPause = r.Front.Presents();
  });
  r.Front.Type(keys::Plain('N'));
  r.Run();
  const std::string banner = "  PRINTING (press Esc to cancel)  ";
  EXPECT_EQ(watching.row.substr(0, banner.size()), banner);
  EXPECT_GT(watching.presents, presentsAtPause) << "the banner was shown before the first byte";
  EXPECT_EQ(watching.attr, 0x1E);
  EXPECT_TRUE(r.Row(25).starts_with(kBottomBarStart));
}

// The table fixes which status bits matter: 80h and 10h must be set, 20h and 08h must be clear.
// 90h passes, and so does D1h, which adds 40h and 01h to it. 10h lacks 80h, 80h lacks 10h, B0h has
// 20h, and 98h has 08h.
TEST(PrintRange, APrinterThatIsNotReadyRingsAndSaysSo) {
  struct Case {
    const char* name;
    bool attached;
    uint8_t status;
    bool ready;
  };
  const Case cases[] = {
      {"ready", true, 0x90, true},
      {"time-out and acknowledge do not count", true, 0xD1, true},
      {"busy", true, 0x10, false},
      {"out of paper", true, 0xB0, false},
      {"I/O error", true, 0x98, false},
      {"not selected", true, 0x80, false},
      {"nothing on the port", false, 0, false},
  };
  const std::string shown = "  Printer not ready.  Press Esc.  ";
  for (const Case& c : cases) {
    TestBook book(PrintableBook(NumberedLines(3)));
    HeadlessReader r(book.Get());
    auto device = std::make_unique<platform::MemoryPrinter>();
    // The reference outlives the move into the port, but the printer was never connected in the
    // unattached case, so what it received is checked just for the attached ones.
    platform::MemoryPrinter& printer = *device;
    device->StatusByte = c.status;
    if (c.attached) r.Machine.Printer().Attach(std::move(device));
    r.Front.Type(keys::Plain('P'));
    std::string row;
    r.Front.Then([&] { row = r.Row(25); });
    // With a printer that is not ready, x leaves the message standing and Esc ends it. With a
    // ready one the same keys meet the printer kind question, where Esc ends the job, so the
    // bottom bar is back either way.
    r.Front.Type({keys::Plain('x'), kEsc});
    r.Run();
    EXPECT_EQ(row.starts_with(shown), !c.ready) << c.name;
    EXPECT_EQ(r.Front.Bells(), c.ready ? 0 : 1) << c.name;
    if (c.attached && !c.ready) {
      EXPECT_EQ(printer.Received(), "") << c.name;
    }
    EXPECT_TRUE(r.Row(25).starts_with(kBottomBarStart)) << c.name;
  }
}

TEST(PrintRange, APrinterThatFailsMidRunEndsTheRunWithAMessage) {
  OwnBook own(NumberedLines(40));
  own.rig.printer->FailAfter = 200;  // within line 14
  own.rig.Print(kEnter, "", keys::Plain('N'));
  std::string row;
  own.rig.r.Front.Then([&] { row = own.rig.r.Row(25); });
  // Esc closes the message and Q then quits, so Run returns 0 instead of running out of keys.
  own.rig.r.Front.Type({kEnter, kEsc, keys::Plain('Q')});
  EXPECT_EQ(own.rig.r.Run(), 0);
  EXPECT_TRUE(row.starts_with("  Printer write error.  Press Esc.  ")) << row;
  std::string lines13 = "\x1b" "CB" + Header(1);
  for (int i = 1; i <= 13; ++i) lines13 += "Line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(own.rig.Printed().substr(0, lines13.size()), lines13);
  EXPECT_LE(own.rig.Printed().size(), 200u);
}

}  // namespace
}  // namespace quire::testing
