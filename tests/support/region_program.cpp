/*
 * Builds inputs for region tests: program bytes with a book placed in their region, and a two-line
 * book to put there.
 */
#include "support/region_program.h"

#include "compiler/book_builder.h"
#include "compiler/phrase_coder.h"
#include "region/book_region.h"

namespace quire::testing {

RegionProgram MakeRegionProgram(std::span<const uint8_t> image, std::span<const uint8_t> phrases) {
  RegionProgram program;
  program.bytes.assign(RegionProgram::kRegionAt + region::kRegionSize + RegionProgram::kBytesAfter, 0);
  // The fill depends on the position (1, 14, 27 and so on), so a stray write or a shifted copy can
  // be told from untouched bytes. It covers the region too and must come before PutBook.
  for (size_t i = 0; i < program.bytes.size(); ++i) program.bytes[i] = static_cast<uint8_t>(i * 13 + 1);
  region::PutBook(std::span(program.bytes).subspan<RegionProgram::kRegionAt, region::kRegionSize>(),
                  region::Image(image.data(), image.size()), region::Phrases(phrases.data(), phrases.size()));
  return program;
}

SmallBook MakeSmallBook(const char* firstLine) {
  compiler::BookContents contents;
  contents.title = "Test";
  contents.lines = {firstLine, "second line"};
  const book::PhraseTable table = compiler::MakePhraseTable({"the", "and"});
  return {compiler::BuildImage(contents).image, {table.Bytes().begin(), table.Bytes().end()}};
}

}  // namespace quire::testing
