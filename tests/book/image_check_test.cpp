/*
 * Tests CheckImage, which returns an empty string for a sound image and phrase table and otherwise
 * a text that names the problem. GoodBook builds a valid pair and reaches into the header by byte
 * offset, so a test can change single fields after the builder has finished. Each parameterized
 * row damages a fresh GoodBook and looks for the matching text. The last test shifts header words
 * at random and reads through every line of the books that still pass.
 */
#include "book/image_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "book/book.h"
#include "compiler/book_builder.h"
#include "compiler/phrase_coder.h"

namespace quire::book {
namespace {

using namespace compiler;

using namespace layout;

// A book whose 300 lines of 250 bytes fill text block 1 (257 lines) and go on
// in block 2.
struct GoodBook {
  GoodBook() {
    BookContents c;
    // The title, the long heading, the long chapter name, the information line and the margin
    // stand at the largest values CheckImage accepts; the damage rows go one beyond, to 31, 41,
    // 41, 59 and 80.
    c.title = std::string(30, 'T');
    c.menuHeadings = {std::string(40, 'H'), "h"};
    c.chapterNames = {"One", std::string(40, 'N'), "Three"};
    // More sections than chapters are allowed, fewer are not, so four starts leave room for one
    // past the three chapters.
    c.sectionStarts = {1, 100, 200, 300};
    c.infoLines = {std::string(58, 'i')};
    c.leftMargin = 79;
    for (int n = 0; n < 300; ++n) c.lines.push_back(std::string(250, static_cast<char>('a' + n % 26)));
    BuildResult built = BuildImage(c);
    // An ASSERT macro returns from its function and does not compile in a constructor, so a failed
    // build is only recorded here.
    EXPECT_TRUE(built.ok()) << built.error;
    image = built.image;
    const PhraseTable table = MakePhraseTable({"ab", "abcde", "x"});
    phrases.assign(table.Bytes().begin(), table.Bytes().end());
  }
  uint8_t& Byte(size_t headerOffset) { return image[kHeaderStart + headerOffset]; }
  // Words are stored low byte first: 301 becomes 0x2D, then 0x01.
  void SetWord(size_t headerOffset, uint16_t value) {
    Byte(headerOffset) = static_cast<uint8_t>(value);
    Byte(headerOffset + 1) = static_cast<uint8_t>(value >> 8);
  }
  uint16_t Word(size_t headerOffset) {
    return static_cast<uint16_t>(Byte(headerOffset) | (Byte(headerOffset + 1) << 8));
  }
  // Blocks count from 1, so the entry of block 2 is at kBlockLastLine + 2 and that of block 5 at
  // kBlockLastLine + 8.
  uint16_t BlockLast(int k) { return Word(kBlockLastLine + 2 * (k - 1)); }
  void SetOffset(int n, uint16_t value) { SetWord(kLineCount + 2 * n, value); }
  uint16_t Offset(int n) { return Word(kLineCount + 2 * n); }

  std::vector<uint8_t> image, phrases;
};

TEST(CheckImage, AcceptsABuiltImageAtItsFieldLimits) {
  GoodBook book;
  ASSERT_EQ(book.BlockLast(1), 257);  // lines 258.. stand in block 2
  EXPECT_EQ(CheckImage(book.image, book.phrases), "");
}

struct Damage {
  // Becomes the last part of the test's name, so it must be unique among the rows and made of
  // letters and digits.
  const char* name;
  std::function<void(GoodBook&)> damage;
  const char* message;  // a part of what CheckImage says
  // Lets GoogleTest print a row by its name; it finds this function through the argument's type.
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class CheckImageDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(CheckImageDamage, NamesWhatIsWrong) {
  GoodBook book;
  GetParam().damage(book);
  std::string problem = CheckImage(book.image, book.phrases);
  EXPECT_NE(problem.find(GetParam().message), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Invariants, CheckImageDamage,
    ::testing::Values(
        Damage{"ImageSize", [](GoodBook& b) { b.image.pop_back(); }, "the image is 359505 bytes"},
        Damage{"PhraseTableSize", [](GoodBook& b) { b.phrases.push_back(0); }, "the phrase table is 769 bytes"},
        Damage{"NoLines", [](GoodBook& b) { b.SetWord(kLineCount, 0); }, "LineCount is 0"},
        Damage{"TooManyLines", [](GoodBook& b) { b.SetWord(kLineCount, 16801); }, "LineCount is 16801"},
        Damage{"TooManyChapters", [](GoodBook& b) { b.Byte(kChapterCount) = 57; }, "ChapterCount is 57"},
        Damage{"TooManySections", [](GoodBook& b) { b.Byte(kSectionCount) = 141; }, "SectionCount is 141"},
        Damage{"TooManyMenuHeadings", [](GoodBook& b) { b.Byte(kMenuHeadingCount) = 4; }, "MenuHeadingCount is 4"},
        Damage{"TooManyInfoLines", [](GoodBook& b) { b.Byte(kInfoLineCount) = 11; }, "InfoLineCount is 11"},
        Damage{"LeftMargin", [](GoodBook& b) { b.Byte(kLeftMargin) = 80; }, "LeftMargin is 80"},
        Damage{"BlockLastLinesOutOfOrder", [](GoodBook& b) { b.SetWord(kBlockLastLine + 2, 256); },
               "BlockLastLine[2] is 256, below BlockLastLine[1] (257)"},
        Damage{"BlockLastLineBeyondTheBook",
               [](GoodBook& b) {
                 // Both entries are raised, because a 300 left in entry 5 would be below entry 4
                 // and break the ascending order as well.
                 b.SetWord(kBlockLastLine + 6, 301);
                 b.SetWord(kBlockLastLine + 8, 301);
               },
               "BlockLastLine[4] is 301, beyond LineCount (300)"},
        Damage{"LastBlockEndsAfterTheBook", [](GoodBook& b) { b.SetWord(kBlockLastLine + 8, 301); },
               "BlockLastLine[5] is 301 where LineCount is 300"},
        Damage{"FirstLineOfABlockNotAtZero", [](GoodBook& b) { b.SetOffset(258, 1); },
               "line 258, the first of text block 2, starts at offset 1 instead of 0"},
        Damage{"OffsetNotAfterThePreviousCR", [](GoodBook& b) { b.SetOffset(7, static_cast<uint16_t>(b.Offset(7) + 1)); },
               "line 7 starts at offset 1507 of text block 1 instead of 1506"},
        Damage{"OffsetOutsideTheBlock", [](GoodBook& b) { b.SetOffset(300, 65000); },
               "line 300 starts at offset 65000 of text block 2"},
        Damage{"ACRInsideALine", [](GoodBook& b) { b.image[BlockStart(1) + 10] = kCarriageReturn; },
               "line 2 starts at offset 251 of text block 1 instead of 11, right after the CR of line 1"},
        // 256 more CRs than lines, 256 of them in one run: a count that
        // lost a run of 256 would take the block for sound.
        Damage{"ARunOf256CRs",
               [](GoodBook& b) {
                 for (size_t i = 0; i < 256; ++i) b.image[BlockStart(1) + i] = kCarriageReturn;
                 b.image[BlockStart(1) + 2 * 251 + 7] = kCarriageReturn;
               },
               "line 2 starts at offset 251 of text block 1 instead of 1, right after the CR of line 1"},
        Damage{"NoCRBeforeTheBlockEnds",
               [](GoodBook& b) { b.image[BlockStart(1) + 257 * 251 - 1] = 'x'; },
               "line 257 in text block 1 has no CR before the end of the block"},
        Damage{"FewerSectionsThanChapters", [](GoodBook& b) { b.Byte(kSectionCount) = 2; },
               "3 chapters but only 2 sections"},
        Damage{"SectionsNotIncreasing", [](GoodBook& b) { b.SetWord(kSectionStart + 4, 100); },
               "section 3 starts at line 100, not after section 2 (line 100)"},
        Damage{"SectionAtLineZero", [](GoodBook& b) { b.SetWord(kSectionStart, 0); },
               "section 1 starts at line 0, outside the book's lines 1..300"},
        Damage{"SectionBeyondTheBook", [](GoodBook& b) { b.SetWord(kSectionStart + 6, 301); },
               "section 4 starts at line 301"},
        Damage{"TitleTooLong", [](GoodBook& b) { b.Byte(kTitle) = 31; }, "the title is 31"},
        Damage{"MenuHeadingTooLong", [](GoodBook& b) { b.Byte(kMenuHeading + kNameField) = 41; },
               "menu heading 2 is 41"},
        Damage{"ChapterNameTooLong", [](GoodBook& b) { b.Byte(kChapterName + 2 * kNameField) = 41; },
               "chapter name 3 is 41"},
        Damage{"InfoLineTooLong", [](GoodBook& b) { b.Byte(kInfoLine) = 59; }, "information line 1 is 59"},
        Damage{"EmptyPhrase", [](GoodBook& b) { b.phrases[6 * 5] = 0; }, "phrase 6 (code 132) has length 0"},
        Damage{"PhraseTooLong", [](GoodBook& b) { b.phrases[6 * 127] = 6; }, "phrase 128 (code 254) has length 6"}),
    [](const ::testing::TestParamInfo<Damage>& row) { return row.param.name; });

// The reason for the checks: whatever the header says, a book that passes
// can be read line by line without leaving its blocks.
TEST(CheckImage, PassesOnlyBooksWhoseEveryLineEndsInsideItsBlock) {
  // The fixed seed gives the same sequence on every run, so a failure can be repeated.
  std::mt19937 random(6);
  GoodBook good;
  const size_t fields[] = {kLineCount, kBlockLastLine, kBlockLastLine + 2, kLineCount + 2 * 257,
                           kLineCount + 2 * 258, kLineCount + 2 * 300, kLineCount + 2};
  int passed = 0;
  for (int round = 0; round < 3000; ++round) {
    GoodBook book = good;
    size_t field = fields[random() % std::size(fields)];
    // Shifts the word by -2 to +2. The remainder is made an int before the subtraction so that it
    // can go negative; an offset of 0 less 1 wraps to 65535.
    book.SetWord(field, static_cast<uint16_t>(book.Word(field) + static_cast<int>(random() % 5) - 2));
    if (!CheckImage(book.image, book.phrases).empty()) continue;
    ++passed;
    // The fixed-size spans need vectors of exactly these sizes, which CheckImage has confirmed by
    // now. They only view the bytes, so book must outlive them.
    const Book reader(std::span<const uint8_t, kImageSize>(book.image.data(), kImageSize),
                PhraseTable(std::span<const uint8_t, kPhraseTableSize>(book.phrases.data(), kPhraseTableSize)));
    for (uint16_t n = 1; n <= reader.Header.LineCount(); ++n) {
      auto block = reader.Block(reader.BlockOf(n));
      size_t offset = reader.Header.LineOffset(n);
      // Has to come before the search, which would otherwise start from an iterator past the end
      // of the block.
      ASSERT_LT(offset, block.size()) << "line " << n;
      ASSERT_NE(std::find(block.begin() + static_cast<ptrdiff_t>(offset), block.end(), kCarriageReturn), block.end());
    }
  }
  // Without this, a CheckImage that refused everything would pass the test with no line ever read.
  EXPECT_GT(passed, 0);
}

}  // namespace
}  // namespace quire::book
