#include "compiler/inline_marks.h"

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
  return e == Emphasis::Bold ? book::layout::kBoldOn : e == Emphasis::Italic ? book::layout::kItalicOn : book::layout::kUnderlineOn;
}

uint8_t OffCode(Emphasis e) {
  return e == Emphasis::Bold ? book::layout::kBoldOff : e == Emphasis::Italic ? book::layout::kItalicOff : book::layout::kUnderlineOff;
}

bool IsEscapable(char32_t c) { return c == '\\' || c == '*' || c == '_' || c == '@'; }

}  // namespace

void ReadMarks(std::span<const SourceChar> chars, size_t first, size_t line, EmphasisState& state,
               std::vector<Atom>& out, LineNotes& notes) {
  auto next = [&](size_t i) -> char32_t { return i + 1 < chars.size() ? chars[i + 1].code : 0; };
  for (size_t i = first; i < chars.size(); ++i) {
    const SourceChar& ch = chars[i];
    if (ch.code == '\\' && IsEscapable(next(i))) {
      out.push_back({Atom::Kind::Char, static_cast<uint8_t>(next(i)), Emphasis::None, line, ch.column});
      ++i;
      continue;
    }
    Emphasis mark = Emphasis::None;
    if (ch.code == '*' && next(i) == '*') {
      mark = Emphasis::Bold;
      ++i;
    } else if (ch.code == '*') {
      mark = Emphasis::Italic;
    } else if (ch.code == '_' && next(i) == '_') {
      mark = Emphasis::Underline;
      ++i;
    }
    if (mark != Emphasis::None) {
      if (state.open == Emphasis::None) {
        state = {mark, line, ch.column};
      } else if (state.open == mark) {
        state.open = Emphasis::None;
      } else {
        notes.errors.push_back({ch.column, std::string(NameOf(mark)) + " mark inside " + NameOf(state.open) +
                                               " (opened at line " + std::to_string(state.line) + ", column " +
                                               std::to_string(state.column) + "): emphasis does not nest"});
        continue;
      }
      out.push_back({Atom::Kind::Mark, 0, mark, line, ch.column});
      continue;
    }
    if (ch.code == ' ') {
      out.push_back({Atom::Kind::Blank, ' ', Emphasis::None, line, ch.column});
      continue;
    }
    if (ch.code == '\t') {
      out.push_back({Atom::Kind::Tab, book::layout::kTab, Emphasis::None, line, ch.column});
      continue;
    }
    Cp437Char c = ToCp437(ch.code);
    switch (c.kind) {
      case Cp437Char::Kind::Refused:
        notes.errors.push_back({ch.column, c.why});
        break;
      case Cp437Char::Kind::Plain:
      case Cp437Char::Kind::Nothing:
        if (notes.substitutions++ == 0) notes.firstSubstitutionColumn = ch.column;
        [[fallthrough]];
      case Cp437Char::Kind::Byte:
      case Cp437Char::Kind::NonBreakingBlank:
        for (char b : c.bytes) out.push_back({Atom::Kind::Char, static_cast<uint8_t>(b), Emphasis::None, line, ch.column});
        break;
    }
  }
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
      break;
  }
  return 0;
}

std::string RenderLine(std::span<const Atom> atoms, Emphasis& open) {
  std::string bytes;
  if (atoms.empty()) return bytes;
  if (open != Emphasis::None) bytes += static_cast<char>(OnCode(open));
  for (const Atom& atom : atoms) {
    if (atom.kind != Atom::Kind::Mark) {
      bytes += static_cast<char>(atom.byte);
    } else if (open == Emphasis::None) {
      open = atom.emphasis;
      bytes += static_cast<char>(OnCode(open));
    } else {
      bytes += static_cast<char>(OffCode(open));
      open = Emphasis::None;
    }
  }
  if (open != Emphasis::None) bytes += static_cast<char>(OffCode(open));
  return bytes;
}

}  // namespace quire::compiler
