#pragma once
#include <string>
#include <vector>

namespace quire::platform::terminal {

// What the front end sends to a terminal, from its description. Plain
// strings are ready to send (padding marks taken out); the ones with
// parameters are templates for terminfo::Fill. An empty string is a
// capability the terminal lacks.
struct TerminalCapabilities {
  // Cursor moves.
  std::string cursorAddress;        // cup: row, column
  std::string columnAddress;        // hpa
  std::string rowAddress;           // vpa
  std::string up, down, left, right;            // cuu, cud, cub, cuf: by a count
  std::string upOne, downOne, leftOne, rightOne;  // cuu1, cud1, cub1, cuf1
  std::string carriageReturn;       // cr
  std::string home;
  // Erasing, scrolling and repeating.
  std::string clearScreen;          // clear: the cursor goes home
  std::string clearToLineEnd;       // el
  std::string eraseCharacters;      // ech: a count
  std::string scrollRegion;         // csr: top, bottom; the cursor may go home
  std::string scrollForward;        // ind
  std::string scrollForwardBy;      // indn
  std::string scrollReverse;        // ri
  std::string scrollReverseBy;      // rin
  std::string insertLine, deleteLine;        // il1, dl1
  std::string insertLines, deleteLines;      // il, dl: a count
  std::string repeatCharacter;      // rep: the character, the count
  std::string insertCharacter;      // ich1
  std::string insertCharacters;     // ich: a count
  std::string insertModeOn, insertModeOff;  // smir, rmir
  bool backColourErase = false;     // bce: erased cells take the current background
  bool autoMargins = false;         // am
  bool lateWrap = false;            // xenl: a write in the last column wraps only at the next
  // Attributes and colours.
  std::string plain;                // sgr0
  std::string bold, reverse, underline, blink;
  std::string reverseOff;           // rmso where it is SGR 27 and standout is rev
  std::string foreground, background;  // setaf, setab: a colour
  std::string ownColours;           // op
  std::string lineDrawingOn, lineDrawingOff, lineDrawingEnable;  // smacs, rmacs, enacs
  std::string lineDrawingMap;       // acsc: pairs of a symbol's letter and the terminal's byte
  bool lineDrawingInUtf8 = false;   // the set's lines show in a UTF-8 locale too
  // Modes.
  std::string enterFullScreen, leaveFullScreen;  // smcup, rmcup
  std::string keypadOn, keypadOff;               // smkx, rmkx
  std::string cursorHidden, cursorNormal;        // civis, cnorm
  std::string bell;
  // Synchronized output (the extended capability Sync): the terminal shows
  // what comes between the two at once.
  std::string synchronizedBegin, synchronizedEnd;
};

// The capabilities of the loaded terminal description. Terminals of the
// xterm, tmux and screen kinds (by TERM) show the line-drawing set in a
// UTF-8 locale too; the Linux console ignores it there. Inside tmux a
// terminal of the screen or tmux types gets back-colour erase, erasing a
// count of characters and repeating, which tmux implements whatever the
// entry says.
TerminalCapabilities LoadedCapabilities(bool insideTmux);

// The terminfo names of what the capabilities lack, strings and flags.
std::vector<std::string> LackedCapabilities(const TerminalCapabilities& capabilities);

// True when the program runs in a tmux pane, by what tmux sets in the
// environment of its panes.
bool RunningInsideTmux();

}  // namespace quire::platform::terminal
