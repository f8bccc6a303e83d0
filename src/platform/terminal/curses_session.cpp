#include "platform/terminal/curses_session.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/terminal/terminfo.h"

namespace quire::platform::terminal {
namespace {

// Long enough for a key's sequence to arrive whole over a slow link, short
// enough that Esc, a main key of the reader, answers at once.
constexpr int kEscapeDelayMilliseconds = 25;

// The parameter of the cursor shape capability for a steady underline.
constexpr int kUnderlineShape = 4;

FILE* OpenDuplicate(int fd, const char* mode) {
  const int copy = dup(fd);
  if (copy < 0) return nullptr;
  FILE* file = fdopen(copy, mode);
  if (file == nullptr) close(copy);
  return file;
}

}  // namespace

CursesSession::CursesSession(int inputFd, int outputFd, ColourDepth depth, bool utf8,
                             const codepage::CodePage& codePage) {
  input_ = OpenDuplicate(inputFd, "r");
  output_ = OpenDuplicate(outputFd, "w");
  if (input_ == nullptr || output_ == nullptr) return;
  // The size comes from the terminal itself, as it does after a resize,
  // never from LINES and COLUMNS left in the environment.
  use_tioctl(TRUE);
  screen_ = newterm(nullptr, output_, input_);
  if (screen_ == nullptr) return;
  set_term(screen_);
  inFullScreen_ = true;

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscapeDelayMilliseconds);
  idlok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, TRUE);

  if (depth != ColourDepth::kMonochrome && has_colors() && start_color() == OK) {
    SetUpColours();
  } else {
    depth = ColourDepth::kMonochrome;
  }
  const char* type = std::getenv("TERM");
  shapes_ = CursorShapeCodesFor(terminfo::StringWith("Ss", kUnderlineShape),
                                type != nullptr ? type : "", std::getenv("TMUX") != nullptr);
  painter_ = std::make_unique<ScreenPainter>(depth, utf8, codePage, fileno(output_), shapes_);
  keys_ = std::make_unique<KeyReader>(codePage);
  // Until curses has once left full-screen mode and come back it flushes its
  // output at every cursor move, so a screen reaches the terminal in some
  // thirty writes. Leaving at once, before anything is drawn, makes the first
  // paint come back and every paint after it one write; the terminal's modes
  // are the program's again at once, for the keys.
  endwin();
  reset_prog_mode();
}

CursesSession::~CursesSession() {
  Leave();
  if (screen_ != nullptr) delscreen(screen_);
  if (input_ != nullptr) fclose(input_);
  if (output_ != nullptr) fclose(output_);
}

void CursesSession::SetUpColours() {
  // Pair 0 is the terminal's own colours, taken for light grey on black: on
  // eight and sixteen colours it shows that combination (see PairNumber).
  // The painter sets up the other pairs as it needs them.
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
}

void CursesSession::Leave() {
  if (!inFullScreen_) return;
  if (painter_) painter_->GiveBackCursorShape();
  endwin();
  inFullScreen_ = false;
}

void CursesSession::Resume() {
  if (inFullScreen_) return;
  clearok(curscr, TRUE);
  inFullScreen_ = true;
}

void CursesSession::Beep() { beep(); }

void CursesSession::Resize(int columns, int rows) { resizeterm(rows, columns); }

std::string CursesSession::ResetSequence() const {
  return terminfo::String("sgr0") + terminfo::String("op") + terminfo::String("cnorm") +
         terminfo::String("rmkx") + terminfo::String("rmcup") + shapes_.own;
}

}  // namespace quire::platform::terminal
