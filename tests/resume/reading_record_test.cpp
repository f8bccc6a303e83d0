/*
 * Tests the text form of a reading record, the choice of the folder it goes to and the store that
 * keeps one file per book. Records pass through FormatRecord and ParseRecord, which takes a text
 * whole or gives nothing. RecordStore then works on real folders under a TempDirectory, where a
 * refusal shows as an empty Load or a false Save and not as an exception. Two parts depend on who
 * runs the tests: giving a folder away needs root, and the read-only folder needs a user who is
 * bound by permission bits.
 */
#include "resume/reading_record.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "resume/record_store.h"
#include "support/temp_directory.h"
#include "support/unprivileged_user.h"

namespace quire::testing {
namespace {

using resume::ParseRecord;
using resume::ReadingRecord;

const std::string kHead = "quire reading record 1\n";
// The three items a record must have. Scheme and bookmarks may be missing, so the cases below add
// to this text or cut it.
const std::string kSound = kHead + "TopLine 120\nHorizontalOffset 8\nCurrentChapter 3\n";

TEST(ReadingRecord, FormatsAndReadsBackEveryItem) {
  // The second row holds the highest line, offset and scheme that are taken. The third and fourth
  // keep scheme 0 apart from no scheme at all.
  const ReadingRecord records[] = {
      {},
      {16800, 193, 56, 18, {1, 2, 16800}},
      {4021, 0, 2, 0, {}},
      {7, 16, 1, std::nullopt, {5, 900}},
  };
  for (const ReadingRecord& record : records) {
    const auto back = ParseRecord(resume::FormatRecord(record));
    // Stops here on an empty result, which the next line would otherwise dereference.
    ASSERT_TRUE(back.has_value()) << resume::FormatRecord(record);
    EXPECT_EQ(*back, record) << resume::FormatRecord(record);
  }
}

TEST(ReadingRecord, ReadsTheItemsInAnyOrder) {
  const auto record = ParseRecord(kHead + "Bookmark 4\nCurrentChapter 2\nColourScheme 7\nTopLine 9\n"
                                          "HorizontalOffset 0\nBookmark 40\n");
  ASSERT_TRUE(record.has_value());
  // The bookmarks stand apart in the text, with other items between them, yet are gathered in the
  // order they came.
  EXPECT_EQ(*record, (ReadingRecord{9, 0, 2, 7, {4, 40}}));
}

TEST(ReadingRecord, RefusesADamagedRecordWhole) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another format", "quire reading record 2\nTopLine 1\nHorizontalOffset 0\nCurrentChapter 1\n"},
      {"cut short in a line", kSound.substr(0, kSound.size() - 2)},
      {"cut before an item", kHead + "TopLine 120\nHorizontalOffset 8\n"},
      {"unknown name", kSound + "Colour 3\n"},
      {"repeated name", kSound + "TopLine 5\n"},
      {"no value", kSound + "ColourScheme\n"},
      {"not a number", kHead + "TopLine 1x\nHorizontalOffset 8\nCurrentChapter 3\n"},
      {"negative", kHead + "TopLine -1\nHorizontalOffset 8\nCurrentChapter 3\n"},
      {"line 0", kHead + "TopLine 0\nHorizontalOffset 8\nCurrentChapter 3\n"},
      {"line past any book", kHead + "TopLine 16801\nHorizontalOffset 8\nCurrentChapter 3\n"},
      {"offset past the scroll", kHead + "TopLine 1\nHorizontalOffset 194\nCurrentChapter 3\n"},
      {"chapter 0", kHead + "TopLine 1\nHorizontalOffset 0\nCurrentChapter 0\n"},
      {"scheme 19", kSound + "ColourScheme 19\n"},
      {"bookmarks out of order", kSound + "Bookmark 9\nBookmark 3\n"},
      {"bookmark twice", kSound + "Bookmark 9\nBookmark 9\n"},
      {"a blank too many", kHead + "TopLine  1\nHorizontalOffset 0\nCurrentChapter 1\n"},
      {"a NUL in a value", kHead + "TopLine 1" + '\0' + "\nHorizontalOffset 0\nCurrentChapter 1\n"},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseRecord(c.text).has_value()) << c.what;
  // The base text itself must parse, or the rows built on it would be refused for the wrong
  // reason.
  EXPECT_TRUE(ParseRecord(kSound).has_value());
}

TEST(RecordFolder, FollowsTheSettings) {
  const struct {
    const char *quireState, *xdgStateHome, *home;
    // Empty where no folder is to be used: with "off", or when neither setting gives a place. Any
    // usable xdgStateHome goes before home.
    std::optional<std::string> folder;
  } cases[] = {
      {nullptr, "/x/state", "/home/a", "/x/state/quire"},
      {nullptr, nullptr, "/home/a", "/home/a/.local/state/quire"},
      {nullptr, "", "/home/a", "/home/a/.local/state/quire"},          // empty: not set
      {nullptr, "relative", "/home/a", "/home/a/.local/state/quire"},  // relative: ignored
      {nullptr, nullptr, nullptr, std::nullopt},
      {nullptr, nullptr, "", std::nullopt},
      {"off", "/x/state", "/home/a", std::nullopt},
      {"on", "/x/state", "/home/a", "/x/state/quire"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resume::RecordFolder(c.quireState, c.xdgStateHome, c.home), c.folder)
        << (c.xdgStateHome ? c.xdgStateHome : "-") << " " << (c.home ? c.home : "-");
  }
}

TEST(RecordStore, SavesMakingTheFoldersAndLoadsBack) {
  TempDirectory temp;
  const resume::RecordStore store(temp.PathOf("state/quire"), 0x0123456789abcdefULL);
  // The file name is the book's identity in 16 hex digits, leading zeros kept.
  EXPECT_EQ(store.Path(), temp.PathOf("state/quire/0123456789abcdef"));
  EXPECT_FALSE(store.Load().has_value());  // missing

  const ReadingRecord record{300, 8, 2, 5, {10, 20}};
  ASSERT_TRUE(store.Save(record));
  EXPECT_EQ(store.Load(), record);
  struct stat info{};
  ASSERT_EQ(stat(temp.PathOf("state/quire").c_str(), &info), 0);
  // The folder must be made for its owner alone, since the store refuses one that others can write
  // into.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Another book keeps its own record.
  const resume::RecordStore other(temp.PathOf("state/quire"), 0x0123456789abcdeeULL);
  EXPECT_FALSE(other.Load().has_value());
  // Only the record is left in the folder: no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.PathOf("state/quire")), {}), 1);
}

TEST(RecordStore, ADamagedFileReadsAsNoRecord) {
  TempDirectory temp;
  const resume::RecordStore store(temp.Path().string(), 1);
  // The first text ends after the name TopLine, the second is 100 KiB of newlines, and the third
  // is four bytes that are no record.
  for (const std::string& text : {kSound.substr(0, 30), std::string(100 * 1024, '\n'), std::string("\x7f" "ELF")}) {
    // On the first round there is nothing to remove, and remove then just returns false.
    std::filesystem::remove(store.Path());
    temp.Write("0000000000000001", text);
    EXPECT_FALSE(store.Load().has_value()) << text.size();
  }
  std::filesystem::remove(store.Path());
  std::filesystem::create_directory(store.Path());  // a folder where the file belongs
  EXPECT_FALSE(store.Load().has_value());
  EXPECT_FALSE(store.Save(ReadingRecord{}));
}

// A folder somebody else could have made or can write into holds no
// record, and neither does a link in place of the folder or the record.
TEST(RecordStore, OnlyAFolderOfTheUsersOwnIsUsed) {
  TempDirectory temp;
  const ReadingRecord record{40, 0, 1, std::nullopt, {}};
  // The stores in this test share identity 4, so a record copied or linked into another folder has
  // the name that store looks for.
  const resume::RecordStore own(temp.PathOf("own"), 4);
  ASSERT_TRUE(own.Save(record));

  std::filesystem::create_directory(temp.PathOf("open"));
  const resume::RecordStore open(temp.PathOf("open"), 4);
  // A sound record is put in place, so a failed Load can be blamed on the folder's mode and not on
  // a missing file.
  std::filesystem::copy_file(own.Path(), open.Path());
  // Writable by everyone, by the group, and by others but not the group: one such bit is enough to
  // refuse. chmod sets the bits exactly, untouched by the umask.
  for (const mode_t mode : {0777, 0770, 0702}) {
    chmod(temp.PathOf("open").c_str(), mode);
    EXPECT_FALSE(open.Load().has_value()) << std::oct << mode;
    EXPECT_FALSE(open.Save(record)) << std::oct << mode;
  }

  // The target is a folder that was accepted a moment ago, so the link is the one reason to refuse
  // it.
  std::filesystem::create_directory_symlink(temp.PathOf("own"), temp.PathOf("linked"));
  const resume::RecordStore linked(temp.PathOf("linked"), 4);
  EXPECT_FALSE(linked.Load().has_value());
  EXPECT_FALSE(linked.Save(record));

  std::filesystem::create_directory(temp.PathOf("link-inside"), temp.PathOf("own"));
  // The folder itself is made acceptable, which leaves the linked record as the thing refused.
  chmod(temp.PathOf("link-inside").c_str(), 0700);
  const resume::RecordStore linkInside(temp.PathOf("link-inside"), 4);
  std::filesystem::create_symlink(own.Path(), linkInside.Path());
  EXPECT_FALSE(linkInside.Load().has_value()) << "the record is read through no link";

  if (geteuid() != 0) return;  // only root can give a folder away
  std::filesystem::create_directory(temp.PathOf("theirs"));
  const resume::RecordStore theirs(temp.PathOf("theirs"), 4);
  std::filesystem::copy_file(own.Path(), theirs.Path());
  ASSERT_EQ(chown(temp.PathOf("theirs").c_str(), 65534, 65534), 0);
  // The mode is the one a good folder has, so what is refused here is the owner.
  chmod(temp.PathOf("theirs").c_str(), 0700);
  EXPECT_FALSE(theirs.Load().has_value());
  EXPECT_FALSE(theirs.Save(record));
}

TEST(RecordStore, AFolderThatCannotBeWrittenFailsQuietly) {
  TempDirectory temp;
  // Places where no folder can be made, whoever runs the test.
  temp.Write("file", "a file where a folder belongs");
  // The first path has a plain file for a parent, and the second lies in /proc, where even root
  // can make no folder.
  for (const std::string& folder : {temp.PathOf("file/quire"), std::string("/proc/self/quire")}) {
    const resume::RecordStore store(folder, 3);
    EXPECT_FALSE(store.Save(ReadingRecord{})) << folder;
    EXPECT_FALSE(store.Load().has_value()) << folder;
  }
  // Root may write whatever the mode says, so the read-only case has to run as another user. The
  // folder is made inside the call so that it belongs to that user.
  AsUnprivilegedUser([] {
    const TempDirectory own;
    const resume::RecordStore store(own.PathOf("quire"), 2);
    ASSERT_TRUE(store.Save(ReadingRecord{40, 0, 1, std::nullopt, {}}));
    chmod(own.PathOf("quire").c_str(), 0500);
    EXPECT_FALSE(store.Save(ReadingRecord{50, 0, 1, std::nullopt, {}}));
    const auto kept = store.Load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->TopLine, 40);  // the old record stands whole
    // Write permission is given back so that the folder's contents can be deleted when the
    // TempDirectory goes.
    chmod(own.PathOf("quire").c_str(), 0700);
  });
}

}  // namespace
}  // namespace quire::testing
