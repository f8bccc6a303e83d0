#pragma once

#include "prompts/prompts.h"
#include "reader/reader.h"

namespace quire::navigation {

// G: asks "Go to line or %:" on the bottom row and moves the page there; a
// wrong answer gets a message, an empty one or Esc does nothing.
class GoToQuestion {
 public:
  GoToQuestion(reader::Reader& reader, prompts::Prompts& prompts) : reader_(reader), prompts_(prompts) {}

  void GoToLine();

 private:
  reader::Reader& reader_;
  prompts::Prompts& prompts_;
};

}  // namespace quire::navigation
