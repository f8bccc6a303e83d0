/*
 * Finds a book region by its marker, writes a book into it and checks it again. BindBook goes
 * through CheckReader, which looks at the marker, version and sizes, then PutBook, which fills the
 * region and ends with Seal. CheckRegion later repeats the sums over the same bytes and compares
 * them with the record. Identity and checksum come from one running sum, so the order in which
 * bytes are added must be the same when sealing and when checking.
 */
#include "region/book_region.h"

#include <algorithm>
#include <functional>

#include "book/image_check.h"
#include "region/checksum.h"

namespace quire::region {

namespace {

using book::layout::kImageSize;
using book::layout::kPhraseTableSize;

// XOR with the same value masks and unmasks: 'Q' is 0x51, stored as 0xF4, and 0xF4 ^ 0xA5 gives
// 0x51 again.
constexpr uint8_t kMask = 0xA5;

// Runs only at compile time. A plain copy of the marker in the program would count as a further
// region in FindRegions, and CheckReader refuses a program with more than one.
consteval std::array<uint8_t, kMarkerSize> Masked(std::array<uint8_t, kMarkerSize> plain) {
  for (uint8_t& byte : plain) byte ^= kMask;
  return plain;
}

// The marker as it stands in a region, text that says what the region is
// and then bytes that make it unlike anything else in a program, kept
// masked: not even the debugging information holds it plain.
constexpr std::array<uint8_t, kMarkerSize> kMaskedMarker =
    Masked({'Q', 'u', 'i', 'r', 'e', ' ', 'b', 'o', 'o', 'k', 0x00, 0x1A, 0xF3, 0x6C, 0x95, 0x2E});

// Lowest byte first, whatever the machine's own byte order: the bytes 01 02 give 0x0201. The
// caller makes sure that at + count lies within bytes.
uint64_t Get(std::span<const uint8_t> bytes, size_t at, size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
  return value;
}

// The reverse of Get; bits of value above count bytes are dropped.
void Put(std::span<uint8_t> bytes, size_t at, uint64_t value, size_t count) {
  for (size_t i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The record's fields that the checksum covers after the book.
constexpr size_t kSummedFieldsAt = kVersionAt, kSummedFieldsSize = kChecksumAt - kVersionAt;

struct Sums {
  uint64_t identity;
  uint64_t checksum;
};

// Identity and checksum of a region's book and record in one pass.
Sums SumRegion(Region region, const std::function<void(std::span<const uint8_t>)>& passed) {
  // The image goes in block by block so that passed can follow the progress; the last block may be
  // shorter. The phrase table is summed without a call to passed.
  const Image image = ImageOf(region);
  ChecksumBuilder sum;
  for (size_t at = 0; at < image.size(); at += book::layout::kBlockSize) {
    const std::span<const uint8_t> part = image.subspan(at, std::min(book::layout::kBlockSize, image.size() - at));
    sum.Add(part);
    if (passed) passed(part);
  }
  sum.Add(PhrasesOf(region));
  // Taken midway: the identity covers image and phrases only, and the same sum then runs on over
  // the record's fields to become the checksum.
  const uint64_t identity = sum.Value();
  // Stops just before the checksum field, which cannot cover itself. The marker is not summed
  // either; CheckRegion compares it byte by byte.
  sum.Add(region.subspan(kSummedFieldsAt, kSummedFieldsSize));
  return {identity, sum.Value()};
}

std::string SizesFound(const Record& record) {
  return "an image of " + std::to_string(record.imageSize) + " bytes and a phrase table of " +
         std::to_string(record.phraseSize) + " where " + std::to_string(kImageSize) + " and " +
         std::to_string(kPhraseTableSize) + " are needed";
}

}  // namespace

std::array<uint8_t, kMarkerSize> Marker() {
  // Read through a volatile pointer, so that no compiler works the marker
  // out ahead and keeps a copy of it among the program's constants.
  const uint8_t* const volatile masked = kMaskedMarker.data();
  std::array<uint8_t, kMarkerSize> marker{};
  for (size_t i = 0; i < kMarkerSize; ++i) marker[i] = masked[i] ^ kMask;
  return marker;
}

Record ReadRecord(std::span<const uint8_t> bytes) {
  Record record;
  record.version = static_cast<uint32_t>(Get(bytes, kVersionAt, 4));
  record.flags = static_cast<uint32_t>(Get(bytes, kFlagsAt, 4));
  record.imageSize = static_cast<uint32_t>(Get(bytes, kImageSizeAt, 4));
  record.phraseSize = static_cast<uint32_t>(Get(bytes, kPhraseSizeAt, 4));
  record.identity = Get(bytes, kIdentityAt, 8);
  record.checksum = Get(bytes, kChecksumAt, 8);
  return record;
}

std::vector<size_t> FindRegions(std::span<const uint8_t> program) {
  const std::array<uint8_t, kMarkerSize> marker = Marker();
  // The web build's C++ library has no Boyer-Moore-Horspool searcher; it
  // never looks for regions, only checks its own.
#ifdef __cpp_lib_boyer_moore_searcher
  const std::boyer_moore_horspool_searcher searcher(marker.begin(), marker.end());
#else
  const std::default_searcher searcher(marker.begin(), marker.end());
#endif
  std::vector<size_t> found;
  for (auto at = program.begin(); at != program.end();) {
    at = std::search(at, program.end(), searcher);
    if (at == program.end()) break;
    found.push_back(static_cast<size_t>(at - program.begin()));
    // Steps over the whole region, so marker bytes inside a book are not taken for another region.
    // The minimum keeps the iterator from passing the end when a region is cut short.
    at += static_cast<ptrdiff_t>(std::min<size_t>(kRegionSize, static_cast<size_t>(program.end() - at)));
  }
  return found;
}

std::string CheckReader(std::span<const uint8_t> program, size_t& regionAt) {
  const std::vector<size_t> found = FindRegions(program);
  if (found.empty()) return "not a Quire reader (it holds no book region)";
  if (found.size() > 1)
    return "not a Quire reader (it holds " + std::to_string(found.size()) + " book regions, where a reader has one)";
  // Set before the remaining checks, so regionAt points to a usable region only when the returned
  // text is empty.
  regionAt = found.front();
  const std::span<const uint8_t> region = program.subspan(regionAt);
  // Must come before ReadRecord, which reads the fields without testing the length.
  if (region.size() < kRecordSize) return "a damaged Quire reader (its book region is cut short)";
  const Record record = ReadRecord(region);
  const std::string versions =
      " (version " + std::to_string(record.version) + "; version " + std::to_string(kFormatVersion) + " is written here)";
  // The version is judged before the sizes, so a reader of another format is reported as such and
  // not as damaged.
  if (record.version > kFormatVersion) return "a Quire reader of a newer format" + versions;
  if (record.version < kFormatVersion) return "a Quire reader of an older format" + versions;
  if (record.imageSize != kImageSize || record.phraseSize != kPhraseTableSize)
    return "a damaged Quire reader (its book region gives " + SizesFound(record) + ")";
  // BindBook relies on this test when it takes kRegionSize bytes from regionAt.
  if (region.size() < kRegionSize) return "a damaged Quire reader (its book region is cut short)";
  return {};
}

void PutBook(std::span<uint8_t, kRegionSize> region, Image image, Phrases phrases, unsigned codePage) {
  const std::array<uint8_t, kMarkerSize> marker = Marker();
  std::copy(marker.begin(), marker.end(), region.begin());
  Put(region, kVersionAt, kFormatVersion, 4);
  // The default code page is stored as 0, which CheckRegion accepts without looking it up.
  Put(region, kFlagsAt, codePage == codepage::kDefaultCodePage ? 0 : codePage, 4);
  Put(region, kImageSizeAt, kImageSize, 4);
  Put(region, kPhraseSizeAt, kPhraseTableSize, 4);
  std::copy(image.begin(), image.end(), region.begin() + kImageAt);
  std::copy(phrases.begin(), phrases.end(), region.begin() + kPhrasesAt);
  // Comes last, because the sums are taken from the bytes already in the region.
  Seal(region);
}

void Seal(std::span<uint8_t, kRegionSize> region) {
  Put(region, kIdentityAt, BookIdentity(ImageOf(region), PhrasesOf(region)), 8);
  // The checksum covers the identity just written.
  Put(region, kChecksumAt, SumRegion(region, {}).checksum, 8);
}

bool BindBook(std::span<uint8_t> program, Image image, Phrases phrases, unsigned codePage, std::string& problem) {
  size_t at = 0;
  // All checks run before the first write, which is why a refusal leaves the program unchanged.
  problem = CheckReader(program, at);
  if (!problem.empty()) return false;
  PutBook(program.subspan(at).first<kRegionSize>(), image, phrases, codePage);
  return true;
}

// The marker, version and sizes are compared first, as they need no pass over the book. passed is
// called during the summing, before the result is known, so a call to it does not mean that the
// bytes are sound.
std::string CheckRegion(Region region, const std::function<void(std::span<const uint8_t>)>& passed) {
  const std::array<uint8_t, kMarkerSize> marker = Marker();
  if (!std::equal(marker.begin(), marker.end(), region.begin())) return "the book region's marker is damaged";
  const Record record = ReadRecord(region);
  if (record.version != kFormatVersion)
    return "the book region has format version " + std::to_string(record.version) + " where " +
           std::to_string(kFormatVersion) + " is known";
  if (record.imageSize != kImageSize || record.phraseSize != kPhraseTableSize)
    return "the book region gives " + SizesFound(record);
  const Sums sums = SumRegion(region, passed);
  if (sums.checksum != record.checksum) return "the book region's checksum does not match its bytes";
  if (sums.identity != record.identity) return "the book's identity does not match its bytes";
  const unsigned codePage = record.flags & kCodePageBits;
  // Reached only when the sums match, so a failure here means the region was sealed with flags
  // this reader does not know. A bit outside kCodePageBits is refused too.
  if ((record.flags & ~kCodePageBits) != 0 || (codePage != 0 && !codepage::FindCodePage(codePage)))
    return "the book region names code page " + std::to_string(codePage) + " (flags " + std::to_string(record.flags) +
           "), which this reader does not know";
  return {};
}

std::string CheckWholeRegion(Region region) {
  std::string problem = CheckRegion(region);
  // The image is walked only when CheckRegion found no fault; otherwise that first fault is
  // returned.
  return problem.empty() ? book::CheckImage(ImageOf(region), PhrasesOf(region)) : problem;
}

const codepage::CodePage& CodePageOf(Region region) {
  const codepage::CodePage* page = codepage::FindCodePage(ReadRecord(region).flags & kCodePageBits);
  // Falls back to the default page when the lookup finds none.
  return page ? *page : codepage::DefaultCodePage();
}

// Adds the image in one piece where SumRegion adds it in blocks. CheckRegion compares the two
// results, so ChecksumBuilder has to give the same value however the bytes are divided.
uint64_t BookIdentity(Image image, Phrases phrases) {
  ChecksumBuilder sum;
  sum.Add(image);
  sum.Add(phrases);
  return sum.Value();
}

}  // namespace quire::region
