#include <gtest/gtest.h>

#include <filesystem>

#include "platform/pc_keys.h"
#include "resume/record_store.h"
#include "support/headless_reader.h"
#include "support/temp_directory.h"

namespace quire::testing {
namespace {

namespace keys = platform::pc_keys;
using resume::ReadingRecord;
using resume::RecordStore;

constexpr uint64_t kIdentity = 0x5eed;

// A book of three chapters (so that it opens on the menu) or none.
compiler::BookContents Contents(bool chapters) {
  compiler::BookContents contents = PlainContents(NumberedLines(900));
  contents.colourScheme = 3;
  if (chapters) {
    contents.chapterNames = {"One", "Two", "Three"};
    contents.sectionStarts = {1, 301, 601};
  }
  return contents;
}

struct Sitting {
  int code;
  uint16_t topLine;
  uint8_t offset;
  bool menuFirst;       // whether the reader opened on the chapter menu
  uint8_t highlighted;  // the chapter the first menu highlights
  uint8_t normalAttr;
};

// One run of the reader with the records in folder: the keys, then what
// the reader showed first and where it ended.
Sitting Sit(book::Book& b, const std::string& folder, const std::vector<platform::PcKey>& typed,
            std::vector<std::string> arguments = {}, bool fresh = false, bool breakAtEnd = false) {
  HeadlessReader r(b, {}, std::move(arguments), RecordStore(folder, kIdentity), fresh);
  Sitting sitting{};
  r.Front.Then([&] {
    sitting.menuFirst = r.Row(24).find("Use arrow keys") != std::string::npos;
    sitting.highlighted = r.Program.Menu.CurrentChapter();
  });
  for (const platform::PcKey key : typed) r.Front.Type(key);
  if (breakAtEnd) r.Front.ThenBreak();
  sitting.code = r.Run();
  sitting.topLine = r.State().TopLine();
  sitting.offset = r.State().HorizontalOffset();
  sitting.normalAttr = r.State().NormalAttr();
  return sitting;
}

const platform::PcKey kEsc = keys::Plain(keys::kEsc), kEnter = keys::Plain(keys::kEnter),
                      kQuit = keys::Plain('q'), kDown = keys::Extended(keys::kDown),
                      kPgDn = keys::Extended(keys::kPgDn), kRight = keys::Extended(keys::kRight);

TEST(Resume, TheNextSittingStartsWhereTheLastEnded) {
  TempDirectory temp;
  TestBook book(Contents(true));
  // Chapter Two, a page on, two columns right, scheme 4, a bookmark, Q.
  Sitting first = Sit(book.Get(), temp.PathOf("state"),
                      {kDown, kEnter, kPgDn, kRight, kRight, keys::Alt('c'), keys::Plain('b'),
                       keys::Extended(keys::kIns), kEsc, kQuit});
  ASSERT_EQ(first.code, 0);
  EXPECT_TRUE(first.menuFirst);
  EXPECT_EQ(first.highlighted, 1);
  EXPECT_EQ(RecordStore(temp.PathOf("state"), kIdentity).Load(), (ReadingRecord{323, 2, 2, 4, {323}}));

  // The page as it was, at once, in scheme 4, but not shifted sideways.
  Sitting second = Sit(book.Get(), temp.PathOf("state"), {kQuit});
  EXPECT_FALSE(second.menuFirst);
  EXPECT_EQ(second.topLine, 323);
  EXPECT_EQ(second.offset, 0);
  EXPECT_EQ(second.normalAttr, 0x07);  // scheme 4's text
  // The command line's scheme wins over the recorded one (but stays out of
  // the record: only Alt-C chooses).
  Sitting withScheme = Sit(book.Get(), temp.PathOf("state"), {kQuit}, {"15"});
  EXPECT_EQ(withScheme.normalAttr, 0x9F);
  EXPECT_EQ(RecordStore(temp.PathOf("state"), kIdentity).Load()->ColourScheme, 4);
  // M opens the menu on Two, the chapter read, and Enter goes to its start.
  HeadlessReader r(book.Get(), {}, {}, RecordStore(temp.PathOf("state"), kIdentity));
  r.Front.Type(keys::Plain('m'));
  uint8_t highlighted = 0;
  r.Front.Then([&] { highlighted = r.Program.Menu.CurrentChapter(); });
  r.Front.Type({kEnter, kQuit});
  EXPECT_EQ(r.Run(), 0);
  EXPECT_EQ(highlighted, 2);
  EXPECT_EQ(r.State().TopLine(), 301);
}

TEST(Resume, FreshStartsAtTheBeginningAndKeepsBookmarksAndScheme) {
  TempDirectory temp;
  TestBook book(Contents(true));
  const std::string folder = temp.PathOf("state");
  ASSERT_TRUE(RecordStore(folder, kIdentity).Save(ReadingRecord{450, 0, 2, 4, {10, 450}}));
  // The menu of a first start; Esc shows line 1; a page on, then Q.
  Sitting fresh = Sit(book.Get(), folder, {kEsc, kPgDn, kQuit}, {}, true);
  EXPECT_EQ(fresh.highlighted, 1);
  EXPECT_EQ(fresh.topLine, 23);
  EXPECT_EQ(fresh.normalAttr, 0x07);  // scheme 4's text, kept
  const auto kept = RecordStore(folder, kIdentity).Load();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->TopLine, 23);
  EXPECT_EQ(kept->ColourScheme, 4);
  EXPECT_EQ(kept->Bookmarks, (std::vector<uint16_t>{10, 450}));
}

TEST(Resume, TwoReadersOfOneBookKeepEachOthersBookmarks) {
  TempDirectory temp;
  TestBook book(Contents(false));
  const std::string folder = temp.PathOf("state");
  ASSERT_TRUE(RecordStore(folder, kIdentity).Save(ReadingRecord{1, 0, 1, {}, {5}}));
  const platform::PcKey kMark = keys::Plain('b'), kAdd = keys::Extended(keys::kIns);
  // The first reader marks line 23, and while it reads on a second starts
  // from the same record, marks line 45 in scheme 4 and quits; then the
  // first quits, later, on line 67.
  HeadlessReader first(book.Get(), {}, {}, RecordStore(folder, kIdentity));
  first.Front.Type({kPgDn, kMark, kAdd, kEsc});
  Sitting second{};
  first.Front.Then([&] {
    second = Sit(book.Get(), folder, {kPgDn, kPgDn, kMark, kAdd, kEsc, keys::Alt('c'), kQuit});
  });
  first.Front.Type({kPgDn, kPgDn, kQuit});
  ASSERT_EQ(first.Run(), 0);
  ASSERT_EQ(second.code, 0);
  const auto kept = RecordStore(folder, kIdentity).Load();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->TopLine, 67);
  EXPECT_EQ(kept->Bookmarks, (std::vector<uint16_t>{5, 23, 45}));
  EXPECT_EQ(kept->ColourScheme, 4) << "the second chose it, the first did not";
}

TEST(Resume, OnlyASittingThatChangedTheRecordWritesIt) {
  TestBook book(Contents(false));
  const platform::PcKey kPgUp = keys::Extended(keys::kPgUp);
  const struct {
    const char* name;
    std::vector<platform::PcKey> typed;
    std::vector<std::string> arguments;
    bool fresh;
    bool written;
  } cases[] = {
      {"Q", {kQuit}, {}, false, false},
      {"there and back", {kPgDn, kPgUp, kQuit}, {}, false, false},
      {"sideways", {kRight, kQuit}, {}, false, true},  // kept in the format, if not taken up
      {"a page on", {kPgDn, kQuit}, {}, false, true},
      {"a bookmark", {keys::Plain('b'), keys::Extended(keys::kIns), kEsc, kQuit}, {}, false, true},
      {"a scheme", {keys::Alt('c'), kQuit}, {}, false, true},
      {"fresh", {kQuit}, {}, true, true},
      {"a scheme given", {kQuit}, {"15"}, false, false},  // not the reader's choice
  };
  for (const auto& c : cases) {
    TempDirectory temp;
    const std::string folder = temp.PathOf("state");
    ASSERT_TRUE(RecordStore(folder, kIdentity).Save(ReadingRecord{45, 0, 1, {}, {10}}));
    // A second name for the file: a record written anew is another file,
    // and the old one, held by this name, keeps its number.
    const std::filesystem::path file = RecordStore(folder, kIdentity).Path();
    std::filesystem::create_hard_link(file, temp.PathOf("witness"));
    EXPECT_EQ(Sit(book.Get(), folder, c.typed, c.arguments, c.fresh).code, 0) << c.name;
    EXPECT_EQ(!std::filesystem::equivalent(file, temp.PathOf("witness")), c.written) << c.name;
  }
  // No record and no move: still none.
  TempDirectory temp;
  EXPECT_EQ(Sit(book.Get(), temp.PathOf("state"), {kQuit}).code, 0);
  EXPECT_FALSE(RecordStore(temp.PathOf("state"), kIdentity).Load());
}

TEST(Resume, EveryWayOutKeepsThePlaceButABadOption) {
  TestBook book(Contents(false));
  const struct {
    const char* name;
    std::vector<platform::PcKey> typed;
    bool breakAtEnd;
    std::vector<std::string> arguments;
    int code;
    uint16_t kept;  // 0: no record
  } cases[] = {
      {"Q", {kPgDn, kQuit}, false, {}, 0, 23},
      {"quit question", {kPgDn, kEsc, keys::Plain('y')}, false, {}, 0, 23},
      {"break", {kPgDn}, true, {}, platform::kBreakExitCode, 23},
      {"bad colour option", {kPgDn, kQuit}, false, {"19"}, 0, 0},
  };
  for (const auto& c : cases) {
    TempDirectory temp;
    EXPECT_EQ(Sit(book.Get(), temp.PathOf("state"), c.typed, c.arguments, false, c.breakAtEnd).code, c.code)
        << c.name;
    const auto record = RecordStore(temp.PathOf("state"), kIdentity).Load();
    EXPECT_EQ(record ? record->TopLine : 0, c.kept) << c.name;
  }
}

TEST(Resume, StartsAsTheBookDoesWithoutAGoodRecord) {
  TestBook book(Contents(false));
  const RecordStore damaged(std::string("/proc/self/none"), kIdentity);  // cannot be made
  const struct {
    const char* name;
    std::string text;  // written as the record; empty: none
    bool fresh;
    uint16_t topLine;  // after one Down
    uint8_t offset;
  } cases[] = {
      {"missing", "", false, 2, 0},
      {"damaged", "quire reading record 1\nTopLine 500\nHorizontalOffset x\nCurrentChapter 1\n", false, 2, 0},
      // The sideways shift is recorded, never taken up.
      {"sound", "quire reading record 1\nTopLine 500\nHorizontalOffset 16\nCurrentChapter 1\n", false, 501, 0},
      // End's page at most, where Down does nothing.
      {"past the last page", "quire reading record 1\nTopLine 899\nHorizontalOffset 0\nCurrentChapter 1\n", false,
       878, 0},
      {"fresh", "quire reading record 1\nTopLine 500\nHorizontalOffset 16\nCurrentChapter 1\n", true, 2, 0},
  };
  for (const auto& c : cases) {
    TempDirectory temp;
    if (!c.text.empty()) temp.Write("0000000000005eed", c.text);
    const Sitting sitting = Sit(book.Get(), temp.Path().string(), {kDown, kEsc, kEsc}, {}, c.fresh);
    EXPECT_EQ(sitting.code, -1) << c.name;
    EXPECT_EQ(sitting.topLine, c.topLine) << c.name;
    EXPECT_EQ(sitting.offset, c.offset) << c.name;
  }
  // A folder that cannot be made: the reader runs and ends as usual.
  HeadlessReader r(book.Get(), {}, {}, damaged);
  r.Front.Type({kPgDn, kQuit});
  EXPECT_EQ(r.Run(), 0);
  EXPECT_EQ(r.State().TopLine(), 23);
}

}  // namespace
}  // namespace quire::testing
