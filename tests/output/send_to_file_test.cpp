#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "output/empty_range_book.h"
#include "platform/pc_keys.h"
#include "support/headless_reader.h"
#include "support/temp_directory.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using platform::PcKey;

const PcKey kEnter = keys::Plain(keys::kEnter), kEsc = keys::Plain(keys::kEsc);
const std::string kBottomBarStart = " L: ";
const std::string kLeadIn = "\r\n\r\n";

compiler::BookContents SendableBook(std::vector<std::string> lines, uint8_t leftMargin = 0) {
  compiler::BookContents contents = PlainContents(std::move(lines));
  contents.outputMode = 2;
  contents.leftMargin = leftMargin;
  return contents;
}

// A reader whose files go to a fresh directory.
struct SendRig {
  explicit SendRig(const compiler::BookContents& contents) : book(contents), r(book.Get()) {
    r.Machine.Disk().SetBaseDirectory(dir.Path().string());
  }
  // T, the range key and the file name, typed ahead.
  void Send(PcKey range, const std::string& name) {
    r.Front.Type({keys::Plain('T'), range});
    r.Front.TypeText(name);
    r.Front.Type(kEnter);
  }
  // Keys typed after this wait until the program waits for one, so they
  // are not read (and dropped) by a run in progress.
  void Settle() { r.Front.Then([] {}); }
  bool BottomBarShown() { return r.Row(25).starts_with(kBottomBarStart); }
  // What the folder holds: a temporary file left behind shows here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDirectory dir;
  TestBook book;
  HeadlessReader r;
};

TEST(SendToFile, TheFileHoldsTwoEmptyLinesThenEveryLineWithMarginAndMarks) {
  SendRig rig(SendableBook({"plain", "", "\x06" "bold\x05 \x10it\x11 \x03under\x04", "~~~", "a~b", "\ttab",
                            "\x01\xB3\xC4\xDA\xE9\xFF"},
                           2));
  rig.Send(keys::Plain('W'), "out.txt");
  rig.r.Run();
  EXPECT_EQ(rig.dir.Read("out.txt"), kLeadIn +
                                         "  plain\r\n"
                                         "  \r\n"
                                         "  <bold> <it> <under>\r\n"
                                         "  \r\n"
                                         "  ab\r\n"
                                         "          tab\r\n"
                                         "  \xB3\xC4\xDA\xE9\xFF\r\n");
  EXPECT_TRUE(rig.BottomBarShown());
  EXPECT_EQ(rig.r.Program.Sender.OutputFileName, "out.txt");
}

TEST(SendToFile, MarginAndTextAreCutTo255Characters) {
  SendRig rig(SendableBook({std::string(252, 'a'), std::string(260, 'b')}, 3));
  rig.Send(keys::Plain('W'), "long.txt");
  rig.r.Run();
  EXPECT_EQ(rig.dir.Read("long.txt"),
            kLeadIn + "   " + std::string(252, 'a') + "\r\n" + "   " + std::string(252, 'b') + "\r\n");
}

TEST(SendToFile, AnEmptyRangeGivesOnlyTheTwoEmptyLines) {
  EmptyRangeBook book(SendableBook(NumberedLines(100)));
  TempDirectory dir;
  HeadlessReader r(book.Get());
  r.Machine.Disk().SetBaseDirectory(dir.Path().string());
  r.Front.Type({keys::Plain('T'), keys::Plain('S')});
  r.Front.TypeText("empty.txt");
  r.Front.Type(kEnter);
  r.Run();
  // The section of TopLine 1, which S chose.
  EXPECT_EQ(book.Get().SectionStartOf(1), 50);
  EXPECT_EQ(book.Get().SectionEndOf(1), 19);
  EXPECT_EQ(dir.Read("empty.txt"), kLeadIn);
}

TEST(SendToFile, TheOverwriteQuestion) {
  const std::string question = " File already exists, Overwrite? (Y/N) Y ";
  const std::string sent = kLeadIn + "Line 1\r\nLine 2\r\n";
  struct Case {
    const char* name;
    std::vector<PcKey> answer;
    std::string content;
    mode_t mode = 0644;
  };
  const Case cases[] = {
      {"y replaces the file", {keys::Plain('y')}, sent},
      {"Enter replaces the file", {kEnter}, sent},
      {"n keeps it", {keys::Plain('n')}, "old"},
      {"Esc keeps it", {kEsc}, "old"},
      {"arrows, F1 and x are ignored", {keys::Extended(keys::kUp), keys::F(1), keys::Plain('x'), keys::Plain('N')},
       "old"},
      {"a file that cannot be read is asked about too", {keys::Plain('n')}, "old", 0200},
      {"and replaced, keeping its permissions", {keys::Plain('y')}, sent, 0200},
  };
  for (const Case& c : cases) {
    SendRig rig(SendableBook(NumberedLines(2)));
    rig.dir.Write("old.txt", "old");
    chmod(rig.dir.PathOf("old.txt").c_str(), c.mode);
    rig.Send(keys::Plain('W'), "old.txt");
    rig.r.Front.Then([&] {
      EXPECT_EQ(rig.r.Row(25).substr(0, question.size()), question) << c.name;
      EXPECT_EQ(rig.r.Attr(1, 25), rig.r.State().PromptAttr()) << c.name;
      EXPECT_EQ(rig.r.Front.LastView().cursorColumn, 40) << c.name << ": on the Y";
      EXPECT_TRUE(rig.r.Front.LastView().cursorVisible) << c.name;
    });
    for (PcKey key : c.answer) rig.r.Front.Type(key);
    rig.r.Run();
    struct stat facts {};
    stat(rig.dir.PathOf("old.txt").c_str(), &facts);
    EXPECT_EQ(facts.st_mode & 07777, c.mode) << c.name;
    chmod(rig.dir.PathOf("old.txt").c_str(), 0600);
    EXPECT_EQ(rig.dir.Read("old.txt"), c.content) << c.name;
    EXPECT_TRUE(rig.BottomBarShown()) << c.name;
    EXPECT_FALSE(rig.r.Machine.Video().CursorVisible()) << c.name;
  }
}

TEST(SendToFile, EscAtTheRangeOrTheNameEndsWithoutAFileAndKeepsTheName) {
  SendRig rig(SendableBook(NumberedLines(2)));
  rig.Send(keys::Plain('W'), "first.txt");
  rig.Settle();
  rig.r.Front.Type({keys::Plain('T'), kEsc});
  rig.r.Front.Type({keys::Plain('T'), keys::Plain('W')});
  rig.r.Front.TypeText("second.txt");
  rig.r.Front.Type(kEsc);
  rig.r.Front.Type({keys::Plain('T'), keys::Plain('W')});
  std::string offered;
  rig.r.Front.Then([&] { offered = rig.r.Row(25); });
  rig.r.Run();
  EXPECT_TRUE(offered.starts_with(" Filename to send to: first.txt ")) << offered;
  EXPECT_TRUE(rig.dir.Exists("first.txt"));
  EXPECT_FALSE(rig.dir.Exists("second.txt"));
  EXPECT_EQ(rig.r.Program.Sender.OutputFileName, "first.txt");
}

// Esc during the run gives the file up: a new one never appears, an old
// one stays as it was, and nothing is left in the folder.
TEST(SendToFile, EscDuringTheRunLeavesWhatWasThere) {
  for (bool existing : {false, true}) {
    SendRig rig(SendableBook(NumberedLines(200)));
    if (existing) rig.dir.Write("run.txt", "old");
    rig.r.Front.Then([&] { rig.r.State().SetTopLine(50); });
    rig.Send(keys::Plain('W'), "run.txt");
    if (existing) rig.r.Front.Type(keys::Plain('Y'));
    rig.r.Front.Type(kEsc);
    rig.r.Run();
    EXPECT_EQ(rig.dir.Read("run.txt"), existing ? "old" : "<absent>") << existing;
    EXPECT_EQ(rig.Names(), existing ? std::vector<std::string>{"run.txt"} : std::vector<std::string>{}) << existing;
    EXPECT_TRUE(rig.BottomBarShown()) << existing;
    EXPECT_EQ(rig.r.Row(2).substr(0, 7), "Line 50") << "the page is drawn again";
  }
}

// A break in the middle of a send over an existing file ends the program
// with the old file as it was and no temporary file left.
TEST(SendToFile, ABreakDuringTheRunLeavesTheOldFile) {
  SendRig rig(SendableBook(NumberedLines(200)));
  rig.dir.Write("run.txt", "old");
  rig.Send(keys::Plain('W'), "run.txt");
  rig.r.Front.Then([&] { rig.r.Front.BreakAtKeyTest(100); });  // at the question
  rig.r.Front.Type(keys::Plain('Y'));
  EXPECT_EQ(rig.r.Run(), platform::kBreakExitCode);
  EXPECT_EQ(rig.dir.Read("run.txt"), "old");
  EXPECT_EQ(rig.Names(), std::vector<std::string>{"run.txt"});
}

// A pipe that is open but never read: the run waits for it with the
// keyboard, so Esc ends the run and a break the program, and the pipe is
// never removed.
TEST(SendToFile, AStalledPipeGivesWayToEscAndToABreak) {
  for (bool esc : {true, false}) {
    SendRig rig(SendableBook(std::vector<std::string>(2000, std::string(60, 's'))));
    ASSERT_EQ(mkfifo(rig.dir.PathOf("pipe").c_str(), 0600), 0);
    const int holder = open(rig.dir.PathOf("pipe").c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    rig.Send(keys::Plain('W'), "pipe");
    rig.r.Front.Type(keys::Plain('Y'));
    rig.r.Front.Then([&] {
      EXPECT_GT(rig.r.Front.OutputWaits(), 0) << esc << ": the pipe is full";
      EXPECT_TRUE(rig.r.Row(25).starts_with(" . . . sending text to PIPE ")) << esc;
    });
    if (esc) {
      rig.r.Front.Type(kEsc);
      rig.r.Front.Then([&] { EXPECT_TRUE(rig.BottomBarShown()); });
      rig.r.Front.Type(keys::Plain('Q'));
      EXPECT_EQ(rig.r.Run(), 0);
    } else {
      rig.r.Front.ThenBreak();
      EXPECT_EQ(rig.r.Run(), platform::kBreakExitCode);
      EXPECT_EQ(rig.r.Front.StandardOutput(), "^C\n");
    }
    close(holder);
    EXPECT_EQ(rig.Names(), std::vector<std::string>{"pipe"}) << esc;
  }
}

TEST(SendToFile, OtherKeysDuringTheRunAreDroppedOnePerLine) {
  SendRig rig(SendableBook(NumberedLines(100)));
  rig.Send(keys::Plain('W'), "run.txt");
  rig.r.Front.Type({keys::Extended(keys::kPgDn), keys::Extended(keys::kEsc), keys::Plain('x')});
  rig.r.Run();
  EXPECT_EQ(rig.dir.Read("run.txt").size(), 4u + 9 * 8 + 90 * 9 + 10);
  EXPECT_EQ(rig.r.State().TopLine(), 1) << "PgDn never reached the command loop";
}

TEST(SendToFile, ANameInAMissingDirectoryCannotBeCreated) {
  SendRig rig(SendableBook(NumberedLines(2)));
  rig.Send(keys::Plain('W'), "nodir/Out.txt");
  const std::string shown = "  Cannot create nodir/Out.txt.  Press Esc.  ";
  rig.r.Front.Then([&] { EXPECT_EQ(rig.r.Row(25).substr(0, shown.size()), shown); });
  rig.r.Front.Type({kEnter, kEsc});
  rig.r.Front.Type(keys::Plain('Q'));
  EXPECT_EQ(rig.r.Run(), 0);
  EXPECT_FALSE(rig.dir.Exists("nodir"));
  EXPECT_EQ(rig.r.Program.Sender.OutputFileName, "nodir/Out.txt");
}

// The name field takes what a file name holds: the tilde, the code page's
// letters (written as UTF-8), and up to 80 characters, scrolling past the
// 37 it shows; a leading "~/" is the home folder, and the overwrite
// question is about that file. What it cannot take rings the bell.
TEST(SendToFile, TheNameFieldTakesEveryCharacterAFileNameHolds) {
  SendRig rig(SendableBook(NumberedLines(2)));
  const char* homeBefore = std::getenv("HOME");
  const std::string savedHome = homeBefore != nullptr ? homeBefore : "";
  setenv("HOME", rig.dir.Path().c_str(), 1);
  rig.dir.Write("notes.txt", "old");
  const std::string longName = std::string(50, 'n') + ".txt";
  rig.Send(keys::Plain('W'), "a b \x84.txt");
  rig.Settle();
  rig.Send(keys::Plain('W'), longName);
  rig.Settle();
  rig.Send(keys::Plain('W'), "~/notes.txt");
  rig.r.Front.Then([&] {
    EXPECT_TRUE(rig.r.Row(25).starts_with(" File already exists, Overwrite?")) << rig.r.Row(25);
  });
  rig.r.Front.Type(keys::Plain('Y'));
  rig.Settle();
  rig.r.Front.Type({keys::Plain('T'), keys::Plain('W')});
  rig.r.Front.TypeText(std::string(80, 'x'));
  rig.r.Front.Then([&] { EXPECT_EQ(rig.r.Front.Bells(), 0); });
  rig.r.Front.Type({keys::Plain('y'), keys::Plain(1), kEsc});
  rig.r.Front.Then([&] { EXPECT_EQ(rig.r.Front.Bells(), 2) << "the 81st character and Ctrl-A"; });
  rig.r.Front.Type(keys::Plain('Q'));
  EXPECT_EQ(rig.r.Run(), 0);
  if (homeBefore != nullptr) setenv("HOME", savedHome.c_str(), 1);
  EXPECT_EQ(rig.dir.Read("a b \xc3\xa4.txt"), kLeadIn + "Line 1\r\nLine 2\r\n");
  EXPECT_TRUE(rig.dir.Exists(longName));
  EXPECT_EQ(rig.dir.Read("notes.txt"), kLeadIn + "Line 1\r\nLine 2\r\n");
  EXPECT_EQ(rig.r.Program.Sender.OutputFileName, "~/notes.txt");
}

// A name longer than the bottom row has room for shows its end in the
// banner and the message, which stay on the row.
TEST(SendToFile, ALongNameShowsItsEndOnTheBottomRow) {
  SendRig rig(SendableBook(NumberedLines(2)));
  const std::string name = "nodir/" + std::string(66, 'n') + ".txt";
  rig.Send(keys::Plain('W'), name);
  const std::string shown = "  Cannot create ..." + std::string(42, 'n') + ".txt.  Press Esc.  ";
  ASSERT_EQ(shown.size(), 80u);
  rig.r.Front.Then([&] { EXPECT_EQ(rig.r.Row(25), shown); });
  rig.r.Front.Type({kEsc, keys::Plain('Q')});
  EXPECT_EQ(rig.r.Run(), 0);
  EXPECT_EQ(rig.r.Program.Sender.OutputFileName, name);
}

// The full disk fails a write once the 1024-byte buffer goes out: in line
// 103 of 200 lines of 10 bytes, and for a short range only when the file is
// closed. Either way the message comes once and the run ends.
TEST(SendToFile, AFullDiskIsAWriteError) {
  for (int lines : {200, 3}) {
    SendRig rig(SendableBook(std::vector<std::string>(static_cast<size_t>(lines), "12345678")));
    ASSERT_EQ(symlink("/dev/full", rig.dir.PathOf("full-disk-of-a-long-name.txt").c_str()), 0);
    rig.Send(keys::Plain('W'), "full-disk-of-a-long-name.txt");
    rig.r.Front.Type(keys::Plain('Y'));  // it exists
    const std::string shown = "  File write error.  Press Esc.  ";
    const std::string status = " . . . sending text to FULL-DISK-OF-A-LONG-NAME.TXT ";
    rig.r.Front.Then([&] {
      EXPECT_EQ(rig.r.Row(25).substr(0, status.size()), shown + status.substr(shown.size())) << lines;
    });
    rig.r.Front.Type({kEnter, kEsc});
    rig.r.Front.Then([&] { EXPECT_TRUE(rig.BottomBarShown()) << lines; });
    rig.r.Front.Type(keys::Plain('Q'));
    EXPECT_EQ(rig.r.Run(), 0) << lines;
  }
}

}  // namespace
}  // namespace quire::testing
