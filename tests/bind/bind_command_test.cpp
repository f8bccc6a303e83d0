#include "bind/bind_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "book/appended_book.h"
#include "book/book_builder.h"
#include "book/phrase_coder.h"
#include "support/temp_dir.h"

namespace quire::bind {
namespace {

void Write(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class BindCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    book::BookContents contents;
    contents.lines = {"a line"};
    std::vector<uint8_t> bytes = book::BuildImage(contents).image;
    Write(image, bytes);
    Write(phrases, book::MakePhraseTable({"li"}).Bytes());
    const uint8_t program[] = {'#', '!', '\n'};
    Write(dir.File("quire"), program);
  }

  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunBind(args, dir.File("quire-bind"), out, err);
  }

  testing::TempDir dir;
  std::string image = dir.File("book.image"), phrases = dir.File("book.phrases"), bound = dir.File("bound");
  std::ostringstream out, err;
};

TEST_F(BindCommand, BindsIntoTheReaderBesideIt) {
  EXPECT_EQ(Run({"--image", image, "--phrases", phrases, "-o", bound}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(book::FindAppendedBook(bound).status, book::AppendedBook::Status::Found);
}

TEST_F(BindCommand, BindsIntoTheReaderItIsGiven) {
  const uint8_t other[] = {'o', 't', 'h', 'e', 'r'};
  Write(dir.File("other"), other);
  EXPECT_EQ(Run({"--image=" + image, "--phrases=" + phrases, "--output=" + bound, "--reader", dir.File("other")}), 0)
      << err.str();
  std::ifstream in(bound, std::ios::binary);
  std::string start(5, '\0');
  in.read(start.data(), 5);
  EXPECT_EQ(start, "other");
}

TEST_F(BindCommand, HelpShowsUsage) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("Usage:"), std::string::npos);
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;  // IMAGE, PHRASES, OUT and DIR stand for the fixture's paths
  int exitCode;
  const char* message;
  bool withoutReader = false;
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class BindCommandRefusals : public BindCommand, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BindCommandRefusals, SayWhyAndWriteNothing) {
  const uint8_t shortImage[] = {1, 2, 3};
  Write(dir.File("short.image"), shortImage);
  std::vector<uint8_t> unsound(book::layout::kImageSize, 0);
  Write(dir.File("unsound.image"), unsound);
  std::vector<std::string> args;
  for (std::string arg : GetParam().args) {
    if (arg == "IMAGE") arg = image;
    if (arg == "PHRASES") arg = phrases;
    if (arg == "OUT") arg = bound;
    if (arg.rfind("DIR/", 0) == 0) arg = dir.File(arg.substr(4));
    args.push_back(arg);
  }
  if (GetParam().withoutReader) std::filesystem::remove(dir.File("quire"));
  EXPECT_EQ(Run(args), GetParam().exitCode);
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(bound));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BindCommandRefusals,
    ::testing::Values(
        Refusal{"UnknownArgument", {"--imag", "IMAGE"}, 2, "unknown argument --imag"},
        Refusal{"MissingValue", {"--image"}, 2, "--image needs a value"},
        Refusal{"GivenTwice", {"-o", "OUT", "-o", "OUT"}, 2, "-o is given twice"},
        Refusal{"MissingOutput", {"--image", "IMAGE", "--phrases", "PHRASES"}, 2, "are all needed"},
        Refusal{"ImageMissing", {"--image", "DIR/none", "--phrases", "PHRASES", "-o", "OUT"}, 1, "cannot read"},
        Refusal{"ImageTooShort", {"--image", "DIR/short.image", "--phrases", "PHRASES", "-o", "OUT"}, 1,
                "the image is 3 bytes where 359506 are needed"},
        Refusal{"PhrasesSwapped", {"--image", "PHRASES", "--phrases", "IMAGE", "-o", "OUT"}, 1, "the image is 768"},
        Refusal{"UnsoundImage", {"--image", "DIR/unsound.image", "--phrases", "PHRASES", "-o", "OUT"}, 1,
                "is not a sound book: LineCount is 0"},
        Refusal{"NoReaderBeside", {"--image", "IMAGE", "--phrases", "PHRASES", "-o", "OUT"}, 1,
                "looked for beside quire-bind", true}),
    [](const ::testing::TestParamInfo<Refusal>& row) { return row.param.name; });

}  // namespace
}  // namespace quire::bind
