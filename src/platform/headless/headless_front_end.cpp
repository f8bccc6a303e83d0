/*
 * Plays a script of keys and checkpoint functions in place of a terminal. Keys up to the next
 * checkpoint go into the buffer, and a checkpoint runs only when the program would otherwise wait.
 */
#include "platform/headless/headless_front_end.h"

#include <poll.h>

namespace quire::platform::headless {

void HeadlessFrontEnd::Present(const ScreenView& view) {
  for (const RowScroll& scroll : view.scrolls) scrolledRows_ += scroll.lines < 0 ? -scroll.lines : scroll.lines;
  lastView_ = view;
  // The kept view must not hold on to the caller's list of scrolls.
  lastView_.scrolls = {};
  ++presents_;
}

void HeadlessFrontEnd::TakeTypedKeys(KeyboardBuffer& buffer) {
  while (!script_.empty() && std::holds_alternative<PcKey>(script_.front())) {
    buffer.Push(std::get<PcKey>(script_.front()));
    script_.pop_front();
  }
}

void HeadlessFrontEnd::RunCheckpoint() {
  if (script_.empty()) throw KeysExhausted{};
  auto checkpoint = std::get<std::function<void()>>(std::move(script_.front()));
  // Removed before it runs, so the checkpoint finds the script already moved on.
  script_.pop_front();
  checkpoint();
}

void HeadlessFrontEnd::CollectKeys(KeyboardBuffer& buffer, bool wait) {
  // Counts only tests that do not wait: a value of 3 requests the break at the third.
  if (!wait && breakAtKeyTest_ > 0 && --breakAtKeyTest_ == 0) breakRequested_ = true;
  for (;;) {
    TakeTypedKeys(buffer);
    if (!wait || !buffer.Empty() || breakRequested_) return;
    RunCheckpoint();
    if (newRows_ != 0) return;
  }
}

OutputWaitEnd HeadlessFrontEnd::WaitToWrite(int fd, KeyboardBuffer& buffer) {
  ++outputWaits_;
  for (;;) {
    pollfd device = {fd, POLLOUT, 0};
    // poll also reports an error or hang-up, so a failed device ends the wait as writable.
    if (poll(&device, 1, 0) > 0) return OutputWaitEnd::kWritable;
    TakeTypedKeys(buffer);
    if (!buffer.Empty() || breakRequested_) return OutputWaitEnd::kKey;
    RunCheckpoint();
  }
}

}  // namespace quire::platform::headless
