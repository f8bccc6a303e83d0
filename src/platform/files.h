#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "host/atomic_file.h"
#include "host/in_place_file.h"
#include "platform/io_result.h"
#include "platform/output_wait.h"

namespace quire::platform {

// Where text files live: a name is taken relative to one directory, the
// current one unless a base directory is set (tests give each case its
// own). Writes that have to wait for a device wait in `wait`.
class FileSystem {
 public:
  explicit FileSystem(OutputWait& wait) : wait_(wait) {}

  void SetBaseDirectory(std::string directory) { base_ = std::move(directory); }
  std::string PathOf(std::string_view name) const;
  OutputWait& Wait() { return wait_; }

  // Whether the name stands for something a file could be written over:
  // anything but a folder, whatever its permissions, a link whose target
  // is missing included. Nothing is opened to find out.
  bool Exists(std::string_view name) const;

 private:
  OutputWait& wait_;
  std::string base_;
};

// A text file written by one run. A regular file (found by following
// links) is written as a new temporary file in its folder that takes its
// place, with the old file's permissions, only when Close finds everything
// written, flushed and closed: until then an old file is untouched, and a
// run given up or failed leaves it as it was. Where a new file cannot take
// its place unchanged (the folder takes no new file, the file has other
// names, or another owner), it is written over where it stands, its old
// content kept aside and put back when the run is given up or fails. Anything else (a terminal, a
// pipe, a device) is written to as it stands and never removed. Characters
// are collected in a buffer that goes out when it is full and at Close.
class TextFile {
 public:
  static constexpr size_t kStandardBufferSize = 128;

  explicit TextFile(FileSystem& files) : files_(files) {}
  // A file not closed is discarded.
  ~TextFile() { Discard(); }
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens the file of that name for writing. `cancel` is asked about each
  // key that comes while a write waits for the device.
  IoResult Create(std::string_view name, CancelCheck cancel);
  // The buffer to collect characters in from now on, before any is
  // written; it must outlive the file's use of it.
  void GiveBuffer(std::span<uint8_t> buffer);
  IoResult Write(std::string_view bytes);
  // The two bytes 13 and 10.
  IoResult WriteLineEnd() { return Write("\r\n"); }
  // Writes what the buffer holds and puts the file in place. Whatever it
  // returns, the file is closed afterwards.
  IoResult Close();
  // Stops writing: the temporary file is removed, a device just closed.
  void Discard();

 private:
  IoResult Flush();
  int Descriptor() const {
    if (replacement_.IsOpen()) return replacement_.Descriptor();
    return overwritten_.IsOpen() ? overwritten_.Descriptor() : device_;
  }

  FileSystem& files_;
  CancelCheck cancel_;
  int device_ = -1;         // anything but a regular file, written as it stands
  host::AtomicFile replacement_;  // a regular file's replacement, until Close
  host::InPlaceFile overwritten_;  // a regular file that cannot be replaced
  std::array<uint8_t, kStandardBufferSize> standardBuffer_{};
  std::span<uint8_t> buffer_{standardBuffer_};
  size_t used_ = 0;
};

}  // namespace quire::platform
