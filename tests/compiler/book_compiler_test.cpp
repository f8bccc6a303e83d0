#include "compiler/book_compiler.h"

#include <gtest/gtest.h>

#include <random>

#include "book/book.h"
#include "book/image_check.h"
#include "book/line_decoder.h"
#include "book/line_layout.h"
#include "compiler/book_source.h"
#include "compiler/phrase_coder.h"
#include "support/decoded_lines.h"

namespace quire::compiler {
namespace {

using namespace book;

constexpr const char* kSource = R"(@title A Test
@info First information line
@output send

@chapter Opening
	In the beginning was the **word**, and the word was *with* the text, and
the text was __long enough__ to be wrapped over several lines of the book,
with a @~hidden mark, a ~tilde and a tab	inside.

@pre
┌────┬────┐
│ a  │ b  │
└────┴────┘
@end

@chapter Closing
And so the book ends, as every book must, with a last line.
)";

TEST(CompileBook, EveryLineDecodesToItsPlainText) {
  CompiledBook compiled = CompileBook(kSource, "test.txt");
  ASSERT_TRUE(compiled.ok()) << compiled.errors[0];
  ASSERT_EQ(CheckImage(compiled.image, compiled.phrases.Bytes()), "");
  SourceBook source = ParseBookSource(kSource, "test.txt");

  Book book(std::span<const uint8_t, layout::kImageSize>(compiled.image.data(), layout::kImageSize),
            compiled.phrases);
  ASSERT_EQ(book.Header.LineCount(), source.contents.lines.size());
  EXPECT_EQ(book.Header.Title(), "A Test");
  EXPECT_EQ(book.Header.ChapterCount(), 2);
  EXPECT_EQ(book.Header.OutputMode(), 2);
  const std::vector<std::string> decoded = testing::DecodeAll(book);
  for (uint16_t n = 1; n <= book.Header.LineCount(); ++n)
    EXPECT_EQ(decoded[n - 1], DecodedText(source.contents.lines[n - 1])) << "line " << n;
  EXPECT_LT(compiled.codedBytes, compiled.plainBytes);
}

// The stored byte of a tilde is the hidden mark, which the page never
// shows: a tilde of the text is stored as a phrase that holds one, also in
// a line of line-drawing characters.
TEST(CompileBook, ShowsTildesThroughAPhraseAndKeepsTheHiddenMarkHidden) {
  CompiledBook compiled = CompileBook("~/a and 50~60 @~b\n\n@pre\n┌~┐\n@end\n", "test.txt");
  ASSERT_TRUE(compiled.ok()) << compiled.errors[0];
  Book book(std::span<const uint8_t, layout::kImageSize>(compiled.image.data(), layout::kImageSize),
            compiled.phrases);
  EXPECT_EQ(testing::DecodeAll(book), (std::vector<std::string>{"~/a and 50~60 ~b", "", "\xDA~\xBF"}));
  auto shownTildes = [&](uint16_t n) {
    const StoredLine line = FindStoredLine(book, n);
    size_t tildes = 0, hidden = 0;
    for (const uint8_t* p = line.bytes; p != line.end; ++p) {
      if (*p == layout::kHiddenMark) ++hidden;
      if (line.IsExpandedPhrase(*p)) tildes += std::string_view(book.Phrases.Phrase(*p)).find('~') != std::string_view::npos;
    }
    return std::pair{tildes, hidden};
  };
  EXPECT_EQ(shownTildes(1), std::pair(size_t{2}, size_t{1}));
  EXPECT_EQ(shownTildes(3), std::pair(size_t{1}, size_t{0}));
}

TEST(CompileBook, AcceptsABookAtEveryLimit) {
  std::string source = "@title " + std::string(30, 't') + "\n@margin 5\n";
  for (int k = 0; k < 3; ++k) source += "@heading " + std::string(40, 'h') + "\n";
  for (int k = 0; k < 10; ++k) source += "@info " + std::string(58, 'i') + "\n";
  source += "@pre\n";
  int lines = 0;
  for (int k = 1; k <= 140; ++k) {
    source += k <= 56 ? "@end\n@chapter " + std::string(39, 'c') + char('A' + k % 26) + "\n@pre\n" : "@end\n@section\n@pre\n";
    for (int n = 0; n < 120; ++n, ++lines) source += "line " + std::to_string(lines) + "\n";
  }
  source += std::string(250, 'w') + "\n@end\n";
  ++lines;
  ASSERT_EQ(lines, 16801);
  // One line too many: the last section's first line goes.
  source.erase(source.find("line 16680\n"), std::string("line 16680\n").size());

  CompiledBook compiled = CompileBook(source, "full.txt");
  ASSERT_TRUE(compiled.ok()) << compiled.errors[0];
  EXPECT_EQ(CheckImage(compiled.image, compiled.phrases.Bytes()), "");
  Book book(std::span<const uint8_t, layout::kImageSize>(compiled.image.data(), layout::kImageSize), compiled.phrases);
  EXPECT_EQ(book.Header.LineCount(), 16800);
  EXPECT_EQ(book.Header.ChapterCount(), 56);
  EXPECT_EQ(book.Header.SectionCount(), 140);
  EXPECT_EQ(book.Header.InfoLineCount(), 10);
  std::string last;
  DecodeLine(book, 16800, last, true);
  EXPECT_EQ(last, std::string(250, 'w'));
}

TEST(CompileBook, PassesOnTheSourcesMistakes) {
  CompiledBook compiled = CompileBook("@title x\n@titel y\n", "bad.txt");
  ASSERT_EQ(compiled.errors.size(), 2u);
  EXPECT_EQ(compiled.errors[0], "bad.txt:2:1: unknown directive @titel (write \\@ for an @ at the start of a line)");
  EXPECT_EQ(compiled.errors[1], "bad.txt: the book has no text");
}

TEST(CompileBook, RefusesMoreLinesThanAnImageHolds) {
  std::string source;
  for (int n = 0; n < 16801; ++n) source += "@pre\nx\n@end\n";
  CompiledBook compiled = CompileBook(source, "long.txt");
  ASSERT_EQ(compiled.errors.size(), 1u);
  EXPECT_EQ(compiled.errors[0], "long.txt: too many lines: 16801 where at most 16800 fit (1 too many)");
}

TEST(CompileBook, RefusesTextThatOverflowsTheBlocks) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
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
}  // namespace quire::compiler
