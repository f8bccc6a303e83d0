/*
 * Picks the code page for a manuscript before it is parsed. One pass over the lines looks for a
 * @codepage directive and gathers the distinct characters outside ASCII; then the pages are tried
 * in their order of preference against that set. A page that was named wins whatever the
 * characters are.
 */
#include "compiler/code_page_choice.h"

#include <set>
#include <vector>

#include "compiler/source_chars.h"

namespace quire::compiler {

namespace {

std::string_view TrimmedBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The name must end at a blank, a tab or the end of the line, so "@comments" is not taken for
// "@comment". Blanks before the @ are allowed.
bool IsDirective(std::string_view line, std::string_view name) {
  line = TrimmedBlanks(line);
  if (line.size() <= name.size() || line[0] != '@' || line.substr(1, name.size()) != name) return false;
  return line.size() == name.size() + 1 || line[name.size() + 1] == ' ' || line[name.size() + 1] == '\t';
}

template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    each(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}


// The trimmed value of an "@codepage" line, or nothing.
std::string_view CodePageDirectiveValue(std::string_view line) {
  if (!IsDirective(line, "codepage")) return {};
  line = TrimmedBlanks(line);
  // sizeof counts the closing zero of the literal, so 10 - 1 skips the 9 characters of the
  // directive.
  return TrimmedBlanks(line.substr(sizeof "@codepage" - 1));
}

}  // namespace

CodePageChoice ChooseCodePage(std::string_view source) {
  std::set<char32_t> characters;
  const codepage::CodePage* named = nullptr;
  ForEachLine(source, [&](std::string_view line) {
    // The first directive that names a known page counts; later ones are not looked at.
    if (!named) named = codepage::CodePageNamed(CodePageDirectiveValue(line));
    if (IsDirective(line, "comment")) return;
    const std::optional<std::string> composed = ComposedUtf8(line);
    std::vector<SourceChar> chars;
    if (!composed || DecodeUtf8(*composed, chars) != 0) return;
    for (const SourceChar& c : chars)
      if (c.code >= 0x80) characters.insert(c.code);
  });
  if (named) return {named, "named by @codepage"};

  const codepage::CodePage* best = nullptr;
  size_t bestTaken = 0;
  for (const codepage::CodePage* page : codepage::AllCodePages()) {
    size_t taken = 0;
    for (char32_t c : characters) taken += Takes(*page, c) ? 1 : 0;
    // A text of plain ASCII leaves the set empty, so 0 equals 0 and the first page is taken.
    if (taken == characters.size())
      return {page, page == &codepage::DefaultCodePage()
                        ? "it holds every character"
                        : "the first of " + codepage::CodePageNumbers() + " that holds every character"};
    // Only a strictly better page replaces the best so far, so a tie goes to the earlier one.
    if (!best || taken > bestTaken) {
      best = page;
      bestTaken = taken;
    }
  }
  return {best, "no code page holds every character; this one holds the most"};
}

}  // namespace quire::compiler
