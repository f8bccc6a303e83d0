#pragma once
#include <string>

namespace quire::host {

// The name the program was started by, the last part of the command that
// ran it, for its messages: a bound book copied to "lighthouse" speaks as
// lighthouse. Shown as VisibleText.
std::string ProgramName();

}  // namespace quire::host
