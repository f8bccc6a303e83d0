/*
 * Runs short book sources through ParseBookSource and compares what comes back: the stored lines,
 * the header fields, the chosen code page, and the wording and place of errors and warnings. Most
 * cases are rows of tables, one table each for wrapped text, emphasis marks, errors and display
 * warnings, and each table has a test that decides how strictly a row is compared. The later tests
 * cover what needs several checks on one book, above all how a code page is picked and what is
 * said of characters it lacks.
 */
#include "compiler/book_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/source_chars.h"

namespace quire::compiler {
namespace {

SourceBook Parse(const std::string& source) { return ParseBookSource(source, "book.txt"); }

struct TextCase {
  // It also becomes the last part of the test's name, so it must be unique within its table and
  // made of letters and digits, as GoogleTest asks.
  const char* name;
  std::string source;
  // Lines are compared in their stored form, with the emphasis codes in place: 0x06 and 0x05
  // around bold, 0x10 and 0x11 around italic, 0x03 and 0x04 around underline. Letters beyond ASCII
  // are bytes of the book's code page, such as 0x82 for é.
  std::vector<std::string> lines;
  // GoogleTest finds this function by argument lookup and prints the row's name instead of dumping
  // the bytes of the struct.
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class BookSourceText : public ::testing::TestWithParam<TextCase> {};

// The result is 5 * count - 1 columns wide: 51 words make 254 columns and 50 make 249. A count
// below 1 still gives one word.
std::string Words(int count) {
  std::string s = "aaaa";
  for (int k = 1; k < count; ++k) s += " aaaa";
  return s;
}

TEST_P(BookSourceText, GivesThePlainLines) {
  SourceBook book = Parse(GetParam().source);
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the messages themselves.
  EXPECT_EQ(book.errors, std::vector<std::string>{});
  EXPECT_EQ(book.contents.lines, GetParam().lines);
}

// Some expected strings are split in two because a hex escape takes in all hex digits after it:
// the b of bold must not become part of \x06. With @margin 70 the default width is 80 - 70 = 10,
// so "aaaa bbbbb" just fits, while adding ccc to "aaaa bbbb" would make 13. In the @width 7 row
// the four hidden marks take no columns, so the line counts as 5. In the last row, 254 columns and
// two codes make 256, one over 255, so the last word moves down and bold is opened again for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookSourceText,
    ::testing::Values(
        TextCase{"ParagraphWrapsAtTheWidth", "@width 20\nThe quick brown fox jumps over the lazy dog\n",
                 {"The quick brown fox", "jumps over the lazy", "dog"}},
        TextCase{"SourceLinesJoinIntoOneParagraph", "one\n  two   three \nfour\n", {"one two three four"}},
        TextCase{"BlankLinesStayExceptBeforeTheText", "\n\nfirst\n\n\nsecond\n", {"first", "", "", "second"}},
        TextCase{"TabIndentsTheFirstLine", "@width 12\n\tab cd ef\n", {"\tab", "cd ef"}},
        TextCase{"BlanksIndentTheFirstLine", "   a\n  b\n", {"   a b"}},
        TextCase{"EmphasisMarks", "**b** *i* __u__\n", {"\x06" "b\x05 \x10i\x11 \x03u\x04"}},
        TextCase{"EmphasisReopensOnEveryWrappedLine", "@width 10\n**aaaa bbbb cccc**\n",
                 {"\x06" "aaaa bbbb\x05", "\x06" "cccc\x05"}},
        TextCase{"Escapes", "\\*not\\* \\_\\_ \\\\ \\@ a\\b\n\\@title\n", {"*not* __ \\ @ a\\b @title"}},
        TextCase{"SingleUnderscoreIsACharacter", "snake_case\n", {"snake_case"}},
        TextCase{"HiddenMarkTakesNoRoom", "@width 7\na@~@~@~@~ b c\n", {"a~~~~ b c"}},
        TextCase{"PreKeepsLinesAsWritten", "@pre\n  a  b  \n\tc\n\n@end\n", {"  a  b", "\tc", ""}},
        TextCase{"PreKeepsDirectiveLines", "@pre\n@title x\n\\@end\n@end\n", {"@title x", "@end"}},
        TextCase{"TypographicPunctuationBecomesPlain", "“Quote” — it’s… done\n", {"\"Quote\" -- it's... done"}},
        TextCase{"StandInWordsNeverJoinWords", "€charlie 5€ (€), ©2024 é€\n", {"EUR charlie 5 EUR (EUR), (C)2024 \x82 EUR"}},
        TextCase{"LettersStandInsStayInTheirWord", "cœur ﬁnd Œuvre\n", {"coeur find OEuvre"}},
        TextCase{"NoBreakSpaceHoldsWordsTogether", "@width 6\naaa\u00A0bbb cc\n", {"aaa bbb", "cc"}},
        TextCase{"LineDrawingCharacters", "@pre\n┌─┐\n└─┘\n@end\n", {"\xDA\xC4\xBF", "\xC0\xC4\xD9"}},
        TextCase{"WindowsLineEnds", "a\r\nb\r\n\r\nc", {"a b", "", "c"}},
        TextCase{"MarginNarrowsTheDefaultWidth", "@margin 70\naaaa bbbb ccc\n", {"aaaa bbbb", "ccc"}},
        TextCase{"DefaultWidthIsTheRowLessTheMargin", "@margin 70\naaaa bbbbb c\n", {"aaaa bbbbb", "c"}},
        TextCase{"AWordWiderThanTheWidthStandsAlone", "@width 3\nabcdef g\n", {"abcdef", "g"}},
        TextCase{"CommentsAreLeftOut", "@comment hello\na\n@comment again\nb\n", {"a b"}},
        TextCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBFtext\n", {"text"}},
        TextCase{"BlankIndentationStaysOnEveryLine", "@width 12\n    aaa bbb ccc\n", {"    aaa bbb", "    ccc"}},
        TextCase{"ListItemsHangUnderTheirText", "@width 12\n- aaa bbb ccc\n  2. ddd eee fff\n\n10) ggg hhh\n",
                 {"- aaa bbb", "  ccc 2. ddd", "  eee fff", "", "10) ggg hhh"}},
        TextCase{"InitialsStartProseNotAList", "@width 12\nA. Keeper lit the lamp\n", {"A. Keeper", "lit the lamp"}},
        TextCase{"ABulletCharacterHangsToo", "@width 12\n• aaa bbb ccc\n", {"\x07 aaa bbb", "  ccc"}},
        TextCase{"LinesBlockKeepsLineBreaksAndWraps", "@width 12\n@lines\nshort\n  a long line wraps\n\nend\n@end\n",
                 {"short", "  a long", "    line", "    wraps", "", "end"}},
        TextCase{"FormFeedIsAnEmptyLine", "a\n\f\nb\n\fc\n", {"a", "", "b", "", "c"}},
        // 51 words take 254 columns, and 256 characters with the two codes.
        TextCase{"WidthCountsTheCodesTheReaderCounts", "@width 255\n**" + Words(51) + "**\n",
                 {"\x06" + Words(50) + "\x05", "\x06" "aaaa\x05"}}),
    [](const ::testing::TestParamInfo<TextCase>& row) { return row.param.name; });

// Marks count only at the edges of words; everything else is text, and
// what looks like a mark but is not taken as one gets a warning.
struct MarkCase {
  const char* name;
  std::string source;
  std::vector<std::string> lines;
  // The whole list is compared in order, so an empty one states that the row gives no warning
  // about its marks.
  std::vector<std::string> warnings;
  friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class BookSourceMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(BookSourceMarks, TakeOnlyMarksAtWordEdges) {
  SourceBook book = Parse(GetParam().source);
  // The rows are bare text without @title or @info, and the parser warns of both. Those warnings
  // are dropped by their common beginning, so that the exact comparison below is about marks
  // alone.
  std::erase_if(book.warnings, [](const std::string& w) { return w.rfind("book.txt: warning: the book has no", 0) == 0; });
  EXPECT_EQ(book.errors, std::vector<std::string>{});
  EXPECT_EQ(book.contents.lines, GetParam().lines);
  EXPECT_EQ(book.warnings, GetParam().warnings);
}

// Parsed lines keep two kinds of tilde apart: one to be shown is stored as this byte, while a
// plain ~ in a line is the hidden mark that @~ writes.
const std::string kTilde(1, static_cast<char>(kShownTilde));

// Columns in the messages count from 1 and point at the mark. In "**a *b* c**" bold opens at
// column 1, so the stars at columns 5 and 7 are refused as nested, with one warning each. An
// emphasis may run over source lines of one paragraph, but in a @lines block it must close on its
// own line: there "*c" is left open and "d*" closes nothing. A @pre block takes no marks and keeps
// its backslashes, except one before an @ that comes first on the line, blanks aside.
INSTANTIATE_TEST_SUITE_P(
    Cases, BookSourceMarks,
    ::testing::Values(
        MarkCase{"ArithmeticPathsAndTildesStayText", "See ~/.bashrc, 50~60, and 2**10 or 3**2.\n",
                 {"See " + kTilde + "/.bashrc, 50" + kTilde + "60, and 2**10 or 3**2."}, {}},
        MarkCase{"StarsBetweenBlanksAndInsideWords", "2 * 3 = 6, a*b*c, snake_case_name\n* * *\n",
                 {"2 * 3 = 6, a*b*c, snake_case_name * * *"}, {}},
        MarkCase{"ABulletIsText", "* item\n", {"* item"}, {}},
        MarkCase{"UnderlineAtWordEdges", "__init__ is called\n", {"\x03init\x04 is called"}, {}},
        MarkCase{"MarksNextToPunctuation", "(*a*), \"**b**\".\n", {"(\x10" "a\x11), \"\x06" "b\x05\"."}, {}},
        MarkCase{"EmphasisOverSourceLines", "*a\nb*\n", {"\x10" "a b\x11"}, {}},
        MarkCase{"ClosesNothing", "a** b\n", {"a** b"},
                 {"book.txt:1:2: warning: \"**\" is kept as text: it closes nothing (write \\* to say so)"}},
        MarkCase{"LeftOpen", "a **b\n\nc\n", {"a **b", "", "c"},
                 {"book.txt:1:3: warning: \"**\" is kept as text: the bold it opens is not closed by the end of its "
                  "paragraph"}},
        MarkCase{"PreTakesNoMarks", "@pre\n**x** __a\nb__ \\* @~ \\@c\n  \\@end\n@end\n",
                 {"**x** __a", "b__ \\* @" + kTilde + " \\@c", "  @end"}, {}},
        MarkCase{"LinesPairMarksWithinALine", "@lines\n*a* b\n*c\nd*\n@end\n", {"\x10" "a\x11 b", "*c", "d*"},
                 {"book.txt:3:1: warning: \"*\" is kept as text: the italic it opens is not closed by the end of its "
                  "line in a @lines block",
                  "book.txt:4:2: warning: \"*\" is kept as text: it closes nothing (write \\* to say so)"}},
        MarkCase{"Nested", "**a *b* c**\n", {"\x06" "a *b* c\x05"},
                 {"book.txt:1:5: warning: \"*\" is kept as text: bold is open since line 1, column 1 and emphasis "
                  "does not nest (write \\* to say so)",
                  "book.txt:1:7: warning: \"*\" is kept as text: bold is open since line 1, column 1 and emphasis "
                  "does not nest (write \\* to say so)"}},
        MarkCase{"LongRun", "***a***\n", {"***a***"},
                 {"book.txt:1:1: warning: \"***\" is kept as text: a run of 3 is no mark (marks are *, ** and __) "
                  "(write \\* to say so)",
                  "book.txt:1:5: warning: \"***\" is kept as text: a run of 3 is no mark (marks are *, ** and __) "
                  "(write \\* to say so)"}},
        MarkCase{"EscapedMarks", "\\*a\\* \\_\\_b\n", {"*a* __b"}, {}}),
    [](const ::testing::TestParamInfo<MarkCase>& row) { return row.param.name; });

// Header fields follow other rules than the text: the escape loses its backslash, but *d* keeps
// its stars instead of becoming italic, and a tilde stays a plain ~ instead of the shown-tilde
// byte.
TEST(BookSource, HeaderFieldsShowTildesAndTakeEscapes) {
  SourceBook book = Parse("@title a\\*b ~c *d*\n@chapter ~/x \\@\nx\n");
  EXPECT_EQ(book.contents.title, "a*b ~c *d*");
  EXPECT_EQ(book.contents.chapterNames, std::vector<std::string>{"~/x @"});
}

// The directive must match as a whole word, so @commentary is text even though it begins with
// @comment. The escaped line loses its backslash and is kept.
TEST(BookSource, CommentsAreLeftOutOfPreBlocksToo) {
  SourceBook book = Parse("@pre\na\n@comment not shown\n\\@comment shown\n@commentary\n@end\n");
  EXPECT_EQ(book.contents.lines, (std::vector<std::string>{"a", "@comment shown", "@commentary"}));
}

TEST(BookSource, FillsTheHeaderChaptersAndSections) {
  SourceBook book = Parse(
      "@title The Title\n@heading First heading\n@heading Second\n@info Info one\n@info\n@colours 7\n"
      "@menu-colours 2\n@margin 3\n@output both\n\n@chapter One\na\n@chapter Two\n\nb\n@section\nc\n");
  ASSERT_EQ(book.errors, std::vector<std::string>{});
  const BookContents& c = book.contents;
  EXPECT_EQ(c.title, "The Title");
  EXPECT_EQ(c.menuHeadings, (std::vector<std::string>{"First heading", "Second"}));
  // An @info without text still counts and gives an empty information line.
  EXPECT_EQ(c.infoLines, (std::vector<std::string>{"Info one", ""}));
  EXPECT_EQ(c.colourScheme, 7);
  EXPECT_EQ(c.menuColours, 2);
  EXPECT_EQ(c.leftMargin, 3);
  EXPECT_EQ(c.outputMode, 3);
  EXPECT_EQ(c.chapterNames, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(c.sectionStarts, (std::vector<uint16_t>{1, 2, 4}));
  EXPECT_EQ(c.lines, (std::vector<std::string>{"a", "", "b", "c"}));
}

TEST(BookSource, OutputWordsGiveTheOutputModes) {
  // Print and send are one bit each, 1 and 2, and both is the two together, 3.
  const std::pair<const char*, uint8_t> modes[] = {{"none", 0}, {"print", 1}, {"send", 2}, {"both", 3}};
  for (auto [word, mode] : modes)
    EXPECT_EQ(Parse(std::string("@output ") + word + "\nx\n").contents.outputMode, mode) << word;
}

TEST(BookSource, NamesEachStandInAndHowOftenInOneWarning) {
  SourceBook book = Parse("@title “T”\n@info i\nplain\nit’s — done, cœ\u00ADur ’\n");
  // The source gives @title and @info so that no other warning joins this one.
  ASSERT_EQ(book.warnings.size(), 1u);
  // Characters are listed in the order they first appear, title included, each with its own count:
  // five appear once and ’ twice, which makes the 7. The place is that of the first, column 8,
  // right after "@title ".
  EXPECT_EQ(book.warnings[0],
            "book.txt:1:8: warning: 7 characters that code page 437 lacks became stand-ins (the first here): "
            "\"“\" (U+201C) as \"\"\" once, \"”\" (U+201D) as \"\"\" once, \"’\" (U+2019) as \"'\" 2 times, "
            "\"—\" (U+2014) as \"--\" once, \"œ\" (U+0153) as \"oe\" once, \"\u00AD\" (U+00AD) as nothing once; "
            "--strict refuses them instead");
}

TEST(BookSource, StrictRefusesEveryStandIn) {
  const std::string source = "@title T\n@info i\nÉtat — cœur\n";
  const SourceBook strict = ParseBookSource(source, "book.txt", SourceFormat::Plain, StandIns::Refuse);
  // Strict mode gives one error for each character instead of one warning for the whole book. É
  // passes because 437 holds it; the dash is character 6 of the line and œ character 9, as columns
  // count characters, not bytes.
  EXPECT_EQ(strict.errors, (std::vector<std::string>{
                               "book.txt:3:6: \"—\" (U+2014) would stand as \"--\", which --strict refuses",
                               "book.txt:3:9: \"œ\" (U+0153) would stand as \"oe\", which --strict refuses"}));
  EXPECT_TRUE(strict.warnings.empty());
  const SourceBook markdown =
      ParseBookSource("# T\n\ncœur\n", "book.md", SourceFormat::Markdown, StandIns::Refuse);
  ASSERT_EQ(markdown.errorCount, 1u);
  EXPECT_EQ(markdown.errors[0], "book.md:3:2: \"œ\" (U+0153) would stand as \"oe\", which --strict refuses");
  // The same source is accepted by default, so the errors above come from the strict setting
  // alone.
  EXPECT_TRUE(Parse(source).ok());
}

struct ErrorCase {
  const char* name;
  std::string source;
  std::string error;  // the start of the first error
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class BookSourceErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BookSourceErrors, SayWhereAndWhat) {
  SourceBook book = Parse(GetParam().source);
  // This has to stop the test, since the next line reads the first error.
  ASSERT_FALSE(book.errors.empty());
  // Just as much of the message is compared as the row gives, so a short row pins the place and
  // the first words and leaves the rest of the wording free.
  EXPECT_EQ(book.errors[0].substr(0, GetParam().error.size()), GetParam().error) << book.errors[0];
}

std::string Repeat(const std::string& text, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += text;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookSourceErrors,
    ::testing::Values(
        ErrorCase{"InvalidUtf8", "ok\nab\xFF" "c\n", "book.txt:2:3: this is not valid UTF-8"},
        ErrorCase{"InNoCodePage", "a日\n", "book.txt:1:2: \"日\" (U+65E5) is not in code page 437 (no code page holds it)"},
        ErrorCase{"ByteUsedAsACode", "x ►\n", "book.txt:1:3: \"►\" (U+25BA) is byte 16 of code page 437"},
        ErrorCase{"ControlCharacter", "a\x07\n", "book.txt:1:2: control character U+0007 is not allowed"},
        ErrorCase{"UnknownDirective", "@titel x\n", "book.txt:1:1: unknown directive @titel"},
        ErrorCase{"DirectiveWithoutBlank", "@title:x\n", "book.txt:1:7: a blank must follow the directive @title"},
        ErrorCase{"HeaderAfterTheText", "text\n@title x\n", "book.txt:2:1: @title sets a header field"},
        ErrorCase{"GivenTwice", "@title a\n@title b\n", "book.txt:2:1: @title is given more than once"},
        ErrorCase{"TitleTooLong", "@title " + std::string(31, 't') + "\nx\n",
                  "book.txt:1:8: the title is 31 characters long where at most 30 fit (1 too many)"},
        ErrorCase{"TitleTooLongAfterPlainEquivalents", "@title " + std::string(28, 't') + "…\nx\n",
                  "book.txt:1:8: the title is 31 characters long"},
        ErrorCase{"TabInTheTitle", "@title a\tb\n", "book.txt:1:9: a tab cannot stand in the title"},
        ErrorCase{"MenuHeadingTooLong", "@heading " + std::string(42, 'h') + "\n",
                  "book.txt:1:10: a menu heading is 42 characters long where at most 40 fit (2 too many)"},
        ErrorCase{"FourMenuHeadings", Repeat("@heading h\n", 4), "book.txt:4:1: the book has 4 menu heading lines where at most 3 fit (1 too many)"},
        ErrorCase{"InfoLineTooLong", "@info " + std::string(59, 'i') + "\n",
                  "book.txt:1:7: an information line is 59 characters long where at most 58 fit (1 too many)"},
        ErrorCase{"ElevenInfoLines", Repeat("@info i\n", 11), "book.txt:11:1: the book has 11 information lines where at most 10 fit (1 too many)"},
        ErrorCase{"ColourSchemeOutOfRange", "@colours 19\n",
                  "book.txt:1:10: the colour scheme must be a number from 0 to 18"},
        ErrorCase{"MenuColoursOutOfRange", "@menu-colours 0\n", "book.txt:1:15: the menu colours must be a number"},
        ErrorCase{"MarginOutOfRange", "@margin 80\n", "book.txt:1:9: the left margin must be a number from 0 to 79"},
        ErrorCase{"NotANumber", "@margin two\n", "book.txt:1:9: the left margin must be a number"},
        ErrorCase{"UnknownOutput", "@output all\n", "book.txt:1:9: @output takes none, print, send or both"},
        ErrorCase{"WidthZero", "@width 0\n", "book.txt:1:8: the width must be a number from 1 to 255"},
        ErrorCase{"PreWithoutEnd", "@pre\na\n", "book.txt:1:1: this @pre has no @end"},
        ErrorCase{"EndWithoutPre", "a\n@end\n", "book.txt:2:1: @end without @pre"},
        ErrorCase{"PreWithAWord", "@pre now\n", "book.txt:1:6: @pre stands alone on its line"},
        ErrorCase{"ChapterWithoutName", "@chapter\n", "book.txt:1:10: @chapter needs the chapter's name"},
        ErrorCase{"ChapterNameTooLong", "@chapter " + std::string(41, 'c') + "\n",
                  "book.txt:1:10: a chapter name is 41 characters long where at most 40 fit (1 too many)"},
        ErrorCase{"ChapterWithoutLines", "@chapter A\n@chapter B\nx\n",
                  "book.txt:1:1: this chapter has no lines before the next chapter"},
        ErrorCase{"LastChapterWithoutLines", "x\n@chapter A\n", "book.txt:2:1: this chapter has no lines"},
        ErrorCase{"ChapterAfterASection", "@section\nx\n@chapter A\ny\n",
                  "book.txt:3:1: a chapter cannot follow @section"},
        ErrorCase{"SectionWithAName", "x\n@section Two\n", "book.txt:2:10: @section takes no name"},
        ErrorCase{"SixtyChapters", Repeat("@chapter C\nx\n", 60),
                  "book.txt:113:1: the book has 60 chapters where at most 56 fit (4 too many); this is the first one too many"},
        ErrorCase{"OneHundredFortyOneSections", Repeat("@section\nx\n", 141),
                  "book.txt:281:1: the book has 141 sections, chapters included, where at most 140 fit (1 too many)"},
        ErrorCase{"LineWiderThanTheDecoderKeeps", "@margin 10\n@width 250\n" + std::string(250, 'w') + "\n",
                  "book.txt:3:1: this makes a book line of 260 characters with the left margin where at most 255 "
                  "fit (5 too many): \"" + std::string(40, 'w') + "...\" has no place to break"},
        ErrorCase{"PreLineWiderThanTheDecoderKeeps", "@pre\n" + Repeat("\t", 31) + "12345678\n@end\n",
                  "book.txt:2:1: this makes a book line of 256 characters where at most 255 fit (1 too many)"},
        ErrorCase{"NoText", "@title Empty\n\n", "book.txt: the book has no text"}),
    [](const ::testing::TestParamInfo<ErrorCase>& row) { return row.param.name; });

// What the reader will show differently from what the author may expect:
// warnings that say so, with the place where it applies.
struct LookCase {
  const char* name;
  std::string source;
  // This is the complete text of one warning, not its beginning as in the error table.
  std::string warning;
  friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

class BookSourceLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(BookSourceLook, IsWarnedAbout) {
  SourceBook book = Parse(GetParam().source);
  EXPECT_EQ(book.errors, std::vector<std::string>{});
  // The warning may stand anywhere in the list, and others may come with it: the row without a
  // title, say, need not account for anything else the parser remarks on.
  EXPECT_NE(std::find(book.warnings.begin(), book.warnings.end(), GetParam().warning), book.warnings.end())
      << ::testing::PrintToString(book.warnings);
}

// The names have nameLength characters and end in a two-digit number from 10 up, which keeps them
// distinct. That holds for up to 90 chapters and a nameLength of at least 2; each chapter takes
// two source lines.
std::string Chapters(int count, size_t nameLength) {
  std::string s;
  for (int k = 0; k < count; ++k) s += "@chapter " + std::string(nameLength - 2, 'n') + std::to_string(10 + k) + "\nx\n";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookSourceLook,
    ::testing::Values(
        LookCase{"NoTitle", "@info i\nx\n", "book.txt: warning: the book has no @title: the top bar shows no title"},
        LookCase{"NoInfo", "@title t\nx\n",
                 "book.txt: warning: the book has no @info lines: the information window (key I) is empty"},
        LookCase{"TitleCoveredByTheChapterName", "@title " + std::string(30, 't') + "\n@info i\n" + Chapters(2, 30),
                 "book.txt:1:1: warning: the chapter name on the top bar covers the end of the title: 27 of its 30 "
                 "characters stay visible"},
        LookCase{"ThreeColumnMenuCutsNames", "@title t\n@info i\n" + Chapters(31, 23),
                 "book.txt:3:1: warning: 31 chapter names are longer than the 22 characters the chapter menu of 31 "
                 "chapters shows in its three columns: the menu and the top bar cut them (this is the first)"},
        LookCase{"CutNamesCollide",
                 "@title t\n@info i\n" + Chapters(30, 4) + "@chapter " + std::string(22, 'c') + "1\nx\n@chapter " +
                     std::string(22, 'c') + "2\nx\n",
                 "book.txt:65:1: warning: this chapter's name is the same as the one at line 63 once both are cut to "
                 "22 characters"},
        LookCase{"TwoColumnNamesRunOverTheFrame", "@title t\n@info i\n" + Chapters(16, 39),
                 "book.txt:3:1: warning: chapter names of 39 characters do not fit the two columns of the chapter "
                 "menu of 16 chapters: they run into each other and over its frame (38 fit)"},
        LookCase{"LinesWiderThanTheScreen", "@title t\n@info i\n@pre\n" + std::string(81, 'w') + "\n" +
                                                std::string(90, 'w') + "\n@end\n",
                 "book.txt:5:1: warning: 2 book lines are wider than the screen's 80 columns, the widest 90 columns "
                 "(from this line): the reader scrolls sideways to show them"},
        LookCase{"WidthAndMarginPastTheScreen", "@title t\n@info i\n@margin 5\n@width 78\nx\n",
                 "book.txt:4:8: warning: @width 78 with @margin 5 makes lines of up to 83 columns, wider than the "
                 "screen's 80: the reader scrolls sideways to show them"},
        LookCase{"DirectiveWithABlank", "@title t\n@info i\n@ chapter One\n",
                 "book.txt:3:1: warning: \"@ chapter\" is text, not the directive @chapter (a directive has no blank "
                 "after its @; write \\@ to keep this as text)"}),
    [](const ::testing::TestParamInfo<LookCase>& row) { return row.param.name; });

TEST(BookSource, InvalidUtf8IsTheOnlyMistakeOfALine) {
  // The list is compared whole: the line is lost to the bad byte, yet the parser must not also
  // complain that the book has no text.
  SourceBook book = Parse("ab\xFF\n");
  EXPECT_EQ(book.errors, std::vector<std::string>{"book.txt:1:3: this is not valid UTF-8"});
}

TEST(BookSource, ReportsEveryMistakeNotOnlyTheFirst) {
  SourceBook book = Parse("a日\nb\n@titel\nc ►\n");
  EXPECT_EQ(book.errors.size(), 3u);
}

TEST(BookSource, TakesTheCodePageTheTextNeeds) {
  struct Case {
    const char* name;
    std::string source;
    unsigned page;
    const char* reason;
  };
  const Case cases[] = {
      {"Ascii", "Plain text.\n", 437, "it holds every character"},
      {"French", "L'été à Noël.\n", 437, "it holds every character"},
      {"SignsFallBackIn437", "Café © 2026 ™\n", 437, "it holds every character"},
      {"Danish", "Søren Kierkegaard\n", 850, "the first of 437, 850, 852, 866, 855, 737, 857, 865, 860, 861, 863 that holds every character"},
      {"Polish", "Zażółć gęślą jaźń.\n", 852, "the first of 437, 850, 852, 866, 855, 737, 857, 865, 860, 861, 863 that holds every character"},
      {"Russian", "Съешь же ещё этих мягких булок.\n", 866, "the first of 437, 850, 852, 866, 855, 737, 857, 865, 860, 861, 863 that holds every character"},
      {"Serbian", "Љубав и ђак.\n", 855, "the first of 437, 850, 852, 866, 855, 737, 857, 865, 860, 861, 863 that holds every character"},
      {"Greek", "Καλημέρα κόσμε.\n", 737, "the first of 437, 850, 852, 866, 855, 737, 857, 865, 860, 861, 863 that holds every character"},
      {"Turkish", "Güneşli bir günde İstanbul'a ılık bir rüzgâr esti.\n", 857, "the first of 437, 850, 852, 866, 855, 737, 857, 865, 860, 861, 863 that holds every character"},
      {"Named", "@codepage 850\nPlain.\n", 850, "named by @codepage"},
      {"CommentsDoNotCount", "@comment Кириллица\nPlain.\n", 437, "it holds every character"},
  };
  for (const Case& c : cases) {
    SourceBook book = Parse(c.source);
    EXPECT_TRUE(book.ok()) << c.name << ": " << (book.errors.empty() ? "" : book.errors[0]);
    EXPECT_EQ(book.contents.codePage, c.page) << c.name;
    EXPECT_EQ(book.codePageReason, c.reason) << c.name;
  }
}

// The page is the one that refuses the fewest lines, not the one that
// holds the most distinct characters: a name in Cyrillic on two lines does
// not outweigh accented Latin letters on many, and the rare letters are the
// ones blamed.
TEST(BookSource, ChoosesThePageThatLeavesTheFewestLinesOut) {
  std::string readme = "Thanks to Иван Петров.\n";
  for (int i = 0; i < 21; ++i) readme += "Zoë, Renée, Straße " + std::to_string(i) + "\n";
  readme += "And Сергей.\n";
  const SourceBook english = Parse(readme);
  EXPECT_EQ(english.contents.codePage, 437u);
  ASSERT_FALSE(english.errors.empty());
  // The summary names eight letters and counts the others: И, в, а, н, П, е, т and р, then о, С, г
  // and й as the "4 more". Letters that come again, such as the е in the second name, are counted
  // once.
  EXPECT_EQ(english.errors[0],
            "book.txt:1:11: the text needs two code pages, and a book has one: code page 437 holds all of it but "
            "\"И\", \"в\", \"а\", \"н\", \"П\", \"е\", \"т\", \"р\" and 4 more characters on lines 1 and 23, "
            "which code pages 866 and 855 hold; write them in another book or in letters of code page 437");
  for (const std::string& e : english.errors) EXPECT_EQ(e.find("ë"), std::string::npos) << e;
  // Mostly Russian with one Polish line: 866, and the Polish line is named.
  const SourceBook russian = Parse("Привет.\nЗдравствуй.\nZażółć gęślą.\nДобрый день.\n");
  // Page 866 refuses one line and 852 would refuse the three Russian ones.
  EXPECT_EQ(russian.contents.codePage, 866u);
  EXPECT_EQ(russian.errors[0].rfind("book.txt:3:3: the text needs two code pages, and a book has one: code page 866 "
                                    "holds all of it but \"ż\", \"ó\", \"ł\", \"ć\", \"ę\", \"ś\" and \"ą\" on line 3, "
                                    "which code page 852 holds",
                                    0),
            0u)
      << russian.errors[0];
}

TEST(BookSource, StoresTheTextInItsCodePage) {
  // Polish, decomposed as some systems write files: the accents compose first.
  SourceBook polish = Parse("Zaz\xCC\x87" "o\xCC\x81\xC5\x82" "c\xCC\x81 \xC5\x81" "o\xCC\x81" "dz\n");
  ASSERT_TRUE(polish.ok()) << polish.errors[0];
  EXPECT_EQ(polish.contents.codePage, 852u);
  // Each letter and its combining accent have become one byte: z with its dot is 0xBE, o with its
  // acute 0xA2 and c with its acute 0x86. The literal is split before dz because d is a hex digit
  // and would be read into the escape.
  EXPECT_EQ(polish.contents.lines[0], "Za\xBE\xA2\x88\x86 \x9D\xA2" "dz");
  SourceBook named = Parse("@codepage 850\n@title Søren ©\n@info by me\nCafé ©\n");
  ASSERT_TRUE(named.ok()) << named.errors[0];
  // With 850 named, © is stored as its own byte 0xB8, and the list of warnings stays empty. The
  // same character further down, in a book that names no page, falls to 437 and is written as (C)
  // with a warning.
  EXPECT_EQ(named.contents.title, "S\x9Bren \xB8");
  EXPECT_EQ(named.contents.lines[0], "Caf\x82 \xB8");
  EXPECT_TRUE(named.warnings.empty());
  SourceBook fallback = Parse("@title T\n@info by me\nCafé ©\n");
  EXPECT_EQ(fallback.contents.lines[0], "Caf\x82 (C)");
  ASSERT_EQ(fallback.warnings.size(), 1u);
  EXPECT_EQ(fallback.warnings[0],
            "book.txt:3:6: warning: 1 character that code page 437 lacks became a stand-in: \"©\" (U+00A9) as "
            "\"(C)\" once; --strict refuses it instead");
}

TEST(BookSource, RefusesWhatNoOneCodePageHolds) {
  // Polish and Russian in one book, a line each: the first of the pages
  // that leave one line out (852) is taken; one sentence says the text
  // needs two pages, and each Cyrillic letter is an error naming the pages
  // that hold it.
  SourceBook mixed = Parse("Łódź i\nЖ\n");
  EXPECT_EQ(mixed.contents.codePage, 852u);
  EXPECT_EQ(mixed.codePageReason, "no code page holds every character; this one leaves the fewest lines out");
  // The sentence about the two pages comes first, then the error for the letter itself, both at
  // the same place.
  EXPECT_EQ(mixed.errors, (std::vector<std::string>{
                              "book.txt:2:1: the text needs two code pages, and a book has one: code page 852 holds "
                              "all of it but \"Ж\" on line 2, which code pages 866 and 855 hold; write them in another "
                              "book or in letters of code page 852",
                              "book.txt:2:1: \"Ж\" (U+0416) is not in code page 852 (code pages 866 and 855 hold it)"}));
  // A character no page holds is only refused.
  SourceBook foreign = Parse("Plain\n日本\n");
  EXPECT_EQ(foreign.contents.codePage, 437u);
  // Each of the two characters is one error. The sentence about two code pages is left out, since
  // no other page would hold them either.
  EXPECT_EQ(foreign.errorCount, 2u) << foreign.errors[0];
  // A page named by the author is kept, and what it lacks is refused.
  SourceBook named = Parse("@codepage 866\nŁ ok\n");
  // A single error is expected: because the author chose the page, nothing is said about the text
  // needing two.
  ASSERT_EQ(named.errors.size(), 1u);
  EXPECT_EQ(named.errors[0], "book.txt:2:1: \"Ł\" (U+0141) is not in code page 866 (code page 852 holds it)");
  for (const char* bad : {"@codepage 1252\nx\n", "@codepage\nx\n", "@codepage eight\nx\n"}) {
    SourceBook book = Parse(bad);
    // A number that is no page of ours, a missing value and a word each give exactly one error, so
    // the text after the bad directive must not add more.
    ASSERT_EQ(book.errors.size(), 1u) << bad;
    EXPECT_NE(book.errors[0].find("@codepage takes one of 437, 850, 852"), std::string::npos) << book.errors[0];
  }
  // Naming a second page is one mistake, even though both numbers are good.
  EXPECT_EQ(Parse("@codepage 850\n@codepage 852\nx\n").errors.size(), 1u);
}

}  // namespace
}  // namespace quire::compiler
