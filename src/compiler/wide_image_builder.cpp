/*
 * Lays a book's contents out as one byte image: a header, then the string pool, token table, line
 * index, chapter records and coded text. BuildWideImage picks tokens from the lines and has a
 * WideLineCoder append each line's codes to a single text. Title, language, headings, info lines
 * and chapter names share one Pool, which must be complete before the parts are appended. The
 * finished bytes pass CheckWideImage before they are returned.
 */
#include "compiler/wide_image_builder.h"

#include <utf8proc.h>

#include <algorithm>
#include <string_view>

#include "codepage/utf8.h"
#include "compiler/wide_tokens.h"
#include "widebook/image_check.h"
#include "widebook/wide_layout.h"

namespace quire::compiler {

namespace layout = widebook::layout;

namespace {

void Put16(std::vector<uint8_t>& image, size_t at, uint32_t value) {
  image[at] = static_cast<uint8_t>(value);
  image[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Stores the low byte first and drops what lies above 32 bits; the vector must already reach past
// at + 3. A pool offset too large for its field is caught later, when BuildWideImage refuses parts
// ending beyond UINT32_MAX.
void Put32(std::vector<uint8_t>& image, size_t at, uint64_t value) {
  for (size_t k = 0; k < 4; ++k) image[at + k] = static_cast<uint8_t>(value >> (8 * k));
}

void Append32(std::string& bytes, uint64_t value) {
  for (size_t k = 0; k < 4; ++k) bytes.push_back(static_cast<char>(value >> (8 * k)));
}

// The string pool as it grows: each string's place in it.
class Pool {
 public:
  // The offset counts from the pool's start, not the image's: adding "ab" then "cde" gives {0, 2}
  // and {2, 3}. Equal strings are stored again.
  std::pair<uint64_t, uint64_t> Add(const std::string& text) {
    const uint64_t at = bytes_.size();
    bytes_ += text;
    return {at, text.size()};
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace

uint32_t WideLineColumns(const std::string& line) {
  uint32_t columns = 0;
  for (std::string_view rest = line; !rest.empty();) {
    const uint8_t b = static_cast<uint8_t>(rest[0]);
    if (layout::IsMarkByte(b)) {
      columns += b == layout::kTab ? static_cast<uint32_t>(layout::kTabColumns) : 0;
      rest.remove_prefix(1);
      continue;
    }
    const auto c = codepage::DecodeUtf8Char(rest);
    if (!c) {
      rest.remove_prefix(1);
      continue;
    }
    // A negative width would wrap to a huge count in the unsigned sum, hence the floor at zero.
    columns += static_cast<uint32_t>(std::max(0, utf8proc_charwidth(static_cast<utf8proc_int32_t>(c->code))));
    rest.remove_prefix(c->length);
  }
  return columns;
}

WideBuildResult BuildWideImage(const WideContents& contents) {
  Pool pool;
  const std::vector<std::string> tokens = ChooseWideTokens(contents.lines);

  std::string tokenTable;
  // The table is a count, one more offset than there are tokens, then the tokens' bytes. For "e"
  // and "th" it holds 2, then 0, 1, 3, then "eth", so token k runs from offset k to offset k + 1.
  Append32(tokenTable, tokens.size());
  uint64_t end = 0;
  Append32(tokenTable, 0);
  for (const std::string& token : tokens) Append32(tokenTable, end += token.size());
  for (const std::string& token : tokens) tokenTable += token;

  std::string text, lineIndex;
  uint32_t widest = 0;
  {
    const WideLineCoder coder(tokens);
    // With this leading zero, line n lies between entries n and n + 1, and an empty line shows as
    // two equal entries.
    Append32(lineIndex, 0);
    for (const std::string& line : contents.lines) {
      coder.Code(line, text);
      Append32(lineIndex, text.size());
      widest = std::max(widest, WideLineColumns(line));
    }
  }

  const size_t strings = contents.menuHeadings.size() + contents.infoLines.size();
  const size_t headerSize = layout::kStringRefs + layout::kStringRefSize * strings;
  std::vector<uint8_t> header(headerSize, 0);
  std::copy(layout::kMarker.begin(), layout::kMarker.end(), header.begin());
  Put32(header, layout::kHeaderSizeField, headerSize);
  auto putString = [&](size_t at, const std::string& s) {
    const auto [offset, length] = pool.Add(s);
    Put32(header, at, offset);
    Put32(header, at + 4, length);
  };
  putString(layout::kTitle, contents.title);
  putString(layout::kLanguage, contents.language);
  Put32(header, layout::kMenuHeadingCount, contents.menuHeadings.size());
  Put32(header, layout::kInfoLineCount, contents.infoLines.size());
  size_t ref = layout::kStringRefs;
  for (const auto* list : {&contents.menuHeadings, &contents.infoLines})
    for (const std::string& s : *list) {
      putString(ref, s);
      ref += layout::kStringRefSize;
    }

  std::string tree;
  for (const WideContents::Chapter& c : contents.chapters) {
    const auto [offset, length] = pool.Add(c.name);
    // Each record is 16 bytes: the level, three zeros of padding, then three 32-bit fields.
    tree.push_back(static_cast<char>(c.level));
    tree.append(3, '\0');
    Append32(tree, c.firstLine);
    Append32(tree, offset);
    Append32(tree, length);
  }

  Put32(header, layout::kLineCount, contents.lines.size());
  Put32(header, layout::kWidestColumns, widest);
  header[layout::kLeftMargin] = contents.leftMargin;
  header[layout::kColourScheme] = contents.colourScheme;
  header[layout::kMenuColours] = contents.menuColours;
  header[layout::kOutputMode] = contents.outputMode;
  Put16(header, layout::kPrinterCodePage, contents.printerCodePage);

  WideBuildResult result;
  result.image = std::move(header);
  // This order decides which header pair describes which part: the line index, at p = 2, has its
  // offset at kParts + 16 and its size at kParts + 20.
  const std::string* parts[layout::kPartCount] = {&pool.Bytes(), &tokenTable, &lineIndex, &tree, &text};
  for (size_t p = 0; p < layout::kPartCount; ++p) {
    const uint64_t at = result.image.size();
    if (at + parts[p]->size() > UINT32_MAX) {
      result.error = "the image would pass 4 GB";
      result.image.clear();
      return result;
    }
    Put32(result.image, layout::kParts + 8 * p, at);
    Put32(result.image, layout::kParts + 8 * p + 4, parts[p]->size());
    result.image.insert(result.image.end(), parts[p]->begin(), parts[p]->end());
  }
  result.error = widebook::CheckWideImage(result.image);
  if (!result.ok()) result.image.clear();
  return result;
}

}  // namespace quire::compiler
