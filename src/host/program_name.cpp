/*
 * Escapes the C library's short invocation name, or gives "quire" when that is empty.
 */
#include "host/program_name.h"

#include <cerrno>

#include "host/visible_text.h"

namespace quire::host {

std::string ProgramName() {
  const char* name = program_invocation_short_name;
  return name != nullptr && *name != '\0' ? VisibleText(name) : "quire";
}

}  // namespace quire::host
