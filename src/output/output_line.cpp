/*
 * Builds one output line at a time in a buffer that each call reuses.
 */
#include "output/output_line.h"

#include "book/line_decoder.h"

namespace quire::output {

OutputLine::OutputLine(const book::Book& book) : book_(book), MarginBlanks(book.Header.LeftMargin(), ' ') {
  PlainLine.reserve(book::kPlainLineMax);
}

const std::string& OutputLine::Prepare(uint16_t n) {
  book::DecodeLineForOutput(book_, n, PlainLine);
  PlainLine.insert(0, MarginBlanks);
  // Cut after the margin goes in, so its blanks count towards the limit.
  if (PlainLine.size() > book::kPlainLineMax) PlainLine.resize(book::kPlainLineMax);
  return PlainLine;
}

}  // namespace quire::output
