// Any stored line bytes, any sideways scroll and margin, phrase coding on or
// off: decoding never exceeds its 255 characters and drawing touches only
// columns 1..80 of its row.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/line_decoder.h"
#include "compiler/book_builder.h"
#include "platform/headless/headless_front_end.h"
#include "platform/machine.h"
#include "reader/text_line.h"
#include "screen/text_screen.h"

namespace {

using namespace quire;

// Each 6-byte entry is a length from 1 to 5 and then five letters, filled in whatever the length.
// Entry 7 has length 3 and holds hijkl, so it stands for hij, and a decoder that ran past the
// length would show k and l.
book::PhraseTable FuzzPhrases() {
  std::array<uint8_t, book::layout::kPhraseTableSize> bytes{};
  for (size_t i = 0; i < book::layout::kPhraseCount; ++i) {
    bytes[i * 6] = static_cast<uint8_t>(1 + i % 5);
    for (size_t k = 0; k < 5; ++k) bytes[i * 6 + 1 + k] = static_cast<uint8_t>('a' + (i + k) % 26);
  }
  return book::PhraseTable(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  compiler::BookContents contents;
  contents.title = "Fuzz";
  // Margins run 0..79 and offsets 0..193, the same offsets that CheckAfterKey in reader_run.cpp
  // allows the reader.
  contents.leftMargin = static_cast<uint8_t>(data[0] % 80);
  uint8_t offset = static_cast<uint8_t>(data[1] % 194);
  contents.phraseFlag = data[2] & 1;
  std::string line(reinterpret_cast<const char*>(data + 3), size - 3);
  // A CR marks the end of a stored line, so one inside the text would cut the line short.
  std::erase(line, '\r');
  if (line.size() > 60000) line.resize(60000);
  contents.lines = {line};
  compiler::BuildResult built = compiler::BuildImage(contents);
  if (!built.ok()) return 0;
  book::Book b(std::span<const uint8_t, book::layout::kImageSize>(built.image.data(), built.image.size()),
               FuzzPhrases());

  std::string plain;
  book::DecodeLine(b, 1, plain, true);
  if (plain.size() > book::kPlainLineMax) std::abort();
  book::DecodeLine(b, 1, plain, false);
  if (plain.size() > book::kPlainLineMax) std::abort();

  platform::headless::HeadlessFrontEnd front;
  platform::Machine machine(front, {});
  screen::TextScreen screen(machine);
  const uint8_t kMarker = 0xEE;
  // The whole screen memory gets a value that is neither text attribute, so a write outside row 5
  // and an attribute left unpainted inside it both show up below.
  for (size_t i = 0; i < machine.Screen().size(); ++i) machine.Screen().Write(i, kMarker);
  reader::DrawTextLine(b, screen, {0x07, 0x0E, offset, contents.leftMargin}, 1, 5);
  // Every cell of row 5 is painted in one of the two text attributes;
  // nothing else is touched.
  const size_t rowStart = platform::ScreenMemory::CellOffset(1, 5);
  for (size_t i = 0; i < machine.Screen().size(); ++i) {
    bool inRow = i >= rowStart && i < rowStart + platform::ScreenMemory::kRowBytes;
    uint8_t value = machine.Screen().Read(i);
    if (!inRow && value != kMarker) std::abort();
    // A cell is a character byte and then its attribute byte, so the odd offsets are attributes;
    // the characters in the row may be anything.
    if (inRow && i % 2 == 1 && value != 0x07 && value != 0x0E) std::abort();
  }
  return 0;
}
