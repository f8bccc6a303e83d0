// A second-format image built from any lines, then damaged: a built image
// passes the check and gives its lines back; a damaged one the check passes
// decodes every line without a read outside the image, into UTF-8 and mark
// bytes only.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/utf8.h"
#include "compiler/wide_image_builder.h"
#include "fuzz_input.h"
#include "widebook/chapter_tree.h"
#include "widebook/image_check.h"
#include "widebook/line_decoder.h"
#include "widebook/wide_book.h"

namespace {

using namespace quire::widebook;

std::string Expected(std::string_view line) {
  std::string out;
  for (char c : line) out += static_cast<uint8_t>(c) == layout::kTab ? std::string(8, ' ') : std::string(1, c);
  return out;
}

bool IsDecodedText(std::string_view text) {
  while (!text.empty()) {
    if (layout::IsMarkByte(static_cast<uint8_t>(text[0]))) {
      text.remove_prefix(1);
      continue;
    }
    const auto c = quire::codepage::DecodeUtf8Char(text);
    if (!c) return false;
    text.remove_prefix(c->length);
  }
  return true;
}

// Every line, every chapter and the section lookups of an image the check
// passed.
void ReadWhole(const std::vector<uint8_t>& image) {
  const WideBook book(image);
  std::string text;
  for (uint32_t n = 1; n <= book.LineCount(); ++n) {
    DecodeLine(book, n, text, true);
    if (!IsDecodedText(text)) std::abort();
    if (SectionStartOf(book, n) > n || SectionEndOf(book, n) > book.LineCount()) std::abort();
  }
  for (uint32_t i = 1; i <= book.ChapterCount(); ++i)
    if (book.Chapter(i).firstLine > book.LineCount()) std::abort();
}

}  // namespace

// Input: a 16-bit length, that many bytes of lines split at newlines (the
// first line, when not empty, also names the chapters: each byte a level
// 1..3 for the next line), then groups of four bytes, each a change: three
// bytes of place in the image and the new byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quire::fuzz::FuzzInput input(data, size);
  const std::span<const uint8_t> text = input.Take(input.Word());
  quire::compiler::WideContents contents;
  contents.title = "Fuzz";
  std::string line;
  for (const uint8_t b : text) {
    if (b == '\n') {
      contents.lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  contents.lines.push_back(line);
  for (uint32_t k = 0; k < contents.lines.front().size() && k < contents.lines.size(); ++k)
    contents.chapters.push_back({static_cast<uint8_t>(1 + static_cast<uint8_t>(contents.lines.front()[k]) % 3),
                                 k + 1, "Chapter"});

  quire::compiler::WideBuildResult built = quire::compiler::BuildWideImage(contents);
  if (!built.ok()) {
    if (!built.image.empty()) std::abort();
    return 0;
  }
  if (!CheckWideImage(built.image).empty()) std::abort();
  {
    const WideBook book(built.image);
    std::string decoded;
    for (uint32_t n = 1; n <= book.LineCount(); ++n) {
      DecodeLine(book, n, decoded, true);
      if (decoded != Expected(contents.lines[n - 1])) std::abort();
    }
  }
  std::vector<uint8_t> image = std::move(built.image);
  while (input.Left() >= 4) {
    const uint32_t place = input.Bytes3();
    image[place % image.size()] = input.Byte();
  }
  // Short images too, cut by the input's length.
  if (size % 7 == 3) image.resize(image.size() - size % image.size());
  if (CheckWideImage(image).empty()) ReadWhole(image);
  return 0;
}
