#pragma once

namespace quire::platform {

// The pending result of the last file or printer operation: 0 for success,
// else a nonzero error number. Every operation replaces it with its own, so
// a failure nobody read never makes a later operation fail; reading it
// clears it.
class PendingIoResult {
 public:
  void Set(int result) { result_ = result; }
  int Read() {
    int result = result_;
    result_ = 0;
    return result;
  }

 private:
  int result_ = 0;
};

}  // namespace quire::platform
