#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "book/image_layout.h"
#include "codepage/code_page.h"
#include "region/region_layout.h"

// Finding, checking and filling the book region in a program's bytes. Only
// bytes are handled here, never files, so the same code binds a book into
// any kind of program that carries a region.
namespace quire::region {

using Region = std::span<const uint8_t, kRegionSize>;
using Image = std::span<const uint8_t, book::layout::kImageSize>;
using Phrases = std::span<const uint8_t, book::layout::kPhraseTableSize>;

// The numbers of a region's record.
struct Record {
  uint32_t version = 0;
  uint32_t flags = 0;
  uint32_t imageSize = 0;
  uint32_t phraseSize = 0;
  uint64_t identity = 0;
  uint64_t checksum = 0;
};

// Reads the record at the start of bytes, which holds at least kRecordSize.
Record ReadRecord(std::span<const uint8_t> bytes);

// Where regions start in a program: every place its marker stands, the
// bytes of a region found not searched again.
std::vector<size_t> FindRegions(std::span<const uint8_t> program);

// What a program holds, for quire-bind: empty when it holds exactly one
// region of the format version written here, whole, at regionAt; else what
// was found instead ("not a Quire reader ...").
std::string CheckReader(std::span<const uint8_t> program, size_t& regionAt);

// The record, image and phrase table of a book in the code page, written
// over a region.
void PutBook(std::span<uint8_t, kRegionSize> region, Image image, Phrases phrases,
             unsigned codePage = codepage::kDefaultCodePage);

// Writes the identity and checksum of the book a region holds into its
// record, as PutBook does last.
void Seal(std::span<uint8_t, kRegionSize> region);

// Replaces the book in the one region of program. On refusal nothing is
// changed and problem says what the program is (as CheckReader).
bool BindBook(std::span<uint8_t> program, Image image, Phrases phrases, unsigned codePage, std::string& problem);

// The check a reader makes of its own region before it shows the book: the
// marker, the record's version, sizes and flags, the checksum and identity.
// The checksum covers image, phrases and record, so any change made to a
// sealed book is seen; the image itself was walked by quire-bind before it
// sealed it. Empty when all hold, else the first fault. passed, when given,
// is called with each part of the book once the checksum has read it.
std::string CheckRegion(Region region, const std::function<void(std::span<const uint8_t>)>& passed = {});

// CheckRegion and then every invariant of the image (book::CheckImage), for
// regions whose seal vouches for nothing: the binder's output checked again,
// the fuzz targets, the tests.
std::string CheckWholeRegion(Region region);

// The code page of the book in a region that CheckRegion found sound.
const codepage::CodePage& CodePageOf(Region region);

// The parts of a region.
inline Image ImageOf(Region region) { return region.subspan<kImageAt, book::layout::kImageSize>(); }
inline Phrases PhrasesOf(Region region) { return region.subspan<kPhrasesAt, book::layout::kPhraseTableSize>(); }

// The identity of a book: what its region's record stores, once
// CheckRegion has found it sound.
uint64_t BookIdentity(Image image, Phrases phrases);

}  // namespace quire::region
