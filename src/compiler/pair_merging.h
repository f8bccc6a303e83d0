#pragma once
#include <string>
#include <vector>

#include "compiler/phrase_text.h"

namespace quire::compiler {

// Phrases by pair merging: the most frequent neighbouring pair of symbols
// whose text is at most five bytes long becomes a phrase, its occurrences
// become one symbol, and so on for up to 128 phrases.
std::vector<std::string> MergePairs(const PhraseText& text);

}  // namespace quire::compiler
