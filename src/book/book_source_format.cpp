/*
 * Holds the description of the book source format as one block of text, built into the program and
 * handed out without a copy.
 */
#include "book/book_source.h"

namespace quire::book {

// The view points into a string literal, which lives as long as the program, so a caller may keep
// it.
std::string_view BookSourceFormat() {
  return R"(A book source is a UTF-8 text file. Lines that start with @ are directives;
the other lines are the text.

Header directives, before the text begins:
  @title TEXT        the title on the top status bar (at most 30 characters)
  @heading TEXT      a line over the chapter menu (up to 3, 40 characters each)
  @info TEXT         a line of the information window (up to 10, 58 characters
                     each; @info alone gives an empty line)
  @colours N         the colour scheme the book starts in, 0 to 18 (default 0)
  @menu-colours N    the colours of the chapter menu, 1 to 3 (default 1)
  @margin N          blank columns in front of every line, 0 to 79 (default 0)
  @output WHAT       what a reader may do with the text: none, print, send or
                     both (default none)

Text directives:
  @chapter NAME      starts a chapter; the chapter menu lists it by NAME (up to
                     56 chapters, names of 40 characters)
  @section           starts a section without a name; sections come after the
                     last chapter (up to 140, chapters included)
  @width N           wraps the paragraphs that follow to N columns (default 80
                     less the margin)
  @pre               starts a block kept exactly as written (tables, boxes,
  @end               verse), which @end closes
  @comment TEXT      is left out of the book

Text:
  Lines separated by blank lines are paragraphs: their words are wrapped to the
  width. Blanks and tabs in front of a paragraph's first line indent it. Every
  blank line is an empty line of the book, except before the text begins.
  **bold**, *italic* and __underline__ mark emphasis inside a paragraph or a
  block. Emphasis does not nest; the screen shows all three in one colour.
  \*, \_, \\ and \@ give the characters themselves.
  ~ is the hidden mark: never shown and taking no room, but found by a search.
  A tab is always eight blanks, not a tab stop.

Characters:
  Any character of code page 437 may be used, line-drawing characters included,
  except the eight whose bytes are codes in a book: ♥ ♦ ♣ ♠ ○ ♪ ► ◄. Curly
  quotes, dashes, the ellipsis and special blanks become their plain
  equivalents, which a warning counts; any other character, a control
  character or text that is not UTF-8 is an error, given with its file, line
  and column.
)";
}

}  // namespace quire::book
