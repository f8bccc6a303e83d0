/*
 * Builds books from BookContents and reads them back through book::Book, to pin down how the image
 * is laid out and what its lookups answer. The 300 long lines give known block boundaries, line
 * offsets and block order, while 100-line books with chosen sections and chapters exercise the
 * section and chapter lookups. The last test gives the builder contents that break a limit and
 * looks for the reason in its error text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "book/line_decoder.h"
#include "support/test_book.h"

namespace quire::testing {
namespace {

using compiler::BookContents;

// 300 lines of 1000 bytes: 64 fit a block, so blocks 1..4 hold 64 lines
// each and block 5 the last 44.
BookContents LongLines() {
  BookContents contents = PlainContents({});
  for (int n = 1; n <= 300; ++n) {
    std::string line = "L" + std::to_string(n) + ":";
    // With the CR that ends it in the image, a line takes 1001 bytes: 64 of them make 64064 and
    // fit a block of 64512, a 65th would need 65065. The padding is lower-case letters, so the
    // first colon ends the line's own number.
    line.resize(1000, static_cast<char>('a' + n % 26));
    contents.lines.push_back(line);
  }
  return contents;
}

TEST(BookImage, BuilderFillsEachBlockAsFarAsItGoes) {
  TestBook test(LongLines());
  const book::BookHeader& header = test.Get().Header;
  EXPECT_EQ(header.LineCount(), 300);
  EXPECT_EQ(header.BlockLastLine(1), 64);
  EXPECT_EQ(header.BlockLastLine(2), 128);
  EXPECT_EQ(header.BlockLastLine(3), 192);
  EXPECT_EQ(header.BlockLastLine(4), 256);
  EXPECT_EQ(header.BlockLastLine(5), 300);
  // Five blocks of 64512 bytes make 322560; the other 36946 bytes run from the start of the header
  // to the end of the image.
  EXPECT_EQ(test.Image().size(), 359506u);
}

TEST(BookImage, LinesAtBlockBoundariesComeFromTheirBlock) {
  TestBook test(LongLines());
  const book::Book& b = test.Get();
  struct Case {
    uint16_t line;
    int block;
    uint16_t offset;
  };
  const Case cases[] = {
      {1, 1, 0},   {64, 1, 63 * 1001}, {65, 2, 0},  {128, 2, 63 * 1001}, {129, 3, 0},
      {192, 3, 63 * 1001}, {193, 4, 0}, {256, 4, 63 * 1001}, {257, 5, 0}, {300, 5, 43 * 1001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(b.BlockOf(c.line), c.block) << "line " << c.line;
    EXPECT_EQ(b.Header.LineOffset(c.line), c.offset) << "line " << c.line;
    std::string plain;
    book::DecodeLine(b, c.line, plain, false);
    // Only the number up to the colon is compared. Without a colon, npos + 1 wraps to 0, the
    // prefix is empty and the check fails.
    EXPECT_EQ(plain.substr(0, plain.find(':') + 1), "L" + std::to_string(c.line) + ":") << "line " << c.line;
  }
}

TEST(BookImage, BlocksAreStoredLastFirstBeforeTheHeader) {
  TestBook test(LongLines());
  const auto& image = test.Image();
  // Block k of the five starts at (5 - k) * 64512, which puts block 1 right before the header and
  // block 5 at the start of the image.
  EXPECT_EQ(std::string(image.begin() + 4 * 64512, image.begin() + 4 * 64512 + 3), "L1:");  // block 1
  EXPECT_EQ(std::string(image.begin(), image.begin() + 5), "L257:");                        // block 5
  EXPECT_EQ(image[5 * 64512], 5);                                                             // BlockCount
}

TEST(BookImage, SectionLookups) {
  struct Case {
    const char* name;
    std::vector<uint16_t> sections;
    uint16_t topLine;
    uint16_t start, end;
  };
  const Case cases[] = {
      {"no sections", {}, 50, 1, 100},
      {"before the first section", {10, 20, 30}, 5, 10, 19},
      {"before the only section", {10}, 5, 10, 100},
      {"exactly on a section start", {10, 20, 30}, 20, 20, 29},
      {"inside a section", {10, 20, 30}, 25, 20, 29},
      {"inside the last section", {10, 20, 30}, 60, 30, 100},
      {"on the last line", {10, 20, 30}, 100, 30, 100},
  };
  for (const Case& c : cases) {
    BookContents contents = PlainContents(NumberedLines(100));
    contents.sectionStarts = c.sections;
    TestBook test(contents);
    EXPECT_EQ(test.Get().SectionStartOf(c.topLine), c.start) << c.name;
    EXPECT_EQ(test.Get().SectionEndOf(c.topLine), c.end) << c.name;
  }
}

// The chapter the top bar names and a bookmark shows: chapters go by the
// first sections, one each; the sections past them belong to the last.
TEST(BookImage, ChapterOfALine) {
  struct Case {
    const char* name;
    int chapters;
    uint16_t line;
    int chapter;
  };
  const Case cases[] = {
      {"no chapters", 0, 50, 0},
      {"one chapter holds every line", 1, 60, 1},
      {"above the first section", 3, 5, 1},
      {"on a section start", 3, 20, 2},
      {"the line before one", 3, 29, 2},
      {"inside the last chapter's section", 3, 35, 3},
      {"a section past the chapters", 3, 45, 3},
      {"the last line", 3, 100, 3},
  };
  for (const Case& c : cases) {
    BookContents contents = PlainContents(NumberedLines(100));
    contents.sectionStarts = {10, 20, 30, 40};
    for (int i = 1; i <= c.chapters; ++i) contents.chapterNames.push_back("Chapter " + std::to_string(i));
    TestBook test(contents);
    EXPECT_EQ(test.Get().ChapterOf(c.line), c.chapter) << c.name;
  }
}

TEST(BookImage, BuilderRefusesWhatDoesNotFitAndSaysByHowMuch) {
  struct Case {
    const char* name;
    std::function<void(BookContents&)> change;
    const char* message;
  };
  // The title may have 30 bytes and the book 16800 lines, hence 3 and 2 too many. The text row is
  // within the line limit but not the space: five blocks of 64 lines hold 320 of its 330.
  const Case cases[] = {
      {"title", [](BookContents& c) { c.title = std::string(33, 'T'); }, "(3 too many)"},
      {"chapters", [](BookContents& c) { c.chapterNames.assign(57, "x"); }, "57 where at most 56 fit"},
      {"lines", [](BookContents& c) { c.lines.assign(16802, "x"); }, "(2 too many)"},
      {"text", [](BookContents& c) { c.lines.assign(330, std::string(1000, 'x')); }, "bytes too many"},
      {"sections out of order", [](BookContents& c) { c.sectionStarts = {5, 5}; }, "not after section 1"},
      {"fewer sections than chapters", [](BookContents& c) { c.chapterNames = {"a", "b"}; c.sectionStarts = {1}; },
       "2 chapters but 1 sections"},
  };
  for (const Case& c : cases) {
    BookContents contents = PlainContents(NumberedLines(10));
    c.change(contents);
    compiler::BuildResult result = compiler::BuildImage(contents);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << c.name << ": " << result.error;
  }
}

}  // namespace
}  // namespace quire::testing
