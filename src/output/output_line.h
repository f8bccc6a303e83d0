#pragma once
#include <cstdint>
#include <string>

#include "book/book.h"

namespace quire::output {

// A book line as printing and sending take it: the blanks of the book's
// left margin, then the text decoded for output (attribute codes kept, the
// hidden mark left out), cut to 255
// characters. Each command has its own, so no buffer is shared.
class OutputLine {
 public:
  explicit OutputLine(const book::Book& book);

  // Line n; the text stays valid until the next call.
  const std::string& Prepare(uint16_t n);

 private:
  const book::Book& book_;
  const std::string MarginBlanks;
  std::string PlainLine;
};

}  // namespace quire::output
