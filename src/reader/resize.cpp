#include "reader/reader.h"

namespace quire::reader {

// Between commands, and while a question, the chapter menu or a window
// awaits a key; a command that is working (a search, a print) finishes for
// the old row count first.
void Reader::FollowScreenSize() {
  if (Machine.DisplayResized()) Keyboard.Layers.DrawAgain();
}

// The bottom of the screen layers: whatever is open over the page is drawn
// again on top afterwards.
void Reader::DrawForNewSize() {
  Machine.TakeUpDisplaySize();
  screenRows_ = static_cast<uint8_t>(Machine.Con().WindowRows());
  DrawStatusBars();
  DrawPage();
}

// The machine's idle call returns once a key is waiting, or when the display
// has changed size (or a break was asked for, which the key read honours).
void Reader::AwaitCommandKey() {
  for (;;) {
    FollowScreenSize();
    // A change of size that a key-waiting test took in while the page was
    // drawn is taken up now, not after the next key.
    if (Machine.DisplayResized()) continue;
    awaitingCommandKey_ = true;
    Machine.Idle();
    awaitingCommandKey_ = false;
    if (!Machine.DisplayResized()) return;
  }
}

}  // namespace quire::reader
