// A sound image with any bytes changed, header and text blocks alike, and
// any phrase lengths: the check reads only inside its spans, and an image
// it passes can be read line by line without leaving a text block.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "book/book.h"
#include "book/image_check.h"
#include "compiler/book_builder.h"

namespace {

using namespace quire::book;
using namespace quire::compiler;

// Lines in two text blocks, three chapters, four sections.
const std::vector<uint8_t>& GoodImage() {
  static const std::vector<uint8_t> image = [] {
    BookContents c;
    c.title = "Fuzz";
    c.chapterNames = {"One", "Two", "Three"};
    c.sectionStarts = {1, 100, 200, 300};
    c.infoLines = {"info"};
    for (int n = 0; n < 320; ++n) c.lines.push_back(std::string(200 + n % 80, static_cast<char>('a' + n % 26)));
    return BuildImage(c).image;
  }();
  return image;
}

}  // namespace

// Input: groups of four bytes, each a change: three bytes of place (the low
// bit of the first picks the header, else anywhere in the image) and the new
// byte. A group whose place byte is 0xFF changes a phrase length instead.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image = GoodImage();
  std::vector<uint8_t> phrases(layout::kPhraseTableSize, 'p');
  for (size_t k = 0; k < layout::kPhraseCount; ++k) phrases[k * layout::kPhraseEntrySize] = static_cast<uint8_t>(1 + k % 5);
  for (size_t i = 0; i + 4 <= size; i += 4) {
    const size_t place = data[i] | data[i + 1] << 8 | data[i + 2] << 16;
    if (data[i] == 0xFF) {
      phrases[(place >> 8) % layout::kPhraseCount * layout::kPhraseEntrySize] = data[i + 3];
    } else if (data[i] & 1) {
      image[layout::kHeaderStart + (place >> 1) % layout::kHeaderSize] = data[i + 3];
    } else {
      image[(place >> 1) % image.size()] = data[i + 3];
    }
  }
  // Short spans too, cut by the input's length.
  const size_t imageSize = size % 5 == 4 ? image.size() - size : image.size();
  if (!CheckImage(std::span<const uint8_t>(image.data(), imageSize), phrases).empty()) return 0;

  const Book book(std::span<const uint8_t, layout::kImageSize>(image.data(), layout::kImageSize),
            PhraseTable(std::span<const uint8_t, layout::kPhraseTableSize>(phrases.data(), phrases.size())));
  for (uint16_t n = 1; n <= book.Header.LineCount(); ++n) {
    auto block = book.Block(book.BlockOf(n));
    const size_t offset = book.Header.LineOffset(n);
    if (offset >= block.size()) std::abort();
    if (std::find(block.begin() + static_cast<ptrdiff_t>(offset), block.end(), layout::kCarriageReturn) == block.end())
      std::abort();
  }
  return 0;
}
