#pragma once

#include "reader/reader.h"
#include "screen/framed_windows.h"

namespace quire::navigation {

// F1 and H: every key of the reader and what it does, in two columns in a
// framed window over the page, taken from the command loop's own key
// tables, and the answers of the questions of T and P. Any key closes it and the page comes back as it was.
class HelpWindow {
 public:
  HelpWindow(reader::Reader& reader, screen::FramedWindows& windows) : reader_(reader), windows_(windows) {}

  void ShowHelp();

 private:
  reader::Reader& reader_;
  screen::FramedWindows& windows_;
};

}  // namespace quire::navigation
