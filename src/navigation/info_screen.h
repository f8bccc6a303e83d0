#pragma once

#include "reader/reader.h"
#include "screen/framed_windows.h"

namespace quire::navigation {

// The book's information lines in a framed window over the middle of the
// page. Any key closes it; the window gives back the screen and the cursor
// it covered, so nothing needs redrawing.
class InfoScreen {
 public:
  InfoScreen(reader::Reader& reader, screen::FramedWindows& windows) : reader_(reader), windows_(windows) {}

  void ShowInfoScreen();

 private:
  reader::Reader& reader_;
  screen::FramedWindows& windows_;
};

}  // namespace quire::navigation
