/*
 * Checks that a file written through AtomicFile appears under its path only once it is finished.
 * Create makes a second file beside the old one, the bytes go to its descriptor, and then
 * PutInPlace renames it over the path or Discard drops it. The tests list the folder to see that
 * no half-made file stays.
 */
#include "host/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "support/temp_directory.h"

namespace quire::testing {
namespace {

namespace fs = std::filesystem;

// Sorted, because a directory iterator gives names in no set order. An unfinished file is listed
// too.
std::vector<std::string> Names(const TempDirectory& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A failed ASSERT leaves only this helper, so the calling test goes on. A short write counts as a
// failure.
void WriteText(const host::AtomicFile& file, const std::string& text) {
  ASSERT_EQ(write(file.Descriptor(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(AtomicFile, ThePathKeepsItsOldFileUntilTheNewOneIsPutInPlace) {
  TempDirectory dir;
  // Longer than the new text on purpose: writing over it in place would leave "new and longer".
  dir.Write("out", "old and longer");
  host::AtomicFile file;
  ASSERT_EQ(file.Create(dir.PathOf("out"), 0640), 0);
  WriteText(file, "new");
  EXPECT_EQ(dir.Read("out"), "old and longer");
  EXPECT_EQ(Names(dir).size(), 2u) << "the old file and the one in the making";
  EXPECT_EQ(file.PutInPlace(), 0);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(dir.Read("out"), "new");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"out"});
  struct stat facts {};
  ASSERT_EQ(stat(dir.PathOf("out").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 07777, 0640u);
}

TEST(AtomicFile, DiscardedOrDroppedItLeavesThePathAsItWas) {
  TempDirectory dir;
  dir.Write("out", "old");
  {
    host::AtomicFile file;
    ASSERT_EQ(file.Create(dir.PathOf("out"), 0600), 0);
    WriteText(file, "new");
    file.Discard();
    EXPECT_EQ(Names(dir), std::vector<std::string>{"out"});
    // The same object is used again after Discard. This time nothing ends the work but its
    // destructor, at the close of the block.
    ASSERT_EQ(file.Create(dir.PathOf("fresh"), 0600), 0);
    WriteText(file, "new");
  }
  EXPECT_EQ(Names(dir), std::vector<std::string>{"out"});
  EXPECT_EQ(dir.Read("out"), "old");
}

TEST(AtomicFile, FailuresSayWhyAndLeaveNothingBehind) {
  TempDirectory dir;
  host::AtomicFile file;
  EXPECT_EQ(file.Create(dir.PathOf("missing/out"), 0600), ENOENT);
  EXPECT_FALSE(file.IsOpen());

  // A folder with something in it cannot be renamed over.
  fs::create_directories(dir.Path() / "folder" / "inside");
  // Create succeeds here, since the trouble only shows at the rename. The listing below is taken
  // while the object still lives, so the failed PutInPlace itself must have cleaned up.
  ASSERT_EQ(file.Create(dir.PathOf("folder"), 0600), 0);
  EXPECT_NE(file.PutInPlace(), 0);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"folder"});

  const std::string text = "bytes";
  // The function takes a list of parts, here a list of one. The part only points into text, which
  // has to outlive it.
  const std::span<const uint8_t> part(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::string error;
  EXPECT_FALSE(host::WriteFileAtomically(dir.PathOf("missing/out"), std::span(&part, 1), 0600, error));
  EXPECT_EQ(error, "cannot create a file in " + dir.PathOf("missing") + ": No such file or directory");
  EXPECT_FALSE(host::WriteFileAtomically(dir.PathOf("folder"), std::span(&part, 1), 0600, error));
  // Only the start is compared: the rest is the system's reason, left as open as the error number
  // above.
  EXPECT_TRUE(error.starts_with("cannot write " + dir.PathOf("folder") + ": ")) << error;
  EXPECT_EQ(Names(dir), std::vector<std::string>{"folder"});
  EXPECT_TRUE(host::WriteFileAtomically(dir.PathOf("out"), std::span(&part, 1), 0600, error));
  EXPECT_EQ(dir.Read("out"), "bytes");
}

}  // namespace
}  // namespace quire::testing
