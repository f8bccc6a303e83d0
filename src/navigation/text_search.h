#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "book/line_decoder.h"
#include "navigation/find_text.h"
#include "navigation/key_filter.h"
#include "navigation/line_range.h"
#include "navigation/prompts.h"
#include "reader/reader.h"

namespace quire::navigation {

// The F and R commands: asks for the text and the scope, scans the lines
// of the range in their plain form, upper-cased, and puts a find on row 12
// with its characters marked in FoundAttr. The search's state lives here
// for the whole run.
class TextSearcher {
 public:
  TextSearcher(reader::Reader& reader, Prompts& prompts) : reader_(reader), prompts_(prompts) {}

  // F: a new search.
  void TextSearch();
  // R: the last search again, from the line after its last find; only
  // once there is a SearchText.
  void RepeatSearch();
  // The failure message for RepeatSearchFlag and SearchGlobal, centred in
  // yellow on black on the bottom row.
  void ShowSearchFailure();

  // The lines the search being run or repeated looks through.
  const LineRange& Range() const { return range_; }

  std::string SearchText;          // the last search text; R repeats only when there is one
  bool RepeatSearchFlag = false;   // set while R runs
  std::string SearchKey;           // SearchText upper-cased: what is looked for
  bool SearchGlobal = true;        // whole book, or the section that holds TopLine
  uint16_t ResumeLine = 0;         // line after the last find of this search; 0 until a find
  uint16_t SearchLine = 1;         // the line being examined

 private:
  // The text and scope questions; false when either was cancelled.
  bool AskSearch();
  void SetRange();
  // From SearchLine to the end of the range.
  void Scan();
  void ShowFind(uint16_t line, size_t position);

  reader::Reader& reader_;
  Prompts& prompts_;
  SkipTable skip_;
  KeyFilter filter_;
  // Each line the filter lets through, decoded and upper-cased in one pass.
  book::SearchLineBuffer lineBuffer_;
  LineRange range_;
};

}  // namespace quire::navigation
