/*
 * Caches each filled template under its string's address and two numbers, not its text; returned
 * references stay valid when later entries are added.
 */
#include "platform/terminal/filled_codes.h"

#include "platform/terminal/terminfo.h"

namespace quire::platform::terminal {

const std::string& FilledCodes::Fill(const std::string& capability, int first, int second) {
  const Key key{&capability, first, second};
  auto found = filled_.find(key);
  if (found == filled_.end()) found = filled_.emplace(key, terminfo::Fill(capability, first, second)).first;
  return found->second;
}

}  // namespace quire::platform::terminal
