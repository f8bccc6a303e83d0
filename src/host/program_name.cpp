#include "host/program_name.h"

#include <cerrno>

namespace quire::host {

std::string ProgramName() {
  const char* name = program_invocation_short_name;
  return name != nullptr && *name != '\0' ? name : "quire";
}

}  // namespace quire::host
