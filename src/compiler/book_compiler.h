#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/phrase_table.h"

namespace quire::compiler {

// A book source turned into an image and its phrase table.
struct CompiledBook {
  std::vector<uint8_t> image;  // the whole image when ok
  book::PhraseTable phrases;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  size_t plainBytes = 0;  // the lines as plain text, one byte for each line end
  size_t codedBytes = 0;  // the lines as stored, CRs included
  bool ok() const { return errors.empty(); }
};

// Reads the source, chooses the phrases for its lines, codes them and lays
// out the image. Refuses a book with mistakes or one that does not fit.
CompiledBook CompileBook(std::string_view source, const std::string& fileName);

}  // namespace quire::compiler
