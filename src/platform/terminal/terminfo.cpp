/*
 * Wraps the curses look-ups, turning their answers for a missing capability into an empty string,
 * -1 or false. They read the global cur_term, so Load must succeed first.
 */
#include "platform/terminal/terminfo.h"

#include <term.h>

namespace quire::platform::terminal::terminfo {
namespace {

bool Present(const char* value) {
  // tigetstr returns -1 as a pointer for a name that is no string capability.
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

std::string WithoutPadding(const char* value) {
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    // An unclosed mark leaves p on the last character, so the loop's step lands on the terminator,
    // not past it.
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
  // Given a null error pointer, setupterm would exit the program on failure.
  return setupterm(nullptr, fd, &error) == 0;
}

void Unload() {
  if (cur_term != nullptr) del_curterm(cur_term);
  // Cleared so that a second Unload frees nothing.
  cur_term = nullptr;
}

int Number(const char* capability) {
  const int value = tigetnum(capability);
  return value >= 0 ? value : -1;
}

bool Flag(const char* capability) { return tigetflag(capability) > 0; }

std::string String(const char* capability) {
  const char* value = tigetstr(capability);
  return Present(value) ? WithoutPadding(value) : std::string();
}

std::string Template(const char* capability) {
  const char* value = tigetstr(capability);
  return Present(value) ? std::string(value) : std::string();
}

std::string Fill(const std::string& capability, int first, int second) {
  if (capability.empty()) return {};
  const char* filled = tiparm(capability.c_str(), first, second);
  return filled != nullptr ? WithoutPadding(filled) : std::string();
}

std::string StringWith(const char* capability, int parameter) {
  return Fill(Template(capability), parameter);
}

}  // namespace quire::platform::terminal::terminfo
