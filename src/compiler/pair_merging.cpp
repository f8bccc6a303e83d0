/*
 * Builds the phrase list by byte pair encoding over weighted runs. Each round counts all
 * neighbouring pairs, turns the heaviest into a new symbol and rewrites the runs with it, so later
 * rounds can build longer phrases from earlier ones.
 */
#include "compiler/pair_merging.h"

#include <algorithm>
#include <cstdint>

#include "book/image_layout.h"

namespace quire::compiler {

std::vector<std::string> MergePairs(const PhraseText& text) {
  // Each run as symbols: a byte, or 256 + k for merged phrase k.
  std::vector<std::vector<int>> runs;
  for (const std::string& run : text.runs) {
    std::vector<int>& symbols = runs.emplace_back();
    for (char c : run) symbols.push_back(static_cast<uint8_t>(c));
  }
  std::vector<std::string> symbolText(256);
  for (int b = 0; b < 256; ++b) symbolText[b] = std::string(1, static_cast<char>(b));
  std::vector<std::string> phrases;

  const size_t maxSymbols = 256 + book::layout::kPhraseCount;
  // A square table indexed by left symbol times maxSymbols plus right symbol, allocated once and
  // cleared each round.
  std::vector<uint64_t> count(maxSymbols * maxSymbols);
  while (phrases.size() < book::layout::kPhraseCount) {
    std::fill(count.begin(), count.end(), 0);
    for (size_t r = 0; r < runs.size(); ++r) {
      const std::vector<int>& s = runs[r];
      for (size_t i = 0; i + 1 < s.size(); ++i)
        if (symbolText[s[i]].size() + symbolText[s[i + 1]].size() <= book::layout::kPhraseLengthMax)
          count[static_cast<size_t>(s[i]) * maxSymbols + static_cast<size_t>(s[i + 1])] += text.weights[r];
    }
    // On a tie the first, lowest-numbered pair wins, so equal input gives equal phrases.
    const size_t best = static_cast<size_t>(std::max_element(count.begin(), count.end()) - count.begin());
    // No pair that fits the length limit is left, so fewer phrases are returned.
    if (count[best] == 0) break;
    const int a = static_cast<int>(best / maxSymbols), b = static_cast<int>(best % maxSymbols);
    const int merged = static_cast<int>(symbolText.size());
    symbolText.push_back(symbolText[a] + symbolText[b]);
    phrases.push_back(symbolText.back());
    for (std::vector<int>& s : runs) {
      // Rewrites the run in place; `out` never passes `i`. With the pair (a, a), "aaa" becomes the
      // merged symbol and one a.
      size_t out = 0;
      for (size_t i = 0; i < s.size(); ++i) {
        if (i + 1 < s.size() && s[i] == a && s[i + 1] == b) {
          s[out++] = merged;
          ++i;
        } else {
          s[out++] = s[i];
        }
      }
      s.resize(out);
    }
  }
  return phrases;
}

}  // namespace quire::compiler
