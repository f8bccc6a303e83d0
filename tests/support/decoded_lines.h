#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "book/phrase_table.h"

namespace quire::testing {

// Every line of a book as the reader's decoder gives it, codes kept.
std::vector<std::string> DecodeAll(book::Book& book);

// Stored lines as the reader's decoder gives them with these phrases.
std::vector<std::string> DecodeStored(const std::vector<std::string>& stored, const book::PhraseTable& phrases);

// A plain line with each tab as eight blanks: what decoding its stored form
// must give.
std::string ExpandTabs(std::string_view plain);

}  // namespace quire::testing
