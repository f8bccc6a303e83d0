#include "bind/bind_command.h"

#include <filesystem>
#include <vector>

#include "bind/bind_options.h"
#include "bind/bind_summary.h"
#include "bind/files.h"
#include "book/appended_book.h"
#include "book/image_check.h"
#include "book/image_layout.h"
#include "compiler/book_compiler.h"
#include "compiler/book_source.h"
#include "platform/atomic_file.h"

namespace quire::bind {

namespace {

using book::layout::kImageSize;

// The largest book source read. Five text blocks hold at most 1.6 MB of
// text (a phrase gives at most five characters in one byte), which is at
// most 4.8 MB of UTF-8; the rest leaves room for directives, marks and
// comments.
constexpr size_t kLargestSource = 8 * 1024 * 1024;

constexpr const char* kUsage = R"(Usage:
  quire-bind BOOK -o PROGRAM [--reader READER] [--from FORMAT]
  quire-bind BOOK --image IMAGE --phrases PHRASES
  quire-bind --check BOOK
  quire-bind --image IMAGE --phrases PHRASES -o PROGRAM [--reader READER]
  quire-bind --check --image IMAGE --phrases PHRASES

quire-bind turns BOOK, a book written as plain text or in Markdown ("-" for
standard input), into PROGRAM: a copy of the reader quire with the book
inside, a single file that shows the book when run. It chooses the phrases that shrink this book most, codes every
line, checks every limit and refuses a book with mistakes or one that does
not fit, saying where and by how much.

Options:
  -o PROGRAM         the program to write (made executable)
  --image IMAGE      with BOOK: where to write the book image (359506 bytes);
                     without: the book image to bind
  --phrases PHRASES  the same for the phrase table (768 bytes)
  --reader READER    the reader to copy; without it, the quire installed
                     beside quire-bind
  --from FORMAT      the format of BOOK: plain or markdown; without it,
                     markdown for a name that ends in .md or .markdown
  --check            says whether the book is sound and how full each limit
                     is, and writes only what other options ask for
  --help             shows this text

The book source
)";

void Indent(std::string_view text, std::ostream& out) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    out << (line.empty() ? "" : "  ") << line << "\n";
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::string ReaderBeside(const std::string& selfPath) {
  return (std::filesystem::path(selfPath).parent_path() / "quire").string();
}

class Binder {
 public:
  Binder(const Options& options, const std::string& selfPath, std::ostream& out, std::ostream& err)
      : o_(options), selfPath_(selfPath), out_(out), err_(err) {}

  int Run();

 private:
  int Usage(const std::string& problem) {
    err_ << "quire-bind: " << problem << "\n(quire-bind --help shows how to use it)\n";
    return 2;
  }
  int Fail(const std::string& problem) {
    err_ << "quire-bind: " << problem << "\n";
    return 1;
  }
  int FromSource();
  void Show(const std::vector<std::string>& messages, size_t count, const char* what);
  int FromImage();
  int Write(std::span<const uint8_t> image, std::span<const uint8_t> phrases);
  int BindInto(std::span<const uint8_t> image, std::span<const uint8_t> phrases);

  const Options& o_;
  std::string selfPath_;
  std::ostream& out_;
  std::ostream& err_;
};

int Binder::Run() {
  if (o_.help) {
    out_ << kUsage;
    Indent(compiler::BookSourceFormat(), out_);
    return 0;
  }
  if (o_.image.has_value() != o_.phrases.has_value()) return Usage("--image and --phrases go together");
  if (o_.reader && !o_.out) return Usage("--reader goes with -o");
  return o_.source ? FromSource() : FromImage();
}

int Binder::FromSource() {
  if (!o_.check && !o_.out && !o_.image) return Usage("nothing to write: give -o PROGRAM, --image and --phrases, or --check");
  std::vector<uint8_t> text;
  std::string problem;
  if (!ReadFile(*o_.source, text, problem, kLargestSource)) return Fail(problem);
  const std::string name = *o_.source == kStandardInput ? "standard input" : *o_.source;
  compiler::SourceFormat format = compiler::FormatOfName(name);
  if (o_.from == "markdown") {
    format = compiler::SourceFormat::Markdown;
  } else if (o_.from == "plain") {
    format = compiler::SourceFormat::Plain;
  } else if (o_.from) {
    return Usage("--from takes plain or markdown");
  }
  compiler::CompiledBook compiled = compiler::CompileBook(
      std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), name, format);
  Show(compiled.warnings, compiled.warningCount, "warnings");
  Show(compiled.errors, compiled.errorCount, "mistakes");
  if (!compiled.ok()) return Fail(name + " was not bound");
  const std::span<const uint8_t, kImageSize> image(compiled.image.data(), kImageSize);
  if (o_.check) {
    out_ << name << " makes a sound book:\n" << Summary(image);
    out_ << CompressionLine(compiled.plainBytes, compiled.codedBytes);
  }
  return Write(image, compiled.phrases.Bytes());
}

// The messages kept, then how many more there were.
void Binder::Show(const std::vector<std::string>& messages, size_t count, const char* what) {
  for (const std::string& message : messages) err_ << message << "\n";
  if (count > messages.size())
    err_ << "... and " << count - messages.size() << " more " << what << ": " << count << " in all, the first "
         << messages.size() << " shown\n";
}

int Binder::FromImage() {
  if (!o_.image) return Usage("give a book source, or --image and --phrases");
  if (!o_.check && !o_.out) return Usage("nothing to do: give -o PROGRAM or --check");
  std::vector<uint8_t> image, phrases;
  std::string problem;
  if (!ReadFile(*o_.image, image, problem, kImageSize) || !ReadFile(*o_.phrases, phrases, problem, kImageSize))
    return Fail(problem);
  problem = book::CheckImage(image, phrases);
  if (!problem.empty()) return Fail(*o_.image + " with " + *o_.phrases + " is not a sound book: " + problem);
  if (o_.check)
    out_ << *o_.image << " with " << *o_.phrases << " is a sound book:\n"
         << Summary(std::span<const uint8_t, kImageSize>(image.data(), kImageSize));
  return o_.out ? BindInto(image, phrases) : 0;
}

// The outputs asked for, from a book made from its source.
int Binder::Write(std::span<const uint8_t> image, std::span<const uint8_t> phrases) {
  std::string problem;
  if (o_.image) {
    const std::span<const uint8_t> imageParts[] = {image};
    const std::span<const uint8_t> phraseParts[] = {phrases};
    if (!platform::WriteFileAtomically(*o_.image, imageParts, 0644, problem) ||
        !platform::WriteFileAtomically(*o_.phrases, phraseParts, 0644, problem))
      return Fail(problem);
  }
  return o_.out ? BindInto(image, phrases) : 0;
}

int Binder::BindInto(std::span<const uint8_t> image, std::span<const uint8_t> phrases) {
  const std::string reader = o_.reader ? *o_.reader : ReaderBeside(selfPath_);
  std::string problem;
  if (book::AppendBook(reader, image, phrases, *o_.out, problem)) return 0;
  // The note helps only when it was the reader that was missing.
  std::error_code missing;
  if (!o_.reader && !std::filesystem::exists(reader, missing))
    problem += "\n(the reader is looked for beside quire-bind; --reader names another)";
  return Fail(problem);
}

}  // namespace

int RunBind(std::span<const std::string> args, const std::string& selfPath, std::ostream& out, std::ostream& err) {
  std::string problem;
  std::optional<Options> options = ReadOptions(args, problem);
  if (!options) {
    err << "quire-bind: " << problem << "\n(quire-bind --help shows how to use it)\n";
    return 2;
  }
  return Binder(*options, selfPath, out, err).Run();
}

}  // namespace quire::bind
