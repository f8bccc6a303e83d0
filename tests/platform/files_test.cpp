#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "platform/files.h"
#include "support/temp_directory.h"

namespace quire::testing {
namespace {

using platform::TextFile;

// A file system over a fresh directory; every result is read through it.
struct FileFixture {
  FileFixture() { files.SetBaseDirectory(dir.Path().string()); }
  int Result() { return io.Read(); }

  TempDirectory dir;
  platform::PendingIoResult io;
  platform::FileSystem files{io};
};

TEST(TextFile, CreateWritesCharactersAndLineEndsAndCutsAnOldFile) {
  FileFixture f;
  f.dir.Write("out.txt", "old content that is longer");
  TextFile file(f.files);
  file.Bind("out.txt");
  file.Create();
  EXPECT_EQ(f.Result(), 0);
  for (char c : std::string("ab\xB3~")) {
    file.WriteChar(static_cast<uint8_t>(c));
    EXPECT_EQ(f.Result(), 0);
  }
  file.WriteLineEnd();
  EXPECT_EQ(f.Result(), 0);
  file.Close();
  EXPECT_EQ(f.Result(), 0);
  EXPECT_EQ(f.dir.Read("out.txt"), "ab\xB3~\r\n");
}

TEST(TextFile, CharactersReachTheDiskWhenTheBufferIsFullAndAtClose) {
  FileFixture f;
  std::array<uint8_t, 1024> buffer{};
  TextFile file(f.files);
  file.Bind("out.txt");
  file.Create();
  file.GiveBuffer(buffer);
  EXPECT_EQ(f.Result(), 0);
  for (int i = 0; i < 1023; ++i) file.WriteChar('x');
  EXPECT_EQ(f.dir.Read("out.txt").size(), 0u) << "1023 characters stay in the buffer";
  file.WriteChar('y');
  EXPECT_EQ(f.dir.Read("out.txt").size(), 1024u) << "the full buffer goes out";
  file.WriteLineEnd();
  EXPECT_EQ(f.dir.Read("out.txt").size(), 1024u);
  file.Close();
  EXPECT_EQ(f.Result(), 0);
  EXPECT_EQ(f.dir.Read("out.txt"), std::string(1023, 'x') + "y\r\n");
}

TEST(TextFile, OpenForReadingTellsWhetherAFileExists) {
  FileFixture f;
  f.dir.Write("there.txt", "x");
  std::filesystem::create_directory(f.dir.Path() / "folder");
  struct Case {
    const char* name;
    bool opens;
  };
  const Case cases[] = {{"there.txt", true}, {"missing.txt", false}, {"folder", false}, {"", false},
                        {"nodir/there.txt", false}};
  for (const Case& c : cases) {
    TextFile file(f.files);
    file.Bind(c.name);
    file.OpenForReading();
    EXPECT_EQ(f.Result() == 0, c.opens) << c.name;
    EXPECT_EQ(f.Result(), 0) << c.name << ": reading the result clears it";
    if (c.opens) {
      file.Close();
      EXPECT_EQ(f.Result(), 0) << c.name;
    }
  }
}

TEST(TextFile, AFailureNobodyReadDoesNotDisturbLaterOperations) {
  FileFixture f;
  TextFile file(f.files);
  file.Bind("missing.txt");
  file.OpenForReading();  // fails, and nobody reads it
  file.Create();
  EXPECT_EQ(f.Result(), 0);
  file.WriteChar('a');
  file.Close();
  EXPECT_EQ(f.Result(), 0);
  EXPECT_EQ(f.dir.Read("missing.txt"), "a");
}

TEST(TextFile, CreateInAMissingDirectoryFailsAndWritesThenFailToo) {
  FileFixture f;
  TextFile file(f.files);
  file.Bind("nodir/out.txt");
  file.Create();
  EXPECT_NE(f.Result(), 0);
  file.WriteChar('a');
  EXPECT_NE(f.Result(), 0) << "not open";
  file.Close();
  EXPECT_NE(f.Result(), 0) << "not open";
  EXPECT_FALSE(f.dir.Exists("nodir"));
}

TEST(TextFile, AReadOnlyFileExistsButCannotBeCreated) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  FileFixture f;
  f.dir.Write("locked.txt", "keep");
  chmod(f.dir.PathOf("locked.txt").c_str(), 0444);
  TextFile file(f.files);
  file.Bind("locked.txt");
  file.OpenForReading();
  EXPECT_EQ(f.Result(), 0);
  file.Close();
  file.Create();
  EXPECT_NE(f.Result(), 0);
  EXPECT_EQ(f.dir.Read("locked.txt"), "keep");
}

TEST(TextFile, AFullDiskFailsWhenTheBufferGoesOutAndAtClose) {
  FileFixture f;
  std::array<uint8_t, 4> small{};
  TextFile file(f.files);
  file.Bind("/dev/full");
  file.Create();
  ASSERT_EQ(f.Result(), 0);
  file.GiveBuffer(small);
  file.WriteChar('a');
  EXPECT_EQ(f.Result(), 0) << "collected only";
  file.WriteChar('b');
  file.WriteLineEnd();
  EXPECT_NE(f.Result(), 0) << "the full buffer could not be written";
  file.WriteChar('c');
  EXPECT_EQ(f.Result(), 0) << "the failed characters were given up";
  file.Close();
  EXPECT_NE(f.Result(), 0) << "the last character could not be written at close";
}

TEST(TextFile, EraseRemovesTheFileOfTheBoundName) {
  FileFixture f;
  TextFile file(f.files);
  file.Bind("gone.txt");
  file.Create();
  file.WriteChar('a');
  file.Close();
  file.Erase();
  EXPECT_EQ(f.Result(), 0);
  EXPECT_FALSE(f.dir.Exists("gone.txt"));
  file.Erase();
  EXPECT_NE(f.Result(), 0) << "nothing left to erase";
}

TEST(TextFile, ABaseDirectoryDoesNotApplyToAbsoluteNames) {
  FileFixture f;
  TempDirectory other;
  TextFile file(f.files);
  file.Bind(other.PathOf("abs.txt"));
  file.Create();
  file.WriteChar('z');
  file.Close();
  EXPECT_EQ(f.Result(), 0);
  EXPECT_EQ(other.Read("abs.txt"), "z");
}

}  // namespace
}  // namespace quire::testing
