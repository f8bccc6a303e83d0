// The book region in a program's bytes, from any bytes: the program holds no
// region and is said not to be a reader, or its book is refused with a
// message, or the book is found sound and the reader shows all of it
// without going out of bounds.
//
// The input starts from one of the sample books bound into the region of a
// short program and then changes the program: byte 0 picks the sample and
// the options, byte 1 the length of the program before the region, then
// edits follow, each a kind byte and its operands (bytes written anywhere,
// bytes written into the record, header and phrases, a run of bytes cut
// out). With the raw option the rest of the input is the whole program.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "book/image_layout.h"
#include "fuzz_input.h"
#include "region/book_region.h"
#include "sample_books.h"
#include "show_book.h"

namespace {

using namespace quire;
using region::kRegionSize;

constexpr uint8_t kRaw = 0x80;           // the rest of the input is the program
constexpr uint8_t kKeepChecksum = 0x40;  // edits leave the record's identity and checksum as they were
constexpr size_t kProgramAfter = 16;     // bytes of the program after the region

// The region of every sample, made once.
const std::vector<std::vector<uint8_t>>& SampleRegions() {
  static const std::vector<std::vector<uint8_t>> kRegions = [] {
    std::vector<std::vector<uint8_t>> all;
    for (const fuzz::SampleBook& sample : fuzz::SampleBooks()) {
      std::vector<uint8_t> bytes(kRegionSize);
      region::PutBook(std::span<uint8_t, kRegionSize>(bytes), fuzz::ImageOf(sample.image), sample.phrases.Bytes());
      all.push_back(std::move(bytes));
    }
    return all;
  }();
  return kRegions;
}

// A program with the given length before the sample's region.
std::vector<uint8_t> BoundSample(size_t sample, size_t programLength) {
  const std::vector<uint8_t>& bytes = SampleRegions()[sample % SampleRegions().size()];
  std::vector<uint8_t> file(programLength, 0);
  static constexpr uint8_t kElf[] = {0x7F, 'E', 'L', 'F'};
  std::copy_n(kElf, std::min(programLength, sizeof kElf), file.begin());
  file.insert(file.end(), bytes.begin(), bytes.end());
  file.insert(file.end(), kProgramAfter, 0x90);
  return file;
}

// Where the first region starts, or where the sample's stood.
size_t FirstRegion(const std::vector<uint8_t>& file, size_t programLength) {
  const std::vector<size_t> found = region::FindRegions(file);
  return found.empty() ? std::min(programLength, file.size()) : found.front();
}

void Edit(std::vector<uint8_t>& file, size_t programLength, fuzz::FuzzInput& in) {
  const uint8_t kind = in.Byte() % 3;
  if (file.empty()) return;
  if (kind == 2) {
    const size_t at = in.Bytes3() % file.size();
    const size_t count = std::min<size_t>(in.Word(), file.size() - at);
    file.erase(file.begin() + static_cast<ptrdiff_t>(at), file.begin() + static_cast<ptrdiff_t>(at + count));
    return;
  }
  size_t at = 0;
  if (kind == 0) {
    at = in.Bytes3() % file.size();
  } else {
    // The header, the phrase table and the record: the bytes the checks look at.
    constexpr size_t kHeaderAt = region::kImageAt + book::layout::kHeaderStart;
    constexpr size_t kBook = kRegionSize - kHeaderAt;
    const size_t pick = in.Word() % (kBook + region::kRecordSize);
    at = FirstRegion(file, programLength) + (pick < kBook ? kHeaderAt + pick : pick - kBook);
    if (at >= file.size()) return;
  }
  const size_t count = in.Byte() % 16 + 1;
  for (uint8_t b : in.Take(std::min(count, file.size() - at))) file[at++] = b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  const uint8_t options = in.Byte();
  std::vector<uint8_t> file;
  if ((options & kRaw) != 0) {
    const auto rest = in.Rest();
    file.assign(rest.begin(), rest.end());
  } else {
    const size_t programLength = in.Byte();
    file = BoundSample(options, programLength);
    const bool edited = !in.Empty();
    while (!in.Empty()) Edit(file, programLength, in);
    const size_t at = FirstRegion(file, programLength);
    if (edited && (options & kKeepChecksum) == 0 && file.size() - at >= kRegionSize)
      region::Seal(std::span(file).subspan(at).first<kRegionSize>());
  }

  size_t readerRegion = 0;
  const std::string reader = region::CheckReader(file, readerRegion);
  const std::vector<size_t> found = region::FindRegions(file);
  if (found.empty() != (reader == "not a Quire reader (it holds no book region)")) std::abort();
  if (reader.empty() && (found.size() != 1 || found.front() != readerRegion)) std::abort();
  for (size_t at : found) {
    if (file.size() - at < kRegionSize) {
      if (found.size() == 1 && reader.empty()) std::abort();
      continue;
    }
    const region::Region bound(file.data() + at, kRegionSize);
    if (region::CheckWholeRegion(bound).empty())
      fuzz::ShowWholeBook(region::ImageOf(bound), region::PhrasesOf(bound), static_cast<uint8_t>(options >> 2));
  }
  return 0;
}
