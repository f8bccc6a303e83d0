// quire_curses_floor: the least a curses program does to show one screen of
// text and quit on q, linked as the reader is. The comparison starts it
// beside the reader and the pager: what start-up the machine allows a
// curses program at all.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_CTYPE, "");
  if (newterm(nullptr, stdout, stdin) == nullptr) return 1;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  start_color();
  for (int row = 0; row < LINES; ++row) mvaddstr(row, 0, "And God saw the light, that it was good");
  refresh();
  while (getch() != 'q') {
  }
  endwin();
  return 0;
}
