#include "compiler/paragraph_wrap.h"

namespace quire::compiler {

namespace {

bool IsSpace(const Atom& atom) { return atom.kind == Atom::Kind::Blank || atom.kind == Atom::Kind::Tab; }

// A line being filled: its atoms, its columns and decoded characters, and
// whether emphasis is open where it starts and where it now ends.
struct Line {
  std::vector<Atom> atoms;
  size_t used = 0, decoded = 0;
  bool openAtStart = false, open = false, hasWord = false;

  void Add(const Atom& atom) {
    atoms.push_back(atom);
    used += AtomWidth(atom);
    decoded += AtomDecodedSize(atom);
    // Marks are switches, so one flag is enough while emphasis does not nest.
    if (atom.kind == Atom::Kind::Mark) open = !open;
  }
  // The decoded size with the codes that reopen and close its emphasis.
  size_t Decoded(size_t decodedAtoms, bool openAtEnd) const {
    return decodedAtoms + (openAtStart ? 1 : 0) + (openAtEnd ? 1 : 0);
  }
};

}  // namespace

std::vector<Atom> TakeIndentation(std::vector<Atom>& atoms) {
  size_t k = 0;
  while (k < atoms.size() && IsSpace(atoms[k])) ++k;
  std::vector<Atom> indent(atoms.begin(), atoms.begin() + static_cast<ptrdiff_t>(k));
  // Indentation is fixed text, so its blanks stop being places to break.
  for (Atom& a : indent)
    if (a.kind == Atom::Kind::Blank) a.kind = Atom::Kind::Char;
  atoms.erase(atoms.begin(), atoms.begin() + static_cast<ptrdiff_t>(k));
  return indent;
}

void WrapParagraph(std::span<const Atom> atoms, const WrapShape& shape, const TakeLine& take) {
  bool taken = false;
  size_t firstWord = 0;
  Line line;
  auto start = [&](const std::vector<Atom>& prefix, bool open) {
    line = Line{};
    line.openAtStart = line.open = open;
    for (const Atom& a : prefix) line.Add(a);
  };
  auto finish = [&] {
    take(line.atoms, firstWord);
    taken = true;
    start(shape.rest, line.open);
  };
  start(shape.first, false);
  size_t i = 0;
  bool glued = false;  // the last word ended at a Soft atom: the next goes on without a blank
  while (i < atoms.size()) {
    if (atoms[i].kind == Atom::Kind::Break) {
      finish();
      ++i;
      while (i < atoms.size() && IsSpace(atoms[i])) ++i;
      continue;
    }
    size_t end = i, width = 0, decoded = 0;
    bool open = line.open;
    for (; end < atoms.size() && !IsSpace(atoms[end]) && atoms[end].kind != Atom::Kind::Break &&
           atoms[end].kind != Atom::Kind::Soft;
         ++end) {
      width += AtomWidth(atoms[end]);
      decoded += AtomDecodedSize(atoms[end]);
      if (atoms[end].kind == Atom::Kind::Mark) open = !open;
    }
    const size_t blank = line.hasWord && !glued ? 1 : 0;
    const bool fits = line.used + blank + width <= shape.width &&
                      line.Decoded(line.decoded + blank + decoded, open) <= shape.decodedMax;
    if (line.hasWord && !fits) {
      finish();
      continue;  // the word is measured again from the new line's start
    }
    if (!line.hasWord) firstWord = i;
    if (blank > 0) line.Add({Atom::Kind::Char, ' ', Emphasis::None, atoms[i].line});
    for (; i < end; ++i) line.Add(atoms[i]);
    line.hasWord = true;
    glued = i < atoms.size() && atoms[i].kind == Atom::Kind::Soft;
    while (i < atoms.size() && (IsSpace(atoms[i]) || atoms[i].kind == Atom::Kind::Soft)) ++i;
  }
  if (line.hasWord || !taken) take(line.atoms, line.hasWord ? firstWord : atoms.size());
}

}  // namespace quire::compiler
