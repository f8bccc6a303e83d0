/*
 * Carries out quire-bind: it makes a book image and phrase table from a manuscript, or reads them
 * from files, and puts them into a copy of the reader, a web page or files of their own. Run tests
 * the options, the output paths and the reader before the book is touched. FromSource then
 * compiles and goes on through Write, while FromImage goes straight to BindInto; both have the
 * image checked first. The reader waits in program_ until BindInto puts the book into it. A run
 * ends with 0 when done, 1 for a failure and 2 for wrong usage.
 */
#include "bind/bind_command.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "bind/bind_options.h"
#include "bind/bind_summary.h"
#include "bind/files.h"
#include "bind/image_text.h"
#include "bind/large_blocks.h"
#include "bind/output_check.h"
#include "bind/source_kind.h"
#include "bind/reader_file.h"
#include "bind/web_page.h"
#include "book/image_check.h"
#include "book/image_layout.h"
#include "codepage/code_page.h"
#include "compiler/book_compiler.h"
#include "compiler/book_source.h"
#include "host/atomic_file.h"
#include "host/link_target.h"
#include "host/visible_lines.h"
#include "region/book_region.h"

namespace quire::bind {

namespace {

using book::layout::kImageSize;

// An output reached by a symbolic link is written where the link leads, so
// that the link stays a link (the refusals look through it too); a link
// another user planted in a shared folder such as /tmp is not followed.
bool WriteOutput(const std::string& path, std::span<const std::span<const uint8_t>> parts, unsigned mode,
                 std::string& problem) {
  // The file written is target.path, while the messages about the link name the path the user
  // gave.
  const host::LinkTarget target = host::FollowLinks(path);
  if (!target.refusedLink.empty()) {
    problem = "cannot write " + path + ": the symbolic link " + target.refusedLink +
              " belongs to another user in a folder anyone may write into, so it is not followed";
    return false;
  }
  if (target.error != 0) {
    problem = "cannot write " + path + ": " + std::strerror(target.error);
    return false;
  }
  return host::WriteFileAtomically(target.path, parts, mode, problem);
}

// The largest book source read. Five text blocks hold at most 1.6 MB of
// text (a phrase gives at most five characters in one byte), which is at
// most 4.8 MB of UTF-8; the rest leaves room for directives, marks and
// comments.
constexpr size_t kLargestSource = 8 * 1024 * 1024;

// The mistakes shown of a file that is plainly no manuscript.
constexpr size_t kExamplesOfAForeignFile = 3;

// Ends with a heading because Run adds the compiler's own description of the source format after
// it. The sizes and the default code page are typed into the text, so a change of them in the code
// has to be made here too.
constexpr const char* kUsage = R"(Usage:
  quire-bind BOOK -o PROGRAM [--reader READER] [--from FORMAT] [--chapters LEVEL]
             [--strict] [--force]
  quire-bind BOOK --web -o PAGE [--reader WEB_READER] [--from FORMAT]
             [--force]
  quire-bind BOOK --image IMAGE --phrases PHRASES [--force]
  quire-bind --check BOOK [--strict]
  quire-bind --image IMAGE --phrases PHRASES -o PROGRAM [--codepage N]
             [--reader READER] [--web] [--force]
  quire-bind --check --image IMAGE --phrases PHRASES [--codepage N]

quire-bind turns BOOK, a book written as plain text or in Markdown ("-" for
standard input), into PROGRAM: a copy of the reader quire with the book
inside, a single file that shows the book when run. It chooses the phrases
that shrink this book most, codes every line, checks every limit and refuses
a book with mistakes or one that does not fit, saying where and by how much.
With --web, PAGE is a web book: one
HTML file holding the same reader, compiled to WebAssembly, with the book
inside, which any current browser opens from a file, with no network.

Options:
  -o PROGRAM         the program to write (made executable)
  --image IMAGE      with BOOK: where to write the book image (359506 bytes);
                     without: the book image to bind
  --phrases PHRASES  the same for the phrase table (768 bytes)
  --codepage N       with --image and no BOOK: the code page of the image's
                     text (437 without it; a book source names its own with
                     @codepage, and writing its image says which it is)
  --reader READER    the reader to copy; without it, the quire installed
                     beside quire-bind
  --web              -o writes a web book (HTML) from the web reader
                     quire-web.html, beside quire-bind or in its share/quire
  --from FORMAT      the format of BOOK: plain or markdown; without it,
                     markdown for a name that ends in .md or .markdown
  --chapters LEVEL   the heading level (1 to 6) of a Markdown book's chapters
  --check            says whether the book is sound and how full each limit
                     is, and writes only what other options ask for
  --force            replaces an output that is read-only
  --strict           refuses a character the code page lacks instead of
                     giving it a stand-in (oe for œ, ş for ș, EUR for €,
                     plain quotes and dashes for typographic ones)
  --help             shows this text
  --version          shows the version

The book source
)";

// Empty lines get no blanks, and a last line without a line end is given one: "a\n\nb" becomes "
// a\n\n  b\n".
void Indent(std::string_view text, std::ostream& out) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    out << (line.empty() ? "" : "  ") << line << "\n";
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// Only puts the path together; LoadReader finds out whether a reader is there.
std::string ReaderBeside(const std::string& selfPath) {
  return (std::filesystem::path(selfPath).parent_path() / "quire").string();
}

// The web reader: beside quire-bind in a build folder, else where
// cmake --install puts it, share/quire beside the bin folder.
std::string WebReaderBeside(const std::string& selfPath) {
  const std::filesystem::path folder = std::filesystem::path(selfPath).parent_path();
  const std::filesystem::path beside = folder / "quire-web.html";
  // With an error code, exists does not throw, and a folder that cannot be searched counts as one
  // without the page.
  std::error_code error;
  if (std::filesystem::exists(beside, error)) return beside.string();
  // From /usr/bin/quire-bind this gives /usr/share/quire/quire-web.html. It is returned untested,
  // so a missing page shows up when LoadReader reads it.
  return (folder.parent_path() / "share" / "quire" / "quire-web.html").string();
}

// One run of the command, to be used once: LoadReader fills program_ and page_, and BindInto
// changes them and may move them away. The options and both streams are held by reference and must
// outlive the object.
class Binder {
 public:
  Binder(const Options& options, const std::string& selfPath, std::ostream& out, std::ostream& err)
      : o_(options), selfPath_(selfPath), out_(out), err_(err) {}

  int Run();

 private:
  // For a command line that makes no sense: the status is 2 and the message points to --help,
  // whereas Fail gives 1 for a run that was understood but could not be done.
  int Usage(const std::string& problem) {
    Err("quire-bind: " + problem + "\n(quire-bind --help shows how to use it)\n");
    return 2;
  }
  int Fail(const std::string& problem) {
    Err("quire-bind: " + problem + "\n");
    return 1;
  }
  // Whole lines, each stream's after what the other has so far: standard
  // output and standard error often go to one terminal or file.
  void Out(const std::string& lines) {
    err_.flush();
    out_ << lines << std::flush;
  }
  void Err(const std::string& lines) {
    out_.flush();
    err_ << lines << std::flush;
  }
  int FromSource();
  void Show(const std::vector<std::string>& messages, size_t count, const char* what);
  int FromImage(const codepage::CodePage& codePage);
  std::string RefuseOutputs() const;
  std::string BoundSizeLine() const;
  bool LoadReader(std::string& problem);
  int Write(std::span<const uint8_t> image, std::span<const uint8_t> phrases, unsigned codePage);
  int BindInto(std::span<const uint8_t> image, std::span<const uint8_t> phrases, unsigned codePage);

  // RefuseOutputs and LoadReader both ask here, so the file protected from being overwritten is
  // the one that gets read.
  std::string ReaderPath() const {
    if (o_.reader) return *o_.reader;
    return o_.web ? WebReaderBeside(selfPath_) : ReaderBeside(selfPath_);
  }

  const Options& o_;
  std::string selfPath_;
  std::ostream& out_;
  std::ostream& err_;
  std::string readerPath_;
  std::vector<uint8_t> program_;  // the reader to copy, read before anything is written
  WebPage page_;                  // with --web: the web reader's page, around program_
};

int Binder::Run() {
  // Help and version come before the tests of the options, so they are answered whatever else was
  // given with them.
  if (o_.help) {
    std::ostringstream help;
    help << kUsage;
    Indent(compiler::BookSourceFormat(), help);
    Out(help.str());
    return 0;
  }
  if (o_.version) {
    Out(std::string("quire-bind ") + QUIRE_VERSION + "\n");
    return 0;
  }
  // From here on, one test of o_.image stands for both options, and *o_.phrases may be read
  // wherever the image is set.
  if (o_.image.has_value() != o_.phrases.has_value()) return Usage("--image and --phrases go together");
  if (o_.reader && !o_.out) return Usage("--reader goes with -o");
  if (o_.web && !o_.out) return Usage("--web goes with -o");
  if (!o_.source && !o_.image) return Usage("give a book source, or --image and --phrases");
  // The image and phrase files are outputs when there is a book source and inputs when there is
  // none, so --image counts as something to write only together with a source.
  if (!o_.check && !o_.out && !(o_.source && o_.image))
    return Usage(o_.source ? "nothing to write: give -o PROGRAM, --image and --phrases, or --check"
                           : "nothing to do: give -o PROGRAM or --check");
  if (o_.strict && !o_.source) return Usage("--strict goes with a book source");
  if (o_.force && !o_.out && !(o_.source && o_.image)) return Usage("--force goes with a file to write");
  if (o_.codePage && o_.source) return Usage("--codepage goes with --image without a book source, which names its own");
  // Only FromImage uses this; a book source names its own code page.
  const codepage::CodePage* codePage = &codepage::DefaultCodePage();
  if (o_.codePage) {
    codePage = codepage::CodePageNamed(*o_.codePage);
    if (codePage == nullptr) return Usage("--codepage takes one of " + codepage::CodePageNumbers());
  }
  // The outputs are judged before the reader is read, and both before the book, so the words
  // "nothing was written" below hold.
  std::string problem = RefuseOutputs();
  // The hint where readers are looked for is added only when the default place was used; with
  // --reader the user already knows the path.
  if (problem.empty() && o_.out && !LoadReader(problem) && !o_.reader)
    problem += o_.web ? "\n(the web reader is looked for beside quire-bind and in its share/quire; --reader names "
                        "another)"
                      : "\n(the reader is looked for beside quire-bind; --reader names another)";
  if (!problem.empty()) return Fail(problem + "\nnothing was written");
  // A check alone tells the size of the program it would bind, where the
  // reader is there to say it.
  if (o_.check && !o_.out) LoadReader(problem);
  return o_.source ? FromSource() : FromImage(*codePage);
}

std::string Binder::BoundSizeLine() const {
  if (program_.empty()) return "  no reader found beside quire-bind to tell the size of a bound program\n";
  if (o_.web) {
    // The program sits in the page as base64, four characters for every three bytes begun: 10
    // bytes give (10 + 2) / 3 = 4 groups, or 16 characters. The text before and after it is added
    // unchanged.
    const size_t pageSize = page_.before.size() + (program_.size() + 2) / 3 * 4 + page_.after.size();
    return "  a web book bound from it is " + std::to_string(pageSize) + " bytes, as large as the web reader " +
           readerPath_ + "\n";
  }
  return "  a program bound from it is " + std::to_string(program_.size()) + " bytes, as large as the reader " +
         readerPath_ + "\n";
}

// Every file the run writes must be new or a regular file that the run does
// not also read: writing one of the inputs would destroy it.
std::string Binder::RefuseOutputs() const {
  std::vector<InputFile> inputs = {{selfPath_, "quire-bind itself"}};
  if (o_.source) inputs.push_back({*o_.source, "the book source"});
  // Without a source, the image and phrase files are read, so they are inputs to protect. With
  // one, they are added to the outputs further down instead.
  if (!o_.source && o_.image) {
    inputs.push_back({*o_.image, "the book image read by --image"});
    inputs.push_back({*o_.phrases, "the phrase table read by --phrases"});
  }
  // The reader is copied only for -o, so only then is it an input.
  if (o_.out) inputs.push_back({ReaderPath(), "the reader copied"});
  std::vector<std::string> outputs;
  if (o_.out) outputs.push_back(*o_.out);
  if (o_.source && o_.image) outputs.insert(outputs.end(), {*o_.image, *o_.phrases});
  for (const std::string& output : outputs) {
    // The first output refused ends the search. A check that writes nothing has no outputs and
    // passes.
    std::string problem = RefuseOutput(output, inputs, o_.force);
    if (!problem.empty()) return problem;
  }
  return {};
}

// Reads the reader and makes sure a book can be bound into it.
bool Binder::LoadReader(std::string& problem) {
  // Set before anything can fail, since the messages here, in BindInto and in BoundSizeLine name
  // this path.
  readerPath_ = ReaderPath();
  if (!ReadReader(readerPath_, program_, problem)) return false;
  if (o_.web) {
    std::optional<WebPage> page =
        ReadWebPage(std::string_view(reinterpret_cast<const char*>(program_.data()), program_.size()), problem);
    // Until here program_ held the text of the whole page. Below it is filled again with the
    // program taken out of the page, so that CheckReader and BindBook treat both kinds of reader
    // alike.
    program_.clear();
    if (!page) {
      problem = readerPath_ + " is " + problem;
      return false;
    }
    page_ = std::move(*page);
    program_ = std::move(page_.program);
  }
  size_t regionAt = 0;
  problem = region::CheckReader(program_, regionAt);
  if (problem.empty()) return true;
  problem = readerPath_ + " is " + problem;
  // Emptied so that BoundSizeLine does not tell the size of a file that no book can be bound into.
  program_.clear();
  return false;
}

int Binder::FromSource() {
  std::vector<uint8_t> text;
  std::string problem;
  if (!ReadFile(*o_.source, text, problem, kLargestSource)) return Fail(problem);
  // The name used in the messages and, without --from, the one the format is chosen by. Standard
  // input has no ending to go by, so Markdown from there needs --from markdown.
  const std::string name = *o_.source == kStandardInput ? "standard input" : *o_.source;
  compiler::SourceFormat format = compiler::FormatOfName(name);
  if (o_.from == "markdown") {
    format = compiler::SourceFormat::Markdown;
  } else if (o_.from == "plain") {
    format = compiler::SourceFormat::Plain;
  } else if (o_.from) {
    return Usage("--from takes plain or markdown");
  }
  // 0 stands for a level that was not given.
  unsigned chapterLevel = 0;
  if (o_.chapters && format != compiler::SourceFormat::Markdown)
    return Usage("--chapters chooses the headings that make a Markdown book's chapters");
  if (o_.chapters) {
    // Exactly one digit: "3" gives 3, while "0", "7" and "10" are refused.
    if (o_.chapters->size() != 1 || (*o_.chapters)[0] < '1' || (*o_.chapters)[0] > '6')
      return Usage("--chapters takes the heading level of the chapters, 1 to 6");
    chapterLevel = static_cast<unsigned>((*o_.chapters)[0] - '0');
  }
  const std::string_view source(reinterpret_cast<const char*>(text.data()), text.size());
  // Comes before CompileBook, so that a block refused here never reaches the compiler. Plain
  // sources skip it.
  if (format == compiler::SourceFormat::Markdown)
    if (const std::string block = RefuseLargeBlock(source, name); !block.empty()) return Fail(block);
  compiler::CompiledBook compiled = compiler::CompileBook(source, name, format,
      o_.strict ? compiler::StandIns::Refuse : compiler::StandIns::Take, chapterLevel);
  // Only a source that failed to compile is asked whether it is a manuscript at all; one that
  // makes a book is never doubted.
  const std::string kind = compiled.ok() ? std::string() : SourceKindProblem(source);
  if (kind.empty()) {
    Show(compiled.warnings, compiled.warningCount, "warnings");
    Show(compiled.errors, compiled.errorCount, "mistakes");
  } else {
    // Pages of mistakes tell nothing about a file that is not a manuscript.
    Err("quire-bind: " + name + " " + kind + "\n");
    // At most three mistakes are passed on, but with the full count, so that Show still tells how
    // many there were.
    Show(std::vector<std::string>(compiled.errors.begin(),
                                  compiled.errors.begin() + static_cast<ptrdiff_t>(std::min(
                                                                compiled.errors.size(), kExamplesOfAForeignFile))),
         compiled.errorCount, "mistakes");
  }
  if (!compiled.ok()) {
    // With --check, a manuscript with mistakes still gets a summary of what is known before the
    // run ends with 1. A file that is no manuscript gets only the refusal. The line about
    // compression is left out when nothing was coded.
    if (!o_.check || !kind.empty()) return Fail(name + " was not bound");
    // What is known of a refused book, and what would let it bind.
    Out(name + " makes no sound book:\n" + RefusedSummary(compiled) + "  code page " +
        std::to_string(compiled.codePage) + " (" + compiled.codePageReason + ")\n" +
        (compiled.codedBytes > 0 ? CompressionLine(compiled.plainBytes, compiled.codedBytes) : std::string()));
    const std::string change = WhatToChange(compiled);
    return Fail(name + " was not bound" + (change.empty() ? std::string() : ": " + change));
  }
  // The one walk of the whole image: readers trust their sealed book.
  problem = book::CheckImage(compiled.image, compiled.phrases.Bytes());
  if (!problem.empty()) return Fail(name + " made an unsound book: " + problem);
  // A span of fixed size takes the count on trust, and a shorter vector would be read past its
  // end, so this has to stay after the check.
  const std::span<const uint8_t, kImageSize> image(compiled.image.data(), kImageSize);
  // The report does not end the run: Write below still makes the files that other options ask for,
  // and gives 0 when there are none.
  if (o_.check) {
    Out(name + " makes a sound book:\n" + Summary(image) + "  code page " + std::to_string(compiled.codePage) + " (" +
        compiled.codePageReason + ")\n" + CompressionLine(compiled.plainBytes, compiled.codedBytes) + BoundSizeLine());
  }
  // The image file keeps no code page: whoever binds it must name it.
  if (o_.image && compiled.codePage != codepage::kDefaultCodePage)
    Out(*o_.image + " is in code page " + std::to_string(compiled.codePage) + ": bind it with --codepage " +
        std::to_string(compiled.codePage) + "\n");
  return Write(image, compiled.phrases.Bytes(), compiled.codePage);
}

// The messages kept, then how many more there were.
void Binder::Show(const std::vector<std::string>& messages, size_t count, const char* what) {
  // Gathered into one string so that Err writes the messages together, with nothing of the other
  // stream between them.
  std::string lines;
  for (const std::string& message : messages) lines += message + "\n";
  // The count may be larger than the number of messages kept: 3 messages with a count of 40 add
  // "... and 37 more mistakes: 40 in all, the first 3 shown".
  if (count > messages.size())
    lines += "... and " + std::to_string(count - messages.size()) + " more " + what + ": " + std::to_string(count) +
             " in all, the first " + std::to_string(messages.size()) + " shown\n";
  if (!lines.empty()) Err(lines);
}

int Binder::FromImage(const codepage::CodePage& codePage) {
  std::vector<uint8_t> image, phrases;
  std::string problem;
  // Both files are read with the image's size as the limit, although the phrase table is far
  // smaller. The second is not opened when the first fails.
  if (!ReadFile(*o_.image, image, problem, kImageSize) || !ReadFile(*o_.phrases, phrases, problem, kImageSize))
    return Fail(problem);
  // The spans of fixed size below and in BindInto rely on both files having passed this.
  problem = book::CheckImage(image, phrases);
  if (!problem.empty()) return Fail(*o_.image + " with " + *o_.phrases + " is not a sound book: " + problem);
  // An image keeps no code page: its letters beyond ASCII show as 437's
  // unless the page is given.
  if (!o_.codePage && ImageTextBeyondAscii(std::span<const uint8_t, kImageSize>(image.data(), kImageSize),
                                           std::span<const uint8_t, book::layout::kPhraseTableSize>(
                                               phrases.data(), book::layout::kPhraseTableSize)))
    Err("quire-bind: warning: " + *o_.image +
        " holds characters beyond ASCII, which show as those of code page 437 since an image keeps no code page: "
        "if its book was written in another, give --codepage and its number\n");
  // The warning above is given with or without --check; only this report depends on it. The
  // wording tells a page the user gave from the default one.
  if (o_.check)
    Out(*o_.image + " with " + *o_.phrases + " is a sound book:\n" +
        Summary(std::span<const uint8_t, kImageSize>(image.data(), kImageSize)) + "  code page " +
        std::to_string(codePage.Number()) +
        (o_.codePage ? " (given)" : " (an image names none; --codepage gives one)") + "\n" + BoundSizeLine());
  // Goes straight to BindInto and not through Write, which would write the image and phrase files
  // that are inputs here.
  return o_.out ? BindInto(image, phrases, codePage.Number()) : 0;
}

// The outputs asked for, from a book made from its source.
int Binder::Write(std::span<const uint8_t> image, std::span<const uint8_t> phrases, unsigned codePage) {
  std::string problem;
  // Write is reached only with a book source, so these paths are outputs.
  if (o_.image) {
    const std::span<const uint8_t> imageParts[] = {image};
    const std::span<const uint8_t> phraseParts[] = {phrases};
    // The image goes first, then the phrases; a failure at either ends the run before the program
    // is written.
    if (!WriteOutput(*o_.image, imageParts, CreationMode(0666), problem) ||
        !WriteOutput(*o_.phrases, phraseParts, CreationMode(0666), problem))
      return Fail(problem);
  }
  return o_.out ? BindInto(image, phrases, codePage) : 0;
}

int Binder::BindInto(std::span<const uint8_t> image, std::span<const uint8_t> phrases, unsigned codePage) {
  std::string problem;
  // Puts the book into program_ in place, in memory; when that fails, the output has not been
  // touched.
  if (!region::BindBook(program_, region::Image(image.data(), kImageSize),
                        region::Phrases(phrases.data(), book::layout::kPhraseTableSize), codePage, problem))
    return Fail(readerPath_ + " is " + problem);
  if (o_.web) {
    // Puts the program back between the two pieces of page text that LoadReader kept. program_
    // must not be used after this.
    page_.program = std::move(program_);
    const std::string html = WriteWebPage(page_);
    // The span only points into html, which therefore has to live until WriteOutput is done.
    const std::span<const uint8_t> parts[] = {
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(html.data()), html.size())};
    if (!WriteOutput(*o_.out, parts, CreationMode(0666), problem)) return Fail(problem);
    return 0;
  }
  const std::span<const uint8_t> parts[] = {program_};
  // The mode asked for includes the execute bits, since the result is a program to run; a web page
  // and the image files ask for 0666.
  if (!WriteOutput(*o_.out, parts, CreationMode(0777), problem)) return Fail(problem);
  return 0;
}

}  // namespace

int RunBind(std::span<const std::string> args, const std::string& selfPath, std::ostream& rawOut,
            std::ostream& rawErr) {
  // Names and manuscript text quoted in the messages reach the terminal
  // harmless.
  host::VisibleLines shownOut(rawOut), shownErr(rawErr);
  // The streams keep pointers to the two buffers above, so the buffers have to be declared first
  // and outlive them.
  std::ostream out(&shownOut), err(&shownErr);
  std::string problem;
  std::optional<Options> options = ReadOptions(args, problem);
  // No Binder exists yet, so the message and status of its Usage are repeated here.
  if (!options) {
    err << "quire-bind: " << problem << "\n(quire-bind --help shows how to use it)\n";
    return 2;
  }
  // The Binder refers to the options and streams of this function, which live until Run has
  // returned.
  return Binder(*options, selfPath, out, err).Run();
}

}  // namespace quire::bind
