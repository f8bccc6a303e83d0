/*
 * Turns source lines, handed to Feed one at a time, into the stored lines, section starts and
 * header fields of a SourceBook. Feed sends a line to the open block, to a directive's handler or
 * to the paragraph being gathered; a closed paragraph is wrapped, rendered to bytes and stored by
 * EmitLine. Paragraph, KeptLine, ChapterFromHeading and their neighbours take ready atoms instead
 * and join the same path further down. Both ways share the current line number, the text width,
 * the section state and the overflow counts. Finish comes last: it closes what is open, reports
 * the totals and moves the book out.
 */
#include "compiler/source_reader.h"

#include <algorithm>

#include "book/image_layout.h"
#include "codepage/utf8.h"

namespace quire::compiler {

namespace {

using namespace book::layout;

// The two limits count differently. Screen columns leave out attribute codes and hidden marks, and
// passing 80 earns a warning; decoded characters count those bytes too, and passing 255 is an
// error.
constexpr size_t kScreenWidth = kScreenColumns;
constexpr size_t kDecodedLineMax = 255;
constexpr char32_t kFormFeed = 0x0C;
// The top bar centres the chapter name in columns 23 to 64, after two blanks.
constexpr size_t kChapterBarLeft = 23, kChapterBarSpan = 42;
// The three-column chapter menu cuts names to this length; two columns of
// names this long or longer run over the menu's frame.
constexpr size_t kThreeColumnName = 22, kTwoColumnNameMax = 38;
// Up to 15 chapters are taken to make a menu of one column, 16 to 30 one of two, and 31 or more
// one of three.
constexpr size_t kTwoColumnChapters = 16, kThreeColumnChapters = 31;
constexpr uint8_t kBullet = 7;  // "•" in code page 437

// Digits are not name characters, so in "@chapter2" the name ends before the 2 and RunDirective
// asks for a blank there.
bool IsNameChar(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }
bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

std::string Count(size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Characters in quotes for a message; nothing as "nothing".
std::string Quoted(std::u32string_view text) {
  if (text.empty()) return "nothing";
  std::string utf8 = "\"";
  for (char32_t c : text) codepage::AppendUtf8(c, utf8);
  return utf8 + "\"";
}

// The columns a stored line takes on screen: codes and hidden marks none, a
// tab eight.
size_t ScreenAtomsWidth(const std::string& bytes) {
  size_t width = 0;
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    // A tab counts eight columns wherever it stands, with no tab stops: "a", a tab and "b" take 1
    // + 8 + 1 = 10.
    width += b == kTab ? 8 : IsAttributeCode(b) || b == kHiddenMark ? 0 : 1;
  }
  return width;
}

// A list item's start: a bullet, or a number or a letter followed by "."
// or ")", then a blank. Returns the columns up to the item's text, or 0.
size_t ListMarkerWidth(std::span<const Atom> atoms) {
  // Both tests are false past the end, so the checks below may look ahead in a paragraph of one or
  // two atoms.
  auto isChar = [&](size_t k) { return k < atoms.size() && atoms[k].kind == Atom::Kind::Char; };
  auto blankAt = [&](size_t k) { return k < atoms.size() && atoms[k].kind == Atom::Kind::Blank; };
  // The marker has to be the very first atom, so the caller takes the indentation off first. A
  // paragraph that opens with a mark atom is no list item.
  if (!isChar(0)) return 0;
  const uint8_t first = atoms[0].byte;
  if ((first == '-' || first == '*' || first == '+' || first == kBullet) && blankAt(1)) return 2;
  size_t k = 0;
  while (isChar(k) && atoms[k].byte >= '0' && atoms[k].byte <= '9' && k < 3) ++k;
  // At most three digits are read. "12. Text" stops at k = 2 and returns 4, the columns of "12. ";
  // "1999. Text" stops before the last 9, finds no dot there and stays prose.
  if (k > 0 && isChar(k) && (atoms[k].byte == '.' || atoms[k].byte == ')') && blankAt(k + 1)) return k + 2;
  // A letter: "a." or "a)", but "A." only with ")", since "A. Name" starts
  // prose.
  const bool lower = first >= 'a' && first <= 'z', upper = first >= 'A' && first <= 'Z';
  if (isChar(1) && blankAt(2) && ((lower && (atoms[1].byte == '.' || atoms[1].byte == ')')) || (upper && atoms[1].byte == ')')))
    return 3;
  return 0;
}

// The blanks are Char atoms and not Blank atoms, the kind that ends a word in Unbroken.
std::vector<Atom> Blanks(size_t count, size_t line) {
  return std::vector<Atom>(count, Atom{Atom::Kind::Char, ' ', Emphasis::None, line});
}

// The characters of atoms as header bytes: marks and breaks left out, a
// shown tilde as a tilde.
std::string HeaderBytes(std::span<const Atom> atoms) {
  std::string bytes;
  for (const Atom& a : atoms) {
    if (a.kind == Atom::Kind::Mark || a.kind == Atom::Kind::Break || a.kind == Atom::Kind::Soft) continue;
    if (a.kind == Atom::Kind::Tab) {
      bytes += ' ';
    } else {
      // Byte 0 turns into a tilde through phrase coding, which header fields do not go through, so
      // the real character has to be put in here.
      bytes += a.byte == kShownTilde ? '~' : static_cast<char>(a.byte);
    }
  }
  return bytes;
}

}  // namespace

// The two flags are header, which refuses the directive once the text has begun, and inText, which
// leaves an open paragraph running. @width is no header field, so it may change between
// paragraphs. The @end entry serves an @end outside a block; inside one Feed handles it before
// this table is looked at.
const SourceReader::DirectiveEntry SourceReader::kDirectives[] = {
    {"title", true, false, &SourceReader::Title},
    {"heading", true, false, &SourceReader::Heading},
    {"info", true, false, &SourceReader::Info},
    {"colours", true, false, &SourceReader::Colours},
    {"colors", true, false, &SourceReader::Colours},
    {"menu-colours", true, false, &SourceReader::MenuColours},
    {"menu-colors", true, false, &SourceReader::MenuColours},
    {"margin", true, false, &SourceReader::Margin},
    {"output", true, false, &SourceReader::Output},
    {"codepage", true, false, &SourceReader::CodePage},
    {"chapters", true, false, &SourceReader::Chapters},
    {"width", false, false, &SourceReader::Width},
    {"chapter", false, false, &SourceReader::Chapter},
    {"section", false, false, &SourceReader::Section},
    {"pre", false, false, &SourceReader::Pre},
    {"lines", false, false, &SourceReader::Lines},
    {"end", false, false, &SourceReader::End},
    {"comment", false, true, &SourceReader::Comment},
};

std::string SourceReader::Value::Ascii() const {
  std::string s;
  // The "?" for a character outside ASCII keeps the length right and makes comparisons with digits
  // or known words fail, as they should.
  for (const SourceChar& c : chars) s += c.code < 128 ? static_cast<char>(c.code) : '?';
  return s;
}

SourceReader::Value SourceReader::Trimmed(std::span<const SourceChar> chars) {
  size_t first = 0, last = chars.size();
  while (first < last && IsSpace(chars[first].code)) ++first;
  while (last > first && IsSpace(chars[last - 1].code)) --last;
  // The value is a view into the caller's characters and must not outlive them. An empty value has
  // column 0, which RunDirective replaces before a handler sees it.
  return {chars.subspan(first, last - first), first < last ? chars[first].column : 0};
}

void SourceReader::Error(size_t line, size_t column, const std::string& message) {
  book_.AddError(file_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message);
}

void SourceReader::Warn(size_t line, size_t column, const std::string& message) {
  book_.AddWarning(file_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": warning: " + message);
}

void SourceReader::Note(const LineNotes& notes) {
  for (const auto& [column, message] : notes.errors) ErrorHere(column, message);
  // Errors that were counted but not kept as messages still have to count against the book.
  book_.errorCount += notes.errorsNotKept;
  for (const auto& [column, message] : notes.warnings) Warn(line_, column, message);
  for (const LineNotes::StandIn& s : notes.standIns) {
    if (standIns_ == StandIns::Refuse) {
      ErrorHere(s.column, Quoted(std::u32string(1, s.code)) + " (" + CodePointName(s.code) + ") would stand as " +
                              Quoted(s.standIn) + ", which --strict refuses");
      continue;
    }
    if (standInCounts_.empty()) {
      firstStandInLine_ = line_;
      firstStandInColumn_ = s.column;
    }
    auto known = std::find_if(standInCounts_.begin(), standInCounts_.end(),
                              [&](const StandInCount& c) { return c.code == s.code; });
    if (known == standInCounts_.end()) {
      standInCounts_.push_back({s.code, s.standIn, 1});
    } else {
      ++known->count;
    }
  }
}

void SourceReader::WarnAboutStandIns() {
  if (standInCounts_.empty()) return;
  size_t total = 0;
  std::string list;
  // Characters are listed in the order they first appeared. Two "œ" and one "€" in a book of code
  // page 437 give a total of 3 and the list "œ" (U+0153) as "oe" 2 times, "€" (U+20AC) as "EUR"
  // once.
  for (const StandInCount& c : standInCounts_) {
    total += c.count;
    list += (list.empty() ? "" : ", ") + Quoted(std::u32string(1, c.code)) + " (" + CodePointName(c.code) + ") as " +
            Quoted(c.standIn) + " " + (c.count == 1 ? "once" : Count(c.count, "time", "times"));
  }
  Warn(firstStandInLine_, firstStandInColumn_,
       Count(total, "character", "characters") + " that code page " + std::to_string(page_.Number()) +
           (total == 1 ? " lacks became a stand-in: " : " lacks became stand-ins (the first here): ") + list +
           "; --strict refuses " + (total == 1 ? "it" : "them") + " instead");
}

void SourceReader::Feed(std::string_view text, size_t number) {
  line_ = number;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // Composing comes before decoding, so columns count composed characters. The text then views
  // this string, which has to live until the characters are decoded. When composing fails the
  // original text stays, and DecodeUtf8 finds the column of the bad sequence.
  const std::optional<std::string> composed = ComposedUtf8(text);
  if (composed) text = *composed;
  std::vector<SourceChar> chars;
  if (size_t bad = DecodeUtf8(text, chars)) {
    ErrorHere(bad, "this is not valid UTF-8");
    // The line is dropped whole. The count keeps Finish from adding that the book has no text when
    // its lines were merely unreadable.
    ++invalidLines_;
    return;
  }
  // A byte order mark left in place would stand before an "@" and turn a directive on the first
  // line into text.
  if (number == 1 && !chars.empty() && chars[0].code == 0xFEFF) chars.erase(chars.begin());
  // A form feed, the page break of RFCs and manual pages, is an empty line.
  if (std::any_of(chars.begin(), chars.end(), [](const SourceChar& c) { return c.code == kFormFeed; })) {
    // The page break gives its empty line first, and what else stood on the line is then handled
    // as a line of its own. Inside a block the empty line joins the kept lines instead, so that it
    // keeps its place among them.
    std::erase_if(chars, [](const SourceChar& c) { return c.code == kFormFeed; });
    if (block_ == Block::None) {
      EndParagraph();
      if (textBegun_) EmitLine({}, number);
    } else {
      blockLines_.push_back({{}, number});
    }
    if (Trimmed(chars).chars.empty()) return;
  }

  if (block_ != Block::None) {
    // Inside a block just @end and @comment act, even when indented; a line such as "@chapter" is
    // text there. "@comment" has eight characters, so what follows must be a blank: "@comment x"
    // is dropped while "@comments" is kept.
    const std::string line = Trimmed(chars).Ascii();
    if (line == "@end") {
      End({});
    } else if (line.rfind("@comment", 0) != 0 || (line.size() > 8 && !IsSpace(static_cast<unsigned char>(line[8])))) {
      BlockLine(chars);
    }
    return;
  }
  if (Trimmed(chars).chars.empty()) {
    EndParagraph();
    // Empty lines before the text begins are dropped; later ones each make an empty book line, so
    // two in a row leave two.
    if (textBegun_) EmitLine({}, number);
    return;
  }
  // The "@" must stand in the first column with a letter or "-" right after it; an indented
  // directive is ordinary text.
  if (chars[0].code == '@' && chars.size() > 1 && IsNameChar(chars[1].code)) {
    RunDirective(chars);
    return;
  }
  if (chars[0].code == '@' && chars.size() > 2 && IsSpace(chars[1].code)) {
    // Takes the first word after the blanks: "@ chapter One" gives "chapter". The line still
    // becomes text below; a known directive name merely adds a warning.
    std::string word;
    for (size_t k = 1; k < chars.size() && (IsSpace(chars[k].code) || IsNameChar(chars[k].code)); ++k)
      if (IsNameChar(chars[k].code)) word += static_cast<char>(chars[k].code);
      else if (!word.empty()) break;
    for (const DirectiveEntry& d : kDirectives) {
      if (word != d.name) continue;
      std::string warning = "\"@ " + word;
      warning += "\" is text, not the directive @";
      warning += word;
      warning += " (a directive has no blank after its @; write \\@ to keep this as text)";
      Warn(number, 1, warning);
    }
  }
  PlainParagraph(chars);
}

// Applies the name rules of RunDirective to raw bytes, so a line can be tested without being
// decoded or run. A trailing CR is accepted because Feed has not yet removed it, and a name not in
// the table gives false.
bool SourceReader::IsDirectiveLine(std::string_view text) {
  if (text.size() < 2 || text[0] != '@') return false;
  size_t end = 1;
  while (end < text.size() && IsNameChar(static_cast<unsigned char>(text[end]))) ++end;
  if (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r') return false;
  const std::string_view name = text.substr(1, end - 1);
  return std::any_of(std::begin(kDirectives), std::end(kDirectives),
                     [&](const DirectiveEntry& d) { return name == d.name; });
}

// Going through Feed gives the line the same composing, decoding and block handling as a line of a
// plain book.
void SourceReader::Directive(std::string_view text, size_t number) { Feed(text, number); }

void SourceReader::RunDirective(std::span<const SourceChar> chars) {
  size_t end = 1;
  while (end < chars.size() && IsNameChar(chars[end].code)) ++end;
  std::string name;
  for (size_t i = 1; i < end; ++i) name += static_cast<char>(chars[i].code);
  if (end < chars.size() && chars[end].code != ' ' && chars[end].code != '\t') {
    ErrorHere(chars[end].column, "a blank must follow the directive @" + name);
    return;
  }
  Value value = Trimmed(chars.subspan(end));
  // Points at where the value would have begun: "@title" ends in column 6, so a missing title is
  // reported at column 8, after one blank.
  if (value.chars.empty()) value.column = chars.back().column + 2;
  for (const DirectiveEntry& d : kDirectives) {
    if (name != d.name) continue;
    // The paragraph must be stored before the handler runs. @width would otherwise change the
    // wrapping of text above it, and @chapter would take its first line number too early.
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

void SourceReader::BeginText() {
  // The default width is fixed when the text begins: a margin of 10 leaves 70 columns. @margin is
  // refused from then on, so the two cannot drift apart; a @width given earlier is kept.
  if (!textBegun_ && !width_) width_ = static_cast<unsigned>(kScreenWidth - book_.contents.leftMargin);
  textBegun_ = true;
}

size_t SourceReader::Width() const {
  return width_ ? *width_ : kScreenWidth - book_.contents.leftMargin;
}

WrapShape SourceReader::Shape() const {
  WrapShape shape;
  shape.width = Width();
  // The margin is part of the decoded line, so the wrapped text gets what is left: 245 characters
  // with a margin of 10.
  shape.decodedMax = kDecodedLineMax - book_.contents.leftMargin;
  return shape;
}

void SourceReader::PlainParagraph(std::span<const SourceChar> chars) {
  BeginText();
  if (paragraph_.empty()) {
    // The emphasis state is reset just at the start of a paragraph, so a mark may open on one
    // source line and close on a later one.
    emphasis_ = {};
  } else {
    // The line end between two source lines becomes a blank, without which the last word of one
    // and the first of the next would join.
    paragraph_.push_back({Atom::Kind::Blank, ' ', Emphasis::None, line_});
  }
  // A paragraph of one long line takes its atoms' room at once, with a
  // spare for an unclosed mark kept as two characters.
  if (paragraph_.capacity() < paragraph_.size() + chars.size() + 2)
    paragraph_.reserve(std::max(paragraph_.size() + chars.size() + 2, 2 * paragraph_.capacity()));
  LineNotes notes;
  ReadMarks(chars, line_, page_, emphasis_, paragraph_, notes);
  Note(notes);
}

void SourceReader::EndParagraph() {
  // Callers need not know whether a paragraph is open; with none this does nothing.
  if (paragraph_.empty()) return;
  if (emphasis_.open != Emphasis::None)
    Warn(emphasis_.line, emphasis_.column, KeepUnclosedAsText(paragraph_, emphasis_, "paragraph"));
  emphasis_ = {};
  // A paragraph indented with blanks keeps its indentation on every line; a
  // tab indents its first line only; a list item's later lines hang under
  // its text.
  WrapShape shape = Shape();
  // Read before TakeIndentation works on the paragraph, while the first atom is still the one the
  // source line began with.
  const size_t sourceLine = paragraph_.front().line;
  shape.first = TakeIndentation(paragraph_);
  const bool tabbed = std::any_of(shape.first.begin(), shape.first.end(),
                                  [](const Atom& a) { return a.kind == Atom::Kind::Tab; });
  // For "  12. Text" the indentation is 2 columns and the marker 4, so later lines start under the
  // T with 6 blanks.
  const size_t marker = ListMarkerWidth(paragraph_);
  if (marker > 0) {
    shape.rest = Blanks(AtomsWidth(shape.first) + marker, sourceLine);
  } else if (!tabbed) {
    shape.rest = shape.first;
  }
  Emphasis open = Emphasis::None;
  EmitWrapped(paragraph_, std::move(shape), sourceLine, open);
  paragraph_.clear();
}

// `open` carries the emphasis from one wrapped line into the next. Later lines keep their
// indentation while it leaves eight columns or more: at width 20 an indentation of 12 stays and
// one of 13 is dropped.
void SourceReader::EmitWrapped(std::span<const Atom> atoms, WrapShape shape, size_t sourceLine, Emphasis& open) {
  // An indentation as wide as the line leaves no room: the later lines
  // start at the margin instead.
  if (AtomsWidth(shape.rest) + 8 > shape.width) shape.rest.clear();
  WrapParagraph(atoms, shape, [&](std::span<const Atom> line, size_t firstWord) {
    // A book line is traced to the source line of its first atom that has one, so messages about a
    // long paragraph point into it and not at its start.
    size_t from = sourceLine;
    for (const Atom& a : line)
      if (a.line != 0) {
        from = a.line;
        break;
      }
    const std::string bytes = RenderLine(line, open);
    // Only a word that nothing breaks makes a wrapped line too long, such
    // as a link address with no "/" or "-": the message names it whole.
    EmitLine(bytes, from, DecodedSize(bytes) > kDecodedLineMax ? Unbroken(atoms, firstWord) : std::string());
  });
}

void SourceReader::BlockLine(std::span<const SourceChar> chars) {
  std::vector<Atom> atoms;
  LineNotes notes;
  if (block_ == Block::Pre) {
    ReadVerbatim(chars, line_, page_, atoms, notes);
  } else {
    // A line of a @lines block takes marks, but they pair within the line:
    // one left open stays the characters it was written with.
    EmphasisState emphasis;
    ReadMarks(chars, line_, page_, emphasis, atoms, notes);
    if (emphasis.open != Emphasis::None)
      notes.warnings.push_back({emphasis.column, KeepUnclosedAsText(atoms, emphasis, "line in a @lines block")});
  }
  // Problems with the characters are reported as the line is read, while line_ still names it; the
  // line itself waits in blockLines_ until End.
  Note(notes);
  // Trailing blanks would count towards the width and could make a line look too wide. Trimming
  // stops at a mark, so blanks before a closing mark stay.
  while (!atoms.empty() && (atoms.back().kind == Atom::Kind::Tab || atoms.back().kind == Atom::Kind::Blank ||
                            (atoms.back().kind == Atom::Kind::Char && atoms.back().byte == ' ')))
    atoms.pop_back();
  blockLines_.push_back({std::move(atoms), line_});
}

size_t SourceReader::DecodedSize(const std::string& bytes) const {
  size_t decoded = book_.contents.leftMargin;
  // Attribute codes and hidden marks count as one here, unlike in ScreenAtomsWidth. With a margin
  // of 2, "a", a tab and "b" give 2 + 1 + 8 + 1 = 12.
  for (char c : bytes) decoded += static_cast<uint8_t>(c) == kTab ? 8 : 1;
  return decoded;
}

std::string SourceReader::Unbroken(std::span<const Atom> atoms, size_t at) const {
  constexpr size_t kShown = 40;
  // These end the word on both sides: the loop below first walks back to the word's start, then
  // the text is gathered forward from there.
  auto ends = [&](size_t k) {
    return atoms[k].kind == Atom::Kind::Blank || atoms[k].kind == Atom::Kind::Tab || atoms[k].kind == Atom::Kind::Break;
  };
  while (at > 0 && at < atoms.size() && !ends(at - 1)) --at;
  std::string text;
  size_t shown = 0;
  for (; at < atoms.size() && !ends(at); ++at) {
    const Atom& a = atoms[at];
    if (a.kind != Atom::Kind::Char || a.byte == kHiddenMark) continue;
    // The 41st visible character ends the excerpt, so a word of exactly 40 is shown whole and a
    // longer one as its first 40 with "...".
    if (shown++ == kShown) return "\"" + text + "...\" has no place to break";
    codepage::AppendUtf8(a.byte == kShownTilde ? U'~' : page_.ToUnicode(a.byte), text);
  }
  return "\"" + text + "\" has no place to break";
}

void SourceReader::EmitLine(const std::string& bytes, size_t sourceLine, const std::string& what) {
  const size_t decoded = DecodedSize(bytes);
  if (decoded > kDecodedLineMax)
    Error(sourceLine, 1,
          "this makes a book line of " + std::to_string(decoded) + " characters" +
              (book_.contents.leftMargin ? " with the left margin" : "") + " where at most " +
              std::to_string(kDecodedLineMax) + " fit (" + std::to_string(decoded - kDecodedLineMax) + " too many)" +
              (what.empty() ? std::string() : ": " + what));
  const size_t width = book_.contents.leftMargin + ScreenAtomsWidth(bytes);
  if (width > kScreenWidth) {
    ++wideLines_;
    // The strict comparison keeps the first of several equally wide lines as the one the warning
    // in Finish points to.
    if (width > widest_) {
      widest_ = width;
      widestLine_ = sourceLine;
    }
  }
  // Any line, even an empty one, gives the latest chapter or section content, so it is no longer
  // reported as having no lines.
  emptyStartLine_ = 0;
  // Lines past the limit are counted but not stored, and the first one's place is kept for the
  // error in Finish. The callback, when set, still receives each of them.
  if (book_.contents.lines.size() == kLineMax) {
    if (lines_.extra++ == 0) lines_.line = sourceLine;
    if (pastLimit_) pastLimit_(book_, bytes, sourceLine);
    return;
  }
  // The two lists grow together: sourceLines[i] is the source line that made lines[i].
  book_.contents.lines.push_back(bytes);
  book_.sourceLines.push_back(sourceLine);
}

bool SourceReader::Characters(std::string_view utf8, size_t line, size_t column, std::vector<Atom>& out) {
  // Note reports at line_, so it has to be set before the characters are read.
  line_ = line;
  const std::optional<std::string> composed = ComposedUtf8(utf8);
  if (composed) utf8 = *composed;
  std::vector<SourceChar> chars;
  if (size_t bad = DecodeUtf8(utf8, chars)) {
    // Both columns are 1-based, hence the minus one: text that starts in column 10 with its third
    // character bad gives column 12.
    Error(line, column + bad - 1, "this is not valid UTF-8");
    ++invalidLines_;
    return false;
  }
  LineNotes notes;
  for (SourceChar ch : chars) {
    ch.column = static_cast<uint32_t>(ch.column + column - 1);
    // A line break inside the text becomes a blank character; as a control character it would be
    // refused.
    if (ch.code == '\n' || ch.code == '\r') ch.code = ' ';
    AddCharacter(ch, line, page_, out, notes);
  }
  Note(notes);
  return true;
}

void SourceReader::Paragraph(std::span<const Atom> atoms, const std::vector<Atom>& first,
                             const std::vector<Atom>& rest, size_t line) {
  // Comes before Shape so that the width is settled before the first paragraph is wrapped.
  BeginText();
  WrapShape shape = Shape();
  shape.first = first;
  shape.rest = rest;
  Emphasis open = Emphasis::None;
  EmitWrapped(atoms, std::move(shape), line, open);
}

// The line is stored without wrapping, so one that is too long is an error from EmitLine, with
// `what` as the explanation at its end.
void SourceReader::KeptLine(std::span<const Atom> atoms, size_t line, const std::string& what) {
  BeginText();
  Emphasis open = Emphasis::None;
  EmitLine(RenderLine(atoms, open), line, what);
}

void SourceReader::EmptyLine(size_t line) {
  // Begins the text itself, so this empty line is kept even at the top of a book, where Feed would
  // drop one.
  BeginText();
  EmitLine({}, line);
}

void SourceReader::ChapterFromHeading(std::span<const Atom> name, size_t line, size_t chapters) {
  // AddChapter and StartSection record line_ as the chapter's place.
  line_ = line;
  std::string bytes = HeaderBytes(name);
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  // Two columns of names hold fewer characters than one; three columns the
  // reader cuts itself, and warns of names it makes the same.
  const size_t room = chapters >= kTwoColumnChapters && chapters < kThreeColumnChapters ? kTwoColumnNameMax : kNameMax;
  // A heading is cut with a warning, while a @chapter name that is too long is an error. With 20
  // chapters the room is 38, so a name of 45 characters loses its last 7.
  if (bytes.size() > room) {
    Warn(line, 1, "this chapter's name is " + std::to_string(bytes.size()) + " characters long; the chapter menu shows its first " +
                      std::to_string(room));
    bytes.resize(room);
  }
  if (sectionSeen_) {
    ErrorHere(1, "a chapter cannot follow @section: chapters come first, sections after the last chapter");
    return;
  }
  AddChapter(bytes);
}

void SourceReader::TitleFromText(std::span<const Atom> text, size_t line) {
  // The first title wins, whether it came from @title or from the text.
  if (titleGiven_) return;
  std::string bytes = HeaderBytes(text);
  if (bytes.size() > kTitleMax) {
    Warn(line, 1, "the title is " + std::to_string(bytes.size()) + " characters long; the top bar shows its first " +
                      std::to_string(kTitleMax));
    bytes.resize(kTitleMax);
  }
  book_.contents.title = bytes;
  titleGiven_ = true;
  headerLine_[0] = line;
}

void SourceReader::InfoFromText(std::span<const Atom> text, size_t line) {
  line_ = line;
  // Holds the place of the first information line; 0 means there was none, which WarnAboutTheLook
  // reports.
  if (headerLine_[1] == 0) headerLine_[1] = line;
  if (book_.contents.infoLines.size() == kInfoLineMax) return Over(infoLines_);
  std::string bytes = HeaderBytes(text);
  if (bytes.size() > kInfoLineLength) {
    Warn(line, 1, "this information line is " + std::to_string(bytes.size()) +
                      " characters long; the information window shows its first " + std::to_string(kInfoLineLength));
    bytes.resize(kInfoLineLength);
  }
  book_.contents.infoLines.push_back(bytes);
}

std::optional<std::string> SourceReader::Text(const Value& v, size_t max, const char* what) {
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
      // The escaped character goes in as it is, and the increment skips it so that it is not read
      // a second time.
      bytes += static_cast<char>(v.chars[++i].code);
    } else {
      atoms.clear();
      AddCharacter(ch, line_, page_, atoms, notes);
      bytes += HeaderBytes(atoms);
    }
  }
  Note(notes);
  if (!notes.errors.empty()) return std::nullopt;
  // The length is measured after conversion, in bytes: an em dash becomes "--" and counts two.
  if (bytes.size() > max) {
    ErrorHere(v.column, std::string(what) + " is " + std::to_string(bytes.size()) + " characters long where at most " +
                            std::to_string(max) + " fit (" + std::to_string(bytes.size() - max) + " too many)");
    return std::nullopt;
  }
  return bytes;
}

std::optional<unsigned> SourceReader::Number(const Value& v, unsigned low, unsigned high, const char* what) {
  std::string text = v.Ascii();
  // Three digits at most keep stoul from overflowing, and checking them first keeps it from
  // throwing on other text. "007" is taken as 7; "-1" and an empty value are refused.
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

// Handlers pass one fixed name whichever spelling was used, so @colors after @colours is a repeat.
// The first value stays.
bool SourceReader::Once(const char* name) {
  for (const std::string& s : seen_)
    if (s == name) {
      ErrorHere(1, std::string("@") + name + " is given more than once");
      return false;
    }
  seen_.push_back(name);
  return true;
}

void SourceReader::Title(const Value& v) {
  if (!Once("title")) return;
  // Set before the text is checked, so a title with an error is not reported as missing too.
  titleGiven_ = true;
  headerLine_[0] = line_;
  if (auto text = Text(v, kTitleMax, "the title")) book_.contents.title = *text;
}

void SourceReader::Heading(const Value& v) {
  // The limit is tested before the text is read, so a heading that will not be stored brings no
  // messages about its characters.
  if (book_.contents.menuHeadings.size() == kMenuHeadingMax) return Over(headings_);
  if (auto text = Text(v, kNameMax, "a menu heading")) book_.contents.menuHeadings.push_back(*text);
}

void SourceReader::Info(const Value& v) {
  if (headerLine_[1] == 0) headerLine_[1] = line_;
  if (book_.contents.infoLines.size() == kInfoLineMax) return Over(infoLines_);
  if (auto text = Text(v, kInfoLineLength, "an information line")) book_.contents.infoLines.push_back(*text);
}

// The code page was chosen before the text was read (ParseBookSource);
// here the directive is only checked.
void SourceReader::CodePage(const Value& v) {
  if (!Once("codepage")) return;
  if (!codepage::CodePageNamed(v.Ascii())) ErrorHere(v.column, "@codepage takes one of " + codepage::CodePageNumbers());
}

void SourceReader::Chapters(const Value& v) {
  if (!fromHeadings_) {
    ErrorHere(1, "@chapters chooses the Markdown headings that make chapters; a plain book's chapters are its @chapter lines");
    return;
  }
  if (!Once("chapters")) return;
  const std::optional<unsigned> level = Number(v, 1, 6, "the heading level of the chapters");
  // A level already given from outside the source wins over the directive, whose value is still
  // checked.
  if (level && !chapterLevelGiven_) chapterLevel_ = *level;
}

void SourceReader::Colours(const Value& v) {
  if (!Once("colours")) return;
  if (auto n = Number(v, 0, 18, "the colour scheme")) book_.contents.colourScheme = static_cast<uint8_t>(*n);
}

void SourceReader::MenuColours(const Value& v) {
  if (!Once("menu-colours")) return;
  if (auto n = Number(v, 1, 3, "the menu colours")) book_.contents.menuColours = static_cast<uint8_t>(*n);
}

void SourceReader::Margin(const Value& v) {
  if (!Once("margin")) return;
  // The upper end of 79 leaves a text width of at least one column.
  if (auto n = Number(v, 0, 79, "the left margin")) book_.contents.leftMargin = static_cast<uint8_t>(*n);
}

void SourceReader::Output(const Value& v) {
  if (!Once("output")) return;
  // The position in the list is the stored mode: "send" gives 2.
  static constexpr const char* kModes[] = {"none", "print", "send", "both"};
  for (uint8_t mode = 0; mode < 4; ++mode)
    if (v.Ascii() == kModes[mode]) {
      book_.contents.outputMode = mode;
      return;
    }
  ErrorHere(v.column, "@output takes none, print, send or both");
}

void SourceReader::Width(const Value& v) {
  // Takes effect from the next paragraph on. Widths up to 255 are accepted, and those past the
  // screen only warn: 75 with a margin of 10 makes 85 columns.
  auto n = Number(v, 1, kDecodedLineMax, "the width");
  if (!n) return;
  width_ = *n;
  const size_t margin = book_.contents.leftMargin;
  if (margin + *n > kScreenWidth)
    Warn(line_, v.column,
         "@width " + std::to_string(*n) + (margin ? " with @margin " + std::to_string(margin) : std::string()) +
             " makes lines of up to " + std::to_string(margin + *n) +
             " columns, wider than the screen's 80: the reader scrolls sideways to show them");
}

void SourceReader::StartSection(const char* what) {
  BeginText();
  // A start line still set here means nothing was stored since the previous chapter or section
  // began.
  if (emptyStartLine_ != 0)
    Error(emptyStartLine_, 1, std::string("this ") + emptyStartWhat_ + " has no lines before the next " + what);
  // Section starts are 1-based and name the line that will be stored next: with no lines yet the
  // first section starts at 1.
  book_.contents.sectionStarts.push_back(static_cast<uint16_t>(book_.contents.lines.size() + 1));
  emptyStartLine_ = line_;
  emptyStartWhat_ = what;
}

void SourceReader::AddChapter(const std::string& name) {
  if (book_.contents.chapterNames.size() == kChapterMax) return Over(chapters_);
  // chapterNames and chapterLines_ grow together, and StartSection adds a start for each chapter.
  // Since no chapter may follow a @section, the first n section starts belong to the n chapters.
  book_.contents.chapterNames.push_back(name);
  chapterLines_.push_back(line_);
  StartSection("chapter");
}

void SourceReader::Chapter(const Value& v) {
  if (sectionSeen_) {
    ErrorHere(1, "a chapter cannot follow @section: chapters come first, sections after the last chapter");
    return;
  }
  if (v.chars.empty()) {
    ErrorHere(v.column, "@chapter needs the chapter's name");
    return;
  }
  // Tested here as well as in AddChapter, so that the name of a chapter that will not be stored is
  // not checked; returning at once also counts the overflow once.
  if (book_.contents.chapterNames.size() == kChapterMax) return Over(chapters_);
  std::optional<std::string> name = Text(v, kNameMax, "a chapter name");
  if (name) AddChapter(*name);
}

void SourceReader::Section(const Value& v) {
  if (!v.chars.empty()) {
    ErrorHere(v.column, "@section takes no name (a chapter has one: @chapter)");
    return;
  }
  // Chapters have added their starts to the same list, so they use up this limit too.
  if (book_.contents.sectionStarts.size() == kSectionMax) return Over(sections_);
  sectionSeen_ = true;
  StartSection("section");
}

void SourceReader::Pre(const Value& v) {
  if (!v.chars.empty()) {
    ErrorHere(v.column, "@pre stands alone on its line");
    return;
  }
  BeginText();
  block_ = Block::Pre;
  blockLine_ = line_;
  blockLines_.clear();
}

void SourceReader::Lines(const Value& v) {
  if (!v.chars.empty()) {
    ErrorHere(v.column, "@lines stands alone on its line");
    return;
  }
  // Pre does the set-up and sets the block kind to Pre, so the kind must be changed after the
  // call.
  Pre({});
  block_ = Block::Lines;
}

// Reached from Feed at a block's @end, from Finish for a block left open, and from the directive
// table when no block is open, which is the error.
void SourceReader::End(const Value&) {
  if (block_ == Block::None) {
    ErrorHere(1, "@end without @pre or @lines");
    return;
  }
  for (KeptText& kept : blockLines_) {
    // A new state for each line keeps emphasis from running on into the next one.
    Emphasis open = Emphasis::None;
    if (block_ == Block::Pre) {
      // Lines of a @pre block are not wrapped; the length limits in EmitLine still apply to them.
      EmitLine(RenderLine(kept.atoms, open), kept.line);
      continue;
    }
    // A line of a @lines block is a paragraph of its own: too long for the
    // width, it goes on under its own indentation and two blanks more.
    WrapShape shape = Shape();
    shape.first = TakeIndentation(kept.atoms);
    // A line indented by 4 columns goes on at column 6 of the text.
    shape.rest = Blanks(AtomsWidth(shape.first) + 2, kept.line);
    if (kept.atoms.empty()) {
      EmitLine({}, kept.line);
    } else {
      EmitWrapped(kept.atoms, std::move(shape), kept.line, open);
    }
  }
  blockLines_.clear();
  block_ = Block::None;
}

void SourceReader::WarnAboutTheLook() {
  const BookContents& c = book_.contents;
  const std::string file = file_ + ": warning: ";
  // These two warnings have no single source line to point to, so they name just the file.
  if (!titleGiven_) book_.AddWarning(file + "the book has no @title: the top bar shows no title");
  if (headerLine_[1] == 0) book_.AddWarning(file + "the book has no @info lines: the information window (key I) is empty");

  const size_t n = c.chapterNames.size();
  if (n == 0) return;
  // The longest name, without its trailing blanks, sets how much of the top bar the chapter names
  // can cover.
  size_t width = 0;
  for (const std::string& name : c.chapterNames) {
    size_t length = name.size();
    while (length > 0 && name[length - 1] == ' ') --length;
    width = std::max(width, length);
  }
  if (n >= kThreeColumnChapters) {
    size_t cut = 0, firstCut = 0;
    for (size_t i = 0; i < n; ++i) {
      if (c.chapterNames[i].size() <= kThreeColumnName) continue;
      if (cut++ == 0) firstCut = chapterLines_[i];
    }
    if (cut > 0)
      Warn(firstCut, 1,
           Count(cut, "chapter name is", "chapter names are") + " longer than the " +
               std::to_string(kThreeColumnName) + " characters the chapter menu of " + std::to_string(n) +
               " chapters shows in its three columns: the menu and the top bar cut them (this is the first)");
    // Compares the names in pairs for those that differ in full but look the same once cut. Names
    // equal in full are passed over, as cutting is not what makes them alike.
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j)
        if (c.chapterNames[i].substr(0, kThreeColumnName) == c.chapterNames[j].substr(0, kThreeColumnName) &&
            c.chapterNames[i] != c.chapterNames[j]) {
          Warn(chapterLines_[j], 1,
               "this chapter's name is the same as the one at line " + std::to_string(chapterLines_[i]) +
                   " once both are cut to " + std::to_string(kThreeColumnName) + " characters");
          // Ends both loops, so one pair is reported per book.
          j = i = n;
        }
    // The top bar shows the cut name, so the check below must not reckon with more than 22
    // characters.
    width = std::min(width, kThreeColumnName);
  } else if (n >= kTwoColumnChapters && width > kTwoColumnNameMax) {
    Warn(chapterLines_[0], 1,
         "chapter names of " + std::to_string(width) + " characters do not fit the two columns of the chapter menu of " +
             std::to_string(n) + " chapters: they run into each other and over its frame (" +
             std::to_string(kTwoColumnNameMax) + " fit)");
  }
  const size_t shown = width + 2;
  // Names of 10 characters take 12 columns with their blanks and start at 23 + (42 - 12) / 2 = 38,
  // leaving 37 columns for the title. From 40 characters on the start is 23, which leaves 22.
  const size_t start = shown < kChapterBarSpan ? kChapterBarLeft + (kChapterBarSpan - shown) / 2 : kChapterBarLeft;
  if (c.title.size() > start - 1)
    Warn(headerLine_[0] ? headerLine_[0] : 1, 1,
         "the chapter name on the top bar covers the end of the title: " + std::to_string(start - 1) + " of its " +
             std::to_string(c.title.size()) + " characters stay visible");
}

SourceBook SourceReader::Finish() {
  // The last paragraph has to be stored before anything below counts lines.
  EndParagraph();
  if (block_ != Block::None) {
    Error(blockLine_, 1, std::string("this ") + (block_ == Block::Pre ? "@pre" : "@lines") + " has no @end");
    // The lines of an unclosed block are stored after the error, so that the checks and totals
    // below still take them in.
    End({});
  }
  if (emptyStartLine_ != 0) Error(emptyStartLine_, 1, std::string("this ") + emptyStartWhat_ + " has no lines");
  // One error per kind of overflow, at the first item too many: a limit of 10 with 3 extra is
  // reported as 13 where at most 10 fit.
  for (const Overflow* o : {&headings_, &infoLines_, &chapters_, &sections_, &lines_})
    if (o->extra > 0)
      book_.AddLimitError(
            file_ + ":" + std::to_string(o->line) + ":1: the book has " + std::to_string(o->limit + o->extra) + " " + o->what + " where at most " +
                std::to_string(o->limit) + " fit (" + std::to_string(o->extra) +
                " too many); this is the first one too many");
  const BookContents& c = book_.contents;
  // What the source asked for, stored items plus those past their limits.
  book_.asked = {c.lines.size() + lines_.extra, c.chapterNames.size() + chapters_.extra,
                 c.sectionStarts.size() + sections_.extra, c.menuHeadings.size() + headings_.extra,
                 c.infoLines.size() + infoLines_.extra};
  if (book_.contents.lines.empty() && invalidLines_ == 0) book_.AddError(file_ + ": the book has no text");
  WarnAboutStandIns();
  if (wideLines_ > 0)
    Warn(widestLine_, 1,
         Count(wideLines_, "book line is", "book lines are") + " wider than the screen's 80 columns, the widest " +
             std::to_string(widest_) + " columns (from this line): the reader scrolls sideways to show them");
  WarnAboutTheLook();
  // Moving the book out leaves the reader without one, so Finish is to be called once, after the
  // last line.
  return std::move(book_);
}

}  // namespace quire::compiler
