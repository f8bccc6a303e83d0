#pragma once
#include <functional>

#include "platform/output_wait.h"

namespace quire::testing {

// The wait of file and printer writes without a machine: it never blocks.
// Each wait runs onWait (which may drain the device) and ends with a key
// when keyArrives says so; waits and pauses are counted.
struct ScriptedWait final : platform::OutputWait {
  void CheckBreak() override {}
  platform::OutputWaitEnd WaitToWrite(int) override {
    ++waits;
    if (onWait) onWait();
    return keyArrives ? platform::OutputWaitEnd::kKey : platform::OutputWaitEnd::kWritable;
  }
  void PauseBeforeRetry() override { ++pauses; }

  std::function<void()> onWait;
  bool keyArrives = false;
  int waits = 0;
  int pauses = 0;
};

}  // namespace quire::testing
