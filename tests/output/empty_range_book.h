#pragma once
#include <span>
#include <stdexcept>
#include <optional>
#include <vector>

#include "book/book.h"
#include "compiler/book_builder.h"

namespace quire::testing {

// A trusted image of 100 numbered lines whose second section (line 20)
// starts before its first (line 50): the section of TopLine 1 is then the
// empty range 50..19. The builder refuses such a book, so the header is
// changed after building.
class EmptyRangeBook {
 public:
  explicit EmptyRangeBook(compiler::BookContents contents) {
    contents.sectionStarts = {50, 60};
    compiler::BuildResult built = compiler::BuildImage(contents);
    if (!built.ok()) throw std::runtime_error(built.error);
    image_ = std::move(built.image);
    const size_t second = book::layout::kImageSize - book::layout::kHeaderSize + book::layout::kSectionStart + 2;
    image_[second] = 20;
    image_[second + 1] = 0;
    book_.emplace(std::span<const uint8_t, book::layout::kImageSize>(image_.data(), image_.size()),
                  book::PhraseTable{});
  }
  book::Book& Get() { return *book_; }

 private:
  std::vector<uint8_t> image_;
  std::optional<book::Book> book_;
};

}  // namespace quire::testing
