#include "compiler/paragraph_wrap.h"

namespace quire::compiler {

namespace {

bool IsSpace(const Atom& atom) { return atom.kind == Atom::Kind::Blank || atom.kind == Atom::Kind::Tab; }

}  // namespace

std::vector<std::vector<Atom>> WrapParagraph(std::span<const Atom> atoms, size_t width) {
  std::vector<std::vector<Atom>> lines(1);
  size_t i = 0, used = 0;
  for (; i < atoms.size() && IsSpace(atoms[i]); ++i) {
    Atom indent = atoms[i];
    if (indent.kind == Atom::Kind::Blank) indent.kind = Atom::Kind::Char;
    lines.back().push_back(indent);
    used += AtomWidth(indent);
  }
  bool lineHasWord = false;
  while (i < atoms.size()) {
    size_t end = i, wordWidth = 0;
    for (; end < atoms.size() && !IsSpace(atoms[end]); ++end) wordWidth += AtomWidth(atoms[end]);
    if (lineHasWord && used + 1 + wordWidth > width) {
      lines.emplace_back();
      used = 0;
      lineHasWord = false;
    }
    if (lineHasWord) {
      Atom blank = atoms[i];
      blank.kind = Atom::Kind::Char;
      blank.byte = ' ';
      lines.back().push_back(blank);
      ++used;
    }
    lines.back().insert(lines.back().end(), atoms.begin() + static_cast<ptrdiff_t>(i),
                        atoms.begin() + static_cast<ptrdiff_t>(end));
    used += wordWidth;
    lineHasWord = true;
    i = end;
    while (i < atoms.size() && IsSpace(atoms[i])) ++i;
  }
  return lines;
}

}  // namespace quire::compiler
