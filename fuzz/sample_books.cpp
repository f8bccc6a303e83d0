/*
 * Builds the sample books in memory with the book compiler and has each one checked before
 * anything may use it. Each builder function fills a BookContents, codes its lines with a phrase
 * table or leaves them plain, and hands both to Make(), which builds the image and aborts if the
 * build or the check reports a problem. SampleBooks() runs the four builders on its first call and
 * returns the same list from then on.
 */
#include "sample_books.h"

#include <cstdlib>
#include <cstdio>

#include "book/image_check.h"
#include "compiler/book_builder.h"
#include "compiler/phrase_coder.h"

namespace quire::fuzz {

namespace {

using compiler::BookContents;

const std::vector<std::string> kPhrases = {"the ", "and ", "ing", "tion", " of ", "er", "in", "th", "e ", "s "};

// Plain text with every byte a stored line gives a meaning to.
std::vector<std::string> VariedLines() {
  // Chapters() counts on exactly twelve lines here. Literals such as the one before "bold" are
  // split because a hex escape takes in every hex digit that follows, and the b would become part
  // of the code.
  return {
      "The first line of the book, in plain words.",
      "Some \x06" "bold\x05, some \x10italic\x11 and some \x03underlined\x04 text.",
      "\tA tab at the start, and\tone in the middle.",
      "A hidden~mark~or two, which show as nothing.",
      "Caf\x82 au lait: bytes above 126 keep the line from phrase coding.",
      "\x01 A first byte that looks like the no-expand mark.",
      std::string(250, 'w'),
      std::string(31, '\t'),
      "\x06" + std::string(120, 'b') + "\x05" + std::string(120, 'n'),
      "",
      "\xC4\xC4\xC4 box lines \xCD\xCD\xCD and the end of the line",
      "the end and the beginning of the thing in the station",
  };
}

// Gives one coded line for each plain one, so line numbers and section starts stay valid. The
// table must be the one later given to Make(), or the codes would stand for other phrases.
std::vector<std::string> Coded(const std::vector<std::string>& plain, const book::PhraseTable& table) {
  compiler::PhraseCoder coder(table);
  std::vector<std::string> coded;
  for (const std::string& line : plain) coded.push_back(coder.Code(line));
  return coded;
}

SampleBook Make(const std::string& name, const BookContents& contents, const book::PhraseTable& phrases) {
  compiler::BuildResult built = compiler::BuildImage(contents);
  std::string problem = built.ok() ? book::CheckImage(built.image, phrases.Bytes()) : built.error;
  if (!problem.empty()) {
    std::fprintf(stderr, "sample book %s is not sound: %s\n", name.c_str(), problem.c_str());
    std::abort();
  }
  return {name, std::move(built.image), phrases};
}

SampleBook OneLine() {
  BookContents c;
  c.title = "One Line";
  // Goes with lines stored uncoded and an empty phrase table, as in FiveBlocks().
  c.phraseFlag = 0;
  c.lines = {"Hello."};
  return Make("one_line", c, compiler::MakePhraseTable({}));
}

SampleBook Chapters() {
  const book::PhraseTable table = compiler::MakePhraseTable(kPhrases);
  BookContents c;
  c.title = "Sample Chapters";
  c.menuHeadings = {"A Book of Samples", "Contents"};
  c.menuColours = 2;
  c.colourScheme = 4;
  c.leftMargin = 2;
  // The soak takes 3 as leave both to send and to print, and 1, as in FullHeader(), as leave to
  // print only.
  c.outputMode = 3;
  c.chapterNames = {"Beginning", "The Middle Part", "Almost There", "End Notes"};
  c.infoLines = {"Sample Chapters", "", "A book for the fuzz targets."};
  std::vector<std::string> plain;
  for (int round = 0; round < 6; ++round)
    for (const std::string& line : VariedLines()) plain.push_back(line);
  c.lines = Coded(plain, table);
  // Six rounds of twelve lines make 72, and each section starts with a round: 1, 13, 25 and so on.
  // A line added to VariedLines() moves these.
  c.sectionStarts = {1, 13, 25, 37, 49, 61};
  return Make("chapters", c, table);
}

SampleBook FiveBlocks() {
  BookContents c;
  c.title = "Five Blocks";
  c.phraseFlag = 0;
  c.chapterNames = {"All of It"};
  for (int n = 1; n <= 1300; ++n) {
    std::string line = "Line " + std::to_string(n) + " ";
    while (line.size() < 240) line += static_cast<char>('a' + (line.size() * 7 + n) % 26);
    c.lines.push_back(line);
  }
  c.sectionStarts = {1, 400, 900};
  return Make("five_blocks", c, compiler::MakePhraseTable({}));
}

SampleBook FullHeader() {
  const book::PhraseTable table = compiler::MakePhraseTable(kPhrases);
  BookContents c;
  c.title = std::string(30, 'T');
  for (int k = 1; k <= 3; ++k) c.menuHeadings.push_back(std::string(40, static_cast<char>('0' + k)));
  c.menuColours = 3;
  c.colourScheme = 18;
  c.outputMode = 1;
  for (int k = 1; k <= 10; ++k) c.infoLines.push_back(std::string(58, static_cast<char>('A' + k)));
  for (int i = 1; i <= 56; ++i) {
    std::string chapterName = "Chapter " + std::to_string(i) + " ";
    // resize() cuts as well as pads: chapter 1 gets 11 characters, one b added, while chapter 17
    // gets 10 and loses its trailing space. Every fifth name has 40.
    chapterName.resize(static_cast<size_t>(i % 5 == 0 ? 40 : 10 + i % 17), static_cast<char>('a' + i % 26));
    c.chapterNames.push_back(chapterName);
  }
  std::vector<std::string> plain;
  for (int s = 1; s <= 140; ++s) {
    c.sectionStarts.push_back(static_cast<uint16_t>(plain.size() + 1));
    for (int k = 0; k < 3; ++k) plain.push_back("Section " + std::to_string(s) + ", the line " + std::to_string(k));
  }
  c.lines = Coded(plain, table);
  return Make("full_header", c, table);
}

}  // namespace

const std::vector<SampleBook>& SampleBooks() {
  // The fuzzer picks a book by its place in this list, so a new order or a fifth book changes what
  // existing inputs run.
  static const std::vector<SampleBook> kBooks = {OneLine(), Chapters(), FiveBlocks(), FullHeader()};
  return kBooks;
}

}  // namespace quire::fuzz
