#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

namespace quire::platform::terminal::terminfo {
namespace {

bool Present(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

std::string WithoutPadding(const char* value) {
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

}  // namespace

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
  return Present(value) ? WithoutPadding(value) : std::string();
}

std::string StringWith(const char* capability, int parameter) {
  const char* value = tigetstr(capability);
  if (!Present(value)) return {};
  const char* filled = tiparm(value, parameter);
  return filled != nullptr ? WithoutPadding(filled) : std::string();
}

}  // namespace quire::platform::terminal::terminfo
