#include <algorithm>
#include <array>
#include <span>

#include "codepage/letter_case.h"
#include "platform/pc_keys.h"
#include "reader/colour_schemes.h"
#include "reader/key_help.h"
#include "reader/reader.h"

namespace quire::reader {

namespace {

namespace keys = platform::pc_keys;

using Operation = void (Reader::*)();

// A key of the command loop: its code after upper-casing, the command it
// runs, and for the help its name and what it does (keys that do the same
// share the text).
struct Binding {
  uint8_t code;
  Operation command;
  std::string_view key;
  std::string_view does;
};

// Shift-F3 goes to the end, as End does.
constexpr uint8_t kShiftF3 = keys::kShiftF1 + 2;

// Extended keys by their code after upper-casing. Upper-casing turns the
// scan codes 97..122 into 65..90, and that is how the function-key
// stand-ins arrive: Ctrl-F10 (103) as Home, Alt-F1 (104) as Up, Alt-F2
// (105) as PgUp, Alt-F4 (107) as Left, Alt-F6 (109) as Right, Alt-F8 (111)
// as End, Alt-F9 (112) as Down, Alt-F10 (113) as PgDn and Ctrl-PgDn (118)
// as 86, the code of Shift-F3.
constexpr std::array<Binding, 13> kExtendedKeys{{
    {keys::kUp, &Reader::ScrollLineUp, "Up", "one line back"},
    {keys::kDown, &Reader::ScrollLineDown, "Down", "one line on"},
    {keys::kPgUp, &Reader::PageUp, "PgUp", "one page back"},
    {keys::kPgDn, &Reader::PageDown, "PgDn", "one page on"},
    {keys::kHome, &Reader::GoToStart, "Home", "first page"},
    {keys::kCtrlPgUp, &Reader::GoToStart, "Ctrl-PgUp", "first page"},
    {keys::kEnd, &Reader::GoToEnd, "End", "last page"},
    {kShiftF3, &Reader::GoToEnd, "Ctrl-PgDn", "last page"},  // and Shift-F3
    {keys::kLeft, &Reader::ShiftLeft, "Left", "a column sideways"},
    {keys::kRight, &Reader::ShiftRight, "Right", "a column sideways"},
    {keys::kShiftTab, &Reader::TabLeft, "Shift-Tab", "8 columns sideways"},
    {keys::LetterScanCode('C'), &Reader::CycleScheme, "Alt-C", "next colour scheme"},
    {keys::kF1, &Reader::ShowHelp, "F1", "this help"},
}};

// Plain keys by their character after upper-casing.
constexpr std::array<Binding, 17> kPlainKeys{{
    {' ', &Reader::ScrollLineDown, "Space", "one line on"},
    {keys::kTab, &Reader::TabRight, "Tab", "8 columns sideways"},
    {'H', &Reader::ShowHelp, "H", "this help"},
    {'F', &Reader::TextSearch, "F", "find text"},
    {'R', &Reader::RepeatSearch, "R", "find it again"},
    {'/', &Reader::SearchForward, "/", "find from here on"},
    {'?', &Reader::SearchBackward, "?", "find back from here"},
    {'N', &Reader::SearchNext, "N", "next find of / or ?"},
    {'L', &Reader::ListPlaces, "L", "list every place"},
    {'G', &Reader::GoToLine, "G", "go to line or %"},
    {'B', &Reader::ShowBookmarks, "B", "bookmarks"},
    {'M', &Reader::ChapterMenu, "M", "chapter menu"},
    {'I', &Reader::ShowInfoScreen, "I", "book information"},
    {'T', &Reader::SendToFile, "T", "to a file (~/ home)"},
    {'P', &Reader::PrintRange, "P", "print"},
    {keys::kEsc, &Reader::QuitQuestion, "Esc", "quit, after asking"},
    {'Q', &Reader::EndCommandLoop, "Q", "quit at once"},
}};

}  // namespace

void Reader::CommandLoop() {
  loopEnded_ = false;
  while (!loopEnded_) {
    AwaitCommandKey();
    const uint8_t lastKey = codepage::UpperCase(Keyboard.ReadKeyCode());
    RunCommand(lastKey, Keyboard.ExtendedKey);
    DrawPosition();
  }
}

void Reader::RunCommand(uint8_t lastKey, bool extended) {
  const std::span<const Binding> table = extended ? std::span<const Binding>(kExtendedKeys) : kPlainKeys;
  for (const Binding& binding : table) {
    if (binding.code == lastKey) {
      (this->*binding.command)();
      return;
    }
  }
}

bool IsCommandScanCode(uint8_t scanCode) {
  const uint8_t code = codepage::UpperCase(scanCode);
  return std::any_of(kExtendedKeys.begin(), kExtendedKeys.end(), [&](const Binding& b) { return b.code == code; });
}

std::vector<KeyHelpLine> KeyHelp(std::span<const platform::OwnKey> ownKeys, std::span<const std::string_view> kept) {
  std::vector<KeyHelpLine> lines;
  auto add = [&lines, kept](std::string_view key, std::string_view does) {
    if (std::find(kept.begin(), kept.end(), key) != kept.end()) return;
    auto same = std::find_if(lines.begin(), lines.end(), [&](const KeyHelpLine& l) { return l.does == does; });
    if (same == lines.end()) {
      lines.push_back({std::string(key), does});
    } else {
      same->keys += ", ";
      same->keys += key;
    }
  };
  for (const std::span<const Binding> table : {std::span<const Binding>(kExtendedKeys), std::span<const Binding>(kPlainKeys)}) {
    for (const Binding& binding : table) add(binding.key, binding.does);
  }
  // A turn is kWheelStepKeys of Alt-F1 or Alt-F9, which upper-cased are Up
  // and Down.
  static_assert(codepage::UpperCase(keys::kWheelUp) == keys::kUp &&
                codepage::UpperCase(keys::kWheelDown) == keys::kDown);
  add("Mouse wheel", "three lines");
  for (const platform::OwnKey& own : ownKeys) add(own.key, own.does);
  return lines;
}

// The commands of the subsystems above, where the book and the reader's
// state permit them.
void Reader::TextSearch() { commands_.TextSearch(); }
void Reader::RepeatSearch() {
  if (commands_.HasSearchText()) commands_.RepeatSearch();
}
void Reader::SearchForward() { commands_.SearchForward(); }
void Reader::SearchBackward() { commands_.SearchBackward(); }
void Reader::SearchNext() { commands_.SearchNext(); }
void Reader::ListPlaces() { commands_.ListPlaces(); }
void Reader::GoToLine() { commands_.GoToLine(); }
void Reader::ShowBookmarks() { commands_.ShowBookmarks(); }
void Reader::ShowHelp() { commands_.ShowHelp(); }
void Reader::ShowInfoScreen() { commands_.ShowInfoScreen(); }
void Reader::ChapterMenu() {
  if (Book.Header.ChapterCount() > 1) commands_.ChapterMenu();
}
void Reader::SendToFile() {
  if (Book.Header.AllowsSending()) commands_.SendToFile();
}
void Reader::PrintRange() {
  if (Book.Header.AllowsPrinting()) commands_.PrintRange();
}
void Reader::EndCommandLoop() { loopEnded_ = true; }

void Reader::CycleScheme() {
  if (!Screen.IsColourScreen()) return;
  const uint8_t scheme = header_.ColourScheme();
  header_.SetColourScheme(scheme >= kLastScheme ? 0 : static_cast<uint8_t>(scheme + 1));
  ApplyScheme(header_.ColourScheme());
  ChoosePromptAttr();
  DrawStatusBars();
  DrawPage();
}

void Reader::QuitQuestion() {
  auto ask = [this] {
    Keyboard.CursorGoto(1, screenRows_);
    Writes.WriteHere(0x07, "  Quit? (Y/N) Y  ");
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

