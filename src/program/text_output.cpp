/*
 * Sends the book's text piece by piece to standard output, after the colour argument and then the
 * book's permission have been checked, so a refusal comes before any text.
 */
#include "program/text_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "host/program_name.h"
#include "output/plain_text.h"
#include "reader/colour_schemes.h"

namespace quire::program {

namespace {

constexpr int kRefusedExitCode = 1;

}  // namespace

int WriteBookToStandardOutput(const book::Book& book, const std::vector<std::string>& arguments) {
  // Only a lone argument is checked as a scheme; with none or several the text is written.
  if (arguments.size() == 1 && reader::ParseSchemeArgument(arguments[0]) < 0) {
    std::printf("\nValid colours 0..%d\n", reader::kLastScheme);
    return 0;
  }
  if (!book.Header.AllowsSending()) {
    std::fprintf(stderr, "%s: the author of this book does not permit writing out its text\n",
                 host::ProgramName().c_str());
    return kRefusedExitCode;
  }
  const bool written = output::WriteBookText(book, [](std::string_view piece) {
    return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
  });
  // Buffered text may fail only when it is flushed, so without this a full disk could still end in
  // exit code 0.
  if (!written || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%s: cannot write the book's text: %s\n", host::ProgramName().c_str(), std::strerror(errno));
    return kRefusedExitCode;
  }
  return 0;
}

}  // namespace quire::program
