#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quire::platform {

// A whole file mapped read-only into memory, so that its bytes are used in
// place. Movable, not copyable; the mapping ends with the object.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the file at path; on failure the result is not open and error
  // says why.
  static MappedFile Open(const std::string& path, std::string& error);

  bool IsOpen() const { return open_; }
  std::span<const uint8_t> Bytes() const { return {static_cast<const uint8_t*>(data_), size_}; }

  // Gives back the memory behind the whole pages inside part, a span of
  // Bytes(); they are read from the file again when next used. Lets a long
  // pass over the file leave only the pages used later in memory.
  void Forget(std::span<const uint8_t> part) const;

 private:
  void Release();

  void* data_ = nullptr;
  size_t size_ = 0;
  bool open_ = false;
};

}  // namespace quire::platform
