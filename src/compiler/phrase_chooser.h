#pragma once
#include <span>
#include <string>
#include <vector>

namespace quire::compiler {

// Chooses up to 128 phrases (2 to 5 phrase bytes each) that make the given
// plain lines small when coded with PhraseCoder. Deterministic: the same
// lines give the same phrases. The phrases are judged by the lines
// JudgedLines counts, and only a tilde anywhere adds to them: so a book
// that fits still fits with text taken from its end (it either keeps its
// phrases, which code every line no longer than before, or is small
// enough to fit however it is coded).
std::vector<std::string> ChoosePhrases(std::span<const std::string> plainLines);

// The first lines up to the one that passes the room the five text blocks
// give a book coded in any way: all lines when the book is smaller.
size_t JudgedLines(std::span<const std::string> plainLines);

// The phrases of pair merging alone, where ChoosePhrases starts from.
std::vector<std::string> PairMergedPhrases(std::span<const std::string> plainLines);

}  // namespace quire::compiler
