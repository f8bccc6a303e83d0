// The book found at the end of an executable, from any bytes: the file
// either carries no book, or its book is refused with a message, or the
// book is found and the reader shows all of it without going out of bounds.
//
// The input starts from one of the sample books bound behind a short
// program and then changes the file: byte 0 picks the sample and the
// options, byte 1 the program's length, then edits follow, each a kind
// byte and its operands (bytes written anywhere in the file, bytes written
// into header, phrases and trailer, a run of bytes cut out). With the raw
// option the rest of the input is the whole file instead.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "book/appended_book.h"
#include "book/image_layout.h"
#include "fuzz_input.h"
#include "sample_books.h"
#include "show_book.h"

namespace {

using namespace quire;
using book::AppendedBook;
namespace appended = book::appended;

constexpr uint8_t kRaw = 0x80;           // the rest of the input is the file
constexpr uint8_t kKeepChecksum = 0x40;  // edits leave the trailer's checksum as it was

// Image, phrases and trailer of every sample, made once.
const std::vector<std::vector<uint8_t>>& BoundSamples() {
  static const std::vector<std::vector<uint8_t>> kBound = [] {
    std::vector<std::vector<uint8_t>> all;
    for (const fuzz::SampleBook& sample : fuzz::SampleBooks()) {
      std::vector<uint8_t> book(sample.image);
      const auto phrases = sample.phrases.Bytes();
      book.insert(book.end(), phrases.begin(), phrases.end());
      const auto trailer = appended::MakeTrailer(sample.image, phrases);
      book.insert(book.end(), trailer.begin(), trailer.end());
      all.push_back(std::move(book));
    }
    return all;
  }();
  return kBound;
}

// A program of the given length with the sample's book behind it.
std::vector<uint8_t> BoundSample(size_t sample, size_t programLength) {
  const std::vector<uint8_t>& book = BoundSamples()[sample % BoundSamples().size()];
  std::vector<uint8_t> file;
  file.reserve(programLength + book.size());
  file.resize(programLength, 0);
  static constexpr uint8_t kElf[] = {0x7F, 'E', 'L', 'F'};
  std::copy_n(kElf, std::min(programLength, sizeof kElf), file.begin());
  file.insert(file.end(), book.begin(), book.end());
  return file;
}

void Edit(std::vector<uint8_t>& file, fuzz::FuzzInput& in) {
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
    // Header, phrase table and trailer: the bytes the checks look at.
    const size_t tail = std::min(file.size(), book::layout::kHeaderSize + appended::kBookSize - book::layout::kImageSize);
    at = file.size() - tail + in.Word() % tail;
  }
  const size_t count = in.Byte() % 16 + 1;
  for (uint8_t b : in.Take(std::min(count, file.size() - at))) file[at++] = b;
}

// Puts the checksum of the payload the trailer points at into the trailer.
void Rechecksum(std::vector<uint8_t>& file) {
  if (file.size() < appended::kBookSize) return;
  const std::span<const uint8_t> bytes(file);
  const size_t imageAt = file.size() - appended::kBookSize;
  const uint64_t sum = appended::Checksum(bytes.subspan(imageAt, book::layout::kImageSize),
                                          bytes.subspan(imageAt + book::layout::kImageSize, book::layout::kPhraseTableSize));
  for (size_t i = 0; i < 8; ++i)
    file[file.size() - appended::kTrailerSize + appended::kChecksumAt + i] = static_cast<uint8_t>(sum >> (8 * i));
}

std::string FileOf(const std::vector<uint8_t>& file) {
  static const int fd = memfd_create("appended-book", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
  for (size_t done = 0; done < file.size();) {
    const ssize_t written = pwrite(fd, file.data() + done, file.size() - done, static_cast<off_t>(done));
    if (written <= 0) std::abort();
    done += static_cast<size_t>(written);
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

bool EndsInMagic(const std::vector<uint8_t>& file) {
  return file.size() >= appended::kTrailerSize && std::equal(appended::kMagic.begin(), appended::kMagic.end(),
                                                             file.end() - appended::kMagic.size());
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
    file = BoundSample(options, in.Byte());
    const bool edited = !in.Empty();
    while (!in.Empty()) Edit(file, in);
    if (edited && (options & kKeepChecksum) == 0) Rechecksum(file);
  }

  const AppendedBook found = book::FindAppendedBook(FileOf(file));
  switch (found.status) {
    case AppendedBook::Status::None:
      if (EndsInMagic(file) || !found.problem.empty()) std::abort();
      break;
    case AppendedBook::Status::Damaged:
      if (!EndsInMagic(file) || found.problem.empty()) std::abort();
      break;
    case AppendedBook::Status::Found:
      if (!found.problem.empty()) std::abort();
      fuzz::ShowWholeBook(found.Image(), found.Phrases().Bytes(), static_cast<uint8_t>(options >> 2));
      break;
  }
  return 0;
}
