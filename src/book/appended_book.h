#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "book/image_layout.h"
#include "book/phrase_table.h"
#include "platform/mapped_file.h"

namespace quire::book {

// A book appended to an executable: the program's own bytes, then the image
// (359506 bytes), the phrase table (768 bytes) and this trailer, 32 bytes:
//
//   0  format version, 32-bit little-endian (2)
//   4  image size, 32-bit
//   8  phrase table size, 32-bit
//  12  reserved, zero
//  16  checksum over image and phrase table (ChecksumBuilder), little-endian
//  24  the eight characters "QUIREBOK"
namespace appended {
inline constexpr size_t kTrailerSize = 32;
inline constexpr uint32_t kFormatVersion = 2;
inline constexpr std::array<uint8_t, 8> kMagic = {'Q', 'U', 'I', 'R', 'E', 'B', 'O', 'K'};
inline constexpr size_t kVersionAt = 0, kImageSizeAt = 4, kPhraseSizeAt = 8, kChecksumAt = 16, kMagicAt = 24;
inline constexpr size_t kPayloadSize = layout::kImageSize + layout::kPhraseTableSize;
inline constexpr size_t kBookSize = kPayloadSize + kTrailerSize;

// The checksum, built up part by part: FNV-1a's step over 64-bit
// little-endian words in four interleaved lanes, the bytes after the last
// whole group of 32 one at a time, and the lanes folded together at the end.
// A change of any one word changes the result, as with FNV-1a over bytes,
// in an eighth of the steps, and the lanes run side by side; the reader sums
// its book at every start.
class ChecksumBuilder {
 public:
  void Add(std::span<const uint8_t> bytes);
  uint64_t Value() const;

 private:
  static constexpr size_t kLanes = 4, kGroup = 8 * kLanes;
  void Mix(const uint8_t* group, size_t groups);

  std::array<uint64_t, kLanes> lanes_ = {0xcbf29ce484222325ULL, 0xcbf29ce484222324ULL, 0xcbf29ce484222327ULL,
                                         0xcbf29ce484222326ULL};
  std::array<uint8_t, kGroup> pending_{};
  size_t pendingSize_ = 0;
};

uint64_t Checksum(std::span<const uint8_t> image, std::span<const uint8_t> phrases);
std::array<uint8_t, kTrailerSize> MakeTrailer(std::span<const uint8_t> image, std::span<const uint8_t> phrases);
}  // namespace appended

// The book found at the end of an executable file, used in place inside a
// read-only mapping of that file.
struct AppendedBook {
  enum class Status {
    None,     // no trailer: the program carries no book of its own
    Found,    // a book that passed its checksum and every check of the layout
    Damaged,  // a trailer, but what it describes is not a sound book
  };

  Status status = Status::None;
  std::string problem;  // what is wrong when Damaged (or why the file could not be read)

  // The image and phrases of a Found book.
  std::span<const uint8_t, layout::kImageSize> Image() const {
    return file_.Bytes().subspan(imageAt_).first<layout::kImageSize>();
  }
  const PhraseTable& Phrases() const { return phrases_; }

 private:
  friend AppendedBook FindAppendedBook(const std::string& executablePath);

  platform::MappedFile file_;
  size_t imageAt_ = 0;
  PhraseTable phrases_;
};

// Looks for a book at the end of the executable file.
AppendedBook FindAppendedBook(const std::string& executablePath);

// Writes outPath: a copy of the reader at readerPath without any book it
// already carries, then image, phrases and trailer, executable (0755). The
// file is written beside outPath and renamed into place, so a failure never
// leaves a half-written outPath. On failure error says why.
bool AppendBook(const std::string& readerPath, std::span<const uint8_t> image, std::span<const uint8_t> phrases,
                const std::string& outPath, std::string& error);

}  // namespace quire::book
