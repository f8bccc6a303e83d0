/*
 * Turns books into plain lists of decoded lines for tests to compare.
 */
#include "support/decoded_lines.h"

#include "book/line_decoder.h"
#include "support/test_book.h"

namespace quire::testing {

std::vector<std::string> DecodeAll(const book::Book& book) {
  std::vector<std::string> lines;
  std::string plain;
  for (uint16_t n = 1; n <= book.Header.LineCount(); ++n) {
    book::DecodeLine(book, n, plain, true);
    lines.push_back(plain);
  }
  return lines;
}

std::vector<std::string> DecodeStored(const std::vector<std::string>& stored, const book::PhraseTable& phrases) {
  // The book is a named local so that it stays alive while DecodeAll reads from it.
  TestBook book(PlainContents(stored), phrases);
  return DecodeAll(book.Get());
}

}  // namespace quire::testing
