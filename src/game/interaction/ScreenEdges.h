#pragma once
// The camera's travel on screens of different shapes. A wider screen shows more of the house,
// so the camera centre may travel less far than on a 4:3 screen.
#include <algorithm>

#include "engine/world.h"

namespace pawhouse {

// Width / height of the display's current resolution, as a float division.
inline float DisplayAspect(const engine::World& w) {
  if (w.screenHeight() <= 0) return 1.0f;  // no display yet: treat it as narrow
  return static_cast<float>(w.screenWidth()) / static_cast<float>(w.screenHeight());
}

// World units by which both ends of the 4:3 camera range move inward.
inline float EdgeBoundaryInset(float aspect) {
  if (aspect <= 1.4f) return 0.0f;
  if (aspect <= 1.6f) return 2.0f;
  if (aspect <= 1.8f) return 3.0f;
  return 5.0f;
}

// Tells whether the display's size has changed since the last look. The front end keeps the
// world's screen size current (fullscreen, window resizes, a turned device), and whatever was
// computed from the screen's shape must follow it, not the size the program started with.
class ScreenSizeWatch {
 public:
  bool changed(const engine::World& w) {
    if (w.screenWidth() == width_ && w.screenHeight() == height_) return false;
    width_ = w.screenWidth();
    height_ = w.screenHeight();
    return true;
  }

 private:
  int width_ = -1, height_ = -1;
};

// Clamp that stays defined when scene values give lo > hi (the lower limit wins).
inline float ClampToRange(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace pawhouse
