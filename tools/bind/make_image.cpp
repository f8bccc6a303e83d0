// quire-make-image SOURCE IMAGE PHRASES: codes a book source into an image
// file and a phrase table file.
// quire-make-image SOURCE --region-source OUT: codes it into the bytes of a
// book region, written as a C++ source; the build makes the reader's own
// region, which holds the built-in book, this way.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bind/files.h"
#include "compiler/book_compiler.h"
#include "region/book_region.h"

namespace {

std::string RegionSource(const quire::compiler::CompiledBook& book, const std::string& sourceName) {
  namespace region = quire::region;
  std::vector<uint8_t> bytes(region::kRegionSize);
  region::PutBook(std::span<uint8_t, region::kRegionSize>(bytes),
                  region::Image(book.image.data(), quire::book::layout::kImageSize), book.phrases.Bytes());
  // The zeros after the last byte that is not zero are left to the compiler.
  while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();

  std::ostringstream out;
  out << "// Made at build time by quire-make-image from " << sourceName
      << ": the program's book region, holding the built-in book.\n"
         "#include \"builtin/own_region.h\"\n\n"
         "namespace quire::builtin {\n\n"
         "extern const BuiltRegion kBuiltRegion;\n"
         "alignas(64) const BuiltRegion kBuiltRegion = {{{\n";
  for (size_t at = 0; at < bytes.size(); ++at)
    out << static_cast<unsigned>(bytes[at]) << (at % 32 == 31 || at + 1 == bytes.size() ? ",\n" : ",");
  out << "}}, kBuiltRegionEnd};\n\n}  // namespace quire::builtin\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool regionSource = argc == 4 && std::string(argv[2]) == "--region-source";
  if (argc != 4) {
    std::cerr << "usage: quire-make-image SOURCE IMAGE PHRASES\n"
                 "       quire-make-image SOURCE --region-source OUT\n";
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
  bool written = false;
  if (regionSource) {
    const std::string name = std::string(argv[1]).substr(std::string(argv[1]).rfind('/') + 1);
    const std::string text = RegionSource(book, name);
    written = quire::bind::WriteFile(
        argv[3], std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
  } else {
    written = quire::bind::WriteFile(argv[2], book.image, error) &&
              quire::bind::WriteFile(argv[3], book.phrases.Bytes(), error);
  }
  if (!written) {
    std::cerr << "quire-make-image: " << error << "\n";
    return 1;
  }
  return 0;
}
