#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "book/book.h"

namespace quire::output {

// The whole book as plain UTF-8 text, for a reader whose output is no
// terminal: each line as sending to a file makes it (the margin in front,
// cut to 255 characters) but with the emphasis codes and hidden marks left
// out, every PC character as the Unicode character it shows as, and "\n"
// after each line. The text goes to write in pieces of some kilobytes;
// false from write stops the run and is returned.
bool WriteBookText(const book::Book& book, const std::function<bool(std::string_view)>& write);


}  // namespace quire::output
