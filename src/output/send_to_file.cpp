#include "output/send_to_file.h"

#include "codepage/letter_case.h"
#include "output/file_characters.h"
#include "output/write_errors.h"
#include "platform/pc_keys.h"

namespace quire::output {
namespace {

namespace keys = platform::pc_keys;

constexpr char kWriteError[] = "File write error";

}  // namespace

void TextSender::SendToFile() {
  const std::optional<navigation::LineRange> range = navigation::AskLineRange(reader_, prompts_);
  if (!range) return;
  const std::optional<std::string> name = prompts_.AskText("Filename to send to: ", OutputFileName);
  if (!name) {
    reader_.DrawStatusBars();
    return;
  }
  OutputFileName = name->substr(0, kFileNameMax);

  platform::PendingIoResult& io = reader_.Machine.IoResult;
  platform::TextFile file(reader_.Machine.Disk);
  file.Bind(OutputFileName);
  file.OpenForReading();
  if (io.Read() == 0) {
    file.Close();
    if (!MayOverwrite()) return;
  }
  file.Create();
  if (io.Read() != 0) {
    prompts_.ShowMessage("Cannot create " + OutputFileName);
    reader_.DrawStatusBars();
    return;
  }
  file.GiveBuffer(SendBuffer);
  reader_.Screen.PutString(1, reader_.ScreenRows(), reader_.PromptAttr(),
                           " . . . sending text to " + codepage::UpperCaseString(OutputFileName) + " ");
  SendLines(file, *range);
}

bool TextSender::MayOverwrite() {
  uint8_t answer = prompts_.AskOneLetter({" File already exists, Overwrite? (Y/N) Y ", "NY", 'Y', true});
  return answer == 'Y';
}

void TextSender::SendLines(platform::TextFile& file, const navigation::LineRange& range) {
  platform::PendingIoResult& io = reader_.Machine.IoResult;
  for (int i = 0; i < 2; ++i) {
    file.WriteLineEnd();
    if (io.Read() != 0) {
      prompts_.ShowMessage(kWriteError);
      file.Close();
      reader_.DrawStatusBars();
      return;
    }
  }
  for (unsigned n = range.RangeFirst; n <= range.RangeLast; ++n) {
    SendLine(file, static_cast<uint16_t>(n));
    if (reader_.Machine.Con.KeyPressed()) {
      uint8_t key = reader_.Keyboard.ReadKeyCode();
      if (key == keys::kEsc && !reader_.Keyboard.ExtendedKey) {
        file.Close();
        io.Read();
        file.Erase();
        io.Read();
        reader_.DrawStatusBars();
        reader_.DrawPage();
        return;
      }
    }
    if (reader_.WriteFailed == 1) {
      prompts_.ShowMessage(kWriteError);
      file.Close();
      io.Read();
      reader_.DrawStatusBars();
      return;
    }
  }
  // Closing writes the last buffered text, so its failure is a write error.
  file.Close();
  if (io.Read() != 0) prompts_.ShowMessage(kWriteError);
  reader_.DrawStatusBars();
}

// One book line mapped character by character; writing stops at the first
// failure.
void TextSender::SendLine(platform::TextFile& file, uint16_t n) {
  const std::string& line = line_.Prepare(n);

  reader_.WriteFailed = 0;
  for (size_t i = 0; i < line.size() && reader_.WriteFailed == 0; ++i) {
    if (std::optional<uint8_t> c = FileCharacter(static_cast<uint8_t>(line[i]))) file.WriteChar(*c);
    LatchWriteError(reader_);
  }
  file.WriteLineEnd();
  if (reader_.Machine.IoResult.Read() != 0) reader_.WriteFailed = 1;
}

}  // namespace quire::output
