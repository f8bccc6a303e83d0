#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/phrase_table.h"
#include "compiler/book_source.h"

namespace quire::compiler {

// A book source turned into an image and its phrase table.
struct CompiledBook {
  std::vector<uint8_t> image;  // the whole image when ok
  book::PhraseTable phrases;
  std::vector<std::string> errors;  // the first kMessagesKept of each kind
  std::vector<std::string> warnings;
  unsigned codePage = 0;       // the character set of the text
  std::string codePageReason;  // why it is that one
  size_t errorCount = 0, warningCount = 0;  // all of them
  size_t limitErrorCount = 0;  // the first errors: the limits passed
  size_t plainBytes = 0;  // the lines as plain text, one byte for each line end
  size_t codedBytes = 0;  // the lines as stored, CRs included
  LimitUse asked;         // what the book asks of the limits counted
  size_t wholeCodedBytes = 0;  // every line coded, those past the line limit too
  size_t codedBytesOver = 0;   // by how much they overflow the text blocks, room lost at block ends included
  bool ok() const { return errorCount == 0; }
};

// Reads the source, chooses the phrases for its lines, codes them and lays
// out the image. Refuses a book with mistakes or one that does not fit,
// with every limit it passes.
CompiledBook CompileBook(std::string_view source, const std::string& fileName,
                         SourceFormat format = SourceFormat::Plain, StandIns standIns = StandIns::Take,
                         unsigned chapterLevel = 0);

}  // namespace quire::compiler
