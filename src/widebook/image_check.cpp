/*
 * Checks the image of a book from its header to the last code of its text and returns a sentence
 * on the first problem met, or an empty string when there is none. Header cuts the image into its
 * parts, and the other steps each take one part or the string references. The steps share the
 * parts and the token and line counts through the object, so they must run in the order Run gives
 * them.
 */
#include "widebook/image_check.h"

#include <optional>
#include <string_view>

#include "codepage/utf8.h"
#include "widebook/stored_numbers.h"
#include "widebook/wide_layout.h"

namespace quire::widebook {

namespace {

using namespace layout;

std::string Num(uint64_t n) { return std::to_string(n); }

// Must keep the order of the header's offset and size pairs, since Header picks the name with the
// same p.
constexpr const char* kPartNames[kPartCount] = {"the string pool", "the token table", "the line index",
                                                "the chapter tree", "the text"};

// The characters of text when all of it is UTF-8 of text characters.
std::optional<size_t> TextChars(std::string_view text) {
  // Counts characters, not bytes: a two-byte letter adds 1. Empty text gives 0, which is a value
  // and so differs from the nullopt of a failure.
  size_t chars = 0;
  while (!text.empty()) {
    const auto c = codepage::DecodeUtf8Char(text);
    if (!c || !IsTextChar(c->code)) return std::nullopt;
    text.remove_prefix(c->length);
    ++chars;
  }
  return chars;
}

// Holds views into the caller's bytes and copies none, so the image must stay in place while a
// Checker is in use.
class Checker {
 public:
  explicit Checker(std::span<const uint8_t> image) : image_(image) {}

  std::string Run() {
    std::string problem = Header();
    // A step that reports makes the loop pass over the rest, because later ones read without
    // testing again what earlier ones settled: Text takes its line bounds straight from the index
    // that LineIndex has checked.
    for (auto step : {&Checker::Strings, &Checker::Tokens, &Checker::LineIndex, &Checker::Tree, &Checker::Text})
      if (problem.empty()) problem = (this->*step)();
    return problem;
  }

 private:
  std::span<const uint8_t> Part(layout::Part p) const { return parts_[static_cast<size_t>(p)]; }

  std::string Header() {
    // Has to come first, as the marker and the counts are read next without a test of their own.
    if (image_.size() < kStringRefs)
      return "the image is " + Num(image_.size()) + " bytes, too short for a header of " + Num(kStringRefs);
    if (std::string_view(reinterpret_cast<const char*>(image_.data()), kMarker.size()) != kMarker)
      return "the image does not begin with the marker " + std::string(kMarker);
    // Added in 64 bits, since two 32-bit counts can exceed 32: FFFFFFFFh and 1 would otherwise
    // make 0.
    const uint64_t strings = uint64_t{Stored32(image_, kMenuHeadingCount)} + Stored32(image_, kInfoLineCount);
    const uint64_t headerSize = kStringRefs + kStringRefSize * strings;
    if (Stored32(image_, kHeaderSizeField) != headerSize)
      return "the header says it is " + Num(Stored32(image_, kHeaderSizeField)) + " bytes where its " +
             Num(strings) + " menu headings and information lines make it " + Num(headerSize);
    // Parts follow the header and each other without gap or overlap. As the first must start at
    // headerSize and end inside the image, the loop also shows that the string references lie
    // inside it, which Strings relies on.
    uint64_t expected = headerSize;
    for (size_t p = 0; p < kPartCount; ++p) {
      const uint64_t offset = Stored32(image_, kParts + 8 * p), size = Stored32(image_, kParts + 8 * p + 4);
      if (offset != expected)
        return std::string(kPartNames[p]) + " starts at " + Num(offset) + " instead of " + Num(expected) +
               ", right after the part before it";
      // A 32-bit sum could wrap and pass: offset FFFFFFF0h with size 20h would seem to end at 10h.
      if (offset + size > image_.size())
        return std::string(kPartNames[p]) + " ends at " + Num(offset + size) + ", past the image's " +
               Num(image_.size()) + " bytes";
      // Inside the image, so these fit a size_t.
      parts_[p] = image_.subspan(static_cast<size_t>(offset), static_cast<size_t>(size));
      expected = offset + size;
    }
    // No part ended past the image, so expected is at most its size and the subtraction cannot go
    // below 0.
    if (expected != image_.size())
      return "the image has " + Num(image_.size() - expected) + " bytes after the text";
    if (image_[kLeftMargin] >= 80) return "LeftMargin is " + Num(image_[kLeftMargin]) + "; it must stay below 80";
    if (Stored16(image_, kPrinterCodePage + 2) != 0) return "the two bytes after the printer's code page are not 0";
    return {};
  }

  // A string of the pool named by the reference at `at` of `bytes`.
  std::string String(std::span<const uint8_t> bytes, size_t at, const std::string& what) const {
    // The offset counts from the start of the pool, though the reference itself may stand in the
    // header or in the chapter tree. A length of 0 is accepted, even at the very end of the pool.
    const uint64_t offset = Stored32(bytes, at), length = Stored32(bytes, at + 4);
    const std::span<const uint8_t> pool = Part(Part::Pool);
    if (offset + length > pool.size())
      return what + " runs to byte " + Num(offset + length) + ", past the string pool's " + Num(pool.size());
    const std::string_view text(reinterpret_cast<const char*>(pool.data()) + offset, static_cast<size_t>(length));
    if (!TextChars(text)) return what + " is not UTF-8 of text characters";
    return {};
  }

  std::string Strings() {
    std::string problem = String(image_, kTitle, "the title");
    if (problem.empty()) problem = String(image_, kLanguage, "the language tag");
    const uint32_t headings = Stored32(image_, kMenuHeadingCount), infos = Stored32(image_, kInfoLineCount);
    for (uint64_t k = 0; problem.empty() && k < uint64_t{headings} + infos; ++k)
      problem = String(image_, static_cast<size_t>(kStringRefs + kStringRefSize * k),
                       k < headings ? "menu heading " + Num(k + 1) : "information line " + Num(k - headings + 1));
    return problem;
  }

  std::string Tokens() {
    const std::span<const uint8_t> table = Part(Part::Tokens);
    // The count and the first boundary take 8 bytes, and both are there even in a table of no
    // tokens.
    if (table.size() < 8) return "the token table is " + Num(table.size()) + " bytes, too short for its count";
    tokenCount_ = Stored32(table, 0);
    if (tokenCount_ > kTokenMax) return "the token table holds " + Num(tokenCount_) + " tokens, more than " + Num(kTokenMax);
    // There is one boundary more than there are tokens. The tokens "a" and "bc" are stored as 2,
    // then 0, 1, 3, then the bytes "abc", which begin at 4 + 4 * 3 = 16.
    const uint64_t ends = 4 + 4 * (uint64_t{tokenCount_} + 1);
    if (ends > table.size())
      return "the token table is " + Num(table.size()) + " bytes, too short for the ends of " + Num(tokenCount_) +
             " tokens";
    const std::span<const uint8_t> texts = table.subspan(static_cast<size_t>(ends));
    if (Stored32(table, 4) != 0) return "the first token does not start at byte 0 of the tokens' bytes";
    for (uint32_t k = 0; k < tokenCount_; ++k) {
      // The end of one token is the start of the next. As the first starts at 0 and each end must
      // lie beyond its start, the tokens join without gaps and none is empty.
      const uint32_t start = Stored32(table, 4 + 4 * size_t{k}), end = Stored32(table, 8 + 4 * size_t{k});
      if (end <= start || end > texts.size())
        return "token " + Num(k) + " ends at byte " + Num(end) + ", not after its start " + Num(start) +
               " and inside the tokens' " + Num(texts.size()) + " bytes";
      const std::string_view text(reinterpret_cast<const char*>(texts.data()) + start, end - start);
      // A mark byte may stand only as a token by itself; within a longer token it has to pass as
      // text like any other byte.
      if (text.size() == 1 && IsMarkByte(static_cast<uint8_t>(text[0]))) continue;
      const std::optional<size_t> chars = TextChars(text);
      if (!chars) return "token " + Num(k) + " is neither a mark byte nor UTF-8 of text characters";
      if (*chars > kTokenCharsMax)
        return "token " + Num(k) + " has " + Num(*chars) + " characters; tokens have 1 to " + Num(kTokenCharsMax);
    }
    // Leaves no bytes behind the last token. With no tokens this reads the single boundary, 0, so
    // there may be no bytes either.
    if (Stored32(table, static_cast<size_t>(ends - 4)) != texts.size())
      return "the tokens' bytes are " + Num(texts.size()) + " where the last token ends at " +
             Num(Stored32(table, static_cast<size_t>(ends - 4)));
    return {};
  }

  std::string LineIndex() {
    const std::span<const uint8_t> index = Part(Part::LineIndex);
    lineCount_ = Stored32(image_, kLineCount);
    if (lineCount_ == 0) return "LineCount is 0; a book has at least one line";
    // Each line's start and the end of the last: 3 lines need 4 offsets, 16 bytes. The part's size
    // came from a 32-bit field, so a count that passes is below 2^30 and the loops over n cannot
    // wrap.
    if (index.size() != 4 * (uint64_t{lineCount_} + 1))
      return "the line index is " + Num(index.size()) + " bytes where LineCount " + Num(lineCount_) + " needs " +
             Num(4 * (uint64_t{lineCount_} + 1));
    if (Stored32(index, 0) != 0) return "line 1 starts at byte " + Num(Stored32(index, 0)) + " of the text instead of 0";
    // Equal offsets are allowed and mean an empty line.
    for (uint32_t n = 1; n <= lineCount_; ++n)
      if (Stored32(index, 4 * size_t{n}) < Stored32(index, 4 * (size_t{n} - 1)))
        return "line " + Num(n) + " ends at byte " + Num(Stored32(index, 4 * size_t{n})) + " of the text, before it starts";
    // With offsets that start at 0 and never fall, this places every line inside the text.
    if (Stored32(index, 4 * size_t{lineCount_}) != Part(Part::Text).size())
      return "the last line ends at byte " + Num(Stored32(index, 4 * size_t{lineCount_})) + " where the text is " +
             Num(Part(Part::Text).size()) + " bytes";
    return {};
  }

  std::string Tree() {
    const std::span<const uint8_t> tree = Part(Part::Tree);
    if (tree.size() % kTreeEntrySize != 0)
      return "the chapter tree is " + Num(tree.size()) + " bytes, not whole entries of " + Num(kTreeEntrySize);
    // Zeros let the first entry through both comparisons below, since its line is at least 1. An
    // empty tree passes as well.
    uint32_t previousLine = 0;
    uint8_t previousLevel = 0;
    for (size_t at = 0, i = 1; at < tree.size(); at += kTreeEntrySize, ++i) {
      const uint8_t level = tree[at];
      const uint32_t line = Stored32(tree, at + 4);
      const std::string entry = "chapter tree entry " + Num(i);
      if (level < kPartLevel || level > kSectionLevel) return entry + " has level " + Num(level) + ", outside 1..3";
      if (tree[at + 1] != 0 || tree[at + 2] != 0 || tree[at + 3] != 0) return entry + " has bytes 1..3 not 0";
      if (line < 1 || line > lineCount_)
        return entry + " starts at line " + Num(line) + ", outside the book's lines 1.." + Num(lineCount_);
      // The binary search in chapter_tree.cpp depends on first lines that never go down.
      if (line < previousLine)
        return entry + " starts at line " + Num(line) + ", before entry " + Num(i - 1) + " (line " +
               Num(previousLine) + ")";
      if (line == previousLine && level <= previousLevel)
        return entry + " starts at line " + Num(line) + " with entry " + Num(i - 1) + " but is not of a deeper level";
      if (std::string problem = String(tree, at + 8, entry + "'s name"); !problem.empty()) return problem;
      previousLine = line;
      previousLevel = level;
    }
    return {};
  }

  std::string Text() {
    const std::span<const uint8_t> index = Part(Part::LineIndex), text = Part(Part::Text);
    for (uint32_t n = 1; n <= lineCount_; ++n) {
      const size_t start = Stored32(index, 4 * (size_t{n} - 1)), end = Stored32(index, 4 * size_t{n});
      for (size_t at = start; at < end;) {
        const uint8_t c = text[at];
        const std::string where = "line " + Num(n) + "'s code at byte " + Num(at - start);
        if (c == kEscape) {
          // Ends with the line, so an escaped character cannot borrow bytes from the next one.
          const std::string_view rest(reinterpret_cast<const char*>(text.data()) + at + 1, end - at - 1);
          const auto ch = codepage::DecodeUtf8Char(rest);
          if (!ch || !IsTextChar(ch->code)) return where + " escapes no UTF-8 text character";
          at += 1 + ch->length;
          continue;
        }
        size_t k = c;
        if (c >= kFirstTwoByteCode) {
          // Compared with the end of the line, not of the text: a code may not run over into the
          // following line.
          if (at + 1 == end) return where + " is the first byte of a two-byte code at the line's end";
          // Two-byte codes number on from the one-byte tokens: kFirstTwoByteCode followed by 5 is
          // token kOneByteTokens + 5, and the next higher first byte with the same 5 is 256
          // further on.
          k = kOneByteTokens + (size_t{c} - kFirstTwoByteCode) * 256 + text[at + 1];
          ++at;
        }
        // Tokens are numbered from 0, so a code equal to the count is already outside the table.
        if (k >= tokenCount_) return where + " names token " + Num(k) + " of the table's " + Num(tokenCount_);
        ++at;
      }
    }
    return {};
  }

  std::span<const uint8_t> image_;
  std::span<const uint8_t> parts_[kPartCount];
  // Set by Tokens and LineIndex. Until then they are 0, and Tree would refuse every entry as
  // outside the book.
  uint32_t tokenCount_ = 0, lineCount_ = 0;
};

}  // namespace

std::string CheckWideImage(std::span<const uint8_t> image) { return Checker(image).Run(); }

}  // namespace quire::widebook
