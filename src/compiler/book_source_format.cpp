/*
 * Gives authors the rules of a book source as one constant text, from directives and marks to
 * warnings and limits. Nothing in it is computed or filled in, so its figures are copies of rules
 * kept elsewhere, and a change to such a rule shows here only when the wording is edited too. The
 * parts on marks, escapes and the choice of a code page describe what ReadMarks, ReadVerbatim and
 * ChooseCodePage do.
 */
#include "compiler/book_source.h"

namespace quire::compiler {

// The view points into a string literal, which lives as long as the program, so callers may keep
// it and have nothing to release. Its length is found by counting up to the terminating zero, so a
// zero character put into the text would cut it short there. The text starts with its first
// sentence, without an empty line before it, and ends with a line end, so it can be printed as it
// stands.
std::string_view BookSourceFormat() {
  return R"(A book source is a text file in UTF-8. Lines that start with @ are
directives; all other lines are the text of the book.

Header directives, before the text begins:
  @title TEXT       the title on the top status bar (30 characters at most)
  @heading TEXT     a line over the chapter menu (3 at most, 40 characters)
  @info TEXT        a line of the information window (10 at most, 58
                    characters; @info alone gives an empty line)
  @colours N        the colour scheme the book starts in, 0 to 18 (0)
  @menu-colours N   the colours of the chapter menu, 1 to 3 (1)
  @margin N         blank columns in front of every line, 0 to 79 (0)
  @output WHAT      what readers may do with the text: none, print, send
                    or both (none)
  @codepage N       the code page of the text: 437, 850, 852, 866, 855,
                    737, 857, 865, 860, 861 or 863 (chosen from the text)
  (@colors and @menu-colors are the same as @colours and @menu-colours.)

Text directives:
  @chapter NAME     starts a chapter, listed by NAME in the chapter menu
                    (56 at most, names of 40 characters)
  @section          starts a section without a name; sections come after
                    the last chapter (140 at most, chapters included)
  @width N          wraps the paragraphs that follow to N columns
                    (80 less the margin)
  @pre              starts a block kept exactly as written (tables, boxes,
  @end              code), which @end closes: no marks, escapes or hidden
                    marks, but \@ in front of a line's text is an @
  @lines            starts a block whose line breaks are kept (verse, lists,
  @end              manual pages); a long line wraps, its later lines two
                    blanks further in than its own indentation; marks pair
                    within a line
  @comment TEXT     is left out of the book, also inside @pre
  Header fields take no marks; the escapes work there as in the text.

Text:
  Lines separated by blank lines are paragraphs: their words are filled
  out to the width. A tab in front of a paragraph indents its first line;
  blanks in front of it indent every line; a list item ("- ", "1. ",
  "a) ") hangs its later lines under its text. Every blank line, and every
  form feed, is an empty line of the book, except before the text begins.
  **bold**, *italic* and __underline__ mark emphasis in a paragraph or a
  line of a @lines block; emphasis does not nest, and the screen shows all three in one
  colour. Marks count only at the edges of words (a mark opens before a
  word and closes after one), so 2**10, a * b, snake_case and "* item"
  stay as written; a mark that looks like one but cannot be taken is kept
  as text with a warning. \*, \_, \\ and \@ stand for the characters
  themselves.
  ~ is a tilde. @~ is the hidden mark: never shown and taking no room, but
  found by a search as ~.
  A tab is always eight blanks, not a tab stop.

Characters:
  The text is put in Unicode's composed form (NFC) first. Any character
  of the book's code page may be used, line-drawing characters included,
  except the eight whose bytes are codes in a book: ♥ ♦ ♣ ♠ ○ ♪ ► ◄.
  Without @codepage the book takes 437 when it holds every character,
  else the first of the list above that does (--check says which);
  where none does, the one that leaves the fewest lines out, and one
  message names the characters and lines that need another code page.
  Curly quotes, dashes, the ellipsis and special blanks become plain ones,
  and a character the code page lacks becomes its obvious stand-in where
  the page holds it (© as (C), € as EUR, œ as oe, ș as ş, ґ as г, « » as
  "); one warning lists each with its stand-in, and --strict refuses them
  instead. Any other character, a control character or text that is not
  UTF-8 is a mistake, reported with its file, line and column and the
  code pages that hold it.

Markdown:
  A book named *.md or *.markdown, or given with --from markdown, is
  CommonMark (with tables): the first # heading is the title; # headings,
  or ## when there is one #, are chapters; lists, quotes, code blocks,
  rules, links, images and tables become indented, hanging and kept lines.
  Quotes take a bar, struck text keeps its ~~, footnotes are numbered and
  gathered at the end of their chapter, and HTML comments are left out.
  Directives stand on lines of their own; header directives anywhere.
  Front matter (key: value lines between --- lines) gives the title and,
  from author, date and description, information lines. @chapters N (or
  --chapters N) makes chapters of the headings of level N.

Warnings (the book is still bound) tell of a title the chapter name on the
top bar covers, chapter names the menu cuts or runs together, lines wider
than the screen, @width and @margin past 80 columns, and a book without
@title or @info.

Limits:
  16800 lines, 56 chapters, 140 sections and five text blocks of 64512
  bytes of coded text; a book line may be 255 characters with its margin,
  codes and hidden marks counted. A book over limits is refused with each
  amount it is over by and the source line where it stops fitting.
)";
}

}  // namespace quire::compiler
