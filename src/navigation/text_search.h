#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "book/line_decoder.h"
#include "navigation/find_text.h"
#include "navigation/key_filter.h"
#include "prompts/line_range.h"
#include "prompts/prompts.h"
#include "reader/reader.h"

namespace quire::navigation {

// The F and R commands: asks for the text and the scope, scans the lines
// of the range in their plain form, upper-cased, and puts a find on row 12
// with its characters marked in FoundAttr. The search's state lives here
// for the whole run.
class TextSearcher {
 public:
  TextSearcher(reader::Reader& reader, prompts::Prompts& prompts) : reader_(reader), prompts_(prompts) {}

  // F: a new search.
  void TextSearch();
  // R: the last search again, from the line after its last find; only
  // once there is a SearchText.
  void RepeatSearch();
  // The failure message for RepeatSearchFlag and SearchGlobal, centred in
  // yellow on black on the bottom row.
  void ShowSearchFailure();

  // The lines the search being run or repeated looks through.
  const prompts::LineRange& Range() const { return range_; }
  // The last search text; R repeats only when there is one.
  const std::string& SearchText() const { return searchText_; }
  // SearchText upper-cased: what is looked for.
  const std::string& SearchKey() const { return searchKey_; }
  // The whole book, or the section that holds TopLine.
  bool SearchGlobal() const { return searchGlobal_; }
  // The line after the last find of this search; 0 until a find.
  uint16_t ResumeLine() const { return resumeLine_; }
  // The line being examined, or after a scan the line after the last one examined.
  uint16_t SearchLine() const { return searchLine_; }

 private:
  // The text and scope questions; false when either was cancelled.
  bool AskSearch();
  void SetRange();
  // From SearchLine to the end of the range.
  void Scan();
  void ShowFind(uint16_t line, size_t position);

  reader::Reader& reader_;
  prompts::Prompts& prompts_;
  SkipTable skip_;
  KeyFilter filter_;
  // Each line the filter lets through, decoded and upper-cased in one pass.
  book::SearchLineBuffer lineBuffer_;
  prompts::LineRange range_;
  std::string searchText_;
  std::string searchKey_;
  bool repeatSearchFlag_ = false;  // RepeatSearchFlag: set while R runs
  bool searchGlobal_ = true;
  uint16_t resumeLine_ = 0;
  uint16_t searchLine_ = 1;
};

}  // namespace quire::navigation
