/*
 * Turns a raw printer stream into HTML in one pass over its bytes. PrintedPagesHtml hands escape
 * codes to Escape, which changes the paper's style or page length and reports how many bytes it
 * took; other bytes become characters, line ends or page ends on one Paper, and carriage returns
 * are dropped. Paper opens a page only when something lands on it, so a stream of codes alone
 * gives no pages.
 */
#include "platform/web/printed_pages.h"

#include <algorithm>
#include <cstdint>

#include "codepage/utf8.h"

namespace quire::platform::web {
namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
constexpr int kDefaultPageLength = 66;

struct Style {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const Style&) const = default;
};

// The paper: pages of lines, the style the codes last switched to.
class Paper {
 public:
  explicit Paper(const codepage::CodePage& codePage) : codePage_(codePage) {}

  void Character(uint8_t byte) {
    if (!pageOpen_) OpenPage();
    // Codes change style_ alone and the tags wait for the next character, so switches with no text
    // between them leave no empty tags. Whatever is open is closed before the new set opens, which
    // keeps the nesting right when bold ends while italic goes on.
    if (written_ != style_) {
      CloseStyle();
      if (style_.bold) html_ += "<b>";
      if (style_.italic) html_ += "<i>";
      if (style_.underline) html_ += "<u>";
      written_ = style_;
    }
    switch (byte) {
      case '&': html_ += "&amp;"; break;
      case '<': html_ += "&lt;"; break;
      case '>': html_ += "&gt;"; break;
      default: codepage::AppendUtf8(codePage_.ToUnicode(byte), html_);
    }
  }

  void LineFeed() {
    if (!pageOpen_) OpenPage();
    CloseStyle();
    html_ += '\n';
    // At the default length the 66th line feed ends the page; the next one opens only when more
    // output comes.
    if (++lines_ >= pageLength_) ClosePage();
  }

  void FormFeed() {
    // A form feed with no page open still gives an empty page.
    if (!pageOpen_) OpenPage();
    ClosePage();
  }

  void SetPageLength(int lines) {
    if (lines > 0) pageLength_ = lines;
  }

  Style& CurrentStyle() { return style_; }

  std::string Finish() {
    if (pageOpen_) ClosePage();
    return std::move(html_);
  }

 private:
  void OpenPage() {
    html_ += "<section class=\"printed-page\"><pre>";
    pageOpen_ = true;
    lines_ = 0;
  }
  void ClosePage() {
    CloseStyle();
    html_ += "</pre></section>\n";
    pageOpen_ = false;
  }
  // Closes in the reverse of the order in which Character opens. style_ is untouched, so a style
  // still on opens again after a line or page end.
  void CloseStyle() {
    if (written_.underline) html_ += "</u>";
    if (written_.italic) html_ += "</i>";
    if (written_.bold) html_ += "</b>";
    written_ = {};
  }

  const codepage::CodePage& codePage_;
  std::string html_;
  Style style_, written_;
  bool pageOpen_ = false;
  int lines_ = 0;
  int pageLength_ = kDefaultPageLength;
};

bool IsDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

// One escape sequence from the byte after ESC; returns the bytes it took.
size_t Escape(std::string_view rest, Paper& paper) {
  // Past the end of the stream this reads 0, which is neither a digit nor a command, so a sequence
  // cut short still ends the scan.
  const auto at = [&](size_t i) { return i < rest.size() ? static_cast<uint8_t>(rest[i]) : uint8_t{0}; };
  Style& style = paper.CurrentStyle();
  const uint8_t command = at(0);
  // Epson's assignment of a character table: ESC "(t", the count of the
  // bytes after it (low byte first) and those bytes.
  if (command == '(' && at(1) == 't') return std::min(rest.size(), size_t{4} + (at(2) | (at(3) << 8)));
  // Hewlett Packard: ESC, a parameter and a group character, a number and
  // the command letter.
  if (command == '(' || command == '&') {
    // For ESC &l60P, rest begins at '&': the group is 'l', the number 60, the letter 'P' stands at
    // i = 4, and 5 bytes are taken.
    const uint8_t group = at(1);
    size_t i = 2;
    int number = 0;
    while (IsDigit(at(i))) number = number * 10 + (at(i++) - '0');
    const uint8_t letter = at(i);
    if (command == '(' && group == 's' && letter == 'B') style.bold = number >= 1;
    if (command == '(' && group == 's' && letter == 'S') style.italic = number == 1;
    if (command == '&' && group == 'd' && letter == 'D') style.underline = true;
    if (command == '&' && group == 'd' && letter == '@') style.underline = false;
    if (command == '&' && group == 'l' && letter == 'P') paper.SetPageLength(number);
    return i + 1 <= rest.size() ? i + 1 : rest.size();
  }
  // Epson: ESC and a command character, some with one byte after it.
  switch (command) {
    case 'E': style.bold = true; return 1;
    case 'F': style.bold = false; return 1;
    case '4': style.italic = true; return 1;
    case '5': style.italic = false; return 1;
    case '-': style.underline = (at(1) & 1) != 0; return rest.size() >= 2 ? 2 : rest.size();
    case 'C': paper.SetPageLength(at(1)); return rest.size() >= 2 ? 2 : rest.size();
    case 't': return rest.size() >= 2 ? 2 : rest.size();  // the character table in use
    default: return rest.empty() ? 0 : 1;
  }
}

}  // namespace

std::string PrintedPagesHtml(std::string_view stream, const codepage::CodePage& codePage) {
  Paper paper(codePage);
  for (size_t i = 0; i < stream.size(); ++i) {
    const auto byte = static_cast<uint8_t>(stream[i]);
    if (byte == kEsc) {
      // The count leaves out the ESC itself, which the loop's own step passes.
      i += Escape(stream.substr(i + 1), paper);
    } else if (byte == kLineFeed) {
      paper.LineFeed();
    } else if (byte == kFormFeed) {
      paper.FormFeed();
    } else if (byte != kCarriageReturn) {
      paper.Character(byte);
    }
  }
  return paper.Finish();
}

}  // namespace quire::platform::web
