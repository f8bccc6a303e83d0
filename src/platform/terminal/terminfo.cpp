#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

namespace quire::platform::terminal::terminfo {

bool Load(int fd) {
  int error = 0;
  return setupterm(nullptr, fd, &error) == OK;
}

void Unload() { del_curterm(cur_term); }

int Number(const char* capability) {
  const int value = tigetnum(capability);
  return value >= 0 ? value : -1;
}

std::string String(const char* capability) {
  const char* value = tigetstr(capability);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      while (p[1] != '\0' && *p != '>') ++p;
      continue;
    }
    text += *p;
  }
  return text;
}

}  // namespace quire::platform::terminal::terminfo
