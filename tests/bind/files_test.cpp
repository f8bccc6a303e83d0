/*
 * Exercises ReadFile on plain files, a folder, a pipe and a file whose reads fail. The fixture
 * passes a limit of 100 bytes unless told otherwise and holds the bytes and the message for the
 * checks after the call. Refusals run as a table whose paths and messages are completed with the
 * temporary folder; the accepted cases look at what arrives.
 */
#include "bind/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "support/temp_directory.h"

namespace quire::bind {
namespace {

class ReadInput : public ::testing::Test {
 protected:
  bool Read(const std::string& path, size_t maxBytes = 100) { return ReadFile(path, bytes, problem, maxBytes); }
  std::string Text() const { return {bytes.begin(), bytes.end()}; }

  testing::TempDirectory dir;
  std::vector<uint8_t> bytes;
  std::string problem;
};

struct Refused {
  const char* name;
  const char* path;  // DIR/ stands for the test's folder
  const char* message;
};

class ReadInputRefusals : public ReadInput, public ::testing::WithParamInterface<Refused> {};

TEST_P(ReadInputRefusals, SayWhatIsWrong) {
  dir.Write("big", std::string(101, 'x'));
  std::filesystem::create_directory(dir.Path() / "folder");
  auto inDir = [&](std::string text) {
    // The search starts from the front again after each replacement, so the folder's own path must
    // not contain DIR/, or the loop would not end. Path and message go through the same
    // replacement and so name the same file.
    for (size_t at; (at = text.find("DIR/")) != std::string::npos;) text.replace(at, 4, dir.PathOf(""));
    return text;
  };
  EXPECT_FALSE(Read(inDir(GetParam().path)));
  EXPECT_EQ(problem, inDir(GetParam().message));
  EXPECT_TRUE(bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadInputRefusals,
    ::testing::Values(Refused{"Missing", "DIR/none", "cannot read DIR/none: No such file or directory"},
                      Refused{"Folder", "DIR/folder", "cannot read DIR/folder: it is a folder, not a file"},
                      Refused{"TooLarge", "DIR/big", "DIR/big is larger than 100 bytes, more than any book can hold"},
                      // Opens, but every read fails.
                      Refused{"ReadError", "/proc/self/mem", "cannot read /proc/self/mem: Input/output error"}),
    [](const ::testing::TestParamInfo<Refused>& row) { return row.param.name; });

TEST_F(ReadInput, ReadsAFileUpToItsLimit) {
  dir.Write("exact", std::string(100, 'x'));
  EXPECT_TRUE(Read(dir.PathOf("exact"))) << problem;
  EXPECT_EQ(bytes.size(), 100u);
}

// A pipe has no size to look at: it is read in pieces to its end, and
// refused once it passes the limit.
TEST_F(ReadInput, ReadsAPipeToItsEndUpToTheLimit) {
  for (const size_t length : {80, 101}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::thread writer([&] {
      for (size_t k = 0; k < length; ++k) EXPECT_EQ(write(ends[1], "p", 1), 1);
      close(ends[1]);
    });
    const std::string path = "/dev/fd/" + std::to_string(ends[0]);
    const bool read = Read(path);
    // Join before closing the read end: while ends[0] is open, a writer still busy after a refusal
    // gets no SIGPIPE. Even 101 unread bytes fit in a pipe, so the join does not wait for a
    // reader.
    writer.join();
    close(ends[0]);
    if (length <= 100) {
      EXPECT_TRUE(read) << problem;
      EXPECT_EQ(Text(), std::string(length, 'p'));
    } else {
      EXPECT_FALSE(read);
      EXPECT_EQ(problem, path + " is larger than 100 bytes, more than any book can hold");
    }
  }
}

}  // namespace
}  // namespace quire::bind
