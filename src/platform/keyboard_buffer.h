#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace quire::platform {

// One key as the PC keyboard BIOS reports it: the character, 0 for an
// extended key, and the key's scan code.
struct PcKey {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  bool operator==(const PcKey&) const = default;
};

// The BIOS keyboard buffer: keys typed and not yet read, oldest first.
class KeyboardBuffer {
 public:
  bool Empty() const { return keys_.empty(); }
  void Push(PcKey key) { keys_.push_back(key); }
  PcKey Front() const { return keys_.front(); }
  PcKey Pop() {
    PcKey key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Clear() { keys_.clear(); }
  size_t Size() const { return keys_.size(); }

 private:
  std::deque<PcKey> keys_;
};

}  // namespace quire::platform
