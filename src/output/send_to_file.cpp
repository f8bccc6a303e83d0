#include "output/send_to_file.h"

#include "book/line_decoder.h"
#include "navigation/line_range.h"
#include "output/file_characters.h"
#include "platform/pc_keys.h"
#include "screen/line_editor.h"

namespace quire::output {
namespace {

namespace keys = platform::pc_keys;

constexpr char kWriteError[] = "File write error";
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void TextSender::SendToFile() {
  navigation::AskLineRange(reader_, prompts_);
  if (reader_.PromptCancelled == keys::kEsc) return;
  OutputFileName = prompts_.AskText("Filename to send to: ", OutputFileName).substr(0, kFileNameMax);
  if (reader_.PromptCancelled == keys::kEsc) {
    reader_.DrawStatusBars();
    return;
  }

  if (reader_.Machine.Disk.Exists(OutputFileName) && !MayOverwrite()) return;
  platform::TextFile file(reader_.Machine.Disk);
  if (!file.Create(OutputFileName, [this] { return EscRead(); }).IsDone()) {
    prompts_.ShowMessage("Cannot create " + OutputFileName);
    reader_.DrawStatusBars();
    return;
  }
  file.GiveBuffer(SendBuffer);
  reader_.Screen.PutString(1, reader_.ScreenRows, reader_.PromptAttr,
                           " . . . sending text to " + screen::UpperCaseString(OutputFileName) + " ");
  // On the screen before the first byte goes out, however long the device
  // takes.
  reader_.Machine.Present();
  SendLines(file);
}

bool TextSender::MayOverwrite() {
  uint8_t answer = prompts_.AskOneLetter({" File already exists, Overwrite? (Y/N) Y ", "NY", 'Y', true});
  return answer == 'Y';
}

// Esc is looked for after each line, before its failure: a run that is both
// cancelled and failed counts as cancelled.
void TextSender::SendLines(platform::TextFile& file) {
  platform::IoResult leadIn = file.WriteLineEnd();
  if (leadIn.IsDone()) leadIn = file.WriteLineEnd();
  if (leadIn.IsCancelled()) return EndCancelled(file);
  if (leadIn.IsFailed()) return EndFailed(file);
  for (unsigned n = reader_.RangeFirst; n <= reader_.RangeLast; ++n) {
    const platform::IoResult line = SendLine(file, static_cast<uint16_t>(n));
    if (line.IsCancelled() || (reader_.Machine.Con.KeyPressed() && EscRead())) return EndCancelled(file);
    if (line.IsFailed()) return EndFailed(file);
  }
  // Closing writes the last buffered text, so its failure is a write error.
  const platform::IoResult closed = file.Close();
  if (closed.IsCancelled()) return EndCancelled(file);
  if (closed.IsFailed()) prompts_.ShowMessage(kWriteError);
  reader_.DrawStatusBars();
}

// One book line: the margin and the decoded text, cut to 255 characters,
// mapped character by character, and a line end.
platform::IoResult TextSender::SendLine(platform::TextFile& file, uint16_t n) {
  std::string& line = reader_.PlainLine;
  book::DecodeLine(reader_.Book, n, line, true);
  line.insert(0, reader_.MarginBlanks);
  if (line.size() > book::kPlainLineMax) line.resize(book::kPlainLineMax);

  fileLine_.clear();
  for (char c : line) {
    if (std::optional<uint8_t> mapped = FileCharacter(static_cast<uint8_t>(c))) fileLine_ += static_cast<char>(*mapped);
  }
  fileLine_ += kLineEnd;
  return file.Write(fileLine_);
}

bool TextSender::EscRead() {
  const uint8_t key = reader_.Keyboard.ReadKeyCode();
  return key == keys::kEsc && !reader_.Keyboard.ExtendedKey;
}

void TextSender::EndCancelled(platform::TextFile& file) {
  file.Discard();
  reader_.DrawStatusBars();
  reader_.DrawPage();
}

void TextSender::EndFailed(platform::TextFile& file) {
  file.Discard();
  prompts_.ShowMessage(kWriteError);
  reader_.DrawStatusBars();
}

}  // namespace quire::output
