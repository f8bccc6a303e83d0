#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/io_result.h"

namespace quire::platform {

// Where text files live: a name is taken relative to one directory, the
// current one unless a base directory is set (tests give each case its
// own), and every operation on a file reports through one pending result.
class FileSystem {
 public:
  explicit FileSystem(PendingIoResult& result) : result_(result) {}

  void SetBaseDirectory(std::string directory) { base_ = std::move(directory); }
  std::string PathOf(std::string_view name) const;
  PendingIoResult& Result() { return result_; }

 private:
  PendingIoResult& result_;
  std::string base_;
};

// A text file as the DOS run-time keeps one: a name bound to it, opened for
// reading or created for writing, characters collected in a buffer that
// goes to the disk when it is full and when the file is closed. Every
// operation sets the pending result (0 or a system error number) and none
// throws.
class TextFile {
 public:
  static constexpr size_t kStandardBufferSize = 128;

  explicit TextFile(FileSystem& files) : files_(files) {}
  // A file still open is closed; its result is lost.
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  void Bind(std::string_view name);
  void OpenForReading();
  // Creates the file, or cuts an existing one to length 0, for writing.
  void Create();
  // The buffer to collect characters in from now on; it must outlive the
  // file's use of it. Characters already collected go to the disk first.
  void GiveBuffer(std::span<uint8_t> buffer);
  void WriteChar(uint8_t character);
  // The two bytes 13 and 10.
  void WriteLineEnd();
  void Close();
  // Removes the file of the bound name.
  void Erase();

 private:
  enum class Mode { Closed, Reading, Writing };

  // Collected characters to the disk: 0 or an error number. They are given
  // up even when the write fails, so one failure is reported once.
  int Flush();
  int Append(uint8_t character);
  int CloseDescriptor();
  void Report(int result) { files_.Result().Set(result); }

  FileSystem& files_;
  std::string name_;
  Mode mode_ = Mode::Closed;
  int fd_ = -1;
  std::array<uint8_t, kStandardBufferSize> standardBuffer_{};
  std::span<uint8_t> buffer_{standardBuffer_};
  size_t used_ = 0;
};

}  // namespace quire::platform
