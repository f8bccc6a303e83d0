#pragma once
#include <cstdint>

#include "codepage/letter_case.h"
#include "platform/keyboard_buffer.h"

// Scan codes of the PC keyboard for the keys the reader knows, and helpers
// to make the (character, scan code) pairs the BIOS reports for them.
namespace quire::platform::pc_keys {

inline constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
inline constexpr uint8_t kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81;
inline constexpr uint8_t kIns = 82, kDel = 83;
inline constexpr uint8_t kF1 = 59;         // F1..F10: 59..68
inline constexpr uint8_t kShiftF1 = 84;    // Shift-F1..F10: 84..93
inline constexpr uint8_t kCtrlF1 = 94;     // Ctrl-F1..F10: 94..103
inline constexpr uint8_t kAltF1 = 104;     // Alt-F1..F10: 104..113
inline constexpr uint8_t kAlt1 = 120;      // Alt-1..Alt-9, Alt-0: 120..129
inline constexpr uint8_t kAltMinus = 130, kAltEquals = 131;
inline constexpr uint8_t kCtrlPgUp = 132, kCtrlPgDn = 118;
inline constexpr uint8_t kShiftTab = 15;

inline constexpr uint8_t kEnter = 13, kEsc = 27, kBackspace = 8, kTab = 9;

// A turn of the mouse wheel, where the terminal reports it: kWheelStepKeys
// of the command loop's line keys, Alt-F1 up or Alt-F9 down, so that the
// page moves three lines.
inline constexpr uint8_t kWheelUp = kAltF1, kWheelDown = kAltF1 + 8;
inline constexpr int kWheelStepKeys = 3;

// Scan codes of the letter keys, as Alt+letter reports them.
inline constexpr uint8_t LetterScanCode(char letter) {
  constexpr uint8_t kTable[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  const char upper = codepage::UpperCase(letter);
  return (upper >= 'A' && upper <= 'Z') ? kTable[upper - 'A'] : 0;
}

// An extended key: character 0 and its scan code.
inline constexpr PcKey Extended(uint8_t scanCode) { return PcKey{0, scanCode}; }
// An ordinary character key; the scan code matters to nobody above the BIOS.
inline constexpr PcKey Plain(uint8_t character) { return PcKey{character, 0}; }
inline constexpr PcKey Alt(char letter) { return Extended(LetterScanCode(letter)); }
inline constexpr PcKey F(int n) { return Extended(static_cast<uint8_t>(kF1 + n - 1)); }
inline constexpr PcKey ShiftF(int n) { return Extended(static_cast<uint8_t>(kShiftF1 + n - 1)); }
inline constexpr PcKey CtrlF(int n) { return Extended(static_cast<uint8_t>(kCtrlF1 + n - 1)); }
inline constexpr PcKey AltF(int n) { return Extended(static_cast<uint8_t>(kAltF1 + n - 1)); }

}  // namespace quire::platform::pc_keys
