#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace quire::screen {

// What the screen shows while a key is awaited: the page at the bottom and
// every question or window opened over it since. A display that changes
// size meanwhile has them drawn again for the new size: each open layer is
// taken down, top first (a window gives back the cells it covers), the base
// takes up the size and draws the page and its bars, and the layers are
// drawn again on top, oldest first, each with its typed text and cursor.
class ScreenLayers {
 public:
  struct Layer {
    std::function<void()> draw;
    std::function<void()> takeDown;
  };

  // The owner of the screen: takes up the new size and draws the page.
  void SetBase(std::function<void()> base) { base_ = std::move(base); }

  void DrawAgain() {
    if (!base_) return;
    for (auto layer = open_.rbegin(); layer != open_.rend(); ++layer) {
      if ((*layer)->takeDown) (*layer)->takeDown();
    }
    base_();
    for (const Layer* layer : open_) layer->draw();
  }

  // A layer for as long as this lives.
  class Open {
   public:
    Open(ScreenLayers& layers, std::function<void()> draw, std::function<void()> takeDown = {})
        : layers_(layers), layer_{std::move(draw), std::move(takeDown)} {
      layers_.open_.push_back(&layer_);
    }
    ~Open() { layers_.open_.pop_back(); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

   private:
    ScreenLayers& layers_;
    Layer layer_;
  };

 private:
  std::function<void()> base_;
  std::vector<const Layer*> open_;
};

}  // namespace quire::screen
