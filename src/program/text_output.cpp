#include "program/text_output.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "output/plain_text.h"
#include "platform/posix_io.h"
#include "reader/colour_schemes.h"

namespace quire::program {

namespace {

constexpr int kStandardOutputFd = 1;
constexpr int kRefusedExitCode = 1;

}  // namespace

int WriteBookToStandardOutput(book::Book& book, const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && reader::ParseSchemeArgument(arguments[0]) < 0) {
    std::printf("\nValid colours 0..%d\n", reader::kLastScheme);
    return 0;
  }
  if (!book.Header.AllowsSending()) {
    std::fputs("quire: the author of this book does not permit writing out its text\n", stderr);
    return kRefusedExitCode;
  }
  int error = 0;
  const bool written = output::WriteBookText(book, [&error](std::string_view piece) {
    error = platform::WriteAll(kStandardOutputFd, reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
    return error == 0;
  });
  if (!written) {
    std::fprintf(stderr, "quire: cannot write the book's text: %s\n", std::strerror(error));
    return kRefusedExitCode;
  }
  return 0;
}

}  // namespace quire::program
