// quire-make-image SOURCE IMAGE PHRASES: codes a book source into an image
// file and a phrase table file. The build runs it for the built-in book.
#include <iostream>
#include <string>
#include <vector>

#include "bind/files.h"
#include "compiler/book_compiler.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quire-make-image SOURCE IMAGE PHRASES\n";
    return 2;
  }
  std::vector<uint8_t> source;
  std::string error;
  if (!quire::bind::ReadFile(argv[1], source, error)) {
    std::cerr << "quire-make-image: " << error << "\n";
    return 1;
  }
  quire::compiler::CompiledBook book =
      quire::compiler::CompileBook(std::string_view(reinterpret_cast<const char*>(source.data()), source.size()),
                                   argv[1], quire::compiler::FormatOfName(argv[1]));
  for (const std::string& warning : book.warnings) std::cerr << warning << "\n";
  for (const std::string& problem : book.errors) std::cerr << problem << "\n";
  if (!book.ok()) return 1;
  if (!quire::bind::WriteFile(argv[2], book.image, error) || !quire::bind::WriteFile(argv[3], book.phrases.Bytes(), error)) {
    std::cerr << "quire-make-image: " << error << "\n";
    return 1;
  }
  return 0;
}
