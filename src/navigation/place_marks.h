#pragma once
#include <cstddef>
#include <string_view>

#include "navigation/here_scan.h"
#include "reader/reader.h"

namespace quire::navigation {

// Every place of a find's key on the page the find left: the find itself in
// FoundAttr, the others in MarkAttr. The marks keep a scan of their own, so
// a later search's key never changes them; the page paints them again
// whenever it is drawn (a new scheme gives them its colours, a sideways
// shift moves them with the text) until it moves up or down.
class PlaceMarks final : public reader::PageOverlay {
 public:
  explicit PlaceMarks(reader::Reader& reader) : reader_(reader) {}

  // key upper-cased; the page already shows find.
  void Show(std::string_view key, TextPlace find);
  void PaintOver() override;

 private:
  reader::Reader& reader_;
  HereScan scan_;
  TextPlace find_;
};

}  // namespace quire::navigation
