#pragma once
#include <curses.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/terminal/cell_style.h"
#include "platform/terminal/cursor_shape.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/screen_painter.h"

namespace quire::platform::terminal {

// Full-screen mode on one terminal: a curses screen over its file
// descriptors, in raw mode with the keypad on, reading without delay, with
// colours on where the depth has them (the painter sets up the pairs) and the
// codes that change the cursor's shape where the terminal has them.
class CursesSession {
 public:
  // Starts curses on the terminal named by TERM; Started() tells whether it could.
  CursesSession(int inputFd, int outputFd, ColourDepth depth, bool utf8,
                const codepage::CodePage& codePage = codepage::DefaultCodePage());
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  bool Started() const { return screen_ != nullptr; }
  bool InFullScreen() const { return inFullScreen_; }

  // Leaves full-screen mode; Resume enters it again, repainting the whole
  // terminal with the next paint.
  void Leave();
  void Resume();
  void Beep();
  // Gives the curses screen the terminal's new size.
  void Resize(int columns, int rows);

  // What puts the terminal back to normal: attributes, cursor, keypad,
  // alternate screen. Written by the crash path, which can call nothing else.
  std::string ResetSequence() const;

  ScreenPainter& Painter() { return *painter_; }
  KeyReader& Keys() { return *keys_; }

 private:
  void SetUpColours();

  FILE* input_ = nullptr;
  FILE* output_ = nullptr;
  SCREEN* screen_ = nullptr;
  bool inFullScreen_ = false;
  CursorShapeCodes shapes_;
  std::unique_ptr<ScreenPainter> painter_;
  std::unique_ptr<KeyReader> keys_;
};

}  // namespace quire::platform::terminal
