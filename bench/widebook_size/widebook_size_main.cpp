// The second format's coding of a text file, beside the first format's
// coding of the same lines: sizes, build time and decode speed.
//   quire_widebook_size FILE [LINES]
// reads the first LINES lines of FILE (all when not given), as UTF-8.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "book/phrase_table.h"
#include "compiler/phrase_chooser.h"
#include "compiler/phrase_coder.h"
#include "compiler/wide_image_builder.h"
#include "widebook/line_decoder.h"
#include "widebook/wide_book.h"
#include "widebook/wide_layout.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The result is a share, and the report prints 100 minus it: 30 coded bytes of 120 give 25, shown
// as 75.0 % smaller. A coding larger than the text comes out negative.
double Percent(size_t part, size_t whole) { return 100.0 * static_cast<double>(part) / static_cast<double>(whole); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [LINES]\n", argv[0]);
    return 2;
  }
  // Without LINES the limit is SIZE_MAX, so only the end of the file stops the reading.
  const size_t wanted = argc > 2 ? std::stoul(argv[2]) : SIZE_MAX;
  std::ifstream file(argv[1]);
  quire::compiler::WideContents contents;
  size_t textBytes = 0;
  bool ascii = true;
  for (std::string line; contents.lines.size() < wanted && std::getline(file, line);) {
    // getline drops the newline, so one byte is added back for each line; a last line without a
    // newline is counted as if it had one.
    textBytes += line.size() + 1;
    // The cast matters where char is signed: byte 0xC3 would be negative there and pass as below
    // 0x80. The test has to come before the move below, which gives the line's text away.
    ascii = ascii && std::all_of(line.begin(), line.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    contents.lines.push_back(std::move(line));
  }

  const Clock::time_point buildStart = Clock::now();
  const quire::compiler::WideBuildResult built = quire::compiler::BuildWideImage(contents);
  const double buildSeconds = Seconds(buildStart);
  if (!built.ok()) {
    std::fprintf(stderr, "not built: %s\n", built.error.c_str());
    return 1;
  }
  const quire::widebook::WideBook book(built.image);
  size_t coded = 0;
  for (uint32_t n = 1; n <= book.LineCount(); ++n) coded += book.LineCodes(n).size();
  // Four bytes for each line and one entry more: 100 lines make 404 bytes.
  const size_t index = 4 * (static_cast<size_t>(book.LineCount()) + 1);

  std::string text;
  size_t decoded = 0;
  int passes = 0;
  const Clock::time_point decodeStart = Clock::now();
  // The clock is looked at only between whole passes, so every line weighs the same in the speed.
  // A short text is decoded many times to fill half a second, a long one at least once.
  do {
    for (uint32_t n = 1; n <= book.LineCount(); ++n) {
      quire::widebook::DecodeLine(book, n, text, false);
      decoded += text.size();
    }
    ++passes;
  } while (Seconds(decodeStart) < 0.5);
  const double decodeSeconds = Seconds(decodeStart);

  std::printf("lines %u, text %zu bytes, %u tokens\n", book.LineCount(), textBytes, book.TokenCount());
  std::printf("second format: coded text %zu bytes (%.1f %% smaller than the text), with the line index %zu (%.1f %%), "
              "whole image %zu (%.1f %%)\n",
              coded, 100 - Percent(coded, textBytes), coded + index, 100 - Percent(coded + index, textBytes),
              built.image.size(), 100 - Percent(built.image.size(), textBytes));
  // The decoded bytes are summed over all passes, as the time is: 200,000,000 bytes in 0.5 s print
  // as 400 MB/s.
  std::printf("build %.2f s, decode %.0f MB/s of text (%d passes)\n", buildSeconds,
              static_cast<double>(decoded) / decodeSeconds / 1e6, passes);

  // The first format holds code-page bytes: an ASCII text is the same bytes.
  if (ascii) {
    const std::vector<std::string> phrases = quire::compiler::ChoosePhrases(contents.lines);
    const quire::compiler::PhraseCoder coder(quire::compiler::MakePhraseTable(phrases));
    size_t first = 0;
    for (const std::string& line : contents.lines) first += coder.CodedSize(line) + 1;  // and its CR
    // The first format's sum includes a CR for each line, so the second is charged one byte a line
    // too: 1000 lines add 1000 bytes to each.
    std::printf("first format: coded text with CRs %zu bytes (%.1f %% smaller than the text); "
                "second format with one byte a line for the same end: %zu (%.1f %%)\n",
                first, 100 - Percent(first, textBytes), coded + book.LineCount(),
                100 - Percent(coded + book.LineCount(), textBytes));
  }
  return 0;
}
