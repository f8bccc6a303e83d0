/*
 * Chooses the code page for a text by counting, for each page, the lines it cannot hold. A first
 * pass looks for @codepage and notes for each line which pages take all its characters, as a mask
 * with one bit for each page; the page with the fewest refused lines wins. If even that page
 * refuses lines, a second pass finds the characters other pages could supply and words the message
 * about them. Both passes number lines through ForEachLine, so their numbers agree.
 */
#include "compiler/code_page_choice.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "codepage/utf8.h"

#include "compiler/source_chars.h"

namespace quire::compiler {

namespace {

std::string_view TrimmedBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool IsDirective(std::string_view line, std::string_view name) {
  line = TrimmedBlanks(line);
  if (line.size() <= name.size() || line[0] != '@' || line.substr(1, name.size()) != name) return false;
  // The name must end the line or be followed by a blank or tab, so "@comments" is not taken for
  // "@comment".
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


// A line with a character some code page lacks, and the pages that take
// every character of it, one bit each in the order of preference.
struct RefusedLine {
  size_t number;
  uint32_t pages;
};

// The trimmed value of an "@codepage" line, or nothing.
std::string_view CodePageDirectiveValue(std::string_view line) {
  if (!IsDirective(line, "codepage")) return {};
  line = TrimmedBlanks(line);
  // sizeof counts the terminating zero, so this skips the nine characters of "@codepage".
  return TrimmedBlanks(line.substr(sizeof "@codepage" - 1));
}

// "code page 852", "code pages 866 and 855", for the pages in the mask.
std::string PagesIn(uint32_t mask) {
  std::vector<unsigned> numbers;
  const std::span<const codepage::CodePage* const> pages = codepage::AllCodePages();
  // Bit k stands for AllCodePages()[k], here and in every mask of this code.
  for (size_t k = 0; k < pages.size(); ++k)
    if (mask & (1u << k)) numbers.push_back(pages[k]->Number());
  std::string list = numbers.size() == 1 ? "code page " : "code pages ";
  for (size_t i = 0; i < numbers.size(); ++i)
    list += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
  return list;
}

// "a", "a and b", "a, b and c", with "and N more" past the shown ones.
std::string Listed(const std::vector<std::string>& items, size_t total, const char* one, const char* many) {
  std::string list;
  // The last item gets "and" only when nothing is left over: two items of a total of four give "a,
  // b and 2 more lines".
  for (size_t i = 0; i < items.size(); ++i)
    list += (i == 0 ? "" : i + 1 == items.size() && total == items.size() ? " and " : ", ") + items[i];
  const size_t more = total - items.size();
  if (more > 0) list += " and " + std::to_string(more) + " more " + (more == 1 ? one : many);
  return list;
}

constexpr size_t kNamedCharacters = 8, kNamedLines = 5;

// The sentence for a text no one code page holds: which characters, on
// which lines, the chosen page lacks that other pages hold. `refused` are
// the lines some page lacks a character of, in order.
template <typename PagesTaking>
void NameWhatAnotherPageHolds(std::string_view source, const std::vector<RefusedLine>& refused, size_t chosen,
                              PagesTaking pagesTaking, CodePageChoice& choice) {
  const uint32_t chosenBit = 1u << chosen;
  std::vector<char32_t> characters;
  std::vector<std::string> named, lineNumbers;
  size_t lineCount = 0, number = 0, next = 0;
  // Starts with all bits set and loses those of pages that lack a named character. Zero at the end
  // means that no single page holds all of them, and the message then says "other code pages".
  uint32_t holdAll = ~0u;
  std::vector<SourceChar> chars;
  ForEachLine(source, [&](std::string_view line) {
    ++number;
    // The refused lines are in source order, so one index walks them beside the text, and other
    // lines are passed without being decoded again.
    if (next == refused.size() || refused[next].number != number) return;
    const bool lacking = (refused[next++].pages & chosenBit) == 0;
    const std::optional<std::string> composed = ComposedUtf8(line);
    chars.clear();
    if (!lacking || !composed || DecodeUtf8(*composed, chars) != 0) return;
    bool counted = false;
    for (const SourceChar& c : chars) {
      if (c.code < 0x80) continue;
      const uint32_t holders = pagesTaking(c.code);
      // A character no page takes is left out, since moving to another page would not help it.
      if ((holders & chosenBit) != 0 || holders == 0) continue;
      // A line counts once however many such characters it has; past the fifth, lines are counted
      // but not named.
      if (!counted && lineCount++ < kNamedLines) lineNumbers.push_back(std::to_string(number));
      if (choice.line == 0) {
        choice.line = number;
        choice.column = c.column;
      }
      counted = true;
      if (std::find(characters.begin(), characters.end(), c.code) != characters.end()) continue;
      characters.push_back(c.code);
      holdAll &= holders;
      if (named.size() < kNamedCharacters) named.push_back("\"" + codepage::EncodeUtf8(c.code) + "\"");
    }
  });
  // What is lacking may be in no page at all. Then needsTwo stays empty and ParseBookSource adds
  // no error from it.
  if (characters.empty()) return;
  // The counts passed to Listed are the full ones, so it can tell how many were not named. A mask
  // with a single bit is zero once ANDed with itself less one, which picks "holds" over "hold".
  choice.needsTwo = "the text needs two code pages, and a book has one: code page " +
                    std::to_string(codepage::AllCodePages()[chosen]->Number()) + " holds all of it but " +
                    Listed(named, characters.size(), "character", "characters") + " on " +
                    (lineCount == 1 ? "line " : "lines ") + Listed(lineNumbers, lineCount, "line", "lines") + ", which " +
                    (holdAll != 0 ? PagesIn(holdAll) : std::string("other code pages")) + " hold" +
                    (holdAll != 0 && (holdAll & (holdAll - 1)) == 0 ? "s" : "") +
                    "; write them in another book or in letters of code page " +
                    std::to_string(codepage::AllCodePages()[chosen]->Number());
}

}  // namespace

CodePageChoice ChooseCodePage(std::string_view source) {
  const std::span<const codepage::CodePage* const> pages = codepage::AllCodePages();
  // For each character beyond ASCII, the pages that take it, one bit each.
  std::unordered_map<char32_t, uint32_t> takenBy;
  // Remembers the answer for each character, so the pages are asked once for each distinct one;
  // the second pass uses the same store. A mask has 32 bits, which bounds the number of pages.
  auto pagesTaking = [&](char32_t c) {
    auto [it, added] = takenBy.try_emplace(c, 0);
    if (added)
      for (size_t k = 0; k < pages.size(); ++k)
        if (Takes(*pages[k], c)) it->second |= 1u << k;
    return it->second;
  };
  // The lines whose characters some page lacks, with the pages that take
  // all of them.
  std::vector<RefusedLine> lines;
  const codepage::CodePage* named = nullptr;
  size_t number = 0;
  std::vector<SourceChar> chars;
  ForEachLine(source, [&](std::string_view line) {
    ++number;
    // The first line that names a known page settles the choice. Later lines are still walked, but
    // no longer decoded.
    if (!named) named = codepage::CodePageNamed(CodePageDirectiveValue(line));
    if (named || IsDirective(line, "comment")) return;
    const std::optional<std::string> composed = ComposedUtf8(line);
    chars.clear();
    if (!composed || DecodeUtf8(*composed, chars) != 0) return;
    uint32_t all = ~0u;
    for (const SourceChar& c : chars)
      if (c.code >= 0x80) all &= pagesTaking(c.code);
    // With fewer pages than bits, the mask keeps all its bits only when the line is pure ASCII. A
    // line that every page takes is recorded too, but it has the bit of each page and counts
    // against none.
    if (all != ~0u) lines.push_back({number, all});
  });
  // A named page is taken without checking the text against it, so needsTwo is empty here.
  if (named) return {named, "named by @codepage", {}, 0, 0};

  size_t best = 0, bestRefused = SIZE_MAX;
  for (size_t k = 0; k < pages.size(); ++k) {
    const size_t refused = static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const RefusedLine& l) { return (l.pages & (1u << k)) == 0; }));
    // Strictly less, so an earlier page keeps its place in a tie: counts of 3, 1 and 1 choose the
    // second page. A text in ASCII gives zeros throughout and takes the first.
    if (refused < bestRefused) {
      best = k;
      bestRefused = refused;
    }
  }
  const codepage::CodePage* page = pages[best];
  if (bestRefused == 0)
    return {page, page == &codepage::DefaultCodePage()
                      ? "it holds every character"
                      : "the first of " + codepage::CodePageNumbers() + " that holds every character",
            {}, 0, 0};
  CodePageChoice choice{page, "no code page holds every character; this one leaves the fewest lines out", {}, 0, 0};
  NameWhatAnotherPageHolds(source, lines, best, pagesTaking, choice);
  return choice;
}

}  // namespace quire::compiler
