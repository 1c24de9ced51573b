/*
 * Keeps a fixed table of slots whose index is the finger id the engine sees, and brings pointer
 * positions and frame times into the engine's ranges. A press claims a slot, a move looks it up,
 * and a release clears it and returns the id it had. The mouse can use slot 0 only, while a touch
 * may take any free slot, 0 included.
 */
#include "app/desktop/pointer_map.h"

#include <algorithm>
#include <cmath>

namespace app {

int FingerSlots::pressMouse() {
  if (slots_[0].kind == Slot::Mouse) return 0;
  if (slots_[0].kind != Slot::Free) return -1;
  slots_[0] = {Slot::Mouse, 0};
  return 0;
}

int FingerSlots::mouseFinger() const { return slots_[0].kind == Slot::Mouse ? 0 : -1; }

int FingerSlots::releaseMouse() {
  if (slots_[0].kind != Slot::Mouse) return -1;
  slots_[0] = {};
  return 0;
}

int FingerSlots::pressTouch(int64_t touchId) {
  if (int held = touchFinger(touchId); held >= 0) return held;
  for (int i = 0; i < kSlots; ++i)
    if (slots_[static_cast<size_t>(i)].kind == Slot::Free) {
      slots_[static_cast<size_t>(i)] = {Slot::Touch, touchId};
      return i;
    }
  return -1;
}

int FingerSlots::touchFinger(int64_t touchId) const {
  for (int i = 0; i < kSlots; ++i) {
    const Slot& s = slots_[static_cast<size_t>(i)];
    if (s.kind == Slot::Touch && s.touchId == touchId) return i;
  }
  return -1;
}

int FingerSlots::releaseTouch(int64_t touchId) {
  int f = touchFinger(touchId);
  if (f >= 0) slots_[static_cast<size_t>(f)] = {};
  return f;
}

int FingerSlots::used() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.kind != Slot::Free; }));
}

engine::Vec2 windowToScreen(float x, float y, int windowW, int windowH, int drawableW, int drawableH) {
  if (windowW <= 0 || windowH <= 0 || drawableW <= 0 || drawableH <= 0) return {};
  const float sx = static_cast<float>(drawableW) / static_cast<float>(windowW);
  const float sy = static_cast<float>(drawableH) / static_cast<float>(windowH);
  const float px = std::clamp(x * sx, 0.0f, static_cast<float>(drawableW));
  const float py = std::clamp(y * sy, 0.0f, static_cast<float>(drawableH));
  // In a 1280x720 window with a 2560x1440 drawable, the point (100, 50) scales to (200, 100) and,
  // with y flipped, becomes (200, 1340).
  return {px, static_cast<float>(drawableH) - py};
}

engine::Vec2 touchToScreen(float nx, float ny, int drawableW, int drawableH) {
  // NaN must be caught here, because clamp would pass it through.
  if (drawableW <= 0 || drawableH <= 0 || !std::isfinite(nx) || !std::isfinite(ny)) return {};
  nx = std::clamp(nx, 0.0f, 1.0f);
  ny = std::clamp(ny, 0.0f, 1.0f);
  return {nx * static_cast<float>(drawableW), (1.0f - ny) * static_cast<float>(drawableH)};
}

double clampFrameTime(double seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  return std::min(seconds, 0.1);
}

}  // namespace app
