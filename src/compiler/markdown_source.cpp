#include "compiler/markdown_source.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include "compiler/front_matter.h"
#include "compiler/markdown_html.h"
#include "compiler/markdown_pieces.h"
#include "compiler/markdown_table.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quire::compiler {

namespace {

// Code blocks are set in by this much; block quotes take a bar and a blank
// a level, so that they are not taken for code.
constexpr size_t kCodeIndent = 4;
constexpr uint8_t kQuoteBar = 0xB3;  // code page 437's vertical box line
constexpr size_t kRuleLength = 20;
constexpr uint8_t kRuleChar = 0xC4;  // code page 437's horizontal box line
constexpr size_t kTabStop = 8;
constexpr size_t kHeadingLevels = 6;
// Lists and quotes nested deeper than this are set in no further: their
// indentation would leave no room for text.
constexpr size_t kDeepestShown = 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct DocumentFree {
  void operator()(cmark_node* node) const { cmark_node_free(node); }
};
using Document = std::unique_ptr<cmark_node, DocumentFree>;

Document Parse(const std::string& text) {
  cmark_gfm_core_extensions_ensure_registered();
  cmark_parser* parser = cmark_parser_new(CMARK_OPT_DEFAULT | CMARK_OPT_FOOTNOTES);
  for (const char* name : {"table", "strikethrough", "autolink"})
    if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
      cmark_parser_attach_syntax_extension(parser, extension);
  cmark_parser_feed(parser, text.data(), text.size());
  Document document(cmark_parser_finish(parser));
  cmark_parser_free(parser);
  return document;
}

// The table extension gets its node type when it is registered, so no case label can name it;
// Block compares this string instead.
std::string TypeOf(cmark_node* node) {
  const char* type = cmark_node_get_type_string(node);
  return type ? type : "";
}

// The view points into the node, so it is valid only while the document lives and the node is
// unchanged.
std::string_view Literal(cmark_node* node) {
  const char* literal = cmark_node_get_literal(node);
  return literal ? literal : "";
}

// The lines of the source, each without its line end.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A web address may be broken after a "/" or a "-" inside it, where a
// paragraph's line is too short for it, with nothing added or lost.
void BreakableAddress(std::vector<Atom>& atoms, size_t from) {
  auto isChar = [&](size_t k, uint8_t c) { return atoms[k].kind == Atom::Kind::Char && atoms[k].byte == c; };
  for (size_t k = from; k + 1 < atoms.size(); ++k)
    if ((isChar(k, '/') || isChar(k, '-')) && !isChar(k + 1, '/') && !isChar(k + 1, '-') && !isChar(k + 1, ']') &&
        atoms[k + 1].kind == Atom::Kind::Char)
    {
      const Atom soft{Atom::Kind::Soft, 0, Emphasis::None, atoms[k].line};
      atoms.insert(atoms.begin() + static_cast<ptrdiff_t>(++k), soft);
    }
}

// These are Char blanks, not Blank atoms, so wrapping never takes them for a place to break or
// drops them.
std::vector<Atom> Blanks(size_t count) { return std::vector<Atom>(count, Atom{Atom::Kind::Char, ' '}); }

// `a` is taken by value, so the caller's lead stays as it was for the blocks that follow.
std::vector<Atom> Joined(std::vector<Atom> a, const std::vector<Atom>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What each block's lines start with: the first line, and every other.
// Shared, since the blocks nested deeper than can show all start alike.
struct Lead {
  using Atoms = std::shared_ptr<const std::vector<Atom>>;
  Atoms first = std::make_shared<const std::vector<Atom>>(), rest = first;
};

Lead::Atoms Shared(std::vector<Atom> atoms) { return std::make_shared<const std::vector<Atom>>(std::move(atoms)); }

class MarkdownBook {
 public:
  MarkdownBook(std::string_view text, SourceReader& reader) : reader_(reader), lines_(SplitLines(text)) {}

  void Read();

 private:
  void TakeFrontMatter();
  void FindDirectives();
  void RunDirectivesBefore(size_t line, bool header);
  // A run of sibling blocks being laid out, or of a list's items. Runs
  // stand on a stack of their own, so that nesting takes no depth of calls.
  struct Run {
    cmark_node* next;
    Lead lead;
    size_t depth = 0;  // the lists and quotes around it
    bool tight = false, begun = false;
    bool items = false;  // the items of a list, numbered from `number`
    int number = 0;
  };
  // Returns whether the run of `first` and its siblings has begun, which
  // `begun` says for the blocks before them.
  bool Blocks(cmark_node* first, Lead start = {}, bool begun = false);
  // Comments and footnote definitions, which are not laid out where they
  // stand.
  bool LeftOut(cmark_node* node);
  // The line between two blocks: empty, but for the bars of the quotes
  // around them.
  void Separator(const std::vector<Atom>& lead, size_t line);
  // The footnotes referred to since the last chapter began, each begun by
  // its number.
  void Notes(size_t line);
  void NoteReference(cmark_node* reference);
  void Item(Run& run, cmark_node* item, std::vector<Run>& runs);
  // Lays out a block; a container's contents come as a run to push.
  std::optional<Run> Block(cmark_node* node, const Lead& lead, size_t depth);
  // The leads of a quote and of a list item nested `depth` deep: deeper
  // than can show, they are set in no further than their container.
  Lead Quoted(const Lead& lead, size_t depth, size_t line);
  Lead Itemised(const Lead& outer, const std::string& marker, size_t depth, size_t line);
  bool TooDeep(size_t depth, size_t line);
  void Heading(cmark_node* node, const Lead& lead);
  void Code(cmark_node* node, const Lead& lead);
  void Table(cmark_node* node, const Lead& lead);
  void Inlines(cmark_node* parent, std::vector<Atom>& out, bool emphasised);
  void Text(std::string_view text, size_t line, size_t column, std::vector<Atom>& out);
  std::string PlainText(cmark_node* node);
  size_t LineOf(cmark_node* node) const;

  // The source is parsed piece by piece (see MarkdownPieces): the lines
  // each piece begins with, and the lines before the piece parsed now.
  Document Piece(size_t k, bool blankDirectives);
  std::vector<size_t> pieces_;
  size_t lineOffset_ = 0;

  SourceReader& reader_;
  std::vector<std::string_view> lines_;  // of the source, which outlives the book
  std::vector<std::pair<size_t, bool>> directives_;  // source line, whether it sets a header field
  size_t nextDirective_ = 0;
  // The heading level of the chapters, and how many headings it has.
  void CountHeadings(cmark_node* document);
  void ChooseChapterLevel();
  size_t titles_ = 0;  // level-1 headings among the top-level blocks
  std::array<size_t, kHeadingLevels + 1> headings_{}, firstHeading_{};  // of each level, and where the first stands
  int chapterLevel_ = 1;
  size_t chapters_ = 0;
  bool firstOfManyIsTitle_ = false;
  size_t blockLine_ = 1;  // the line of the block being read, for inlines without a place
  size_t htmlInline_ = 0, firstHtmlInline_ = 0;
  size_t htmlComments_ = 0, firstHtmlComment_ = 0;
  // The parser numbers footnotes in the order of their first reference
  // and puts their definitions at the end in that order.
  std::vector<cmark_node*> noteDefinitions_;
  std::vector<bool> noteReferred_;
  std::vector<size_t> notesDue_;  // numbers, for the end of the chapter
  size_t deepest_ = 0, firstTooDeep_ = 0;  // nesting of lists and quotes
  std::map<std::pair<const void*, std::string>, Lead::Atoms> deepBullets_;  // by the lead before and the marker
};

void MarkdownBook::TakeFrontMatter() {
  if (!lines_.empty() && lines_[0].starts_with(kByteOrderMark)) lines_[0].remove_prefix(kByteOrderMark.size());
  const std::optional<FrontMatter> matter = ReadFrontMatter(lines_);
  if (!matter) return;
  std::string unknown;
  size_t firstUnknown = 0;
  for (const FrontMatter::Field& field : matter->fields) {
    const size_t column = field.key.size() + 3;
    std::vector<Atom> text;
    if (field.key == "title") {
      if (reader_.Characters(field.value, field.line, column, text)) reader_.TitleFromText(text, field.line);
    } else if (field.key == "author" || field.key == "date" || field.key == "description") {
      if (reader_.Characters(field.value, field.line, column, text)) reader_.InfoFromText(text, field.line);
    } else {
      if (firstUnknown == 0) firstUnknown = field.line;
      unknown += (unknown.empty() ? "" : ", ") + field.key;
    }
  }
  if (firstUnknown != 0)
    reader_.Warn(firstUnknown, 1,
                 "the front matter's " + unknown +
                     " is left out: the book takes title as its title and author, date and description as "
                     "information lines");
  for (size_t j = 0; j < matter->lines; ++j) lines_[j] = {};
}

Document MarkdownBook::Piece(size_t k, bool blankDirectives) {
  lineOffset_ = pieces_[k];
  const bool last = k + 1 == pieces_.size();
  const size_t end = last ? lines_.size() : pieces_[k + 1];
  std::string text;
  // The first line of the next piece comes too: the library must begin a
  // block of the document with it, or the piece does not end there.
  for (size_t j = pieces_[k]; j < end + (last ? 0 : 1); ++j) {
    const bool directive =
        blankDirectives && std::any_of(directives_.begin(), directives_.end(), [&](auto d) { return d.first == j + 1; });
    if (!directive) text += lines_[j];
    text += '\n';
  }
  Document document = Parse(text);
  if (last) return document;
  cmark_node* next = cmark_node_last_child(document.get());
  if (next && static_cast<size_t>(cmark_node_get_start_line(next)) == end - pieces_[k] + 1) {
    cmark_node_free(next);
    return document;
  }
  // The rest of the source is one piece with this one.
  pieces_.resize(k + 1);
  return Piece(k, blankDirectives);
}

// Directives are lines of their own outside code and HTML blocks. They are
// found in a first parse and blanked out for the second, so that each one
// also ends the paragraph it stands in.
void MarkdownBook::FindDirectives() {
  pieces_ = MarkdownPieces(lines_);
  std::vector<std::pair<size_t, size_t>> literal;
  for (size_t k = 0; k < pieces_.size(); ++k) {
    Document document = Piece(k, false);
    cmark_iter* iter = cmark_iter_new(document.get());
    for (cmark_event_type event; (event = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
      cmark_node* node = cmark_iter_get_node(iter);
      const cmark_node_type type = cmark_node_get_type(node);
      if (event == CMARK_EVENT_ENTER && (type == CMARK_NODE_CODE_BLOCK || type == CMARK_NODE_HTML_BLOCK))
        literal.push_back({static_cast<size_t>(cmark_node_get_start_line(node)) + lineOffset_,
                           static_cast<size_t>(cmark_node_get_end_line(node)) + lineOffset_});
    }
    cmark_iter_free(iter);
  }
  for (size_t k = 0; k < lines_.size(); ++k) {
    const size_t number = k + 1;
    if (std::any_of(literal.begin(), literal.end(), [&](auto r) { return number >= r.first && number <= r.second; }))
      continue;
    if (!SourceReader::IsDirectiveLine(lines_[k])) continue;
    const std::string name(lines_[k].substr(1, lines_[k].find_first_of(" \t\r") - 1));
    if (name == "pre" || name == "lines" || name == "end") {
      reader_.Warn(number, 1, "@" + name + " is text in a Markdown book: a fenced code block keeps lines as written");
      continue;
    }
    const bool header = name != "chapter" && name != "section" && name != "width" && name != "comment";
    directives_.push_back({number, header});
  }
}

// With `header` set, `line` is ignored and all header directives run. Otherwise the body
// directives above `line` that have not run yet do, which needs calls with rising line numbers;
// header ones are stepped over.
void MarkdownBook::RunDirectivesBefore(size_t line, bool header) {
  if (header) {
    for (const auto& [number, isHeader] : directives_)
      if (isHeader) reader_.Directive(lines_[number - 1], number);
    return;
  }
  for (; nextDirective_ < directives_.size() && directives_[nextDirective_].first < line; ++nextDirective_)
    if (!directives_[nextDirective_].second)
      reader_.Directive(lines_[directives_[nextDirective_].first - 1], directives_[nextDirective_].first);
}

void MarkdownBook::Read() {
  TakeFrontMatter();
  FindDirectives();
  // Header fields first, wherever their lines stand: Markdown has no place
  // of its own for them.
  RunDirectivesBefore(0, true);
  // The chapters are chosen from the headings of every piece before the
  // first is laid out.
  const bool counted = pieces_.size() > 1;
  if (counted)
    for (size_t k = 0; k < pieces_.size(); ++k) CountHeadings(Piece(k, true).get());
  // Footnotes are defined only in a source of one piece, whose document
  // stays while the notes are laid out at its end.
  Document document;
  bool begun = false;
  for (size_t k = 0; k < pieces_.size(); ++k) {
    document = Piece(k, true);
    if (!counted) CountHeadings(document.get());
    if (k == 0) ChooseChapterLevel();
    for (cmark_node* node = cmark_node_first_child(document.get()); node; node = cmark_node_next(node))
      if (cmark_node_get_type(node) == CMARK_NODE_FOOTNOTE_DEFINITION) noteDefinitions_.push_back(node);
    noteReferred_.resize(noteDefinitions_.size(), false);
    begun = Blocks(cmark_node_first_child(document.get()), {}, begun);
  }
  Notes(lines_.size());
  RunDirectivesBefore(lines_.size() + 1, false);
  if (htmlComments_ > 0)
    reader_.Warn(firstHtmlComment_, 1,
                 htmlComments_ == 1 ? std::string("1 HTML comment is left out")
                                    : std::to_string(htmlComments_) + " HTML comments are left out (this is the first)");
  if (firstTooDeep_ > 0)
    reader_.Warn(firstTooDeep_, 1,
                 "lists and block quotes nest " + std::to_string(deepest_) + " deep here; those deeper than " +
                     std::to_string(kDeepestShown) + " are set in no further");
  if (htmlInline_ > 0)
    reader_.Warn(firstHtmlInline_, 1,
                 htmlInline_ == 1 ? std::string("1 piece of inline HTML is kept as text")
                                  : std::to_string(htmlInline_) + " pieces of inline HTML are kept as text (this is the first)");
}

void MarkdownBook::CountHeadings(cmark_node* document) {
  for (cmark_node* node = cmark_node_first_child(document); node; node = cmark_node_next(node))
    if (cmark_node_get_type(node) == CMARK_NODE_HEADING && cmark_node_get_heading_level(node) == 1) ++titles_;
  cmark_iter* iter = cmark_iter_new(document);
  for (cmark_event_type event; (event = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
    cmark_node* node = cmark_iter_get_node(iter);
    if (event != CMARK_EVENT_ENTER || cmark_node_get_type(node) != CMARK_NODE_HEADING) continue;
    const int level = cmark_node_get_heading_level(node);
    if (headings_[level]++ == 0) firstHeading_[level] = LineOf(node);
  }
  cmark_iter_free(iter);
}

void MarkdownBook::ChooseChapterLevel() {
  if (const unsigned given = reader_.ChapterLevel()) {
    chapterLevel_ = static_cast<int>(given);
    firstOfManyIsTitle_ = given == 1;
    chapters_ = headings_[given];
    return;
  }
  // One level-1 heading is the book's title and level-2 headings are its
  // chapters; several level-1 headings are the chapters, the first also
  // the title.
  chapterLevel_ = titles_ > 1 ? 1 : 2;
  firstOfManyIsTitle_ = titles_ > 1;
  chapters_ = headings_[chapterLevel_];
  if (chapters_ <= book::layout::kChapterMax) return;
  std::string fitting;
  for (size_t level = 1; level <= kHeadingLevels; ++level)
    if (headings_[level] > 0 && headings_[level] <= book::layout::kChapterMax)
      fitting += (fitting.empty() ? "" : ", ") + std::to_string(level) + " (" + std::to_string(headings_[level]) + ")";
  reader_.Error(firstHeading_[chapterLevel_], 1,
                "the book has " + std::to_string(chapters_) + " level-" + std::to_string(chapterLevel_) +
                    " headings, more than the " + std::to_string(book::layout::kChapterMax) +
                    " chapters that fit: choose the heading level that makes chapters with @chapters N or "
                    "--chapters N (" +
                    (fitting.empty() ? std::string("no level has few enough headings")
                                     : "the levels that fit, with their headings: " + fitting) +
                    ")");
}

size_t MarkdownBook::LineOf(cmark_node* node) const {
  const int line = cmark_node_get_start_line(node);
  return line > 0 ? static_cast<size_t>(line) + lineOffset_ : blockLine_;
}

bool MarkdownBook::Blocks(cmark_node* first, Lead start, bool begun) {
  std::vector<Run> runs;
  runs.push_back({first, std::move(start)});
  runs.back().begun = begun;
  while (!runs.empty()) {
    Run& run = runs.back();
    cmark_node* node = run.next;
    if (!node) {
      if (runs.size() == 1) begun = run.begun;
      runs.pop_back();
      continue;
    }
    run.next = cmark_node_next(node);
    if (run.items) {
      Item(run, node, runs);
      continue;
    }
    if (LeftOut(node)) continue;
    const bool topLevel = cmark_node_parent(node) && cmark_node_get_type(cmark_node_parent(node)) == CMARK_NODE_DOCUMENT;
    if (topLevel) RunDirectivesBefore(LineOf(node), false);
    if (topLevel && cmark_node_get_type(node) == CMARK_NODE_HEADING && cmark_node_get_heading_level(node) == chapterLevel_)
      Notes(LineOf(node));
    if (run.begun && !run.tight) Separator(*run.lead.rest, LineOf(node));
    const Lead lead = run.begun ? Lead{run.lead.rest, run.lead.rest} : run.lead;
    run.begun = true;
    if (std::optional<Run> inner = Block(node, lead, run.depth)) runs.push_back(std::move(*inner));
  }
  return begun;
}

bool MarkdownBook::TooDeep(size_t depth, size_t line) {
  deepest_ = std::max(deepest_, depth);
  if (depth <= kDeepestShown) return false;
  if (firstTooDeep_ == 0) firstTooDeep_ = line;
  return true;
}

Lead MarkdownBook::Quoted(const Lead& lead, size_t depth, size_t line) {
  if (TooDeep(depth, line)) return lead;
  const std::vector<Atom> quote{{Atom::Kind::Char, kQuoteBar}, {Atom::Kind::Char, ' '}};
  return {Shared(Joined(*lead.first, quote)), Shared(Joined(*lead.rest, quote))};
}

Lead MarkdownBook::Itemised(const Lead& outer, const std::string& marker, size_t depth, size_t line) {
  std::vector<Atom> bullet;
  for (char c : marker) bullet.push_back({Atom::Kind::Char, static_cast<uint8_t>(c)});
  if (!TooDeep(depth, line))
    return {Shared(Joined(*outer.first, bullet)), Shared(Joined(*outer.rest, Blanks(marker.size())))};
  // The first line keeps what stands in front of it unless that has
  // grown past the later lines' lead, so that leads stop growing.
  const Lead::Atoms& before = AtomsWidth(*outer.first) <= AtomsWidth(*outer.rest) ? outer.first : outer.rest;
  Lead::Atoms& first = deepBullets_[{before.get(), marker}];
  if (!first) first = Shared(Joined(*before, bullet));
  return {first, outer.rest};
}

void MarkdownBook::Item(Run& run, cmark_node* item, std::vector<Run>& runs) {
  cmark_node* list = cmark_node_parent(item);
  const bool ordered = cmark_node_get_list_type(list) == CMARK_ORDERED_LIST;
  const char delimiter = cmark_node_get_list_delim(list) == CMARK_PAREN_DELIM ? ')' : '.';
  if (run.begun && !run.tight) Separator(*run.lead.rest, LineOf(item));
  const std::string marker = ordered ? std::to_string(run.number++) + delimiter + " " : "- ";
  const Lead outer{run.begun ? run.lead.rest : run.lead.first, run.lead.rest};
  Lead itemLead = Itemised(outer, marker, run.depth + 1, LineOf(item));
  run.begun = true;
  if (cmark_node_first_child(item)) {
    runs.push_back({cmark_node_first_child(item), std::move(itemLead), run.depth + 1, run.tight});
  } else {
    reader_.KeptLine(*itemLead.first, LineOf(item));
  }
}

std::optional<MarkdownBook::Run> MarkdownBook::Block(cmark_node* node, const Lead& lead, size_t depth) {
  blockLine_ = LineOf(node);
  switch (cmark_node_get_type(node)) {
    case CMARK_NODE_PARAGRAPH: {
      std::vector<Atom> atoms;
      Inlines(node, atoms, false);
      reader_.Paragraph(atoms, *lead.first, *lead.rest, blockLine_);
      return std::nullopt;
    }
    case CMARK_NODE_HEADING:
      Heading(node, lead);
      return std::nullopt;
    case CMARK_NODE_BLOCK_QUOTE:
      return Run{cmark_node_first_child(node), Quoted(lead, depth + 1, blockLine_), depth + 1};
    case CMARK_NODE_LIST: {
      Run items{cmark_node_first_child(node), lead, depth, cmark_node_get_list_tight(node) != 0};
      items.items = true;
      items.number = cmark_node_get_list_start(node);
      return items;
    }
    case CMARK_NODE_CODE_BLOCK:
      Code(node, lead);
      return std::nullopt;
    case CMARK_NODE_HTML_BLOCK:
      if (const std::optional<std::string> alt = ImageAltText(Literal(node))) {
        std::vector<Atom> atoms;
        Text(*alt, blockLine_, 1, atoms);
        reader_.Paragraph(atoms, *lead.first, *lead.rest, blockLine_);
        return std::nullopt;
      }
      reader_.Warn(blockLine_, 1, "an HTML block is kept as text");
      Code(node, lead);
      return std::nullopt;
    case CMARK_NODE_THEMATIC_BREAK: {
      // A rule that is a list item's first block keeps the item's bullet.
      const size_t width = reader_.Width() > AtomsWidth(*lead.first) ? reader_.Width() - AtomsWidth(*lead.first) : 0;
      std::vector<Atom> rule = Joined(*lead.first, Blanks(width > kRuleLength ? (width - kRuleLength) / 2 : 0));
      rule.insert(rule.end(), std::min(width, kRuleLength), Atom{Atom::Kind::Char, kRuleChar});
      reader_.KeptLine(rule, blockLine_);
      return std::nullopt;
    }
    default:
      if (TypeOf(node) == "table") {
        Table(node, lead);
        return std::nullopt;
      }
      return Run{cmark_node_first_child(node), lead, depth};
  }
}

void MarkdownBook::Separator(const std::vector<Atom>& lead, size_t line) {
  size_t end = lead.size();
  while (end > 0 && lead[end - 1].kind == Atom::Kind::Char && lead[end - 1].byte == ' ') --end;
  if (end == 0) return reader_.EmptyLine(line);
  reader_.KeptLine(std::span(lead).first(end), line);
}

bool MarkdownBook::LeftOut(cmark_node* node) {
  if (cmark_node_get_type(node) == CMARK_NODE_FOOTNOTE_DEFINITION) return true;
  if (cmark_node_get_type(node) != CMARK_NODE_HTML_BLOCK || !IsHtmlComment(Literal(node))) return false;
  if (htmlComments_++ == 0) firstHtmlComment_ = LineOf(node);
  return true;
}

void MarkdownBook::NoteReference(cmark_node* reference) {
  const std::string_view number = Literal(reference);
  size_t n = 0;
  std::from_chars(number.data(), number.data() + number.size(), n);
  if (n >= 1 && n <= noteDefinitions_.size() && !noteReferred_[n - 1]) {
    noteReferred_[n - 1] = true;
    notesDue_.push_back(n);
  }
}

void MarkdownBook::Notes(size_t line) {
  // A note may refer to a note of its own: it is due in the same chapter.
  for (size_t k = 0; k < notesDue_.size(); ++k) {
    cmark_node* definition = noteDefinitions_[notesDue_[k] - 1];
    reader_.EmptyLine(line);
    std::vector<Atom> number;
    reader_.Characters("[" + std::to_string(notesDue_[k]) + "] ", LineOf(definition), 1, number);
    for (Atom& a : number) a.kind = Atom::Kind::Char;
    const Lead lead{Shared(number), Shared(Blanks(number.size()))};
    if (cmark_node_first_child(definition)) {
      Blocks(cmark_node_first_child(definition), lead);
    } else {
      reader_.KeptLine(*lead.first, LineOf(definition));
    }
  }
  notesDue_.clear();
}

void MarkdownBook::Heading(cmark_node* node, const Lead& lead) {
  const int level = cmark_node_get_heading_level(node);
  std::vector<Atom> text;
  Inlines(node, text, true);
  if (level == 1 && !reader_.HasTitle() && (chapterLevel_ == 2 || firstOfManyIsTitle_)) reader_.TitleFromText(text, blockLine_);
  if (level == chapterLevel_) reader_.ChapterFromHeading(text, blockLine_, chapters_);
  // Every heading is a bold line of the text.
  std::vector<Atom> line{Atom{Atom::Kind::Mark, 0, Emphasis::Bold, blockLine_}};
  line.insert(line.end(), text.begin(), text.end());
  line.push_back({Atom::Kind::Mark, 0, Emphasis::Bold, blockLine_});
  reader_.Paragraph(line, *lead.first, *lead.rest, blockLine_);
}

void MarkdownBook::Code(cmark_node* node, const Lead& lead) {
  std::string_view code = Literal(node);
  if (!code.empty() && code.back() == '\n') code.remove_suffix(1);
  const bool codeBlock = cmark_node_get_type(node) == CMARK_NODE_CODE_BLOCK;
  int fenceLength = 0, fenceOffset = 0;
  char fence = 0;
  // A fenced block's text starts on the line after its fence.
  size_t line = blockLine_ + (codeBlock && cmark_node_get_fenced(node, &fenceLength, &fenceOffset, &fence) ? 1 : 0);
  bool first = true;
  // Line by line: a block of millions of short lines is held once.
  for (; !code.empty(); code.remove_prefix(std::min(code.find('\n'), code.size() - 1) + 1)) {
    const std::string_view text = code.substr(0, code.find('\n'));
    std::string expanded;
    for (char c : text) {
      if (c == '\t') {
        expanded.append(kTabStop - expanded.size() % kTabStop, ' ');
      } else {
        expanded += c;
      }
    }
    while (!expanded.empty() && (expanded.back() == ' ' || expanded.back() == '\r')) expanded.pop_back();
    std::vector<Atom> atoms = Joined(first ? *lead.first : *lead.rest, Blanks(codeBlock ? kCodeIndent : 0));
    if (expanded.empty()) {
      reader_.EmptyLine(line);
    } else if (reader_.Characters(expanded, line, 1, atoms)) {
      reader_.KeptLine(atoms, line);
    }
    first = false;
    ++line;
  }
}

void MarkdownBook::Table(cmark_node* node, const Lead& lead) {
  TableRows rows;
  std::vector<size_t> rowLines;
  for (cmark_node* row = cmark_node_first_child(node); row; row = cmark_node_next(row)) {
    rows.emplace_back();
    rowLines.push_back(LineOf(row));
    for (cmark_node* cell = cmark_node_first_child(row); cell; cell = cmark_node_next(cell)) {
      blockLine_ = rowLines.back();
      Inlines(cell, rows.back().emplace_back(), false);
    }
  }
  const size_t width = reader_.Width() > AtomsWidth(*lead.rest) ? reader_.Width() - AtomsWidth(*lead.rest) : 0;
  const std::string what = "a line of the table at line " + std::to_string(rowLines.front());
  bool first = true;
  for (const TableLine& line : LayOutTable(rows, width, kRuleChar)) {
    reader_.KeptLine(Joined(first ? *lead.first : *lead.rest, line.atoms), rowLines[line.row], what);
    first = false;
  }
}

void MarkdownBook::Text(std::string_view text, size_t line, size_t column, std::vector<Atom>& out) {
  // "@~" is the hidden mark here too.
  for (size_t at; (at = text.find("@~")) != std::string_view::npos;) {
    reader_.Characters(text.substr(0, at), line, column, out);
    out.push_back({Atom::Kind::Char, book::layout::kHiddenMark, Emphasis::None, line});
    column += at + 2;
    text.remove_prefix(at + 2);
  }
  reader_.Characters(text, line, column, out);
}

// The words of a link without emphasis, to be compared with its URL; only text and code spans
// count, and line breaks add nothing.
std::string MarkdownBook::PlainText(cmark_node* node) {
  std::string text;
  cmark_iter* iter = cmark_iter_new(node);
  for (cmark_event_type event; (event = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
    cmark_node* n = cmark_iter_get_node(iter);
    if (event == CMARK_EVENT_ENTER && (cmark_node_get_type(n) == CMARK_NODE_TEXT || cmark_node_get_type(n) == CMARK_NODE_CODE))
      text += Literal(n);
  }
  cmark_iter_free(iter);
  return text;
}

void MarkdownBook::Inlines(cmark_node* parent, std::vector<Atom>& out, bool emphasised) {
  // Emphasis does not nest: inside other emphasis the text just stays
  // emphasised, so only the outermost switches it.
  size_t emphasis = emphasised ? 1 : 0;
  // A link's address follows its text, but not inside a word that goes on
  // after the link.
  struct Address {
    size_t at;
    std::vector<Atom> atoms;
  };
  std::vector<Address> addresses;
  size_t linkStart = 0;
  cmark_iter* iter = cmark_iter_new(parent);
  for (cmark_event_type event; (event = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
    cmark_node* node = cmark_iter_get_node(iter);
    if (node == parent) continue;
    const bool enter = event == CMARK_EVENT_ENTER;
    const size_t line = LineOf(node);
    const int startColumn = cmark_node_get_start_column(node);
    const size_t column = startColumn > 0 ? static_cast<size_t>(startColumn) : 1;
    switch (cmark_node_get_type(node)) {
      case CMARK_NODE_TEXT:
        Text(Literal(node), line, column, out);
        break;
      case CMARK_NODE_CODE:
        reader_.Characters(Literal(node), line, column, out);
        break;
      case CMARK_NODE_SOFTBREAK:
        out.push_back({Atom::Kind::Blank, ' ', Emphasis::None, line});
        break;
      case CMARK_NODE_LINEBREAK:
        out.push_back({Atom::Kind::Break, 0, Emphasis::None, line});
        break;
      case CMARK_NODE_HTML_INLINE:
        if (IsHtmlComment(Literal(node))) {
          if (htmlComments_++ == 0) firstHtmlComment_ = line;
        } else if (const std::optional<std::string> alt = ImageAltText(Literal(node))) {
          Text(*alt, line, column, out);
        } else {
          if (htmlInline_++ == 0) firstHtmlInline_ = line;
          reader_.Characters(Literal(node), line, column, out);
        }
        break;
      case CMARK_NODE_FOOTNOTE_REFERENCE:
        if (!enter) break;
        NoteReference(node);
        reader_.Characters("[" + std::string(Literal(node)) + "]", line, column, out);
        break;
      case CMARK_NODE_EMPH:
      case CMARK_NODE_STRONG: {
        const Emphasis kind = cmark_node_get_type(node) == CMARK_NODE_EMPH ? Emphasis::Italic : Emphasis::Bold;
        if (!enter) --emphasis;
        if (emphasis == 0) out.push_back({Atom::Kind::Mark, 0, kind, line});
        if (enter) ++emphasis;
        break;
      }
      case CMARK_NODE_LINK: {
        if (enter) {
          linkStart = out.size();
          break;
        }
        const std::string url = cmark_node_get_url(node) ? cmark_node_get_url(node) : "";
        const std::string text = PlainText(node);
        if (url == text) {
          BreakableAddress(out, linkStart);
        } else if (!url.empty() && url != "mailto:" + text) {
          Address address{out.size(), {}};
          address.atoms.push_back({Atom::Kind::Blank, ' ', Emphasis::None, line});
          reader_.Characters("[" + url + "]", line, column, address.atoms);
          BreakableAddress(address.atoms, 1);
          addresses.push_back(std::move(address));
        }
        break;
      }
      default:
        // Struck text keeps its tildes, so that what was struck out still
        // reads as such.
        if (TypeOf(node) == "strikethrough") reader_.Characters("~~", line, column, out);
        break;
    }
  }
  cmark_iter_free(iter);
  for (auto address = addresses.rbegin(); address != addresses.rend(); ++address) {
    size_t at = address->at;
    while (at < out.size() && out[at].kind == Atom::Kind::Mark) ++at;
    if (at < out.size() && out[at].kind == Atom::Kind::Char && IsWordByte(out[at].byte))
      while (at < out.size() && out[at].kind != Atom::Kind::Blank && out[at].kind != Atom::Kind::Break) ++at;
    out.insert(out.begin() + static_cast<ptrdiff_t>(at), address->atoms.begin(), address->atoms.end());
  }
}

}  // namespace

void ReadMarkdown(std::string_view text, SourceReader& reader) { MarkdownBook(text, reader).Read(); }

}  // namespace quire::compiler
