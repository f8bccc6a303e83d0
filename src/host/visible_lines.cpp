/*
 * Gathers characters in line_ until a newline or a flush, so that VisibleText gets a UTF-8
 * character whole unless a flush falls in the middle of it.
 */
#include "host/visible_lines.h"

#include "host/visible_text.h"

namespace quire::host {

VisibleLines::int_type VisibleLines::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  line_ += traits_type::to_char_type(c);
  if (line_.back() == '\n') PassOn();
  return c;
}

int VisibleLines::sync() {
  PassOn();
  to_.flush();
  return to_ ? 0 : -1;
}

void VisibleLines::PassOn() {
  if (line_.empty()) return;
  to_ << VisibleText(line_);
  line_.clear();
}

}  // namespace quire::host
