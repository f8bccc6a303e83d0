/*
 * Builds small books in memory for tests. PlainContents or a test's own contents go through the
 * compiler in TestBook's constructor, which opens a book over the finished image.
 */
#include "support/test_book.h"

#include <stdexcept>

namespace quire::testing {

book::PhraseTable MakePhrases(const std::vector<std::string>& phrases) {
  std::array<uint8_t, book::layout::kPhraseTableSize> bytes{};
  for (size_t i = 0; i < book::layout::kPhraseCount; ++i) {
    std::string phrase = i < phrases.size() ? phrases[i] : "?";
    // Each entry takes six bytes, the length and then up to five characters: entry 2 has its
    // length at byte 12 and its text from byte 13.
    bytes[i * 6] = static_cast<uint8_t>(phrase.size());
    for (size_t k = 0; k < phrase.size() && k < 5; ++k) bytes[i * 6 + 1 + k] = static_cast<uint8_t>(phrase[k]);
  }
  return book::PhraseTable(bytes);
}

std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i));
  return lines;
}

TestBook::TestBook(const compiler::BookContents& contents, const book::PhraseTable& phrases) {
  compiler::BuildResult built = compiler::BuildImage(contents);
  if (!built.ok()) throw std::runtime_error(built.error);
  // The image moves into its member first, because the span below must point into storage that
  // this object owns.
  image_ = std::move(built.image);
  book_ = std::make_unique<book::Book>(std::span<const uint8_t, book::layout::kImageSize>(image_.data(), image_.size()),
                                       phrases);
}

compiler::BookContents PlainContents(std::vector<std::string> lines) {
  compiler::BookContents contents;
  contents.title = "Test Book";
  contents.lines = std::move(lines);
  return contents;
}

}  // namespace quire::testing
