#pragma once

namespace quire::platform {

// What one file or printer operation came to: done, failed with a system
// error number, or given up because a key asked for it while the device
// took nothing. Each operation that can fail returns one, and dropping it
// does not compile.
class [[nodiscard]] IoResult {
 public:
  static constexpr IoResult Done() { return IoResult(0, false); }
  static constexpr IoResult Failed(int error) { return IoResult(error != 0 ? error : kUnknownError, false); }
  static constexpr IoResult Cancelled() { return IoResult(0, true); }

  constexpr bool IsDone() const { return error_ == 0 && !cancelled_; }
  constexpr bool IsFailed() const { return error_ != 0; }
  constexpr bool IsCancelled() const { return cancelled_; }
  // The system error number of a failure, else 0.
  constexpr int Error() const { return error_; }

 private:
  static constexpr int kUnknownError = 5;  // EIO

  constexpr IoResult(int error, bool cancelled) : error_(error), cancelled_(cancelled) {}

  int error_;
  bool cancelled_;
};

}  // namespace quire::platform
