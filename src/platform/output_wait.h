#pragma once
#include <functional>

namespace quire::platform {

// How a wait for a file or the printer to take more bytes ended.
enum class OutputWaitEnd { kWritable, kKey };

// Writes to files and the printer go through non-blocking descriptors, so
// that a device that takes nothing never holds the keyboard up: a write
// that cannot go on waits here, for the descriptor, a key and a break at
// once. The machine provides it; a break ends the program from inside.
class OutputWait {
 public:
  virtual ~OutputWait() = default;
  // Ends the program when a break has been asked for; else returns.
  virtual void CheckBreak() = 0;
  // Blocks until fd takes more bytes (or has failed, which the next write
  // tells) or a key is waiting in the keyboard buffer.
  virtual OutputWaitEnd WaitToWrite(int fd) = 0;
  // A short wait before the next write, for a device that said it would
  // take more and then did not: a driver that cannot be polled (the
  // parallel port's) always says so. A break ends the program.
  virtual void PauseBeforeRetry() = 0;
};

// Asked when a key arrives while a write waits: reads the key and says
// whether it gives the write up.
using CancelCheck = std::function<bool()>;

}  // namespace quire::platform
