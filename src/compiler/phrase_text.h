#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quire::compiler {

// The part of a book's plain lines that phrases can shorten: the runs of
// phrase bytes of every line that will be phrase coded (codes, tabs and
// hidden marks split a line into runs; a line holding bytes 127..254, or
// starting with byte 1, is stored as it is). Equal runs are held once, with
// the number of times they occur.
struct PhraseText {
  std::vector<std::string> runs;
  std::vector<uint32_t> weights;

  size_t Bytes() const;  // counting every occurrence
};

// Whether a line can be phrase coded with phrases of ordinary characters:
// it holds no byte 127..254 and does not start with byte 1.
bool IsPhraseCodable(std::string_view line);

// Collects the runs of at least two bytes, those a phrase can shorten.
PhraseText CollectPhraseText(std::span<const std::string> plainLines);

// Every k-th run, k chosen so that about maxBytes remain: phrase statistics
// settle long before the end of a long book.
PhraseText SamplePhraseText(const PhraseText& text, size_t maxBytes);

}  // namespace quire::compiler
