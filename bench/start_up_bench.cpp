// What the reader does before its first screen that is its own: checking
// the book in its program's book region, and starting up on a book up to
// the wait for the first key (on the headless machine, without a terminal).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_book.h"
#include "region/book_region.h"
#include "support/headless_reader.h"

namespace {

using namespace quire;

// The benchmark book in a book region as quire-bind writes it; the reader
// checks its region at every start (record, checksum and identity, every
// invariant of the image).
void BM_CheckRegion(benchmark::State& state) {
  const compiler::CompiledBook& compiled = bench::BenchBook::Get().Compiled();
  std::vector<uint8_t> bytes(region::kRegionSize);
  region::PutBook(std::span<uint8_t, region::kRegionSize>(bytes), region::Image(compiled.image.data(), book::layout::kImageSize),
                  compiled.phrases.Bytes());
  const region::Region bound(bytes.data(), region::kRegionSize);
  for (auto _ : state) {
    const std::string problem = region::CheckRegion(bound);
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    benchmark::DoNotOptimize(problem.data());
  }
}
BENCHMARK(BM_CheckRegion)->Unit(benchmark::kMicrosecond);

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
