#include "output/send_to_file.h"

#include <cstdlib>

#include "codepage/letter_case.h"
#include "output/file_characters.h"
#include "output/file_name.h"
#include "platform/pc_keys.h"

namespace quire::output {
namespace {

namespace keys = platform::pc_keys;

constexpr char kWriteError[] = "File write error";
constexpr std::string_view kLineEnd = "\r\n";
// The room a name has on the bottom row in the message that it cannot be
// created ("  Cannot create ", ".  Press Esc.  ") and in the banner
// (" . . . sending text to ", " ").
constexpr size_t kNameRoomInMessage = 80 - 31, kNameRoomInBanner = 80 - 24;

// A name longer than the row has room for shows its end, the file's own
// name, behind "...".
std::string ShownName(const std::string& name, size_t room) {
  if (name.size() <= room) return name;
  return "..." + name.substr(name.size() - (room - 3));
}

}  // namespace

void TextSender::SendToFile() {
  const std::optional<prompts::LineRange> range = prompts::AskLineRange(reader_, prompts_);
  if (!range) return;
  const std::optional<std::string> name =
      prompts_.AskText("Filename to send to: ", OutputFileName, screen::TypableChars::kFileName, kFileNameMax);
  if (!name) {
    reader_.DrawStatusBars();
    return;
  }
  OutputFileName = *name;
  // The question and the file are both about the file the name stands for.
  const std::string path = FileNamePath(OutputFileName, reader_.Book.CodePage, std::getenv("HOME"));

  if (reader_.Machine.Disk().Exists(path) && !MayOverwrite()) return;
  platform::TextFile file(reader_.Machine.Disk());
  if (!file.Create(path, [this] { return EscRead(); }).IsDone()) {
    prompts_.ShowMessage("Cannot create " + ShownName(OutputFileName, kNameRoomInMessage));
    reader_.DrawStatusBars();
    return;
  }
  file.GiveBuffer(SendBuffer);
  reader_.Screen.PutString(1, reader_.ScreenRows(), reader_.PromptAttr(),
                           " . . . sending text to " + codepage::UpperCaseString(ShownName(OutputFileName, kNameRoomInBanner)) + " ");
  // On the screen before the first byte goes out, however long the device
  // takes.
  reader_.Machine.Present();
  SendLines(file, *range);
}

bool TextSender::MayOverwrite() {
  uint8_t answer = prompts_.AskOneLetter({" File already exists, Overwrite? (Y/N) Y ", "NY", 'Y', true});
  return answer == 'Y';
}

// Esc is looked for after each line, before its failure: a run that is both
// cancelled and failed counts as cancelled.
void TextSender::SendLines(platform::TextFile& file, const prompts::LineRange& range) {
  platform::IoResult leadIn = file.WriteLineEnd();
  if (leadIn.IsDone()) leadIn = file.WriteLineEnd();
  if (leadIn.IsCancelled()) return EndCancelled(file);
  if (leadIn.IsFailed()) return EndFailed(file);
  for (unsigned n = range.RangeFirst; n <= range.RangeLast; ++n) {
    const platform::IoResult line = SendLine(file, static_cast<uint16_t>(n));
    if (line.IsCancelled() || (reader_.Machine.Con().KeyPressed() && EscRead())) return EndCancelled(file);
    if (line.IsFailed()) return EndFailed(file);
  }
  // Closing writes the last buffered text, so its failure is a write error.
  const platform::IoResult closed = file.Close();
  if (closed.IsCancelled()) return EndCancelled(file);
  if (closed.IsFailed()) prompts_.ShowMessage(kWriteError);
  reader_.DrawStatusBars();
}

// One book line mapped character by character, and a line end.
platform::IoResult TextSender::SendLine(platform::TextFile& file, uint16_t n) {
  fileLine_.clear();
  for (char c : line_.Prepare(n)) {
    fileLine_ += static_cast<char>(FileCharacter(static_cast<uint8_t>(c)));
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
