#include "reader/reader.h"

namespace quire::reader {

// Between commands only: a prompt, the chapter menu or the information
// window drawn for the old row count runs to its end first.
void Reader::FollowScreenSize() {
  if (!Machine.DisplayResized()) return;
  Machine.TakeUpDisplaySize();
  screenRows_ = static_cast<uint8_t>(Machine.Con.WindowRows());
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
    Machine.Idle();
    if (!Machine.DisplayResized()) return;
  }
}

}  // namespace quire::reader
