#include <array>

#include "codepage/letter_case.h"
#include "platform/pc_keys.h"
#include "reader/colour_schemes.h"
#include "reader/reader.h"

namespace quire::reader {

namespace {

namespace keys = platform::pc_keys;

using Operation = void (Reader::*)();

struct Binding {
  uint8_t code;
  Operation command;
};

// Shift-F3 goes to the end, as End does.
constexpr uint8_t kShiftF3 = keys::kShiftF1 + 2;

// Extended keys by their code after upper-casing. Upper-casing turns the
// scan codes 97..122 into 65..90, and that is how the function-key
// stand-ins arrive: Ctrl-F10 (103) as Home, Alt-F1 (104) as Up, Alt-F2
// (105) as PgUp, Alt-F4 (107) as Left, Alt-F6 (109) as Right, Alt-F8 (111)
// as End, Alt-F9 (112) as Down, Alt-F10 (113) as PgDn and Ctrl-PgDn (118)
// as 86, the code of Shift-F3.
constexpr std::array<Binding, 12> kExtendedKeys{{
    {keys::kShiftTab, &Reader::TabLeft},
    {keys::LetterScanCode('C'), &Reader::CycleScheme},  // Alt-C
    {keys::kHome, &Reader::GoToStart},
    {keys::kCtrlPgUp, &Reader::GoToStart},
    {keys::kUp, &Reader::ScrollLineUp},
    {keys::kDown, &Reader::ScrollLineDown},
    {keys::kPgUp, &Reader::PageUp},
    {keys::kPgDn, &Reader::PageDown},
    {keys::kEnd, &Reader::GoToEnd},
    {kShiftF3, &Reader::GoToEnd},  // and Ctrl-PgDn upper-cased
    {keys::kLeft, &Reader::ShiftLeft},
    {keys::kRight, &Reader::ShiftRight},
}};

}  // namespace

void Reader::CommandLoop() {
  for (;;) {
    AwaitCommandKey();
    uint8_t lastKey = codepage::UpperCase(Keyboard.ReadKeyCode());
    bool extended = Keyboard.ExtendedKey;
    bool goOn = RunCommand(lastKey, extended);
    DrawPosition();
    if (!goOn) return;
  }
}

bool Reader::RunCommand(uint8_t lastKey, bool extended) {
  if (extended) {
    for (const Binding& binding : kExtendedKeys) {
      if (binding.code == lastKey) {
        (this->*binding.command)();
        break;
      }
    }
    return true;
  }
  switch (lastKey) {
    case 'Q': return false;
    case keys::kEsc: QuitQuestion(); break;
    case ' ': ScrollLineDown(); break;
    case keys::kTab: TabRight(); break;
    case 'F': commands_.TextSearch(); break;
    case 'R':
      if (commands_.HasSearchText()) commands_.RepeatSearch();
      break;
    case 'I': commands_.ShowInfoScreen(); break;
    case 'M':
      if (Book.Header.ChapterCount() > 1) commands_.ChapterMenu();
      break;
    case 'T':
      if (Book.Header.AllowsSending()) commands_.SendToFile();
      break;
    case 'P':
      if (Book.Header.AllowsPrinting()) commands_.PrintRange();
      break;
    default: break;
  }
  return true;
}

void Reader::CycleScheme() {
  if (!Screen.IsColourScreen()) return;
  const uint8_t scheme = Header.ColourScheme();
  Header.SetColourScheme(scheme >= kLastScheme ? 0 : static_cast<uint8_t>(scheme + 1));
  ApplyScheme(Header.ColourScheme());
  ChoosePromptAttr();
  DrawStatusBars();
  DrawPage();
}

void Reader::QuitQuestion() {
  auto ask = [this] {
    Keyboard.CursorGoto(1, screenRows_);
    ConsoleAttr() = 0x07;
    Writes.WriteHere("  Quit? (Y/N) Y  ");
    Keyboard.CursorGoto(static_cast<uint8_t>(Keyboard.CursorColumn() - 3), screenRows_);
    Screen.CursorShow();
  };
  ask();
  const screen::ScreenLayers::Open question(Keyboard.Layers, ask);
  for (;;) {
    uint8_t key = Keyboard.ReadKeyCode();
    if (Keyboard.ExtendedKey) continue;
    key = codepage::UpperCase(key);
    if (key == keys::kEnter || key == 'Y') {
      ShutDown();
      Machine.End(0);
    }
    if (key == keys::kEsc || key == 'N') break;
  }
  Screen.CursorHide();
  DrawStatusBars();
}

}  // namespace quire::reader

