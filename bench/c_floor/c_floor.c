/* quire_c_floor: the least a program does to show the reader's first screen
 * and quit on q, in C and linked statically: it loads the terminal's
 * description (as the reader does), puts the terminal in raw mode, writes
 * the bytes of the file it is given (the reader's own first screen, as the
 * comparison caught it) in one write, and on q leaves full-screen mode and
 * gives the modes back. What the first screen costs without any reader. */
#include <fcntl.h>
#include <string.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

static char screen[1 << 16];

static void WriteAll(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, size);
    if (written <= 0) return;
    bytes += written;
    size -= (size_t)written;
  }
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int file = open(argv[1], O_RDONLY);
  if (file < 0) return 2;
  const ssize_t size = read(file, screen, sizeof screen);
  close(file);
  if (size <= 0) return 2;

  int error = 0;
  if (setupterm(NULL, STDOUT_FILENO, &error) != 0) return 1;
  struct termios found, raw;
  if (tcgetattr(STDOUT_FILENO, &found) != 0) return 1;
  raw = found;
  cfmakeraw(&raw);
  tcsetattr(STDOUT_FILENO, TCSADRAIN, &raw);

  WriteAll(screen, (size_t)size);
  char key = 0;
  while (read(STDIN_FILENO, &key, 1) == 1 && key != 'q') {
  }
  const char* leave = tigetstr("rmcup");
  if (leave != NULL && leave != (const char*)-1) WriteAll(leave, strlen(leave));
  tcsetattr(STDOUT_FILENO, TCSADRAIN, &found);
  return 0;
}
