#include "bind/bind_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "book/appended_book.h"
#include "book/book_header.h"
#include "compiler/book_builder.h"
#include "compiler/phrase_coder.h"
#include "support/temp_directory.h"

namespace quire::bind {
namespace {

void Write(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class BindCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    compiler::BookContents contents;
    contents.lines = {"a line"};
    std::vector<uint8_t> bytes = compiler::BuildImage(contents).image;
    Write(image, bytes);
    Write(phrases, compiler::MakePhraseTable({"li"}).Bytes());
    const uint8_t program[] = {'#', '!', '\n'};
    Write(dir.PathOf("quire"), program);
    WriteText(source, "@title Bound\n@chapter One\nSome text to bind.\n");
    WriteText(dir.PathOf("bad.txt"), "@title Bad\n@titel x\n");
  }
  static void WriteText(const std::string& path, const std::string& text) {
    Write(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunBind(args, dir.PathOf("quire-bind"), out, err);
  }

  testing::TempDirectory dir;
  std::string image = dir.PathOf("book.image"), phrases = dir.PathOf("book.phrases"), bound = dir.PathOf("bound");
  std::string source = dir.PathOf("book.txt");
  std::ostringstream out, err;
};

TEST_F(BindCommand, BindsIntoTheReaderBesideIt) {
  EXPECT_EQ(Run({"--image", image, "--phrases", phrases, "-o", bound}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(book::FindAppendedBook(bound).status, book::AppendedBook::Status::Found);
}

TEST_F(BindCommand, BindsIntoTheReaderItIsGiven) {
  const uint8_t other[] = {'o', 't', 'h', 'e', 'r'};
  Write(dir.PathOf("other"), other);
  EXPECT_EQ(Run({"--image=" + image, "--phrases=" + phrases, "--output=" + bound, "--reader", dir.PathOf("other")}), 0)
      << err.str();
  std::ifstream in(bound, std::ios::binary);
  std::string start(5, '\0');
  in.read(start.data(), 5);
  EXPECT_EQ(start, "other");
}

TEST_F(BindCommand, HelpShowsUsageAndTheSourceFormat) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("Usage:"), std::string::npos);
  EXPECT_NE(out.str().find("  @chapter NAME"), std::string::npos);
}

TEST_F(BindCommand, BindsABookSource) {
  EXPECT_EQ(Run({source, "-o", bound}), 0) << err.str();
  book::AppendedBook book = book::FindAppendedBook(bound);
  ASSERT_EQ(book.status, book::AppendedBook::Status::Found) << book.problem;
  book::BookHeader header(book.Image().subspan<book::layout::kHeaderStart, book::layout::kHeaderSize>());
  EXPECT_EQ(header.Title(), "Bound");
  EXPECT_EQ(header.ChapterName(1), "One");
}

TEST_F(BindCommand, WritesTheImageAndPhraseTableOfASource) {
  const std::string outImage = dir.PathOf("out.image"), outPhrases = dir.PathOf("out.phrases");
  EXPECT_EQ(Run({source, "--image", outImage, "--phrases", outPhrases}), 0) << err.str();
  EXPECT_EQ(std::filesystem::file_size(outImage), book::layout::kImageSize);
  EXPECT_EQ(std::filesystem::file_size(outPhrases), book::layout::kPhraseTableSize);
  EXPECT_EQ(Run({"--check", "--image", outImage, "--phrases", outPhrases}), 0) << err.str();
  EXPECT_NE(out.str().find("is a sound book"), std::string::npos) << out.str();
}

TEST_F(BindCommand, ChecksASourceAndWritesNothing) {
  EXPECT_EQ(Run({"--check", source}), 0) << err.str();
  EXPECT_NE(out.str().find("book.txt makes a sound book:"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  lines                   1 of 16800   16799 left"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("    block 1             "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("compression"), std::string::npos) << out.str();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 5);
}

TEST_F(BindCommand, ReportsEveryMistakeOfASource) {
  EXPECT_EQ(Run({dir.PathOf("bad.txt"), "-o", bound}), 1);
  EXPECT_NE(err.str().find("bad.txt:2:1: unknown directive @titel"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("bad.txt: the book has no text"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("bad.txt was not bound"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(bound));
}

// A book is read as Markdown for its name or for --from, as plain text
// otherwise: "# Title" is a heading in one and text in the other.
TEST_F(BindCommand, ChoosesTheFormatByNameOrOption) {
  WriteText(dir.PathOf("book.md"), "# Marked\n\ntext\n");
  WriteText(dir.PathOf("notes.txt"), "# Marked\n\ntext\n");
  auto title = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"-o", bound});
    EXPECT_EQ(Run(args), 0) << err.str();
    book::AppendedBook book = book::FindAppendedBook(bound);
    return std::string(
        book::BookHeader(book.Image().subspan<book::layout::kHeaderStart, book::layout::kHeaderSize>()).Title());
  };
  EXPECT_EQ(title({dir.PathOf("book.md")}), "Marked");
  EXPECT_EQ(title({dir.PathOf("notes.txt")}), "");
  EXPECT_EQ(title({dir.PathOf("notes.txt"), "--from", "markdown"}), "Marked");
  EXPECT_EQ(title({dir.PathOf("book.md"), "--from=plain"}), "");
}

// A failure to write the program says what failed, without pointing at the
// reader, which was found.
TEST_F(BindCommand, AnOutputThatCannotBeWrittenIsNotBlamedOnTheReader) {
  EXPECT_EQ(Run({source, "-o", dir.PathOf("missing/bound")}), 1);
  EXPECT_NE(err.str().find("cannot create a file in " + dir.PathOf("missing")), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("looked for beside"), std::string::npos) << err.str();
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
  Write(dir.PathOf("short.image"), shortImage);
  std::vector<uint8_t> unsound(book::layout::kImageSize, 0);
  Write(dir.PathOf("unsound.image"), unsound);
  std::vector<std::string> args;
  for (std::string arg : GetParam().args) {
    if (arg == "IMAGE") arg = image;
    if (arg == "PHRASES") arg = phrases;
    if (arg == "OUT") arg = bound;
    if (arg.rfind("DIR/", 0) == 0) arg = dir.PathOf(arg.substr(4));
    args.push_back(arg);
  }
  if (GetParam().withoutReader) std::filesystem::remove(dir.PathOf("quire"));
  EXPECT_EQ(Run(args), GetParam().exitCode);
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(bound));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BindCommandRefusals,
    ::testing::Values(
        Refusal{"UnknownOption", {"--imag", "IMAGE"}, 2, "unknown option --imag"},
        Refusal{"TwoSources", {"a.txt", "b.txt", "-o", "OUT"}, 2, "one book source at a time (a.txt and b.txt)"},
        Refusal{"SourceWithNothingToWrite", {"DIR/book.txt"}, 2, "nothing to write"},
        Refusal{"ImageWithoutPhrases", {"DIR/book.txt", "--image", "IMAGE"}, 2, "--image and --phrases go together"},
        Refusal{"ReaderWithoutProgram", {"DIR/book.txt", "--reader", "DIR/quire", "--check"}, 2,
                "--reader goes with -o"},
        Refusal{"SourceMissing", {"DIR/none.txt", "-o", "OUT"}, 1, "cannot read"},
        Refusal{"MissingValue", {"--image"}, 2, "--image needs a value"},
        Refusal{"UnknownFormat", {"DIR/book.txt", "--from", "html", "-o", "OUT"}, 2, "--from takes plain or markdown"},
        Refusal{"GivenTwice", {"-o", "OUT", "-o", "OUT"}, 2, "-o is given twice"},
        Refusal{"MissingOutput", {"--image", "IMAGE", "--phrases", "PHRASES"}, 2, "nothing to do"},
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
