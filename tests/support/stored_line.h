#pragma once
#include <string>
#include <string_view>

#include "book/phrase_table.h"

namespace quire::testing {

// The plain text of a stored line as the line decoder gives it with its
// codes kept and phrase expansion on: the no-expand mark honoured, phrases
// expanded, a tab as eight blanks.
std::string ExpandStoredLine(std::string_view stored, const book::PhraseTable& phrases);

// A plain line with each tab as eight blanks: what the stored form of the
// line must decode to.
std::string ExpandTabs(std::string_view plain);

}  // namespace quire::testing
