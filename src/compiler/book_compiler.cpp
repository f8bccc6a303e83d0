#include "compiler/book_compiler.h"

#include "compiler/book_builder.h"
#include "compiler/book_source.h"
#include "compiler/phrase_chooser.h"
#include "compiler/phrase_coder.h"

namespace quire::compiler {

CompiledBook CompileBook(std::string_view source, const std::string& fileName) {
  CompiledBook compiled;
  SourceBook book = ParseBookSource(source, fileName);
  compiled.warnings = std::move(book.warnings);
  if (!book.ok()) {
    compiled.errors = std::move(book.errors);
    return compiled;
  }
  compiled.phrases = MakePhraseTable(ChoosePhrases(book.contents.lines));
  PhraseCoder coder(compiled.phrases);
  for (std::string& line : book.contents.lines) {
    compiled.plainBytes += line.size() + 1;
    line = coder.Code(line);
    compiled.codedBytes += line.size() + 1;
  }
  BuildResult built = BuildImage(book.contents);
  if (!built.ok()) {
    compiled.errors.push_back(fileName + ": " + built.error);
    return compiled;
  }
  compiled.image = std::move(built.image);
  return compiled;
}

}  // namespace quire::compiler
