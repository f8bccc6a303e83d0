// Bytes the terminal front end sends for each key, for the common terminal
// types, beside a floor: the same capabilities used by a renderer that
// sends only the final screen of each key (one presentation from the
// screen before the key, with the key's row moves). The reader runs on the
// headless machine; its presentations go through the front end's renderer
// as they would to a terminal. Prints a Markdown table.
//
//   quire_key_bytes            (QUIRE_BENCH_TEXT as for quire_bench)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_book.h"
#include "compiler/book_compiler.h"
#include "platform/headless/headless_front_end.h"
#include "platform/pc_keys.h"
#include "platform/terminal/cursor_shape.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_facts.h"
#include "platform/terminal/terminfo.h"
#include "support/headless_reader.h"

namespace {

using namespace quire;
using platform::PcKey;
using platform::RowScroll;
using platform::ScreenView;
using platform::terminal::ScreenRenderer;
using platform::terminal::TerminalCapabilities;

struct Terminal {
  const char* type;
  bool insideTmux;
};
constexpr Terminal kTerminals[] = {
    {"xterm-256color", false}, {"xterm", false}, {"screen", false}, {"screen", true},
    {"tmux-256color", false},  {"tmux-256color", true}, {"linux", false}, {"vt100", false},
};

struct Renderers {
  TerminalCapabilities caps;
  platform::terminal::ColourDepth depth;
  platform::terminal::CursorShapeCodes shapes;
  ScreenRenderer Make() const {
    ScreenRenderer renderer(caps, depth, true, shapes);
    renderer.SetTerminalSize(80, 25);
    return renderer;
  }
  // What full-screen mode begins with, before the first screen.
  std::string EnterCodes() const { return caps.enterFullScreen + caps.lineDrawingEnable + caps.keypadOn; }
};

// A screen as presented: its cells and cursor.
struct Shown {
  std::vector<uint8_t> cells;
  ScreenView view;
  ScreenView View() const {
    ScreenView v = view;
    v.cells = cells.data();
    return v;
  }
};

// The headless front end with every presentation also drawn for a
// terminal: the bytes since the last mark, the last screen, the row moves.
class RecordingFrontEnd : public platform::headless::HeadlessFrontEnd {
 public:
  explicit RecordingFrontEnd(const Renderers& renderers) : renderer_(renderers.Make()) {
    bytes_ = renderers.EnterCodes().size();
  }
  void Present(const ScreenView& view) override {
    renderer_.Paint(view);
    bytes_ += renderer_.Output().size();
    renderer_.Output().clear();
    scrolls_.insert(scrolls_.end(), view.scrolls.begin(), view.scrolls.end());
    last_.cells.assign(view.cells, view.cells + static_cast<size_t>(view.rows) * 160);
    last_.view = view;
    last_.view.scrolls = {};
    HeadlessFrontEnd::Present(view);
  }
  // The bytes, the screen and the row moves since the last mark.
  size_t TakeBytes() { return std::exchange(bytes_, 0); }
  std::vector<RowScroll> TakeScrolls() { return std::exchange(scrolls_, {}); }
  const Shown& Last() const { return last_; }

 private:
  ScreenRenderer renderer_;
  size_t bytes_ = 0;
  std::vector<RowScroll> scrolls_;
  Shown last_;
};

struct Figure {
  std::string key;
  size_t bytes;
  size_t floor;
};

// Runs the reader on the book with the keys, a mark after each group.
struct Step {
  std::string name;  // empty: keys whose bytes do not count
  std::vector<PcKey> keys;
};

std::vector<Figure> Measure(book::Book& book, const Renderers& renderers, const std::vector<Step>& steps) {
  platform::DisplayFacts facts;
  facts.videoMode = renderers.depth == platform::terminal::ColourDepth::kMonochrome ? 7 : 3;
  struct Reader {
    explicit Reader(book::Book& b, const Renderers& r, platform::DisplayFacts f)
        : Front(r), Machine(Front, {}), Program(Machine, b) {
      (void)f;
    }
    RecordingFrontEnd Front;
    platform::Machine Machine;
    program::Program Program;
  } reader(book, renderers, facts);

  std::vector<Figure> figures;
  Shown before;
  bool first = true;
  auto mark = [&](const std::string& name) {
    const size_t bytes = reader.Front.TakeBytes();
    std::vector<RowScroll> scrolls = reader.Front.TakeScrolls();
    const Shown& after = reader.Front.Last();
    ScreenRenderer floor = renderers.Make();
    size_t floorBytes = 0;
    if (first) {
      floorBytes = renderers.EnterCodes().size();
    } else {
      floor.Paint(before.View());
      floor.Output().clear();
    }
    ScreenView view = after.View();
    view.scrolls = scrolls;
    floor.Paint(view);
    floorBytes += floor.Output().size();
    if (!name.empty()) figures.push_back({name, bytes, floorBytes});
    before = after;
    first = false;
  };
  reader.Front.Then([&] { mark("first screen"); });
  for (const Step& step : steps) {
    for (PcKey key : step.keys) reader.Front.Type(key);
    const std::string name = step.name;
    reader.Front.Then([&mark, name] { mark(name); });
  }
  try {
    reader.Program.Run();
  } catch (const platform::headless::KeysExhausted&) {
  }
  return figures;
}

// A book of 52 chapters over the benchmark text, for the chapter menu.
compiler::CompiledBook ChapterBook() {
  const std::vector<std::string>& lines = bench::BenchBook::Get().Lines();
  std::string source = "@title The benchmark book in chapters\n@output both\n";
  const size_t per = lines.size() / 52;
  for (int chapter = 0; chapter < 52; ++chapter) {
    source += "@chapter Chapter " + std::to_string(chapter + 1) + " of the book\n@pre\n";
    for (size_t i = chapter * per; i < (chapter + 1) * per; ++i) {
      const std::string& line = lines[i];
      if (!line.empty() && line[0] == '@') source += '\\';
      source += line + '\n';
    }
    source += "@end\n";
  }
  compiler::CompiledBook compiled = compiler::CompileBook(source, "chapters");
  if (!compiled.ok()) {
    std::fprintf(stderr, "the chapter book does not bind: %s\n", compiled.errors.front().c_str());
    std::exit(1);
  }
  return compiled;
}

}  // namespace

int main() {
  using namespace platform::pc_keys;
  book::Book& plain = bench::BenchBook::Get().Book();
  const compiler::CompiledBook chapters = ChapterBook();
  book::Book chapterBook(std::span<const uint8_t, book::layout::kImageSize>(chapters.image.data(),
                                                                          book::layout::kImageSize),
                         chapters.phrases);

  const std::vector<Step> pageKeys = {
      {"Down", {Extended(kDown)}}, {"Up", {Extended(kUp)}},      {"PgDn", {Extended(kPgDn)}},
      {"", {Plain('f')}},          {"a typed letter", {Plain('a')}}, {"", {Plain(kEsc)}},
      {"information window", {Plain('i')}}, {"", {Plain(kEsc)}}, {"Alt-C", {Alt('c')}},
  };
  const std::vector<Step> menuKeys = {{"", {Plain(kEnter)}}, {"chapter menu", {Plain('m')}}};

  std::printf("Bytes per key on %s; the floor in brackets.\n\n",
              bench::BenchBook::Get().Name().c_str());
  bool header = false;
  for (const Terminal& terminal : kTerminals) {
    setenv("TERM", terminal.type, 1);
    if (!platform::terminal::terminfo::Load(-1)) {
      std::fprintf(stderr, "no terminal description for %s\n", terminal.type);
      return 1;
    }
    Renderers renderers;
    renderers.caps = platform::terminal::LoadedCapabilities(terminal.insideTmux);
    renderers.depth = platform::terminal::DepthFor(platform::terminal::terminfo::Number("colors"),
                                                   platform::terminal::terminfo::Number("pairs"), false);
    renderers.shapes = platform::terminal::CursorShapeCodesFor(
        platform::terminal::terminfo::StringWith("Ss", 4), terminal.type, terminal.insideTmux);
    std::vector<Figure> figures = Measure(plain, renderers, pageKeys);
    for (const Figure& figure : Measure(chapterBook, renderers, menuKeys)) {
      if (figure.key != "first screen") figures.push_back(figure);
    }
    if (!header) {
      std::printf("| TERM |");
      for (const Figure& figure : figures) std::printf(" %s |", figure.key.c_str());
      std::printf("\n|---|");
      for (size_t i = 0; i < figures.size(); ++i) std::printf("---:|");
      std::printf("\n");
      header = true;
    }
    std::printf("| %s%s |", terminal.type, terminal.insideTmux ? " in tmux" : "");
    for (const Figure& figure : figures) std::printf(" %zu (%zu) |", figure.bytes, figure.floor);
    std::printf("\n");
    platform::terminal::terminfo::Unload();
  }
  return 0;
}
