/*
 * Prices runs of text against a candidate set of phrases. A trie built once per set finds the
 * phrases starting at a place, and the passes over a run, from its end or from its start, use it
 * to fill tables of fewest bytes. The tables belong to the caller and are resized for each run, so
 * one buffer can serve many runs.
 */
#include "compiler/run_coder.h"

#include <algorithm>

namespace quire::compiler {

RunBuffer::RunBuffer(const PhraseText& text) : weights_(text.weights) {
  for (const std::string& run : text.runs) {
    starts_.push_back(static_cast<uint32_t>(bytes_.size()));
    bytes_ += run;
  }
  // A closing offset, so that the last run also finds its end at starts_[r + 1].
  starts_.push_back(static_cast<uint32_t>(bytes_.size()));
}

RunCoder::RunCoder(const std::vector<std::string>& phrases) : lengths_(phrases.size()) {
  nodes_.emplace_back();
  for (size_t k = 0; k < phrases.size(); ++k) {
    const std::string& p = phrases[k];
    if (p.size() < 2 || p.size() > book::layout::kPhraseLengthMax) continue;
    size_t node = 0;
    for (char c : p) {
      auto byte = static_cast<uint8_t>(c);
      // Node 0 is the root and nobody's child, so 0 can mean that there is no child.
      if (nodes_[node].child[byte] == 0) {
        nodes_[node].child[byte] = static_cast<int32_t>(nodes_.size());
        nodes_.emplace_back();
      }
      node = static_cast<size_t>(nodes_[node].child[byte]);
    }
    // Of equal phrases the first keeps the node, so matches report the lowest index.
    if (nodes_[node].phrase < 0) nodes_[node].phrase = static_cast<int32_t>(k);
    lengths_[k] = static_cast<uint32_t>(p.size());
  }
}

uint32_t RunCoder::Backward(std::string_view run, std::vector<uint32_t>& back, std::vector<int>& choice) const {
  const size_t n = run.size();
  back.resize(n + 1);
  choice.resize(n + 1);
  back[n] = 0;
  choice[n] = -1;
  for (size_t i = n; i-- > 0;) {
    uint32_t best = back[i + 1] + 1;
    int used = -1;
    ForEachMatch(run, i, [&](int k, size_t length) {
      // Strictly less, so a tie keeps the byte itself or the shorter phrase found earlier.
      if (back[i + length] + 1 < best) {
        best = back[i + length] + 1;
        used = k;
      }
    });
    back[i] = best;
    choice[i] = used;
  }
  return back[0];
}

uint32_t RunCoder::Cost(std::string_view run, std::vector<uint32_t>& back) const {
  const size_t n = run.size();
  back.resize(n + 1);
  back[n] = 0;
  for (size_t i = n; i-- > 0;) {
    uint32_t best = back[i + 1] + 1;
    ForEachMatch(run, i, [&](int, size_t length) { best = std::min(best, back[i + length] + 1); });
    back[i] = best;
  }
  return back[0];
}

void RunCoder::Forward(std::string_view run, std::vector<uint32_t>& forward) const {
  const size_t n = run.size();
  forward.resize(n + 1);
  for (size_t i = 0; i <= n; ++i) forward[i] = static_cast<uint32_t>(i);
  // forward[i] is final once i is reached, as only earlier places write to it. With phrases "ab"
  // and "abc", the run "abcab" gives 0, 1, 1, 1, 2, 2.
  for (size_t i = 0; i < n; ++i) {
    forward[i + 1] = std::min(forward[i + 1], forward[i] + 1);
    ForEachMatch(run, i, [&](int, size_t length) { forward[i + length] = std::min(forward[i + length], forward[i] + 1); });
  }
}

uint64_t TotalCost(const RunBuffer& text, const std::vector<std::string>& phrases) {
  RunCoder coder(phrases);
  std::vector<uint32_t> back;
  uint64_t total = 0;
  for (size_t r = 0; r < text.Count(); ++r) total += text.Weight(r) * coder.Cost(text.Run(r), back);
  return total;
}

}  // namespace quire::compiler
