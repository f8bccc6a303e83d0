/*
 * Runs book sources through CompileBook from text to finished image. The main test checks the
 * image first, then opens it as a Book and compares its decoded lines with the lines
 * ParseBookSource gives for the same source. The other tests feed in sources that must fail and
 * look at the messages: mistakes in the source, too many lines, and too much text.
 */
#include "book/book_compiler.h"

#include <gtest/gtest.h>

#include <random>

#include "book/book.h"
#include "book/book_source.h"
#include "book/image_check.h"
#include "support/stored_line.h"

namespace quire::book {
namespace {

constexpr const char* kSource = R"(@title A Test
@info First information line
@output send

@chapter Opening
	In the beginning was the **word**, and the word was *with* the text, and
the text was __long enough__ to be wrapped over several lines of the book,
with a ~hidden mark and a tab	inside.

@pre
┌────┬────┐
│ a  │ b  │
└────┴────┘
@end

@chapter Closing
And so the book ends, as every book must, with a last line.
)";

// Gives the coded bytes of line n without the CR that ends it. The offset counts from the start of
// the line's block, so the block is selected first. The scan has no bound of its own and relies on
// CheckImage having found a CR for the line.
std::string StoredLine(Book& book, uint16_t n) {
  book.SelectTextBlock(n);
  auto block = book.CurrentBlockBytes();
  size_t start = book.Header.LineOffset(n), end = start;
  while (block[end] != layout::kCarriageReturn) ++end;
  return std::string(reinterpret_cast<const char*>(&block[start]), end - start);
}

TEST(CompileBook, EveryLineDecodesToItsPlainText) {
  CompiledBook compiled = CompileBook(kSource, "test.txt");
  ASSERT_TRUE(compiled.ok()) << compiled.errors[0];
  ASSERT_EQ(CheckImage(compiled.image, compiled.phrases.Bytes()), "");
  SourceBook source = ParseBookSource(kSource, "test.txt");

  // A span of fixed size needs exactly kImageSize bytes behind it; the empty answer from
  // CheckImage above has established that.
  Book book(std::span<const uint8_t, layout::kImageSize>(compiled.image.data(), layout::kImageSize),
            compiled.phrases);
  ASSERT_EQ(book.Header.LineCount(), source.contents.lines.size());
  EXPECT_EQ(book.Header.Title(), "A Test");
  EXPECT_EQ(book.Header.ChapterCount(), 2);
  EXPECT_EQ(book.Header.OutputMode(), 2);
  for (uint16_t n = 1; n <= book.Header.LineCount(); ++n)
    EXPECT_EQ(testing::ExpandStoredLine(StoredLine(book, n), compiled.phrases),
              testing::ExpandTabs(source.contents.lines[n - 1]))
        << "line " << n;
  EXPECT_LT(compiled.codedBytes, compiled.plainBytes);
}

TEST(CompileBook, PassesOnTheSourcesMistakes) {
  CompiledBook compiled = CompileBook("@title x\n@titel y\n", "bad.txt");
  // The unknown directive is reported and does not count as text, so the second message follows
  // from the same source.
  ASSERT_EQ(compiled.errors.size(), 2u);
  EXPECT_EQ(compiled.errors[0], "bad.txt:2:1: unknown directive @titel (write \\@ for an @ at the start of a line)");
  EXPECT_EQ(compiled.errors[1], "bad.txt: the book has no text");
}

TEST(CompileBook, RefusesMoreLinesThanAnImageHolds) {
  std::string source;
  // Each @pre block yields one line of the book, so 16801 blocks are one line over the limit.
  for (int n = 0; n < 16801; ++n) source += "@pre\nx\n@end\n";
  CompiledBook compiled = CompileBook(source, "long.txt");
  ASSERT_EQ(compiled.errors.size(), 1u);
  EXPECT_EQ(compiled.errors[0], "long.txt: too many lines: 16801 where at most 16800 fit (1 too many)");
}

TEST(CompileBook, RefusesTextThatOverflowsTheBlocks) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // The fixed seed gives the same text on each run. Random letters repeat too little for phrases
  // to save much: 1500 lines of 250 are 375000 characters, against 5 * 64512 = 322560 bytes in the
  // blocks. 1500 lines stay far below the line limit, so only the text can be refused.
  std::mt19937 random(1);
  std::string source = "@pre\n";
  for (int n = 0; n < 1500; ++n) {
    for (int k = 0; k < 250; ++k) source += letters[random() % letters.size()];
    source += "\n";
  }
  source += "@end\n";
  CompiledBook compiled = CompileBook(source, "big.txt");
  ASSERT_EQ(compiled.errors.size(), 1u);
  EXPECT_NE(compiled.errors[0].find("big.txt: the coded text does not fit the five text blocks"), std::string::npos)
      << compiled.errors[0];
}

}  // namespace
}  // namespace quire::book
