/*
 * Runs Markdown sources through the book parser and compares the finished book: its lines, title,
 * chapter names, information lines, errors and warnings. ParseMarkdown names the source book.md,
 * so expected messages open with that name, then line and column counted from 1. Book lines carry
 * control bytes for bold, italic and the like, which Readable turns into tags. The table holds one
 * construct a row; the tests after it cover what depends on more of the source, such as front
 * matter, nesting, chapters and reading in pieces.
 */
#include <gtest/gtest.h>

#include "book/image_layout.h"
#include "compiler/book_source.h"
#include "compiler/source_chars.h"

namespace quire::compiler {
namespace {

// A book line with its codes as tags, for tables that can be read.
std::string Readable(const std::string& line) {
  std::string text;
  for (char c : line) {
    // char may be signed, and then a byte such as 0xC4 would be negative and match no case; the
    // cast keeps it at 196. The two bytes given as numbers are the horizontal and vertical lines
    // of code page 437.
    switch (static_cast<uint8_t>(c)) {
      case book::layout::kBoldOn: text += "<b>"; break;
      case book::layout::kBoldOff: text += "</b>"; break;
      case book::layout::kItalicOn: text += "<i>"; break;
      case book::layout::kItalicOff: text += "</i>"; break;
      case book::layout::kUnderlineOn: text += "<u>"; break;
      case book::layout::kUnderlineOff: text += "</u>"; break;
      case book::layout::kHiddenMark: text += "@~"; break;
      case kShownTilde: text += "~"; break;
      case 0xC4: text += "-"; break;
      case 0xB3: text += "|"; break;
      default: text += c;
    }
  }
  return text;
}

SourceBook ParseMarkdown(const std::string& source) { return ParseBookSource(source, "book.md", SourceFormat::Markdown); }

struct MarkdownCase {
  const char* name;
  std::string source;
  std::vector<std::string> lines;
  friend void PrintTo(const MarkdownCase& c, std::ostream* os) { *os << c.name; }
};

class MarkdownLines : public ::testing::TestWithParam<MarkdownCase> {};

TEST_P(MarkdownLines, GiveTheBookLines) {
  // The narrow width makes short sources wrap: "one two three four five six" takes 27 characters,
  // and " seven" would make it 33.
  SourceBook book = ParseMarkdown("@width 30\n\n" + GetParam().source);
  EXPECT_EQ(book.errors, std::vector<std::string>{});
  std::vector<std::string> lines;
  for (const std::string& line : book.contents.lines) lines.push_back(Readable(line));
  EXPECT_EQ(lines, GetParam().lines);
}

// A rule of 20 dashes is centred: set in by 5 at width 30, and by 4 in the 28 columns left after a
// bullet. Tabs in code count from the code's own first column, before it is set in by 4. The wide
// table gives its second column 25, what 30 leaves after "key" and a gap of 2; a bold run that
// wraps is closed and opened again on the next line. Notes are numbered by first mention, not by
// label, and a second mention repeats the number but not the note.
INSTANTIATE_TEST_SUITE_P(
    Constructs, MarkdownLines,
    ::testing::Values(
        MarkdownCase{"ParagraphsWrapAndAreSeparated", "one two three four five six seven eight nine\nten\n\nnext\n",
                     {"one two three four five six", "seven eight nine ten", "", "next"}},
        MarkdownCase{"Emphasis", "*em* _em_ **strong** __strong__ ***both***\n",
                     {"<i>em</i> <i>em</i> <b>strong</b> <b>strong</b> <i>both</i>"}},
        MarkdownCase{"CodeSpansAndEscapesAreText", "`2**10` \\*not\\* ~/x\n", {"2**10 *not* ~/x"}},
        MarkdownCase{"DeeperHeadingsAreBoldLines", "### Three\ntext\n", {"<b>Three</b>", "", "text"}},
        MarkdownCase{"BulletsHangUnderTheirText",
                     "- first item that is long enough to wrap\n- second\n  - nested item that wraps as well\n",
                     {"- first item that is long", "  enough to wrap", "- second", "  - nested item that wraps as",
                      "    well"}},
        MarkdownCase{"NumberedListsCountFromTheirStart", "3. three\n4. four\n", {"3. three", "4. four"}},
        MarkdownCase{"LooseListsKeepTheirBlankLines", "- a\n\n- b\n", {"- a", "", "- b"}},
        MarkdownCase{"BlockQuotesTakeABar", "> quoted words that are long enough to wrap\n>\n> > nested\n",
                     {"| quoted words that are long", "| enough to wrap", "|", "| | nested"}},
        MarkdownCase{"CodeIsKeptAsWrittenWithTabsExpanded", "```\nif x:\n\ty  =  1\n```\n\n    indented\n",
                     {"    if x:", "            y  =  1", "", "    indented"}},
        MarkdownCase{"ThematicBreakIsACentredRule", "a\n\n---\n\nb\n", {"a", "", "     --------------------", "", "b"}},
        MarkdownCase{"LinksShowTheirAddress", "[Quire](http://q.example) and <http://q.example>\n",
                     {"Quire [http://q.example] and", "http://q.example"}},
        MarkdownCase{"ImagesShowTheirAlternativeText", "![a lighthouse](l.png)\n", {"a lighthouse"}},
        MarkdownCase{"HardBreaksBreakTheLine", "one  \ntwo\\\nthree\n", {"one", "two", "three"}},
        MarkdownCase{"HtmlIsKeptAsText", "<div>\nhi\n</div>\n", {"<div>", "hi", "</div>"}},
        MarkdownCase{"HtmlCommentsAreLeftOut", "a\n\n<!-- a note\nto self -->\n\nb <!-- x --> c\n", {"a", "", "b c"}},
        MarkdownCase{"HtmlImagesGiveTheirAltText",
                     "<p align=\"center\">\n  <img src=\"l.png\" alt=\"Lamps\" width=9>\n</p>\n\nan <IMG alt='icon' src=x> here\n",
                     {"Lamps", "", "an icon here"}},
        MarkdownCase{"StruckTextKeepsItsTildes", "~~$20~~ now $10\n", {"~~$20~~ now $10"}},
        MarkdownCase{"StandInWordsNeverJoinWords", "alpha €charlie\n", {"alpha EUR charlie"}},
        MarkdownCase{"LinkAddressesNeverSplitAWord",
                     "[foo][bar][baz], [a](u).\n\n[baz]: /url1\n[bar]: /url2\n", {"foobaz [/url2] [/url1], a [u]."}},
        MarkdownCase{"ARuleKeepsItsBullet", "- Foo\n- * * *\n", {"- Foo", "-     --------------------"}},
        MarkdownCase{"FootnotesAreNumberedAndGatheredAtTheEndOfTheirChapter",
                     "## One\n\nA[^n] b[^2].\n\n## Two\n\nC[^n].\n\n[^n]: The note.\n[^2]: Second.\n",
                     {"<b>One</b>", "", "A[1] b[2].", "", "[1] The note.", "", "[2] Second.", "", "<b>Two</b>", "",
                      "C[1]."}},
        MarkdownCase{"LongAddressesBreakAfterASlashOrAHyphen",
                     "[docs](https://lamps.example/guides/street-lighting/at-dusk) <https://lamps.example/a-very-long/path>\n",
                     {"docs [https://lamps.example/", "guides/street-lighting/at-", "dusk] https://lamps.example/a-",
                      "very-long/path"}},
        MarkdownCase{"EmailAutolinksShowOnce", "<a@b.example>\n", {"a@b.example"}},
        MarkdownCase{"ACodeSpanLinkShowsItsAddressOnce", "[`http://q.example`](http://q.example)\n",
                     {"http://q.example"}},
        MarkdownCase{"CodeTabsReachTheEightColumnStops", "```\na\tb\n12345678\tc\n```\n",
                     {"    a       b", "    12345678        c"}},
        MarkdownCase{"TablesAreColumns", "| a | bb |\n|---|----|\n| ccc | d |\n",
                     {"a    bb", "---  --", "ccc  d"}},
        MarkdownCase{"WideTablesWrapTheirWidestCells",
                     "| key | what it does |\n|---|---|\n| F | finds **text from the page on** or back |\n| G | goes |\n",
                     {"key  what it does", "---  -------------------------", "F    finds <b>text from the page</b>",
                      "     <b>on</b> or back", "G    goes"}},
        MarkdownCase{"HiddenMark", "find @~1 here\n", {"find @~1 here"}},
        MarkdownCase{"DirectivesStandOnLinesOfTheirOwn", "a\n@comment gone\nb\n\n@width 10\n\nc d e f g h\n",
                     {"a", "", "b", "", "c d e f g", "h"}}),
    [](const ::testing::TestParamInfo<MarkdownCase>& row) { return row.param.name; });

// The first level-1 heading is the title; with only one, level-2 headings
// are the chapters, with several the level-1 headings are.
TEST(Markdown, HeadingsGiveTheTitleAndTheChapters) {
  SourceBook one = ParseMarkdown("# The Book\n\nintro\n\n## Start\n\ntext\n\n## End\n\nmore\n");
  ASSERT_EQ(one.errors, std::vector<std::string>{});
  EXPECT_EQ(one.contents.title, "The Book");
  EXPECT_EQ(one.contents.chapterNames, (std::vector<std::string>{"Start", "End"}));
  // The entry less one is the index of the line that holds the chapter's heading, so a heading
  // belongs to its own section.
  EXPECT_EQ(Readable(one.contents.lines[one.contents.sectionStarts[0] - 1]), "<b>Start</b>");

  // With two level-1 headings the first is both the title and a chapter, and "Deeper" makes none.
  SourceBook many = ParseMarkdown("# One\n\na\n\n# Two\n\n## Deeper\n\nb\n");
  EXPECT_EQ(many.contents.title, "One");
  EXPECT_EQ(many.contents.chapterNames, (std::vector<std::string>{"One", "Two"}));

  // @title wins over the front matter and the heading although it comes last; without it, in the
  // check below, the front matter wins over the heading.
  SourceBook set = ParseMarkdown("---\ntitle: \"From front matter\"\n---\n# Heading\n\n@title Given\n\ntext\n");
  EXPECT_EQ(set.contents.title, "Given");
  EXPECT_EQ(ParseMarkdown("---\ntitle: Front\n---\n# Heading\n\ntext\n").contents.title, "Front");
}

bool HasWarning(const SourceBook& book, const std::string& warning) {
  return std::find(book.warnings.begin(), book.warnings.end(), warning) != book.warnings.end();
}

// Front matter is a mapping between "---" lines; a first "---" that opens
// anything else is Markdown's rule, and nothing after it is lost.
TEST(Markdown, FrontMatterIsAMappingOrNothing) {
  SourceBook full = ParseMarkdown(
      "\xEF\xBB\xBF---\ntitle: 'Lamps'\n# a comment\n\nauthor: A. Keeper\ndate: 2024-05-01\nlayout: post\ntags:\n"
      "  - one\n  - two\n...\ntext\n");
  EXPECT_EQ(full.errors, std::vector<std::string>{});
  EXPECT_EQ(full.contents.title, "Lamps");
  EXPECT_EQ(full.contents.infoLines, (std::vector<std::string>{"A. Keeper", "2024-05-01"}));
  EXPECT_EQ(full.contents.lines, std::vector<std::string>{"text"});
  EXPECT_TRUE(HasWarning(full, "book.md:7:1: warning: the front matter's layout, tags is left out: the book takes title "
                               "as its title and author, date and description as information lines"));

  const SourceBook described = ParseMarkdown("---\ndescription: >\n  " + std::string(60, 'd') + "\n---\ntext\n");
  EXPECT_EQ(described.contents.infoLines, std::vector<std::string>{std::string(58, 'd')});
  EXPECT_TRUE(HasWarning(described, "book.md:2:1: warning: this information line is 60 characters long; the "
                                    "information window shows its first 58"));

  // Each of these fails as a mapping in its own way: prose, a list, a line without a colon after a
  // good key, and no key at all. The title must stay empty even where "title: x" comes before the
  // bad line.
  for (const char* text : {"---\nThe storm rose at noon.\n\nIt went on.\n---\nend\n", "---\n- a: b\n---\nend\n",
                           "---\ntitle: x\nno colon here\n---\nend\n", "---\n\n---\nend\n"}) {
    SourceBook book = ParseMarkdown(text);
    EXPECT_EQ(book.contents.title, "") << text;
    ASSERT_FALSE(book.contents.lines.empty()) << text;
    EXPECT_EQ(Readable(book.contents.lines[0]).find_first_not_of(' '), Readable(book.contents.lines[0]).find('-')) << text;
    EXPECT_EQ(book.contents.lines.back(), "end") << text;
  }
  const std::vector<std::string> prose = ParseMarkdown("---\nThe storm rose.\n\nIt went on.\n---\n").contents.lines;
  EXPECT_NE(std::find(prose.begin(), prose.end(), "The storm rose."), prose.end());
}

// Nesting takes no depth of calls: emphasis this deep ran the stack out,
// and quotes and lists deeper than can show are set in no further.
TEST(Markdown, DeepNestingBinds) {
  const SourceBook emphasis = ParseMarkdown(std::string(120000, '*') + "a" + std::string(120000, '*') + "\n");
  EXPECT_EQ(emphasis.errors, std::vector<std::string>{});
  ASSERT_EQ(emphasis.contents.lines.size(), 1u);
  // The letter has only to stand right between a code that opens and one that closes, be it bold
  // or italic.
  EXPECT_NE(Readable(emphasis.contents.lines[0]).find(">a</"), std::string::npos);

  std::string items;
  // Each item is set in two spaces further than the one before, which makes it that one's child,
  // 20 deep in all.
  for (int k = 0; k < 20; ++k) items += std::string(2 * static_cast<size_t>(k), ' ') + "- i\n";
  struct Deep {
    std::string source, line, warning;
  };
  std::string bars;
  for (int k = 0; k < 16; ++k) bars += "\xB3 ";
  // In the list, the 17th item is the first too deep and gives the warning its line; it and those
  // below it stand behind 16 times 2 spaces. In the last source the outer bullet takes one of the
  // 16 levels, so substr(2) drops a bar and leaves 15. Its depth is one list, 100000 quotes and
  // one more list: 100002.
  for (const Deep& deep : {Deep{std::string(4096, '>') + " deep\n", bars + "deep",
                                "book.md:1:1: warning: lists and block quotes nest 4096 deep here; those deeper than 16 "
                                "are set in no further"},
                           Deep{items, std::string(32, ' ') + "- i",
                                "book.md:17:1: warning: lists and block quotes nest 20 deep here; those deeper than 16 "
                                "are set in no further"},
                           Deep{"- " + std::string(100000, '>') + " - x\n", "- " + bars.substr(2) + "- x",
                                "book.md:1:1: warning: lists and block quotes nest 100002 deep here; those deeper "
                                "than 16 are set in no further"}}) {
    const SourceBook book = ParseMarkdown(deep.source);
    EXPECT_EQ(book.errors, std::vector<std::string>{});
    ASSERT_FALSE(book.contents.lines.empty());
    EXPECT_EQ(book.contents.lines.back(), deep.line);
    EXPECT_TRUE(HasWarning(book, deep.warning)) << deep.warning;
  }
}

// More top-level headings than chapters fit: the message names the way to
// choose another level, and @chapters or the option chooses it.
TEST(Markdown, ChaptersComeFromTheLevelThatFits) {
  std::string source;
  // A "## Chapter" follows parts 1, 4, 7 and so on to 58, which makes 20: within the limit of 56,
  // where the 60 parts are not.
  for (int k = 1; k <= 60; ++k) source += "# Part " + std::to_string(k) + "\n\n" + (k % 3 == 1 ? "## Chapter\n\n" : "") + "text\n\n";
  const SourceBook refused = ParseMarkdown(source);
  EXPECT_NE(std::find(refused.errors.begin(), refused.errors.end(),
                      "book.md:1:1: the book has 60 level-1 headings, more than the 56 chapters that fit: choose the "
                      "heading level that makes chapters with @chapters N or --chapters N (the levels that fit, with "
                      "their headings: 2 (20))"),
            refused.errors.end());
  // Three ways to the same book: the directive, the last argument, and both at odds, where the
  // argument's 2 wins over @chapters 1. The title still comes from the first level-1 heading.
  for (const SourceBook& book :
       {ParseMarkdown("@chapters 2\n" + source), ParseBookSource(source, "book.md", SourceFormat::Markdown, StandIns::Take, 2),
        ParseBookSource("@chapters 1\n" + source, "book.md", SourceFormat::Markdown, StandIns::Take, 2)}) {
    EXPECT_EQ(book.errors, std::vector<std::string>{});
    EXPECT_EQ(book.contents.title, "Part 1");
    EXPECT_EQ(book.contents.chapterNames, std::vector<std::string>(20, "Chapter"));
  }
  EXPECT_EQ(ParseBookSource("@chapters 2\ntext\n", "book.txt").errors,
            std::vector<std::string>{"book.txt:1:1: @chapters chooses the Markdown headings that make chapters; a "
                                     "plain book's chapters are its @chapter lines"});
}

// Two columns of chapter names hold 38 characters, one column 40.
TEST(Markdown, ChapterNamesAreCutToTheMenusColumn) {
  const std::string name(45, 'n');
  // 16 and 30 are the ends of the range that gets two columns, 15 and 31 lie just outside it, so a
  // bound off by one shows.
  for (const size_t chapters : {15u, 16u, 30u, 31u}) {
    std::string source;
    for (size_t k = 0; k < chapters; ++k) source += "# " + name + "\n\ntext\n\n";
    const SourceBook book = ParseMarkdown(source);
    EXPECT_EQ(book.contents.chapterNames.front().size(), chapters >= 16 && chapters <= 30 ? 38u : 40u) << chapters;
  }
}

TEST(Markdown, HeaderDirectivesMayStandAnywhere) {
  SourceBook book = ParseMarkdown("# T\n\ntext\n\n@info by me\n@output both\n");
  ASSERT_EQ(book.errors, std::vector<std::string>{});
  EXPECT_EQ(book.contents.infoLines, std::vector<std::string>{"by me"});
  EXPECT_EQ(book.contents.outputMode, 3);
}

TEST(Markdown, CharactersAndMistakesAreThoseOfThePlainFormat) {
  // The curly apostrophe must pass without an error, while 日 may not. Its column is 5, after "but"
  // and a space.
  SourceBook book = ParseMarkdown("# T\n\nit’s fine\n\nbut 日 is not\n\n<p>html</p>\n");
  ASSERT_EQ(book.errors.size(), 1u);
  EXPECT_EQ(book.errors[0], "book.md:5:5: \"日\" (U+65E5) is not in code page 437 (no code page holds it)");
  EXPECT_NE(std::find_if(book.warnings.begin(), book.warnings.end(),
                         [](const std::string& w) { return w.rfind("book.md:7:1: warning: an HTML block", 0) == 0; }),
            book.warnings.end());
}

TEST(Markdown, MessagesInsideFencedCodeNameTheirLine) {
  SourceBook book = ParseMarkdown("# T\n\n```\nok\n  日\n```\n\n<!-- one -->\n\nx <!-- two -->\n");
  EXPECT_EQ(book.errors, std::vector<std::string>{"book.md:5:3: \"日\" (U+65E5) is not in code page 437 (no code page holds it)"});
  EXPECT_TRUE(HasWarning(book, "book.md:8:1: warning: 2 HTML comments are left out (this is the first)"));
}

TEST(Markdown, ALineThatCannotFitNamesItsTable) {
  // The row is "c", a gap of 2 and 300 letters: 303, or 48 over 255. The rule has the same width
  // but is reported at the table's first line.
  const SourceBook book = ParseMarkdown("text\n\n| a | b |\n|---|---|\n| c | " + std::string(300, 'w') + " |\n");
  // The rule under the first row is as wide as the row with the word.
  EXPECT_EQ(book.errors, (std::vector<std::string>{"book.md:3:1: this makes a book line of 303 characters where at most "
                                                   "255 fit (48 too many): a line of the table at line 3",
                                                   "book.md:5:1: this makes a book line of 303 characters where at most "
                                                   "255 fit (48 too many): a line of the table at line 3"}));
}

// The message names the whole address, not the piece after its last "/".
TEST(Markdown, AnAddressThatCannotFitIsNamed) {
  const std::string tail(300, 'a');
  const SourceBook book = ParseMarkdown("# T\n\nSee [the page](https://example.com/" + tail + ") now.\n");
  EXPECT_EQ(book.errors, (std::vector<std::string>{"book.md:3:1: this makes a book line of 301 characters where at most "
                                                   "255 fit (46 too many): \"[https://example.com/" +
                                                   std::string(19, 'a') + "...\" has no place to break"}));
}

// A long source is read in pieces; one with a link definition is read
// whole. Both read alike, where the pieces are cut right and where the
// library, not the cut, must find that a block goes on past a blank line.
TEST(Markdown, ALongSourceReadsInPiecesAsItDoesWhole) {
  std::string filler = "# Book\n\n## One\n\n";
  while (filler.size() <= 3 * 16 * 1024) filler += "A paragraph with *emphasis* and a [link](http://x.org/a-b).\n\n- item\n\n";
  // In the first tail the HTML block runs to the blank line and takes in the first fence line, so
  // the second one opens a code block that never closes. Counting fences alone would pair the two
  // and take "Still code" for ordinary text. The second tail has list items that go on past a
  // blank line.
  for (const std::string tail : {"<div>\nx\n</div>\n   ```\n   a\n\n   ```\nafter\n\nStill code\n",
                                 "- a\n\n  b\n\nText\n\n1. c\n\n   d\n\nMore\n",
                                 "> quote\n\nText\n\n## Two\n\nLast\n"}) {
    const SourceBook pieces = ParseMarkdown(filler + tail + filler);
    // No link uses the definition and it gives no book line; it is there to have the source read
    // whole. It and the blank line push the rest down by 2, which the loop takes off again so that
    // both number alike.
    SourceBook whole = ParseMarkdown("[unused]: /x\n\n" + filler + tail + filler);
    for (size_t& line : whole.sourceLines) line -= 2;
    EXPECT_EQ(pieces.contents.lines, whole.contents.lines) << tail;
    EXPECT_EQ(pieces.sourceLines, whole.sourceLines) << tail;
  }
}

TEST(Markdown, InlineHtmlIsCountedInOneWarning) {
  // A lone piece has its own wording, with no mention of a first.
  SourceBook one = ParseMarkdown("# T\n\nOne <br> here\n");
  EXPECT_NE(std::find(one.warnings.begin(), one.warnings.end(),
                      "book.md:3:1: warning: 1 piece of inline HTML is kept as text"),
            one.warnings.end());
  // The opening and the closing tag count as a piece each, which makes 2 for one bold word.
  SourceBook two = ParseMarkdown("# T\n\nTwo\n\nand <b>bold</b>\n");
  EXPECT_NE(std::find(two.warnings.begin(), two.warnings.end(),
                      "book.md:5:1: warning: 2 pieces of inline HTML are kept as text (this is the first)"),
            two.warnings.end());
}

TEST(Markdown, IsChosenByTheFileName) {
  EXPECT_EQ(FormatOfName("README.md"), SourceFormat::Markdown);
  EXPECT_EQ(FormatOfName("notes.markdown"), SourceFormat::Markdown);
  EXPECT_EQ(FormatOfName("book.txt"), SourceFormat::Plain);
  // The dot opens the name here, so "md" is not taken as an extension.
  EXPECT_EQ(FormatOfName(".md"), SourceFormat::Plain);
}

}  // namespace
}  // namespace quire::compiler
