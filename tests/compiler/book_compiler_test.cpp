#include "compiler/book_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "book/book.h"
#include "book/image_check.h"
#include "book/line_decoder.h"
#include "book/line_layout.h"
#include "compiler/book_source.h"
#include "compiler/phrase_chooser.h"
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

// More characters from 127 up than the 128 phrases can give: a line that
// needs them all is kept as it is, and its tildes, hidden, are warned of.
TEST(CompileBook, WarnsOfTildesALineCannotShow) {
  // Every character of code page 437 from 127 to 254, in its order.
  const std::string high =
      "⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
      "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■";
  CompiledBook compiled = CompileBook("@pre\n~" + high + "\n@end\n", "test.txt");
  ASSERT_TRUE(compiled.ok()) << compiled.errors[0];
  EXPECT_NE(std::find(compiled.warnings.begin(), compiled.warnings.end(),
                      "test.txt:2:1: warning: 1 line holds a tilde and more line-drawing characters than the "
                      "phrases can give: its tildes do not show"),
            compiled.warnings.end());
  compiled = CompileBook("@pre\n~" + high + "\n~" + high + "\n@end\n", "test.txt");
  EXPECT_NE(std::find(compiled.warnings.begin(), compiled.warnings.end(),
                      "test.txt:2:1: warning: 2 lines hold a tilde and more line-drawing characters than the "
                      "phrases can give: their tildes do not show (this is the first)"),
            compiled.warnings.end());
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
  EXPECT_EQ(compiled.errors[0],
            "long.txt:50402:1: the book has 16801 lines where at most 16800 fit (1 too many); this is the first one "
            "too many");
}

// Limits come first, however many other mistakes come before them in the
// source; the other mistakes kept are still the first ones.
TEST(CompileBook, TellsTheLimitsBeforeOtherMistakes) {
  std::string source;
  for (int n = 0; n < 60; ++n) source += "@titel x\n";
  for (int n = 0; n < 57; ++n) source += "@chapter C\nx\n";
  for (int n = 0; n < 16801; ++n) source += "x\n\n";
  CompiledBook compiled = CompileBook(source, "many.txt");
  ASSERT_EQ(compiled.errors.size(), 2 + kMessagesKept);
  EXPECT_EQ(compiled.errorCount, 62u);
  EXPECT_EQ(compiled.errors[0].rfind("many.txt:173:1: the book has 57 chapters", 0), 0u) << compiled.errors[0];
  EXPECT_EQ(compiled.errors[1].rfind("many.txt:", 0), 0u) << compiled.errors[1];
  EXPECT_NE(compiled.errors[1].find(": the book has 33658 lines where at most 16800 fit"), std::string::npos)
      << compiled.errors[1];
  EXPECT_EQ(compiled.errors[2].rfind("many.txt:1:1: unknown directive @titel", 0), 0u) << compiled.errors[2];
  EXPECT_EQ(compiled.errors.back().rfind("many.txt:50:1: unknown directive @titel", 0), 0u) << compiled.errors.back();
}

// Lines of random letters, which phrases hardly shorten.
std::string RandomLines(int count, std::mt19937& random) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  for (int n = 0; n < count; ++n) {
    for (int k = 0; k < 250; ++k) text += letters[random() % letters.size()];
    text += "\n";
  }
  return text;
}

// Every limit the book passes is told in one run, the coded text with the
// source line from which the book no longer fits: without that line and
// what follows, the book fits.
TEST(CompileBook, TellsEveryLimitAndWhereTheTextStopsFitting) {
  std::mt19937 random(1);
  std::string chapters;
  for (int n = 0; n < 57; ++n) chapters += "@chapter C\nx\n";
  const std::string text = "@pre\n" + RandomLines(1500, random);
  CompiledBook compiled = CompileBook(text + "@end\n" + chapters, "big.txt");
  ASSERT_EQ(compiled.errors.size(), 2u);
  EXPECT_EQ(compiled.errors[0].rfind("big.txt:1615:1: the book has 57 chapters", 0), 0u) << compiled.errors[0];
  const std::string& coded = compiled.errors[1];
  ASSERT_EQ(coded.rfind("big.txt:", 0), 0u) << coded;
  EXPECT_NE(coded.find(": the coded text does not fit the five text blocks of 64512 bytes: "), std::string::npos)
      << coded;
  const size_t line = std::stoul(coded.substr(8));
  size_t cut = 0;
  for (size_t n = 1; n < line; ++n) cut = text.find('\n', cut) + 1;
  CompiledBook shorter = CompileBook(text.substr(0, cut) + "@end\n", "fits.txt");
  EXPECT_TRUE(shorter.ok()) << (shorter.errors.empty() ? "" : shorter.errors[0]);
}

// Lines past the line limit still count for the coded text, coded with the
// phrases of the lines kept: once where the lines kept fit the blocks and
// the rest do not, once where the lines kept already overflow them.
TEST(CompileBook, MeasuresTheCodedTextOfLinesPastTheLineLimit) {
  struct Case {
    int lines;
    size_t width;
  } cases[] = {{17800, 18}, {18000, 60}};
  for (const Case& c : cases) {
    std::mt19937 random(3);
    std::vector<std::string> lines;
    std::string source = "@pre\n";
    for (int n = 0; n < c.lines; ++n) {
      lines.push_back(RandomLines(1, random).substr(0, c.width));
      source += lines.back() + "\n";
    }
    source += "@end\n";
    const book::PhraseTable phrases = MakePhraseTable(
        ChoosePhrases(std::vector<std::string>(lines.begin(), lines.begin() + layout::kLineMax)));
    const PhraseCoder coder(phrases);
    std::vector<std::string> coded;
    for (const std::string& line : lines) coded.push_back(coder.Code(line));
    const BlockFit fit = FitBlocks(coded);
    ASSERT_LT(fit.lines, lines.size());

    CompiledBook compiled = CompileBook(source, "long.txt");
    ASSERT_EQ(compiled.errors.size(), 2u) << c.width;
    EXPECT_EQ(compiled.errors[1], "long.txt:" + std::to_string(fit.lines + 2) +
                                      ":1: the coded text does not fit the five text blocks of 64512 bytes: " +
                                      std::to_string(fit.bytesOver) +
                                      " bytes too many; the book fits up to the line before this one");
  }
}

// A book too big to fit however it is coded keeps its phrases when text is
// added at its end, so every line codes as before; the phrases of a
// smaller book come from all of it.
TEST(CompileBook, PhrasesOfABigBookComeFromItsBeginning) {
  std::mt19937 random(2);
  std::vector<std::string> lines;
  for (int n = 0; n < 1500; ++n) lines.push_back("the text of line " + std::to_string(n) + " " + RandomLines(1, random).substr(0, 200));
  ASSERT_LT(JudgedLines(lines), lines.size());
  std::vector<std::string> longer = lines;
  for (int n = 0; n < 50; ++n) longer.push_back("a different ending, with different words in it " + std::to_string(n));
  EXPECT_EQ(ChoosePhrases(lines), ChoosePhrases(longer));
  const std::vector<std::string> small(lines.begin(), lines.begin() + 100);
  EXPECT_EQ(JudgedLines(small), small.size());
}

}  // namespace
}  // namespace quire::compiler
