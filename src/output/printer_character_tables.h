#pragma once
#include <string>

namespace quire::output {

// The command that makes the printer print the book's bytes as the
// characters of its code page: the laser's PCL symbol set, or an ESC/P
// registered character table put in table slot 1 and selected there. It goes
// out once a job, right after the page-length command and before the first
// page. Empty for code page 437, whose streams carry no selection, and for a
// code page the printer language has no published table for (855 and 737 on
// the laser, 737 on the dot matrix).
std::string CharacterTableCommand(unsigned codePage, bool laser);

// The command that gives the printer the PC's own table (437) back at the
// end of a job that selected another, so that the next job of a 437 book,
// which selects nothing, prints as it should. Empty where the job selected
// nothing.
std::string CharacterTableReturnCommand(unsigned codePage, bool laser);

}  // namespace quire::output
