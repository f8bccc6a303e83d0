#pragma once
#include <span>
#include <string>
#include <vector>

#include "book/phrase_table.h"

namespace quire::book {

// Chooses up to 128 phrases (2 to 5 phrase bytes each) that make the given
// plain lines small when coded with PhraseCoder. Deterministic: the same
// lines give the same phrases.
std::vector<std::string> ChoosePhrases(std::span<const std::string> plainLines);

}  // namespace quire::book
