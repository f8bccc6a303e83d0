#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "prompts/line_range.h"
#include "prompts/prompts.h"
#include "output/output_line.h"
#include "output/page_length.h"
#include "output/printer_codes.h"
#include "reader/reader.h"

namespace quire::output {

// The P command: a range of book lines printed page by page on "LPT1",
// each page headed by its number, with the emphasis codes of a laser (PCL)
// or dot-matrix (ESC/P) printer, the printer's character table for the
// book's code page, and box lines reduced to "|", "-" and blanks.
class Printing {
 public:
  Printing(reader::Reader& reader, prompts::Prompts& prompts)
      : reader_(reader), prompts_(prompts), line_(reader.Book) {}

  // Set afresh at every run.
  bool LaserPrinter = false;
  PrinterCodeSet PrinterCodes;
  int16_t PageLength = kStandardPageLength;
  uint16_t PageNumber = 1;
  uint16_t LinesOnPage = 0;
  bool PauseEachPage = false;
  prompts::LineRange Range;

  void PrintRange();
  // The printer BIOS says the first printer is not busy, selected, has
  // paper and no error.
  bool PrinterReady();
  // The codes of the chosen family, and the standard page length.
  void LoadPrinterCodes();
  // These collect the bytes of the line in the making; Send passes them on.
  void PrintCode(std::string_view sequence);
  void PrintChar(uint8_t c);
  void PrintPageHeader();
  // The banner is on the screen before anything more goes to the printer.
  void ShowPrintingBanner();

 private:
  // The printer-kind question; false when the user pressed Esc.
  bool AskPrinterKind();
  // The range and the page length, asked again until the length is one a
  // page can have; false when the user pressed Esc.
  bool AskRangeAndPageLength();
  // Steps through the range, breaking pages; false when the run ended
  // early (Esc, no more pages wanted, or a printer failure).
  bool PrintLines();
  // A page break before the next line; false when the user wants no more
  // or the printer failed.
  bool NextPage();
  void PrintBookLine(uint16_t n);
  // The collected bytes to the printer in one write; false when the run
  // ends there, because the printer failed (which is reported) or Esc gave
  // a write up that the printer held back.
  bool Send();

  reader::Reader& reader_;
  prompts::Prompts& prompts_;
  OutputLine line_;
  // The bytes collected for the next write.
  std::string printed_;
};

}  // namespace quire::output
