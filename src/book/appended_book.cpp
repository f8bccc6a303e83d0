/*
 * Puts a book behind an executable's own bytes and finds it again from the end of the file, so the
 * program in front may have any length. AppendBook cuts off an earlier book, makes a trailer for
 * the new parts and hands everything to one atomic write. FindAppendedBook tests from cheap to
 * costly: magic, version and sizes, checksum, then the layout. It moves the mapping into its
 * result only when all of them have passed.
 */
#include "book/appended_book.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "book/image_check.h"
#include "platform/atomic_file.h"

namespace quire::book {

namespace appended {

namespace {

// Shifts give the same bytes on a host of either byte order. Bits beyond the given count are
// dropped; 0x0102 in 4 bytes becomes 02 01 00 00.
void PutLittleEndian(uint8_t* at, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

constexpr uint64_t kPrime = 0x100000001b3ULL;

// The memcpy allows an address that is not aligned to 8, and the swap lets a book summed on one
// byte order match on the other.
uint64_t LittleEndianWord(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

}  // namespace

// With zero groups the lanes stay as they are; Add relies on this when fewer than 32 bytes are
// left.
void ChecksumBuilder::Mix(const uint8_t* group, size_t groups) {
  // The lanes in locals, so that the compiler keeps them in registers.
  uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (const uint8_t* end = group + groups * kGroup; group != end; group += kGroup) {
    a = (a ^ LittleEndianWord(group)) * kPrime;
    b = (b ^ LittleEndianWord(group + 8)) * kPrime;
    c = (c ^ LittleEndianWord(group + 16)) * kPrime;
    d = (d ^ LittleEndianWord(group + 24)) * kPrime;
  }
  lanes_ = {a, b, c, d};
}

// The result depends on the bytes and their order, not on how they are cut into calls: a rest
// shorter than a group waits in pending_. After 40 bytes, 32 are mixed and 8 wait; 30 more give 24
// to complete that group, and 6 wait.
void ChecksumBuilder::Add(std::span<const uint8_t> bytes) {
  if (pendingSize_ > 0) {
    const size_t taken = std::min(kGroup - pendingSize_, bytes.size());
    std::copy_n(bytes.begin(), taken, pending_.begin() + pendingSize_);
    pendingSize_ += taken;
    bytes = bytes.subspan(taken);
    // Still no whole group. Going on would refill pending_ from its start and lose the bytes
    // gathered so far.
    if (pendingSize_ < kGroup) return;
    Mix(pending_.data(), 1);
    pendingSize_ = 0;
  }
  const size_t groups = bytes.size() / kGroup;
  Mix(bytes.data(), groups);
  bytes = bytes.subspan(groups * kGroup);
  std::copy(bytes.begin(), bytes.end(), pending_.begin());
  pendingSize_ = bytes.size();
}

// Changes no state, so more bytes may be added afterwards. The waiting bytes, at most 31, go in
// after the lanes.
uint64_t ChecksumBuilder::Value() const {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (uint64_t lane : lanes_) hash = (hash ^ lane) * kPrime;
  for (size_t i = 0; i < pendingSize_; ++i) hash = (hash ^ pending_[i]) * kPrime;
  return hash;
}

uint64_t Checksum(std::span<const uint8_t> image, std::span<const uint8_t> phrases) {
  ChecksumBuilder sum;
  sum.Add(image);
  sum.Add(phrases);
  return sum.Value();
}

std::array<uint8_t, kTrailerSize> MakeTrailer(std::span<const uint8_t> image, std::span<const uint8_t> phrases) {
  // Zeroed first, because nothing below writes the reserved bytes 12 to 15.
  std::array<uint8_t, kTrailerSize> trailer{};
  PutLittleEndian(&trailer[kVersionAt], kFormatVersion, 4);
  PutLittleEndian(&trailer[kImageSizeAt], image.size(), 4);
  PutLittleEndian(&trailer[kPhraseSizeAt], phrases.size(), 4);
  PutLittleEndian(&trailer[kChecksumAt], Checksum(image, phrases), 8);
  std::copy(kMagic.begin(), kMagic.end(), trailer.begin() + kMagicAt);
  return trailer;
}

}  // namespace appended

namespace {

using namespace appended;

uint64_t GetLittleEndian(std::span<const uint8_t> bytes, size_t at, size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
  return value;
}

bool HasTrailer(std::span<const uint8_t> file) {
  // The size test comes first: it keeps the magic's position inside the file and makes taking the
  // last kTrailerSize bytes valid for the callers.
  return file.size() >= kTrailerSize && std::equal(kMagic.begin(), kMagic.end(), file.end() - kMagic.size());
}

// What is wrong with the trailer at the end of file, or empty when its
// version and sizes describe a book that the file has room for.
std::string CheckTrailer(std::span<const uint8_t> file) {
  std::span<const uint8_t> trailer = file.last(kTrailerSize);
  uint64_t version = GetLittleEndian(trailer, kVersionAt, 4);
  if (version != kFormatVersion)
    return "the book's trailer has format version " + std::to_string(version) + " where " +
           std::to_string(kFormatVersion) + " is known";
  uint64_t imageSize = GetLittleEndian(trailer, kImageSizeAt, 4);
  uint64_t phraseSize = GetLittleEndian(trailer, kPhraseSizeAt, 4);
  if (imageSize != layout::kImageSize || phraseSize != layout::kPhraseTableSize)
    return "the book's trailer gives an image of " + std::to_string(imageSize) + " bytes and a phrase table of " +
           std::to_string(phraseSize) + " where " + std::to_string(layout::kImageSize) + " and " +
           std::to_string(layout::kPhraseTableSize) + " are needed";
  // The sizes are now known to be the fixed ones, so kBookSize is the room needed. Both callers
  // subtract it from the file size, which would wrap around for a shorter file.
  if (file.size() < kBookSize)
    return "the file is " + std::to_string(file.size()) + " bytes, too short for the book its trailer describes";
  return {};
}

}  // namespace

AppendedBook FindAppendedBook(const std::string& executablePath) {
  AppendedBook book;
  std::string error;
  platform::MappedFile file = platform::MappedFile::Open(executablePath, error);
  // The status stays None here, as for a file without a trailer; only the problem text tells the
  // two apart.
  if (!file.IsOpen()) {
    book.problem = error;
    return book;
  }
  std::span<const uint8_t> bytes = file.Bytes();
  if (!HasTrailer(bytes)) return book;

  // From here on each early return reports Damaged with its reason, until the last step raises the
  // status to Found.
  book.status = AppendedBook::Status::Damaged;
  book.problem = CheckTrailer(bytes);
  if (!book.problem.empty()) return book;
  // Counted back from the end: in a file of 1000000 bytes with a book of 359506 + 768 + 32, the
  // image starts at 639694, the phrases at 999200 and the trailer at 999968.
  const size_t imageAt = bytes.size() - kBookSize;
  std::span<const uint8_t> image = bytes.subspan(imageAt, layout::kImageSize);
  std::span<const uint8_t> phrases = bytes.subspan(imageAt + layout::kImageSize, layout::kPhraseTableSize);
  // Both passes read the whole book and give its pages back as they go, so
  // that it is never in memory at once: the reader only brings back the
  // pages it shows.
  ChecksumBuilder sum;
  const std::span<const uint8_t> payload = bytes.subspan(imageAt, kPayloadSize);
  for (size_t at = 0; at < payload.size(); at += layout::kBlockSize) {
    // The last part may be shorter than a block. Parts need not be multiples of 32 bytes, since
    // the sum carries the rest over.
    const std::span<const uint8_t> part = payload.subspan(at, std::min(layout::kBlockSize, payload.size() - at));
    sum.Add(part);
    file.Forget(part);
  }
  if (sum.Value() != GetLittleEndian(bytes.last(kTrailerSize), kChecksumAt, 8)) {
    book.problem = "the book's checksum does not match its bytes";
    return book;
  }
  // A matching checksum only shows that the bytes are those that were summed; this checks that the
  // counts, line offsets and lengths in them stay within bounds.
  book.problem = CheckImage(image, phrases, [&file](std::span<const uint8_t> block) { file.Forget(block); });
  if (!book.problem.empty()) return book;

  book.status = AppendedBook::Status::Found;
  book.imageAt_ = imageAt;
  // Built before the move below, while file still holds the mapping that phrases looks into. The
  // image is kept as an offset, which Image() applies to the moved mapping.
  book.phrases_ = PhraseTable(phrases.first<layout::kPhraseTableSize>());
  book.file_ = std::move(file);
  return book;
}

bool AppendBook(const std::string& readerPath, std::span<const uint8_t> image, std::span<const uint8_t> phrases,
                const std::string& outPath, std::string& error) {
  if (image.size() != layout::kImageSize || phrases.size() != layout::kPhraseTableSize) {
    error = "an image of " + std::to_string(layout::kImageSize) + " bytes and a phrase table of " +
            std::to_string(layout::kPhraseTableSize) + " bytes are needed";
    return false;
  }
  platform::MappedFile reader = platform::MappedFile::Open(readerPath, error);
  if (!reader.IsOpen()) return false;
  std::span<const uint8_t> program = reader.Bytes();
  // Appending to a reader that has a book replaces that book. Only the trailer is tested, not the
  // checksum, because the book's length is all that is needed to find where the program ends.
  if (HasTrailer(program)) {
    std::string problem = CheckTrailer(program);
    if (!problem.empty()) {
      error = readerPath + " ends in a book that cannot be taken off: " + problem;
      return false;
    }
    program = program.first(program.size() - kBookSize);
  }
  const std::array<uint8_t, kTrailerSize> trailer = MakeTrailer(image, phrases);
  // The trailer must come last, as it is looked for at the very end. These are views, so reader
  // and trailer have to live until the write returns.
  const std::span<const uint8_t> parts[] = {program, image, phrases, trailer};
  return platform::WriteFileAtomically(outPath, parts, 0755, error);
}

}  // namespace quire::book
