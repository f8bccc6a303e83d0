#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "book/line_decoder.h"
#include "navigation/find_text.h"
#include "navigation/key_filter.h"
#include "navigation/prompts.h"
#include "reader/reader.h"

namespace quire::navigation {

// The F and R commands: asks for the text and the scope, scans the lines
// of the range in their plain form, upper-cased, and puts a find on row 12
// with its characters marked in FoundAttr. The search text itself is
// Reader::SearchText, because the command loop lets R run only when there
// is one; the rest of the search's state lives here for the whole run.
class TextSearcher {
 public:
  TextSearcher(reader::Reader& reader, Prompts& prompts) : reader_(reader), prompts_(prompts) {}

  // A new search, or with RepeatSearchFlag set a repeat from the line after
  // the last find.
  void TextSearch();
  // The failure message for RepeatSearchFlag and SearchGlobal, centred in
  // yellow on black on the bottom row.
  void ShowSearchFailure();

  std::string SearchKey;     // SearchText upper-cased: what is looked for
  bool SearchGlobal = true;  // whole book, or the section that holds TopLine
  uint16_t ResumeLine = 0;   // line after the last find of this search; 0 until a find
  uint16_t SearchLine = 1;   // the line being examined

 private:
  // The text and scope questions; false when either was cancelled.
  bool AskSearch();
  void SetRange();
  void Scan();
  void ShowFind(uint16_t line, size_t position);

  reader::Reader& reader_;
  Prompts& prompts_;
  SkipTable skip_;
  KeyFilter filter_;
  // Each line the filter lets through, decoded and upper-cased in one pass.
  book::SearchLineBuffer lineBuffer_;
  // The range of the search being run or repeated. Sending and printing
  // choose their own range in Reader::RangeFirst and RangeLast in between,
  // and a repeat must not take that one over.
  uint16_t rangeFirst_ = 1, rangeLast_ = 1;
};

}  // namespace quire::navigation
