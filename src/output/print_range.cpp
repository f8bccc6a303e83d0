/*
 * Runs one print job from the questions to the last byte. PrintRange checks the printer, asks,
 * sends the setup commands with the first header, and leaves the range to PrintLines, which calls
 * NextPage when a page is full. Bytes gather in printed_ until Send writes them. A false from one
 * of these steps stops the run, and PrintJob's destructor still calls EndJob.
 */
#include "output/print_range.h"

#include <string>

#include "book/image_layout.h"
#include "output/page_layout.h"
#include "output/print_characters.h"
#include "output/printer_character_tables.h"
#include "platform/pc_keys.h"

namespace quire::output {
namespace {

namespace keys = platform::pc_keys;

constexpr std::string_view kLineEnd = "\r\n";

// The printer is looked for afresh by each job, however the job ends.
class PrintJob {
 public:
  explicit PrintJob(platform::PrinterPort& printer) : printer_(printer) {}
  ~PrintJob() { printer_.EndJob(); }
  // A copy would end the job a second time.
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

 private:
  platform::PrinterPort& printer_;
};

}  // namespace

void Printing::PrintRange() {
  const PrintJob job(reader_.Machine.Printer());
  if (!PrinterReady()) {
    reader_.Machine.Con().Write("\a", platform::Console::kNormalAttr);
    prompts_.ShowMessage("Printer not ready");
    reader_.DrawStatusBars();
    return;
  }
  if (!AskPrinterKind()) return;
  LoadPrinterCodes();
  if (!AskRangeAndPageLength()) return;
  reader_.DrawStatusBars();
  PauseEachPage = prompts_.AskYesNo("Pause after each page");
  ShowPrintingBanner();

  printed_.clear();
  PrintCode(PageLengthCommandFor(PrinterCodes, LaserPrinter, PageLength));
  PrintCode(CharacterTableCommand(reader_.Book.CodePage.Number(), LaserPrinter));
  PageNumber = 1;
  LinesOnPage = 0;
  PrintPageHeader();
  if (!Send() || !PrintLines()) return;
  for (int i = ClosingLineEnds(PageLength, LinesOnPage); i > 0; --i) printed_ += kLineEnd;
  PrintCode(CharacterTableReturnCommand(reader_.Book.CodePage.Number(), LaserPrinter));
  if (!Send()) return;
  reader_.DrawStatusBars();
}

bool Printing::PrinterReady() {
  namespace status = platform::printer_status;
  constexpr uint8_t kCounted = status::kNotBusy | status::kOutOfPaper | status::kSelected | status::kIoError;
  return (reader_.Machine.Printer().Status() & kCounted) == status::kReady;
}

void Printing::LoadPrinterCodes() {
  // Set before the questions, since AskRangeAndPageLength offers PageLength as its default answer.
  PageLength = kStandardPageLength;
  PrinterCodes = LaserPrinter ? LaserCodes() : DotMatrixCodes();
}

void Printing::PrintCode(std::string_view sequence) { printed_ += sequence; }

void Printing::PrintChar(uint8_t c) {
  if (const std::string* sequence = AttributeSequence(PrinterCodes, c)) return PrintCode(*sequence);
  printed_ += PrintedCharacter(c);
}

void Printing::PrintPageHeader() {
  PrintCode(PageNumberLine(PageNumber) + std::string(kLineEnd));
  // Starts at 1 because the number line is the first of the six.
  for (int i = 1; i < kHeaderLines; ++i) PrintCode(kLineEnd);
}

void Printing::ShowPrintingBanner() {
  reader_.Screen.PutString(1, reader_.ScreenRows(), screen::TextScreen::MakeAttr(14, 1),
                           "  PRINTING (press Esc to cancel)  ");
  reader_.Machine.Present();
}

bool Printing::AskPrinterKind() {
  uint8_t kind = prompts_.AskOneLetter(
      {" <H>ewlett Packard laser compatible or <E>pson dot matrix compatible ? E ", "EH", 'E', true});
  if (kind == keys::kEsc) return false;
  LaserPrinter = kind == 'H';
  return true;
}

bool Printing::AskRangeAndPageLength() {
  for (;;) {
    const std::optional<prompts::LineRange> range = prompts::AskLineRange(reader_, prompts_);
    if (!range) return false;
    Range = *range;
    const std::optional<std::string> answer = prompts_.AskText("Printing page length: ", std::to_string(PageLength));
    if (!answer) return false;
    PageLengthAnswer read = ReadPageLength(*answer);
    // Kept even when refused, so the next round offers it: 200 comes back as 200, 70000 as 70000 -
    // 65536 = 4464, and text without a number as 66.
    PageLength = read.pageLength;
    if (read.accepted) return true;
  }
}

bool Printing::PrintLines() {
  for (unsigned n = Range.RangeFirst; n <= Range.RangeLast; ++n) {
    // A key other than Esc is read and dropped here, and the run goes on.
    if (reader_.Machine.Con().KeyPressed() && reader_.Keyboard.ReadKeyCode() == keys::kEsc) {
      reader_.DrawStatusBars();
      return false;
    }
    // Tested before a line rather than after it, so a range that just fills its last page starts
    // no empty one. With length 66 a page holds 66 - 6 - 6 = 54 lines, and the 55th brings the
    // break.
    if (LinesOnPage == BookLinesPerPage(PageLength) && !NextPage()) return false;
    PrintBookLine(static_cast<uint16_t>(n));
    ++LinesOnPage;
    if (!Send()) return false;
  }
  return true;
}

bool Printing::NextPage() {
  printed_ += PageBreak(LaserPrinter);
  ++PageNumber;
  // The break goes out before the question, so the finished page is not held back during the
  // pause.
  if (!Send()) return false;
  if (PauseEachPage) {
    if (!prompts_.AskYesNo("Continue with next page")) return false;
    ShowPrintingBanner();
  }
  PrintPageHeader();
  LinesOnPage = 0;
  return Send();
}

void Printing::PrintBookLine(uint16_t n) {
  for (char c : line_.Prepare(n)) PrintChar(static_cast<uint8_t>(c));
  PrintChar(book::layout::kCarriageReturn);
}

// Esc, read while the printer takes nothing, ends the run as it does
// between lines.
bool Printing::Send() {
  const platform::IoResult result = reader_.Machine.Printer().Write(
      printed_, [this] { return reader_.Keyboard.ReadKeyCode() == keys::kEsc; });
  // Emptied whatever the result, so the next write starts with new bytes only.
  printed_.clear();
  if (result.IsDone()) return true;
  // A cancelled write is neither done nor failed, and ends the run without a message.
  if (result.IsFailed()) prompts_.ShowMessage("Printer write error");
  reader_.DrawStatusBars();
  return false;
}

}  // namespace quire::output
