#pragma once
#include <span>
#include <string>
#include <vector>

namespace quire::compiler {

// Chooses up to 128 phrases (2 to 5 phrase bytes each) that make the given
// plain lines small when coded with PhraseCoder. Deterministic: the same
// lines give the same phrases.
std::vector<std::string> ChoosePhrases(std::span<const std::string> plainLines);

// The phrases of pair merging alone, where ChoosePhrases starts from.
std::vector<std::string> PairMergedPhrases(std::span<const std::string> plainLines);

}  // namespace quire::compiler
