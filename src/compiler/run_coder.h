#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/image_layout.h"
#include "compiler/phrase_text.h"

// The tools of the phrase choice: the runs of a text in one buffer, and the
// cheapest coding of a run with a set of candidate phrases.
namespace quire::compiler {

class RunBuffer {
 public:
  explicit RunBuffer(const PhraseText& text);
  size_t Count() const { return weights_.size(); }
  std::string_view Run(size_t r) const { return {bytes_.data() + starts_[r], starts_[r + 1] - starts_[r]}; }
  uint64_t Weight(size_t r) const { return weights_[r]; }

 private:
  std::string bytes_;
  std::vector<uint32_t> starts_;
  std::vector<uint32_t> weights_;
};

// The fewest bytes a run takes with a set of phrases of 2 to 5 bytes, by
// dynamic programming over the run; every byte of a run may also stand for
// itself. The phrases are held in a trie, so that finding those that start
// at a place takes at most five steps however many phrases there are.
class RunCoder {
 public:
  explicit RunCoder(const std::vector<std::string>& phrases);

  // back[i]: fewest bytes for run[i..]; choice[i]: the phrase used at i, or
  // -1 for the byte itself.
  uint32_t Backward(std::string_view run, std::vector<uint32_t>& back, std::vector<int>& choice) const;
  // The same cost without the choices.
  uint32_t Cost(std::string_view run, std::vector<uint32_t>& back) const;
  // forward[i]: fewest bytes for run[..i).
  void Forward(std::string_view run, std::vector<uint32_t>& forward) const;

  size_t Length(int k) const { return lengths_[static_cast<size_t>(k)]; }

  // Calls f(phrase, length) for each phrase that starts at run[i].
  template <typename F>
  void ForEachMatch(std::string_view run, size_t i, F&& f) const {
    int32_t node = 0;
    for (size_t length = 1; length <= book::layout::kPhraseLengthMax && i + length <= run.size(); ++length) {
      node = nodes_[static_cast<size_t>(node)].child[static_cast<uint8_t>(run[i + length - 1])];
      if (node == 0) return;
      if (int32_t k = nodes_[static_cast<size_t>(node)].phrase; k >= 0) f(static_cast<int>(k), length);
    }
  }

 private:
  struct Node {
    std::array<int32_t, 256> child{};
    int32_t phrase = -1;
  };
  std::vector<Node> nodes_;
  std::vector<uint32_t> lengths_;
};

// The fewest bytes for all the runs, each counted as often as it occurs.
uint64_t TotalCost(const RunBuffer& text, const std::vector<std::string>& phrases);

}  // namespace quire::compiler
