#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "book/phrase_table.h"

namespace quire::testing {

// Every line of a book as the reader's decoder gives it, codes kept.
std::vector<std::string> DecodeAll(const book::Book& book);

// Stored lines as the reader's decoder gives them with these phrases.
std::vector<std::string> DecodeStored(const std::vector<std::string>& stored, const book::PhraseTable& phrases);

}  // namespace quire::testing
