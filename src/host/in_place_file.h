#pragma once
#include <string>

namespace quire::host {

// An existing file written over where it stands, for when a new file
// renamed onto it would change what it is: its folder takes no new file,
// it has other names (hard links), or it belongs to someone other than the
// writer. The old content is kept in memory first and put back when the
// writing is given up or fails, so the file ends whole, old or new, with
// its links, owner and permissions.
class InPlaceFile {
 public:
  InPlaceFile() = default;
  // A file not finished gets its old content back.
  ~InPlaceFile() { Restore(); }
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;

  // Keeps the old content aside and empties the file for the new; 0, or
  // the system error number (a file that cannot be read cannot be kept).
  int Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  // Flushes and closes the file; 0, or the error number, and then the old
  // content is back. Either way the file is closed afterwards.
  int Finish();
  // Puts the old content back and closes the file.
  void Restore();

 private:
  int fd_ = -1;
  std::string old_;
};

}  // namespace quire::host
