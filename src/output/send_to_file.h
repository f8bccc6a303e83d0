#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "prompts/line_range.h"
#include "prompts/prompts.h"
#include "output/output_line.h"
#include "platform/files.h"
#include "reader/reader.h"

namespace quire::output {

// The T command: a range of book lines, each with the left margin in
// front, written to a plain-text file the user names, after two empty
// lines. Emphasis shows as "<" and ">". Esc during the run, or a failed
// write, leaves what was there before: an old file untouched, a new one
// never made.
class TextSender {
 public:
  TextSender(reader::Reader& reader, prompts::Prompts& prompts)
      : reader_(reader), prompts_(prompts), line_(reader.Book) {}

  // The last name the user confirmed, offered again the next time.
  std::string OutputFileName;

  void SendToFile();

 private:
  static constexpr size_t kSendBufferSize = 1024;
  static constexpr size_t kFileNameMax = 80;

  // Asks whether an existing file may be replaced; true for yes.
  bool MayOverwrite();
  // Writes the two lead-in lines and the range, and ends the run with the
  // file in place, or given up after Esc or a write error.
  void SendLines(platform::TextFile& file, const prompts::LineRange& range);
  platform::IoResult SendLine(platform::TextFile& file, uint16_t n);
  // Reads the key that is waiting: true when it is Esc, which ends the run.
  bool EscRead();
  void EndCancelled(platform::TextFile& file);
  void EndFailed(platform::TextFile& file);

  reader::Reader& reader_;
  prompts::Prompts& prompts_;
  OutputLine line_;
  // The output file collects its characters here and writes them 1024 at
  // a time.
  std::array<uint8_t, kSendBufferSize> SendBuffer{};
  // One line as the file receives it.
  std::string fileLine_;
};

}  // namespace quire::output
