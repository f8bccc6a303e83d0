#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "screen/keyboard.h"

namespace quire::screen {

// The characters a field takes as text: blank to closing brace, or those
// and the PC's own letters and signs 128..254 as well, for a field in which
// the reader asks for text of the book, or for a file name those and the
// tilde, where any other character (and one past the longest name) is
// refused with the bell.
enum class TypableChars : uint8_t { kBlankToBrace, kWithPcCharacters, kFileName };

// The one-row field in which every typed answer is entered. Unlike the
// direct screen writes, the editor writes through the console, in the
// attribute its caller gives, and the visible cursor follows the typing.
// Column and Row are console coordinates.
class LineEditor {
 public:
  LineEditor(platform::Machine& machine, Keyboard& keyboard) : machine_(machine), keyboard_(keyboard) {}

  // Typed characters are inserted when on and overwrite when off. Ins
  // toggles it, and the setting holds for every later field of the run.
  bool InsertMode = true;

  // Edits defaultText in a field of width cells. The first typable key
  // replaces the default; Enter, Esc, Up and Down end the edit, and termKey
  // says which (13, 27, or the scan code 72 or 80 with ExtendedKey set).
  // After Esc the result is the default. The field's text takes attr. A
  // text longer than the field, up to `longest` characters, scrolls in it.
  std::string EditField(uint16_t column, uint16_t row, uint16_t width, uint8_t attr, std::string_view defaultText,
                        uint8_t& termKey, TypableChars chars = TypableChars::kBlankToBrace, uint16_t longest = 0);

  // A prompt in bright white over the background of attr, the caller's
  // attribute, then the field in its own colours while it is edited;
  // afterwards prompt and answer stand in attr. The cursor stays visible
  // behind the field.
  void AskField(uint8_t column, uint8_t row, uint8_t width, uint8_t attr, std::string_view prompt,
                std::string& answer, uint8_t& termKey, TypableChars chars = TypableChars::kBlankToBrace,
                uint16_t longest = 0);

  // Moves the console cursor and writes text through the console in attr;
  // the cursor ends behind the text.
  void ConsoleWriteAt(uint8_t column, uint8_t row, uint8_t attr, std::string_view text);

 private:
  // A field on the bottom row stays on the bottom row when the display
  // changes size; rowsThen is the row count it was last drawn for.
  uint8_t FollowBottom(uint8_t row, int& rowsThen) const;

  platform::Machine& machine_;
  Keyboard& keyboard_;
};

}  // namespace quire::screen
