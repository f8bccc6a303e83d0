#pragma once
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/phrase_table.h"
#include "compiler/book_builder.h"

namespace quire::testing {

// A phrase table where code 127 + i stands for the phrase of entry i; the
// entries not given are "?".
book::PhraseTable MakePhrases(const std::vector<std::string>& phrases);

// Lines 1..n named "Line 1", "Line 2", ... in stored form.
std::vector<std::string> NumberedLines(int count);

// An image built from contents, and a book over it. The image lives as long
// as this object.
class TestBook {
 public:
  explicit TestBook(const compiler::BookContents& contents, const book::PhraseTable& phrases = {});
  book::Book& Get() { return *book_; }
  const std::vector<uint8_t>& Image() const { return image_; }

 private:
  std::vector<uint8_t> image_;
  std::unique_ptr<book::Book> book_;
};

// A book of the given lines with no chapters and no sections.
compiler::BookContents PlainContents(std::vector<std::string> lines);

}  // namespace quire::testing
