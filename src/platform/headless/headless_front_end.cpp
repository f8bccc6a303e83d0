#include "platform/headless/headless_front_end.h"

namespace quire::platform::headless {

void HeadlessFrontEnd::Present(const ScreenView& view) {
  for (const RowScroll& scroll : view.scrolls) scrolledRows_ += scroll.lines < 0 ? -scroll.lines : scroll.lines;
  lastView_ = view;
  lastView_.scrolls = {};
  ++presents_;
}

void HeadlessFrontEnd::CollectKeys(KeyboardBuffer& buffer, bool wait) {
  for (;;) {
    while (!script_.empty() && std::holds_alternative<PcKey>(script_.front())) {
      buffer.Push(std::get<PcKey>(script_.front()));
      script_.pop_front();
    }
    if (!wait || !buffer.Empty() || breakRequested_) return;
    if (script_.empty()) throw KeysExhausted{};
    auto checkpoint = std::get<std::function<void()>>(std::move(script_.front()));
    script_.pop_front();
    checkpoint();
    if (newRows_ != 0) return;
  }
}

}  // namespace quire::platform::headless
