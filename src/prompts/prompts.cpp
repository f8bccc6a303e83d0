/*
 * Asks and tells things on the screen's bottom row, each time by drawing there, waiting for an
 * accepted key, and then redrawing the status bars. The messages and one-letter questions read the
 * keyboard themselves and hand their drawing function to the keyboard's layers while they wait;
 * the text question leaves the editing to the line editor.
 */
#include "prompts/prompts.h"

#include "codepage/letter_case.h"
#include "platform/pc_keys.h"

namespace quire::prompts {

namespace {

namespace keys = platform::pc_keys;

constexpr uint8_t kTextFieldWidth = 37;
constexpr size_t kMessageMax = screen::kScreenColumns;

}  // namespace

void Prompts::ClearBottomRow() {
  reader_.Screen.PutString(1, reader_.ScreenRows(), reader_.NormalAttr(), std::string(screen::kScreenColumns, ' '));
}

void Prompts::ShowMessage(std::string_view message) {
  const std::string text = "  " + std::string(message.substr(0, kMessageMax)) + ".  Press Esc.  ";
  auto show = [&] { reader_.Screen.PutString(1, reader_.ScreenRows(), reader_.PromptAttr(), text); };
  show();
  const screen::ScreenLayers::Open shown(reader_.Keyboard.Layers, show);
  for (;;) {
    uint8_t key = reader_.Keyboard.ReadKeyCode();
    // ExtendedKey belongs to the key just read, so it is tested after ReadKeyCode; an extended key
    // whose code equals Esc does not close the message.
    if (key == keys::kEsc && !reader_.Keyboard.ExtendedKey) break;
  }
  reader_.DrawStatusBars();
}

std::optional<std::string> Prompts::AskText(std::string_view prompt, std::string_view defaultText,
                                            screen::TypableChars chars, uint16_t longest) {
  // The editor changes this copy in place, so after Esc the edited text is dropped and the caller
  // gets nothing, not the default.
  std::string answer(defaultText);
  uint8_t endKey = 0;
  editor_.AskField(1, reader_.ScreenRows(), kTextFieldWidth, reader_.PromptAttr(), " " + std::string(prompt), answer,
                   endKey, chars, longest);
  reader_.Screen.CursorHide();
  reader_.DrawStatusBars();
  if (endKey == keys::kEsc) return std::nullopt;
  return answer;
}

bool Prompts::AskYesNo(std::string_view question) {
  const std::string prompt = " " + std::string(question) + " ? (Y/N) Y ";
  return AskOneLetter({prompt, "NY", 'Y', false}) == 'Y';
}

uint8_t Prompts::AskOneLetter(const OneLetterQuestion& question) {
  screen::Keyboard& keyboard = reader_.Keyboard;
  auto ask = [&] {
    keyboard.CursorGoto(1, reader_.ScreenRows());
    reader_.Writes.WriteHere(reader_.PromptAttr(), question.prompt);
    // Writing leaves the cursor just past the prompt's last blank, so two columns back is the
    // default letter: " Quit ? (Y/N) Y " fills columns 1 to 16, the cursor goes from 17 to 15.
    keyboard.CursorGoto(static_cast<uint8_t>(keyboard.CursorColumn() - 2), reader_.ScreenRows());
    reader_.Screen.CursorShow();
  };
  ask();
  const screen::ScreenLayers::Open asked(keyboard.Layers, ask);

  // 0 means no answer yet, so enterMeans must not be 0, or Enter would leave the loop waiting.
  uint8_t answer = 0;
  while (answer == 0) {
    const uint8_t key = codepage::UpperCase(keyboard.ReadKeyCode());
    if (keyboard.ExtendedKey) continue;
    if (key == keys::kEnter) {
      answer = static_cast<uint8_t>(question.enterMeans);
    } else if (key == keys::kEsc && question.escCancels) {
      answer = keys::kEsc;
    } else if (key >= 'A' && key <= 'Z' && question.letters.find(static_cast<char>(key)) != std::string_view::npos) {
      answer = key;
    }
  }

  reader_.Screen.CursorHide();
  reader_.DrawStatusBars();
  return answer;
}

}  // namespace quire::prompts
