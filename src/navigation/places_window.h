#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "navigation/here_scan.h"
#include "navigation/here_search.h"
#include "reader/reader.h"
#include "screen/framed_windows.h"

namespace quire::navigation {

// L: asks for a text as / does and lists every line that holds it in a
// framed window, one row each (line number, chapter, the text around the
// line's first place with the places marked), the count in the top edge.
// The arrows, PgUp, PgDn, Home and End move the highlight bar through the
// list; Enter shows the line's first place as / would, Esc closes.
class PlacesWindow final : private ScanProgress {
 public:
  PlacesWindow(reader::Reader& reader, screen::FramedWindows& windows, HereSearcher& here)
      : reader_(reader), windows_(windows), here_(here) {}

  void ListPlaces();

  // The rows of the list that the window shows at once.
  static constexpr size_t kRows = 12;

 private:
  void Open(const std::string& text);
  void DrawList();
  void DrawEntry(size_t index, uint8_t row);
  // Moves the bar to index (kept inside the list) and the list with it.
  void MoveTo(size_t index);
  bool GoOn(unsigned examined, unsigned total) override;

  reader::Reader& reader_;
  screen::FramedWindows& windows_;
  HereSearcher& here_;
  HereScan scan_;
  std::vector<TextPlace> places_;
  size_t highlighted_ = 0;
  size_t first_ = 0;  // the entry on the list's first row
  uint8_t fore_ = 15, back_ = 1;
  std::string decoded_;
};

}  // namespace quire::navigation
