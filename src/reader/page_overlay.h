#pragma once

namespace quire::reader {

// What a command lays over the page it left: painted again after every
// drawing of the page (a new colour scheme, a new display size, a sideways
// shift), and dropped once the page moves up or down.
class PageOverlay {
 public:
  virtual void PaintOver() = 0;

 protected:
  ~PageOverlay() = default;
};

}  // namespace quire::reader
