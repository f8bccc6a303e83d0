#pragma once
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "compiler/book_compiler.h"

namespace quire::bench {

// The book the reading and search benchmarks use: the plain text file that
// QUIRE_BENCH_TEXT names (one book line a line; bench/compare.sh gives the
// King James text), else a stand-in of 16800 short lines of plain words, so
// that the benchmarks run anywhere. Built once, as quire-bind builds a book
// from a source of one preformatted block.
class BenchBook {
 public:
  static BenchBook& Get();

  book::Book& Book() { return *book_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const compiler::CompiledBook& Compiled() const { return compiled_; }
  // "the text of QUIRE_BENCH_TEXT" or "a stand-in text", for labels.
  const std::string& Name() const { return name_; }

 private:
  BenchBook();

  std::vector<std::string> lines_;
  compiler::CompiledBook compiled_;
  std::unique_ptr<book::Book> book_;
  std::string name_;
};

}  // namespace quire::bench
