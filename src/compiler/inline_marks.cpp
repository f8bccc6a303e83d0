#include "compiler/inline_marks.h"

#include <utf8proc.h>

#include "book/image_layout.h"

namespace quire::compiler {

namespace {

const char* NameOf(Emphasis e) {
  switch (e) {
    case Emphasis::Bold:
      return "bold";
    case Emphasis::Italic:
      return "italic";
    case Emphasis::Underline:
      return "underline";
    case Emphasis::None:
      break;
  }
  return "no emphasis";
}

uint8_t OnCode(Emphasis e) {
  // Anything but bold and italic gives the underline code, so callers must rule out None first, as
  // RenderLine does. OffCode works the same way.
  return e == Emphasis::Bold ? book::layout::kBoldOn : e == Emphasis::Italic ? book::layout::kItalicOn : book::layout::kUnderlineOn;
}

uint8_t OffCode(Emphasis e) {
  return e == Emphasis::Bold ? book::layout::kBoldOff : e == Emphasis::Italic ? book::layout::kItalicOff : book::layout::kUnderlineOff;
}

// A letter or a digit: of ASCII, or a letter of the alphabets before
// U+2000 that the code pages hold (Latin, Greek, Cyrillic).
bool IsAsciiWord(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Letters of every script, ligatures such as "ﬁ" among them.
bool IsLetter(char32_t c) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
  // Relies on utf8proc numbering its five letter categories in one run, from LU to LO.
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

// 0xD7 and 0xF7 are the signs × and ÷, which stand among the letters.
bool IsWordChar(char32_t c) { return IsAsciiWord(c) || (c >= 0xC0 && c < 0x2000 && c != 0xD7 && c != 0xF7); }

// 0 stands for the start or the end of the line.
bool IsBlank(char32_t c) { return c == 0 || c == ' ' || c == '\t' || c == 0xA0; }

bool IsPunctuation(char32_t c) {
  return (c > ' ' && c < '0') || (c > '9' && c < 'A') || (c > 'Z' && c < 'a') || (c > 'z' && c < 0x7F) ||
         (c >= 0xA1 && c <= 0xBF) || (c >= 0x2010 && c <= 0x205E);
}

// Punctuation a word follows, and punctuation that follows a word: a mark
// between such a character and the word would face the wrong way.
bool IsOpeningPunctuation(char32_t c) {
  return c == '(' || c == '[' || c == '{' || c == '<' || c == 0xAB || c == 0xA1 || c == 0xBF || c == 0x2018 ||
         c == 0x201A || c == 0x201C || c == 0x201E;
}
bool IsClosingPunctuation(char32_t c) {
  return c == ')' || c == ']' || c == '}' || c == '>' || c == '.' || c == ',' || c == ';' || c == ':' ||
         c == '!' || c == '?' || c == 0xBB || c == 0x2019 || c == 0x201D || c == 0x2026;
}

Emphasis MarkOf(char32_t c, size_t length) {
  if (c == '*' && length == 1) return Emphasis::Italic;
  if (c == '*' && length == 2) return Emphasis::Bold;
  // A single underscore is no mark, so names such as _x_ stay text.
  if (c == '_' && length == 2) return Emphasis::Underline;
  return Emphasis::None;
}

std::string Where(const EmphasisState& state) {
  return "line " + std::to_string(state.line) + ", column " + std::to_string(state.column);
}

}  // namespace

// Takes a byte of the book's code page, not a Unicode value, and uses the same range whichever
// page that is.
bool IsWordByte(uint8_t b) { return IsAsciiWord(b) || (b >= 0x80 && b <= 0xA5); }

void AddCharacter(const SourceChar& ch, size_t line, const codepage::CodePage& page, std::vector<Atom>& out,
                  LineNotes& notes) {
  const Atom blank{Atom::Kind::Blank, ' ', Emphasis::None, line};
  if (!out.empty() && notes.standInEnd == out.size() && IsWordChar(ch.code)) out.push_back(blank);
  if (ch.code == ' ') {
    out.push_back({Atom::Kind::Blank, ' ', Emphasis::None, line});
    return;
  }
  if (ch.code == '\t') {
    out.push_back({Atom::Kind::Tab, book::layout::kTab, Emphasis::None, line});
    return;
  }
  BookChar c = ToBookChar(ch.code, page);
  switch (c.kind) {
    case BookChar::Kind::Refused:
      if (notes.errors.size() < kLineErrorsKept) {
        notes.errors.push_back({ch.column, c.why});
      } else {
        ++notes.errorsNotKept;
      }
      break;
    case BookChar::Kind::Plain:
    case BookChar::Kind::Nothing: {
      notes.standIns.push_back({ch.column, ch.code, c.standIn});
      // A sign's stand-in that is a word, as "EUR" for "€", never joins the
      // word next to it: "€5" is "EUR 5". A letter's ("oe" for "œ") is part
      // of its word.
      const bool word = c.bytes.size() > 1 && !IsLetter(ch.code) && (IsWordByte(static_cast<uint8_t>(c.bytes.front())) ||
                                               IsWordByte(static_cast<uint8_t>(c.bytes.back())));
      if (word && IsWordByte(static_cast<uint8_t>(c.bytes.front())) && !out.empty() &&
          out.back().kind == Atom::Kind::Char && IsWordByte(out.back().byte))
        out.push_back(blank);
      for (char b : c.bytes) out.push_back({Atom::Kind::Char, static_cast<uint8_t>(b), Emphasis::None, line});
      if (word && IsWordByte(static_cast<uint8_t>(c.bytes.back()))) notes.standInEnd = out.size();
      break;
    }
    case BookChar::Kind::Byte:
    // A non-breaking blank becomes a Char and not a Blank atom, which keeps it apart from the
    // ordinary blanks between words.
    case BookChar::Kind::NonBreakingBlank:
      for (char b : c.bytes) out.push_back({Atom::Kind::Char, static_cast<uint8_t>(b), Emphasis::None, line});
      break;
  }
}

void ReadMarks(std::span<const SourceChar> chars, size_t line, const codepage::CodePage& page, EmphasisState& state,
               std::vector<Atom>& out, LineNotes& notes) {
  // Past the end this gives 0, which IsBlank takes for a blank, so a mark can close at the end of
  // a line.
  auto at = [&](size_t i) -> char32_t { return i < chars.size() ? chars[i].code : 0; };
  for (size_t i = 0; i < chars.size(); ++i) {
    const SourceChar& ch = chars[i];
    // Comes before the test for marks, so an escaped star cannot open or close anything. In "\\*"
    // the first backslash takes the second, and the star is then read as usual.
    if (ch.code == '\\' && IsEscapable(at(i + 1))) {
      out.push_back({Atom::Kind::Char, static_cast<uint8_t>(at(i + 1)), Emphasis::None, line});
      ++i;
      continue;
    }
    if (ch.code == '@' && at(i + 1) == '~') {
      out.push_back({Atom::Kind::Char, book::layout::kHiddenMark, Emphasis::None, line});
      ++i;
      continue;
    }
    if (ch.code != '*' && ch.code != '_') {
      AddCharacter(ch, line, page, out, notes);
      continue;
    }
    // The whole run of equal characters is judged at once, so "***" is one run of three and not a
    // bold mark beside an italic one.
    size_t end = i;
    while (at(end) == ch.code) ++end;
    const char32_t before = i > 0 ? at(i - 1) : 0, after = at(end);
    // In "(*word*)" the first star has "(" before it and a letter after it, so it opens; the
    // second has a letter before and ")" after, so it closes. In 2**10 both neighbours are digits
    // and in "a * b" both are blanks, so neither test holds and the run is kept without a warning.
    const bool opens = !IsBlank(after) && (IsBlank(before) || IsPunctuation(before)) && !IsClosingPunctuation(after);
    const bool closes = !IsBlank(before) && (IsBlank(after) || IsPunctuation(after)) && !IsOpeningPunctuation(before);
    const Emphasis mark = MarkOf(ch.code, end - i);
    const std::string run(end - i, static_cast<char>(ch.code));
    std::string why;
    // Closing is tried first, because a run between two punctuation characters can pass both
    // tests.
    if (mark != Emphasis::None && closes && state.open == mark) {
      state.open = Emphasis::None;
      out.push_back({Atom::Kind::Mark, 0, mark, line});
      i = end - 1;
      continue;
    }
    if (mark != Emphasis::None && opens && state.open == Emphasis::None) {
      // out.size() is read before the mark is added, so it is the mark's own index.
      // KeepUnclosedAsText needs it, so atoms before the mark must not be added or removed while
      // it is open.
      state = {mark, line, ch.column, out.size(), mark == Emphasis::Bold ? "**" : mark == Emphasis::Italic ? "*" : "__"};
      out.push_back({Atom::Kind::Mark, 0, mark, line});
      i = end - 1;
      continue;
    }
    if (opens || closes) {
      if (mark == Emphasis::None && run != "_")
        why = "a run of " + std::to_string(run.size()) + " is no mark (marks are *, ** and __)";
      else if (mark != Emphasis::None && state.open != Emphasis::None)
        why = std::string(NameOf(state.open)) + " is open since " + Where(state) + " and emphasis does not nest";
      else if (mark != Emphasis::None && !IsPunctuation(before))
        why = "it closes nothing";
    }
    if (!why.empty()) {
      std::string warning = "\"" + run;
      warning += "\" is kept as text: ";
      warning += why;
      warning += " (write \\";
      warning += run.substr(0, 1);
      warning += " to say so)";
      notes.warnings.push_back({ch.column, std::move(warning)});
    }
    for (size_t k = i; k < end; ++k)
      out.push_back({Atom::Kind::Char, static_cast<uint8_t>(ch.code), Emphasis::None, line});
    i = end - 1;
  }
}

void ReadVerbatim(std::span<const SourceChar> chars, size_t line, const codepage::CodePage& page,
                  std::vector<Atom>& out, LineNotes& notes) {
  size_t text = 0;
  while (text < chars.size() && (chars[text].code == ' ' || chars[text].code == '\t')) ++text;
  // Only a backslash before an @ that begins the line's text is dropped, with or without
  // indentation; any other backslash is kept.
  const bool escaped = text + 1 < chars.size() && chars[text].code == '\\' && chars[text + 1].code == '@';
  for (size_t k = 0; k < chars.size(); ++k) {
    if (escaped && k == text) continue;
    const size_t from = out.size();
    AddCharacter(chars[k], line, page, out, notes);
    for (size_t a = from; a < out.size(); ++a)
      if (out[a].kind == Atom::Kind::Blank) out[a].kind = Atom::Kind::Char;
  }
}

// Needs a state whose mark is open and whose index still fits the atoms. For a two-character mark
// the list grows by one, so indexes after it move. The state is left as it was, and the caller has
// to clear it.
std::string KeepUnclosedAsText(std::vector<Atom>& atoms, const EmphasisState& state, const char* block) {
  const std::string mark = state.mark;
  const size_t line = atoms[state.atom].line;
  atoms[state.atom] = Atom{Atom::Kind::Char, static_cast<uint8_t>(mark[0]), Emphasis::None, line};
  if (mark.size() > 1)
    atoms.insert(atoms.begin() + static_cast<ptrdiff_t>(state.atom) + 1,
                 Atom{Atom::Kind::Char, static_cast<uint8_t>(mark[1]), Emphasis::None, line});
  return "\"" + mark + "\" is kept as text: the " + NameOf(state.open) + " it opens is not closed by the end of its " +
         block;
}

size_t AtomDecodedSize(const Atom& atom) {
  // Marks and hidden marks count one here but nothing in AtomWidth: "**ab**" has a decoded size of
  // 4 and a width of 2.
  return atom.kind == Atom::Kind::Tab ? 8 : atom.kind == Atom::Kind::Break || atom.kind == Atom::Kind::Soft ? 0 : 1;
}

size_t AtomWidth(const Atom& atom) {
  switch (atom.kind) {
    case Atom::Kind::Char:
      return atom.byte == book::layout::kHiddenMark ? 0 : 1;
    case Atom::Kind::Blank:
      return 1;
    case Atom::Kind::Tab:
      return 8;
    case Atom::Kind::Mark:
    case Atom::Kind::Break:
    case Atom::Kind::Soft:
      break;
  }
  return 0;
}

size_t AtomsWidth(std::span<const Atom> atoms) {
  size_t width = 0;
  for (const Atom& a : atoms) width += AtomWidth(a);
  return width;
}

// `open` is the emphasis in force on entry and is left at what the next line must go on with, so
// the lines of a block have to be rendered in order with the same variable.
std::string RenderLine(std::span<const Atom> atoms, Emphasis& open) {
  std::string bytes;
  if (atoms.empty()) return bytes;
  size_t indent = 0;
  // The indentation is written before the code that takes up an open emphasis again, so the
  // emphasis starts at the text.
  while (indent < atoms.size() && (atoms[indent].kind == Atom::Kind::Tab ||
                                   (atoms[indent].kind == Atom::Kind::Char && atoms[indent].byte == ' ')))
    bytes += static_cast<char>(atoms[indent++].byte);
  if (open != Emphasis::None) bytes += static_cast<char>(OnCode(open));
  for (const Atom& atom : atoms.subspan(indent)) {
    if (atom.kind == Atom::Kind::Break || atom.kind == Atom::Kind::Soft) continue;
    if (atom.kind != Atom::Kind::Mark) {
      bytes += static_cast<char>(atom.byte);
    } else if (open == Emphasis::None) {
      open = atom.emphasis;
      bytes += static_cast<char>(OnCode(open));
    } else {
      // Any mark met while one is open closes it, whatever its kind; ReadMarks lets no emphasis
      // nest, so it is the matching one.
      bytes += static_cast<char>(OffCode(open));
      open = Emphasis::None;
    }
  }
  // Every line closes its own emphasis, but `open` is not cleared. With "**b" and "c**" on two
  // lines, the first is on, b, off and the second again on, c, off.
  if (open != Emphasis::None) bytes += static_cast<char>(OffCode(open));
  return bytes;
}

}  // namespace quire::compiler
