#pragma once
#include <string>

namespace quire::output {

// The command that makes the printer print the book's bytes as the
// characters of its code page: the laser's PCL symbol set, or an ESC/P
// registered character table put in table slot 1 and selected there. It goes
// out once a run, right after the page-length command and before the first
// page. Empty for code page 437, whose streams carry no selection, and for a
// code page the printer language has no published table for (855 and 737 on
// the laser, 737 on the dot matrix).
std::string CharacterTableCommand(unsigned codePage, bool laser);

}  // namespace quire::output
