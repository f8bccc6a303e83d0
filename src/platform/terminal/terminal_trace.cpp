/*
 * Renders bytes and PC keys as readable text and appends them, one record per line, to the trace
 * file. All recording hangs on fd_: it stays -1 until OpenFromEnvironment succeeds, and each
 * record method tests it before building any text, so a trace that is off costs one comparison.
 * Raw bytes pass through EscapedBytes and keys through KeyName, then WriteLine appends the
 * finished record.
 */
#include "platform/terminal/terminal_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pc_keys.h"
#include "platform/terminal/terminal_write.h"

namespace quire::platform::terminal {
namespace {

// The buffer is an exact fit: backslash, x, two digits and the terminating NUL.
std::string Hex(uint8_t byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

// The name of an extended key's scan code; empty for one without a name.
std::string ExtendedName(uint8_t scanCode) {
  using namespace pc_keys;
  struct Named {
    uint8_t scanCode;
    const char* name;
  };
  static constexpr Named kNamed[] = {
      {kUp, "Up"},         {kDown, "Down"},      {kLeft, "Left"},           {kRight, "Right"},
      {kHome, "Home"},     {kEnd, "End"},        {kPgUp, "PgUp"},           {kPgDn, "PgDn"},
      {kIns, "Ins"},       {kDel, "Del"},        {kShiftTab, "Shift-Tab"},  {kCtrlPgUp, "Ctrl-PgUp"},
      {kCtrlPgDn, "Ctrl-PgDn"}, {kAltMinus, "Alt--"}, {kAltEquals, "Alt-="},
  };
  for (const Named& named : kNamed) {
    if (named.scanCode == scanCode) return named.name;
  }
  struct Range {
    uint8_t first;
    const char* prefix;
  };
  static constexpr Range kFunctionKeys[] = {{kF1, "F"}, {kShiftF1, "Shift-F"}, {kCtrlF1, "Ctrl-F"}, {kAltF1, "Alt-F"}};
  for (const Range& range : kFunctionKeys) {
    // Relies on each group's ten scan codes being consecutive: kShiftF1 + 2 gives "Shift-F3".
    if (scanCode >= range.first && scanCode < range.first + 10) {
      return range.prefix + std::to_string(scanCode - range.first + 1);
    }
  }
  // The digit row ends in 0, so the tenth code, kAlt1 + 9, gives 10 % 10 and the name "Alt-0".
  if (scanCode >= kAlt1 && scanCode < kAlt1 + 10) return "Alt-" + std::to_string((scanCode - kAlt1 + 1) % 10);
  // Searches by trying each letter, since LetterScanCode maps only from letter to scan code.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (LetterScanCode(letter) == scanCode) return std::string("Alt-") + letter;
  }
  return {};
}

std::string CharacterName(uint8_t character) {
  using namespace pc_keys;
  // Tested before the ranges below, so that a control code with a key of its own gets that key's
  // name, not a Ctrl- one.
  switch (character) {
    case kEnter: return "Enter";
    case kEsc: return "Esc";
    case kBackspace: return "Backspace";
    case kTab: return "Tab";
    default: break;
  }
  // Adding '@' (0x40) turns a control code into its letter: 0x0C becomes 'L', hence "Ctrl-L".
  if (character < 0x20) return std::string("Ctrl-") + static_cast<char>('@' + character);
  if (character < 0x7F) return std::string("'") + static_cast<char>(character) + "'";
  // Drops the "\x" that Hex puts in front: 0x9B reads "byte 9B".
  return "byte " + Hex(character).substr(2);
}

}  // namespace

std::string EscapedBytes(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    switch (byte) {
      case 0x1B: text += "\\e"; break;
      case '\r': text += "\\r"; break;
      case '\n': text += "\\n"; break;
      case '\t': text += "\\t"; break;
      // Doubled so that a backslash followed by e in the data can't be mistaken for an ESC.
      case '\\': text += "\\\\"; break;
      default:
        if (byte >= 0x20 && byte < 0x7F) text += c;
        else text += Hex(byte);
    }
  }
  return text;
}

std::string KeyName(PcKey key) {
  std::string name;
  // Character 0 marks an extended key, which only its scan code identifies. The codes are appended
  // even to a named key: character 0x0C with scan code 0x26 gives "Ctrl-L (0C 26)".
  if (key.character == 0) {
    name = ExtendedName(key.scanCode);
    if (name.empty()) name = "extended key";
  } else {
    name = CharacterName(key.character);
  }
  char codes[16];
  std::snprintf(codes, sizeof codes, " (%02X %02X)", key.character, key.scanCode);
  return name + codes;
}

TerminalTrace::~TerminalTrace() {
  if (fd_ >= 0) close(fd_);
}

void TerminalTrace::OpenFromEnvironment(std::string& message) {
  const char* path = std::getenv("QUIRE_TRACE");
  // Unset and empty both leave the trace off, with the message untouched.
  if (path == nullptr || path[0] == '\0') return;
  // Never through a symbolic link, and only for the user: the trace holds
  // whatever was typed.
  fd_ = open(path, O_CREAT | O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) message = std::string("cannot write the terminal trace to ") + path + ": " + std::strerror(errno);
}

// Callers must have checked fd_. The newline is joined on first, so that record and line end go
// out in one call.
void TerminalTrace::WriteLine(const std::string& line) const { WriteToTerminal(fd_, line + '\n'); }

void TerminalTrace::Read(std::string_view bytes) const {
  if (fd_ < 0) return;
  // The count is of raw bytes, not of the escaped text: an Up key may show as 3 bytes, "\e[A".
  WriteLine("read " + std::to_string(bytes.size()) + " bytes: \"" + EscapedBytes(bytes) + "\"");
}

void TerminalTrace::Key(PcKey key) const {
  if (fd_ < 0) return;
  WriteLine("key " + KeyName(key));
}

void TerminalTrace::Sent(std::string_view why, std::string_view bytes) const {
  if (fd_ < 0) return;
  WriteLine("sent " + std::to_string(bytes.size()) + " bytes (" + std::string(why) + "): \"" +
            EscapedBytes(bytes) + "\"");
}

void TerminalTrace::Lacks(std::string_view terminal, const std::vector<std::string>& capabilities) const {
  if (fd_ < 0) return;
  std::string line = "terminal " + std::string(terminal) + " lacks:";
  for (const std::string& name : capabilities) line += " " + name;
  // An explicit word tells a complete description from a record cut short.
  if (capabilities.empty()) line += " nothing";
  WriteLine(line);
}

}  // namespace quire::platform::terminal
