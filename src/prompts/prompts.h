#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "reader/reader.h"
#include "screen/line_editor.h"

namespace quire::prompts {

// A question answered with one key on the bottom row. The prompt ends with
// the default letter and one blank; the cursor stands on that letter.
struct OneLetterQuestion {
  std::string_view prompt;
  std::string_view letters;  // the accepted letters, upper case
  char enterMeans;           // Enter always answers, with this letter
  bool escCancels;           // whether Esc is accepted
};

// The questions and messages of the bottom row. Each question leaves the
// cursor hidden and the status bars freshly drawn, so no caller has to clean
// up after one.
class Prompts {
 public:
  Prompts(reader::Reader& reader, screen::LineEditor& editor) : reader_(reader), editor_(editor) {}

  // 80 blanks in NormalAttr.
  void ClearBottomRow();
  // Shows the message (cut to 80 characters) and waits for a plain Esc.
  void ShowMessage(std::string_view message);
  // A one-line text field after the prompt, holding defaultText: the text
  // entered, or nothing when the user pressed Esc. A text of up to
  // `longest` characters scrolls in the field.
  std::optional<std::string> AskText(std::string_view prompt, std::string_view defaultText,
                                     screen::TypableChars chars = screen::TypableChars::kBlankToBrace,
                                     uint16_t longest = 0);
  // Yes is the default; Esc does not answer.
  bool AskYesNo(std::string_view question);
  // Returns the letter chosen (Enter as enterMeans), or Esc when it cancels.
  uint8_t AskOneLetter(const OneLetterQuestion& question);

 private:
  reader::Reader& reader_;
  screen::LineEditor& editor_;
};

}  // namespace quire::prompts
