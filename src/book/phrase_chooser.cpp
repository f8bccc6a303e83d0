#include "book/phrase_chooser.h"

#include <cstdint>

#include "book/phrase_coder.h"

namespace quire::book {

namespace {

constexpr int kGap = -1;  // between runs of text that no phrase may span

// The text the phrases can apply to: the runs of phrase bytes of every line
// that is phrase coded (a line holding bytes 127..254 is stored as it is),
// as symbols (a byte, or 256 + k for merged phrase k) with gaps between runs.
std::vector<int> Runs(std::span<const std::string> lines) {
  std::vector<int> symbols;
  for (const std::string& line : lines) {
    bool coded = !line.empty() && static_cast<uint8_t>(line[0]) != layout::kNoExpandMark;
    for (char ch : line) {
      auto c = static_cast<uint8_t>(ch);
      if (c >= layout::kFirstPhraseCode && c <= layout::kLastPhraseCode) coded = false;
    }
    if (!coded) continue;
    for (char ch : line) {
      auto c = static_cast<uint8_t>(ch);
      if (IsPhraseByte(c)) {
        symbols.push_back(c);
      } else if (symbols.empty() || symbols.back() != kGap) {
        symbols.push_back(kGap);
      }
    }
    if (symbols.empty() || symbols.back() != kGap) symbols.push_back(kGap);
  }
  return symbols;
}

}  // namespace

// Pair merging: the most frequent neighbouring pair of symbols whose text is
// at most five bytes long becomes a phrase, its occurrences become one
// symbol, and so on until the table is full.
std::vector<std::string> ChoosePhrases(std::span<const std::string> plainLines) {
  std::vector<int> symbols = Runs(plainLines);
  std::vector<std::string> text(256);
  for (int b = 0; b < 256; ++b) text[b] = std::string(1, static_cast<char>(b));
  std::vector<std::string> phrases;

  const size_t maxSymbols = 256 + layout::kPhraseCount;
  std::vector<uint32_t> count(maxSymbols * maxSymbols);
  while (phrases.size() < layout::kPhraseCount) {
    std::fill(count.begin(), count.end(), 0);
    for (size_t i = 0; i + 1 < symbols.size(); ++i) {
      int a = symbols[i], b = symbols[i + 1];
      if (a == kGap || b == kGap || text[a].size() + text[b].size() > layout::kPhraseLengthMax) continue;
      ++count[static_cast<size_t>(a) * maxSymbols + static_cast<size_t>(b)];
    }
    size_t best = 0;
    for (size_t k = 1; k < count.size(); ++k)
      if (count[k] > count[best]) best = k;
    if (count[best] == 0) break;
    const int a = static_cast<int>(best / maxSymbols), b = static_cast<int>(best % maxSymbols);
    const int merged = static_cast<int>(text.size());
    text.push_back(text[a] + text[b]);
    phrases.push_back(text.back());

    size_t out = 0;
    for (size_t i = 0; i < symbols.size(); ++i) {
      if (i + 1 < symbols.size() && symbols[i] == a && symbols[i + 1] == b) {
        symbols[out++] = merged;
        ++i;
      } else {
        symbols[out++] = symbols[i];
      }
    }
    symbols.resize(out);
  }
  return phrases;
}

}  // namespace quire::book
