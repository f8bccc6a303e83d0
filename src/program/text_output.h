#pragma once
#include <string>
#include <vector>

#include "book/book.h"

namespace quire::program {

// The reader whose output is no terminal (or that was asked with --text):
// the whole book as plain text on standard output, where the book permits
// sending its text to a file; a bad colour option is answered as on the
// terminal. Returns the exit code: 0, or 1 after a line on standard error
// when the book does not permit it or the text could not be written.
int WriteBookToStandardOutput(const book::Book& book, const std::vector<std::string>& arguments);

}  // namespace quire::program
