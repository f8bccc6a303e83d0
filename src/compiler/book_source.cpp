#include "compiler/book_source.h"

#include <optional>

#include "book/image_layout.h"
#include "compiler/inline_marks.h"
#include "compiler/paragraph_wrap.h"
#include "compiler/source_chars.h"

namespace quire::compiler {

namespace {

using namespace book::layout;

constexpr size_t kScreenWidth = 80;
constexpr size_t kDecodedLineMax = 255;

bool IsNameChar(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

// The characters of a directive's value, without blanks around it.
struct Value {
  std::span<const SourceChar> chars;
  size_t column;  // where the value starts (or would start)
  std::string Ascii() const {
    std::string s;
    for (const SourceChar& c : chars) s += c.code < 128 ? static_cast<char>(c.code) : '?';
    return s;
  }
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

Value Trimmed(std::span<const SourceChar> chars) {
  size_t first = 0, last = chars.size();
  while (first < last && IsSpace(chars[first].code)) ++first;
  while (last > first && IsSpace(chars[last - 1].code)) --last;
  return {chars.subspan(first, last - first), first < last ? chars[first].column : 0};
}

class Parser {
 public:
  explicit Parser(const std::string& fileName) : file_(fileName) {}

  void Feed(std::string_view text, size_t number);
  SourceBook Finish();

 private:
  using Handler = void (Parser::*)(const Value&);
  struct Directive {
    const char* name;
    bool header;  // a header field: only before the text begins
    bool inText;  // may stand inside a paragraph without ending it
    Handler handler;
  };
  static const Directive kDirectives[];

  void Error(size_t line, size_t column, const std::string& message) {
    book_.errors.push_back(file_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message);
  }
  void ErrorHere(size_t column, const std::string& message) { Error(line_, column, message); }
  void Warn(size_t line, size_t column, const std::string& message) {
    book_.warnings.push_back(file_ + ":" + std::to_string(line) + ":" + std::to_string(column) +
                             ": warning: " + message);
  }
  void Note(const LineNotes& notes);

  void RunDirective(std::span<const SourceChar> chars);
  void Paragraph(std::span<const SourceChar> chars);
  void EndParagraph();
  void PreLine(std::span<const SourceChar> chars);
  void EmitLine(const std::string& bytes, size_t sourceLine);
  void BeginText();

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
  void End(const Value& v);
  void Comment(const Value&) {}
  void StartSection(const char* what);

  std::string file_;
  SourceBook book_;
  size_t line_ = 0;
  bool textBegun_ = false;
  std::vector<std::string> seen_;
  std::optional<unsigned> width_;

  std::vector<Atom> paragraph_;
  EmphasisState emphasis_;
  bool inPre_ = false;
  size_t preLine_ = 0;
  struct KeptLine {
    std::vector<Atom> atoms;
    size_t line;
  };
  std::vector<KeptLine> preLines_;  // the block so far, laid out at its @end

  bool sectionSeen_ = false;
  size_t emptyStartLine_ = 0;  // source line of a chapter or section that has no book line yet
  const char* emptyStartWhat_ = "";

  // Items beyond a limit of the image: how many, and where the first stands.
  struct Overflow {
    const char* what;
    size_t limit;
    size_t extra = 0, line = 0;
  };
  void Over(Overflow& o) {
    if (o.extra++ == 0) o.line = line_;
  }
  Overflow headings_{"menu heading lines", kMenuHeadingMax};
  Overflow infoLines_{"information lines", kInfoLineMax};
  Overflow chapters_{"chapters", kChapterMax};
  Overflow sections_{"sections, chapters included,", kSectionMax};

  size_t substitutions_ = 0, firstSubstitutionLine_ = 0, firstSubstitutionColumn_ = 0;
};

const Parser::Directive Parser::kDirectives[] = {
    {"title", true, false, &Parser::Title},
    {"heading", true, false, &Parser::Heading},
    {"info", true, false, &Parser::Info},
    {"colours", true, false, &Parser::Colours},
    {"colors", true, false, &Parser::Colours},
    {"menu-colours", true, false, &Parser::MenuColours},
    {"menu-colors", true, false, &Parser::MenuColours},
    {"margin", true, false, &Parser::Margin},
    {"output", true, false, &Parser::Output},
    {"width", false, false, &Parser::Width},
    {"chapter", false, false, &Parser::Chapter},
    {"section", false, false, &Parser::Section},
    {"pre", false, false, &Parser::Pre},
    {"end", false, false, &Parser::End},
    {"comment", false, true, &Parser::Comment},
};

void Parser::Note(const LineNotes& notes) {
  for (const auto& [column, message] : notes.errors) ErrorHere(column, message);
  for (const auto& [column, message] : notes.warnings) Warn(line_, column, message);
  if (notes.substitutions > 0 && substitutions_ == 0) {
    firstSubstitutionLine_ = line_;
    firstSubstitutionColumn_ = notes.firstSubstitutionColumn;
  }
  substitutions_ += notes.substitutions;
}

void Parser::Feed(std::string_view text, size_t number) {
  line_ = number;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  std::vector<SourceChar> chars;
  if (size_t bad = DecodeUtf8(text, chars)) {
    ErrorHere(bad, "this is not valid UTF-8");
    return;
  }
  if (number == 1 && !chars.empty() && chars[0].code == 0xFEFF) chars.erase(chars.begin());

  if (inPre_) {
    const std::string line = Trimmed(chars).Ascii();
    if (line == "@end") {
      End({});
    } else if (line.rfind("@comment", 0) != 0 || (line.size() > 8 && line[8] != ' ' && line[8] != '\t')) {
      PreLine(chars);
    }
    return;
  }
  if (Trimmed(chars).chars.empty()) {
    EndParagraph();
    if (textBegun_) EmitLine({}, number);
    return;
  }
  if (chars[0].code == '@' && chars.size() > 1 && IsNameChar(chars[1].code)) {
    RunDirective(chars);
    return;
  }
  Paragraph(chars);
}

void Parser::RunDirective(std::span<const SourceChar> chars) {
  size_t end = 1;
  while (end < chars.size() && IsNameChar(chars[end].code)) ++end;
  std::string name;
  for (size_t i = 1; i < end; ++i) name += static_cast<char>(chars[i].code);
  if (end < chars.size() && chars[end].code != ' ' && chars[end].code != '\t') {
    ErrorHere(chars[end].column, "a blank must follow the directive @" + name);
    return;
  }
  Value value = Trimmed(chars.subspan(end));
  if (value.chars.empty()) value.column = chars.back().column + 2;
  for (const Directive& d : kDirectives) {
    if (name != d.name) continue;
    if (!d.inText) EndParagraph();
    if (d.header && textBegun_) {
      ErrorHere(1, "@" + name + " sets a header field and must come before the text begins");
      return;
    }
    (this->*d.handler)(value);
    return;
  }
  EndParagraph();
  ErrorHere(1, "unknown directive @" + name + " (write \\@ for an @ at the start of a line)");
}

void Parser::BeginText() {
  if (!textBegun_ && !width_) width_ = static_cast<unsigned>(kScreenWidth - book_.contents.leftMargin);
  textBegun_ = true;
}

void Parser::Paragraph(std::span<const SourceChar> chars) {
  BeginText();
  if (paragraph_.empty()) {
    emphasis_ = {};
  } else {
    paragraph_.push_back({Atom::Kind::Blank, ' ', Emphasis::None, line_, 0});
  }
  LineNotes notes;
  ReadMarks(chars, line_, emphasis_, paragraph_, notes);
  Note(notes);
}

void Parser::EndParagraph() {
  if (paragraph_.empty()) return;
  if (emphasis_.open != Emphasis::None) Warn(emphasis_.line, emphasis_.column, KeepUnclosedAsText(paragraph_, emphasis_, "paragraph"));
  emphasis_ = {};
  Emphasis open = Emphasis::None;
  for (const std::vector<Atom>& line : WrapParagraph(paragraph_, *width_)) {
    size_t sourceLine = line.empty() ? line_ : line.front().line;
    EmitLine(RenderLine(line, open), sourceLine);
  }
  paragraph_.clear();
}

void Parser::PreLine(std::span<const SourceChar> chars) {
  std::vector<Atom> atoms;
  LineNotes notes;
  ReadMarks(chars, line_, emphasis_, atoms, notes);
  Note(notes);
  for (Atom& atom : atoms)
    if (atom.kind == Atom::Kind::Blank) atom.kind = Atom::Kind::Char;
  while (!atoms.empty() && (atoms.back().kind == Atom::Kind::Tab ||
                            (atoms.back().kind == Atom::Kind::Char && atoms.back().byte == ' ')))
    atoms.pop_back();
  preLines_.push_back({std::move(atoms), line_});
}

void Parser::EmitLine(const std::string& bytes, size_t sourceLine) {
  size_t width = book_.contents.leftMargin;
  for (char c : bytes) width += static_cast<uint8_t>(c) == kTab ? 8 : 1;
  if (width > kDecodedLineMax)
    Error(sourceLine, 1,
          "this makes a book line of " + std::to_string(width) + " characters" +
              (book_.contents.leftMargin ? " with the left margin" : "") + " where at most " +
              std::to_string(kDecodedLineMax) + " fit (" + std::to_string(width - kDecodedLineMax) + " too many)");
  book_.contents.lines.push_back(bytes);
  emptyStartLine_ = 0;
}

std::optional<std::string> Parser::Text(const Value& v, size_t max, const char* what) {
  // Header fields are shown as they are: no marks, the same escapes as the
  // text, and a tilde is a tilde (the reader paints header bytes unchanged).
  std::string bytes;
  LineNotes notes;
  std::vector<Atom> atoms;
  for (size_t i = 0; i < v.chars.size(); ++i) {
    const SourceChar& ch = v.chars[i];
    if (ch.code == '\t') {
      notes.errors.push_back({ch.column, std::string("a tab cannot stand in ") + what});
    } else if (ch.code == '\\' && i + 1 < v.chars.size() && IsEscapable(v.chars[i + 1].code)) {
      bytes += static_cast<char>(v.chars[++i].code);
    } else {
      atoms.clear();
      AddCharacter(ch, line_, atoms, notes);
      for (const Atom& atom : atoms)
        bytes += atom.byte == kShownTilde ? '~' : static_cast<char>(atom.byte);
    }
  }
  Note(notes);
  if (!notes.errors.empty()) return std::nullopt;
  if (bytes.size() > max) {
    ErrorHere(v.column, std::string(what) + " is " + std::to_string(bytes.size()) + " characters long where at most " +
                            std::to_string(max) + " fit (" + std::to_string(bytes.size() - max) + " too many)");
    return std::nullopt;
  }
  return bytes;
}

std::optional<unsigned> Parser::Number(const Value& v, unsigned low, unsigned high, const char* what) {
  std::string text = v.Ascii();
  bool digits = !text.empty() && text.size() <= 3;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  unsigned n = digits ? static_cast<unsigned>(std::stoul(text)) : 0;
  if (!digits || n < low || n > high) {
    ErrorHere(v.column, std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                            std::to_string(high));
    return std::nullopt;
  }
  return n;
}

bool Parser::Once(const char* name) {
  for (const std::string& s : seen_)
    if (s == name) {
      ErrorHere(1, std::string("@") + name + " is given more than once");
      return false;
    }
  seen_.push_back(name);
  return true;
}

void Parser::Title(const Value& v) {
  if (!Once("title")) return;
  if (auto text = Text(v, kTitleMax, "the title")) book_.contents.title = *text;
}

void Parser::Heading(const Value& v) {
  if (book_.contents.menuHeadings.size() == kMenuHeadingMax) return Over(headings_);
  if (auto text = Text(v, kNameMax, "a menu heading")) book_.contents.menuHeadings.push_back(*text);
}

void Parser::Info(const Value& v) {
  if (book_.contents.infoLines.size() == kInfoLineMax) return Over(infoLines_);
  if (auto text = Text(v, kInfoLineLength, "an information line")) book_.contents.infoLines.push_back(*text);
}

void Parser::Colours(const Value& v) {
  if (!Once("colours")) return;
  if (auto n = Number(v, 0, 18, "the colour scheme")) book_.contents.colourScheme = static_cast<uint8_t>(*n);
}

void Parser::MenuColours(const Value& v) {
  if (!Once("menu-colours")) return;
  if (auto n = Number(v, 1, 3, "the menu colours")) book_.contents.menuColours = static_cast<uint8_t>(*n);
}

void Parser::Margin(const Value& v) {
  if (!Once("margin")) return;
  if (auto n = Number(v, 0, 79, "the left margin")) book_.contents.leftMargin = static_cast<uint8_t>(*n);
}

void Parser::Output(const Value& v) {
  if (!Once("output")) return;
  static constexpr const char* kModes[] = {"none", "print", "send", "both"};
  for (uint8_t mode = 0; mode < 4; ++mode)
    if (v.Ascii() == kModes[mode]) {
      book_.contents.outputMode = mode;
      return;
    }
  ErrorHere(v.column, "@output takes none, print, send or both");
}

void Parser::Width(const Value& v) {
  if (auto n = Number(v, 1, kDecodedLineMax, "the width")) width_ = *n;
}

void Parser::StartSection(const char* what) {
  BeginText();
  if (emptyStartLine_ != 0)
    Error(emptyStartLine_, 1, std::string("this ") + emptyStartWhat_ + " has no lines before the next " + what);
  book_.contents.sectionStarts.push_back(static_cast<uint16_t>(book_.contents.lines.size() + 1));
  emptyStartLine_ = line_;
  emptyStartWhat_ = what;
}

void Parser::Chapter(const Value& v) {
  if (sectionSeen_) {
    ErrorHere(1, "a chapter cannot follow @section: chapters come first, sections after the last chapter");
    return;
  }
  if (book_.contents.chapterNames.size() == kChapterMax) return Over(chapters_);
  if (v.chars.empty()) {
    ErrorHere(v.column, "@chapter needs the chapter's name");
    return;
  }
  std::optional<std::string> name = Text(v, kNameMax, "a chapter name");
  if (!name) return;
  book_.contents.chapterNames.push_back(*name);
  StartSection("chapter");
}

void Parser::Section(const Value& v) {
  if (!v.chars.empty()) {
    ErrorHere(v.column, "@section takes no name (a chapter has one: @chapter)");
    return;
  }
  if (book_.contents.sectionStarts.size() == kSectionMax) return Over(sections_);
  sectionSeen_ = true;
  StartSection("section");
}

void Parser::Pre(const Value& v) {
  if (!v.chars.empty()) {
    ErrorHere(v.column, "@pre stands alone on its line");
    return;
  }
  BeginText();
  inPre_ = true;
  preLine_ = line_;
  emphasis_ = {};
  preLines_.clear();
}

void Parser::End(const Value&) {
  if (!inPre_) {
    ErrorHere(1, "@end without @pre");
    return;
  }
  if (emphasis_.open != Emphasis::None)
    for (KeptLine& pre : preLines_)
      if (pre.line == emphasis_.line) Warn(emphasis_.line, emphasis_.column, KeepUnclosedAsText(pre.atoms, emphasis_, "@pre block"));
  emphasis_ = {};
  Emphasis open = Emphasis::None;
  for (const KeptLine& pre : preLines_) EmitLine(RenderLine(pre.atoms, open), pre.line);
  preLines_.clear();
  inPre_ = false;
}

SourceBook Parser::Finish() {
  EndParagraph();
  if (inPre_) {
    Error(preLine_, 1, "this @pre has no @end");
    End({});
  }
  if (emptyStartLine_ != 0) Error(emptyStartLine_, 1, std::string("this ") + emptyStartWhat_ + " has no lines");
  for (const Overflow* o : {&headings_, &infoLines_, &chapters_, &sections_})
    if (o->extra > 0)
      Error(o->line, 1,
            "the book has " + std::to_string(o->limit + o->extra) + " " + o->what + " where at most " +
                std::to_string(o->limit) + " fit (" + std::to_string(o->extra) +
                " too many); this is the first one too many");
  if (book_.contents.lines.empty()) book_.errors.push_back(file_ + ": the book has no text");
  if (substitutions_ > 0)
    book_.warnings.push_back(file_ + ":" + std::to_string(firstSubstitutionLine_) + ":" +
                             std::to_string(firstSubstitutionColumn_) + ": warning: " +
                             std::to_string(substitutions_) + (substitutions_ == 1 ? " character" : " characters") +
                             " that code page 437 lacks became plain equivalents (this is the first)");
  return std::move(book_);
}

}  // namespace

SourceBook ParseBookSource(std::string_view text, const std::string& fileName) {
  Parser parser(fileName);
  size_t number = 1;
  while (!text.empty()) {
    size_t end = text.find('\n');
    parser.Feed(text.substr(0, end), number++);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parser.Finish();
}

}  // namespace quire::compiler
