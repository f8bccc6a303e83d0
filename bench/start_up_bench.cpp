// What the reader does before its first screen that is its own: finding and
// checking the book bound to its program, and starting up on a book up to
// the wait for the first key (on the headless machine, without a terminal).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench_book.h"
#include "book/appended_book.h"
#include "support/headless_reader.h"
#include "support/temp_directory.h"

namespace {

using namespace quire;

// A program of 600 KB with the benchmark book bound to it, as quire-bind
// writes one; FindAppendedBook maps it, sums the book and checks it.
void BM_FindAppendedBook(benchmark::State& state) {
  testing::TempDirectory folder;
  const std::string reader = folder.PathOf("reader"), bound = folder.PathOf("bound");
  std::ofstream(reader, std::ios::binary) << std::string(600 * 1024, '\x90');
  const compiler::CompiledBook& compiled = bench::BenchBook::Get().Compiled();
  std::string error;
  if (!book::AppendBook(reader, compiled.image, compiled.phrases.Bytes(), bound, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    book::AppendedBook found = book::FindAppendedBook(bound);
    if (found.status != book::AppendedBook::Status::Found) state.SkipWithError(found.problem.c_str());
    benchmark::DoNotOptimize(found.Image().data());
  }
}
BENCHMARK(BM_FindAppendedBook)->Unit(benchmark::kMicrosecond);

// The book taken in, the screen services started, the first page and the
// status bars drawn: everything up to the first key, less the terminal.
void BM_ReaderStartUp(benchmark::State& state) {
  const compiler::CompiledBook& compiled = bench::BenchBook::Get().Compiled();
  for (auto _ : state) {
    book::Book b(std::span<const uint8_t, book::layout::kImageSize>(compiled.image.data(), book::layout::kImageSize),
                 compiled.phrases);
    testing::HeadlessReader reader(b);
    benchmark::DoNotOptimize(reader.Run());
  }
}
BENCHMARK(BM_ReaderStartUp)->Unit(benchmark::kMicrosecond);

}  // namespace
