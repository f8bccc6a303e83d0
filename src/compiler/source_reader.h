#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/book_source.h"
#include "compiler/inline_marks.h"
#include "compiler/paragraph_wrap.h"
#include "compiler/source_chars.h"

namespace quire::compiler {

// The book a source is read into, line by line of the plain format or
// block by block of another format: the directives, the header fields,
// chapters and sections, the book lines and every limit, error and warning.
class SourceReader {
 public:
  // The code page was chosen from the whole text before it is read.
  SourceReader(const std::string& fileName, const codepage::CodePage& page, StandIns standIns = StandIns::Take)
      : file_(fileName), page_(page), standIns_(standIns) {
    book_.contents.codePage = page.Number();
  }

  // Where the book lines past the line limit go.
  void PassLinesPastLimit(LinePastLimit sink) { pastLimit_ = std::move(sink); }

  // One line of the plain format, `number` counted from 1.
  void Feed(std::string_view text, size_t number);

  // Whether a line is a directive this reader knows ("@name", a blank or
  // nothing after the name), for formats that take directives on lines of
  // their own.
  static bool IsDirectiveLine(std::string_view text);
  // Runs a directive line (see IsDirectiveLine).
  void Directive(std::string_view text, size_t number);

  // For other formats: characters of the text from UTF-8, with no marks;
  // false when the text is not UTF-8 (said in an error).
  bool Characters(std::string_view utf8, size_t line, size_t column, std::vector<Atom>& out);
  // A paragraph wrapped to the width, its first and later lines begun as
  // the shape says.
  void Paragraph(std::span<const Atom> atoms, const std::vector<Atom>& first, const std::vector<Atom>& rest,
                 size_t line);
  // A line kept as written; `what` names it in the mistake of a line too
  // long for the book.
  void KeptLine(std::span<const Atom> atoms, size_t line, const std::string& what = {});
  void EmptyLine(size_t line);
  // A chapter named by heading text, cut with a warning to what the
  // chapter menu of a book of `chapters` chapters shows of a name.
  void ChapterFromHeading(std::span<const Atom> name, size_t line, size_t chapters);
  // The heading level that makes a Markdown book's chapters, from
  // --chapters or @chapters; 0 when the headings are to choose.
  void ChooseChapterLevel(unsigned level) {
    fromHeadings_ = true;
    chapterLevel_ = level;
    chapterLevelGiven_ = level != 0;
  }
  unsigned ChapterLevel() const { return chapterLevel_; }
  // The title from a heading or front matter, unless @title gave one.
  void TitleFromText(std::span<const Atom> text, size_t line);
  bool HasTitle() const { return titleGiven_; }
  // An information line from front matter, cut to fit with a warning.
  void InfoFromText(std::span<const Atom> text, size_t line);
  size_t Width() const;

  void Error(size_t line, size_t column, const std::string& message);
  void Warn(size_t line, size_t column, const std::string& message);

  SourceBook Finish();

 private:
  // The characters of a directive's value, without blanks around it.
  struct Value {
    std::span<const SourceChar> chars;
    size_t column;  // where the value starts (or would start)
    std::string Ascii() const;
  };
  using Handler = void (SourceReader::*)(const Value&);
  struct DirectiveEntry {
    const char* name;
    bool header;  // a header field: only before the text begins
    bool inText;  // may stand inside a paragraph without ending it
    Handler handler;
  };
  static const DirectiveEntry kDirectives[];
  static Value Trimmed(std::span<const SourceChar> chars);

  void ErrorHere(size_t column, const std::string& message) { Error(line_, column, message); }
  void Note(const LineNotes& notes);

  void RunDirective(std::span<const SourceChar> chars);
  void PlainParagraph(std::span<const SourceChar> chars);
  void EndParagraph();
  void BlockLine(std::span<const SourceChar> chars);
  void EmitLine(const std::string& bytes, size_t sourceLine, const std::string& what = {});
  // The characters a stored line takes as the reader decodes it, with the
  // left margin.
  size_t DecodedSize(const std::string& bytes) const;
  // The word of a paragraph's atoms around `at` that fills a wrapped line
  // past what fits, for its message.
  std::string Unbroken(std::span<const Atom> atoms, size_t at) const;
  void EmitWrapped(std::span<const Atom> atoms, WrapShape shape, size_t sourceLine, Emphasis& open);
  void BeginText();
  WrapShape Shape() const;

  // Directive values.
  std::optional<std::string> Text(const Value& v, size_t max, const char* what);
  std::optional<unsigned> Number(const Value& v, unsigned low, unsigned high, const char* what);
  bool Once(const char* name);

  void Title(const Value& v);
  void Heading(const Value& v);
  void Info(const Value& v);
  void Colours(const Value& v);
  void MenuColours(const Value& v);
  void Margin(const Value& v);
  void Output(const Value& v);
  void Width(const Value& v);
  void Chapter(const Value& v);
  void Section(const Value& v);
  void Pre(const Value& v);
  void Lines(const Value& v);
  void End(const Value& v);
  void Comment(const Value&) {}
  void Chapters(const Value& v);
  void CodePage(const Value& v);
  void AddChapter(const std::string& name);
  void StartSection(const char* what);
  void WarnAboutTheLook();

  std::string file_;
  const codepage::CodePage& page_;
  StandIns standIns_;
  SourceBook book_;
  size_t line_ = 0;
  bool textBegun_ = false, titleGiven_ = false;
  std::vector<std::string> seen_;
  std::optional<unsigned> width_;
  unsigned chapterLevel_ = 0;
  bool chapterLevelGiven_ = false;  // by --chapters, which @chapters does not change
  bool fromHeadings_ = false;  // chapters come from headings, whose level @chapters may choose

  std::vector<Atom> paragraph_;
  std::vector<Atom> paragraphRest_;  // in front of the paragraph's later lines
  EmphasisState emphasis_;  // open in the paragraph
  // A @pre or @lines block: its lines are laid out at its @end.
  enum class Block { None, Pre, Lines } block_ = Block::None;
  size_t blockLine_ = 0;
  struct KeptText {
    std::vector<Atom> atoms;
    size_t line;
  };
  std::vector<KeptText> blockLines_;

  bool sectionSeen_ = false;
  size_t emptyStartLine_ = 0;  // source line of a chapter or section that has no book line yet
  const char* emptyStartWhat_ = "";
  size_t invalidLines_ = 0;  // lines left out because they are not UTF-8

  // Items beyond a limit of the image: how many, and where the first stands.
  struct Overflow {
    const char* what;
    size_t limit;
    size_t extra = 0, line = 0;
  };
  void Over(Overflow& o) {
    if (o.extra++ == 0) o.line = line_;
  }
  Overflow headings_{"menu heading lines", book::layout::kMenuHeadingMax};
  Overflow infoLines_{"information lines", book::layout::kInfoLineMax};
  Overflow chapters_{"chapters", book::layout::kChapterMax};
  Overflow sections_{"sections, chapters included,", book::layout::kSectionMax};
  Overflow lines_{"lines", book::layout::kLineMax};
  LinePastLimit pastLimit_;

  // The characters given stand-ins, in the order first met, and where the
  // first stands.
  struct StandInCount {
    char32_t code;
    std::u32string_view standIn;
    size_t count;
  };
  std::vector<StandInCount> standInCounts_;
  size_t firstStandInLine_ = 0, firstStandInColumn_ = 0;
  void WarnAboutStandIns();
  // Lines wider than the screen: how many, and the widest.
  size_t wideLines_ = 0, widest_ = 0, widestLine_ = 0;
  size_t headerLine_[2] = {};  // where @title and @info were given, 0 when not
  std::vector<size_t> chapterLines_;  // the source line of each chapter
};

}  // namespace quire::compiler
