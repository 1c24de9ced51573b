#pragma once
// From the desktop's mouse and touch screen to the engine's fingers: the mouse is finger 0,
// each touch finger takes the first free id of 0..9 until it lifts; positions become screen
// pixels of the drawable with the origin at the bottom-left.
#include <array>
#include <cstdint>

#include "engine/input.h"
#include "engine/math.h"

namespace app {

class FingerSlots {
 public:
  static constexpr int kSlots = engine::Input::kMaxFingers;

  // The mouse button went down: finger 0, or -1 while a touch holds slot 0.
  int pressMouse();
  // The finger the mouse button holds, or -1.
  int mouseFinger() const;
  // The mouse button went up: the finger it held (now free), or -1.
  int releaseMouse();

  // A touch finger landed: the first free finger, or -1 when all ten are taken. A finger that
  // lands again without having lifted keeps its id.
  int pressTouch(int64_t touchId);
  int touchFinger(int64_t touchId) const;
  int releaseTouch(int64_t touchId);

  // Frees every slot (focus lost: the lifts will never arrive).
  void releaseAll() { slots_ = {}; }
  int used() const;

 private:
  struct Slot {
    enum Kind { Free, Mouse, Touch } kind = Free;
    int64_t touchId = 0;
  };
  std::array<Slot, kSlots> slots_{};
};

// A window position in SDL's points (origin top-left) to drawable pixels (origin bottom-left),
// clamped to the drawable; high-DPI windows have more pixels than points.
engine::Vec2 windowToScreen(float x, float y, int windowW, int windowH, int drawableW, int drawableH);
// SDL touch positions are fractions of the window, origin top-left.
engine::Vec2 touchToScreen(float nx, float ny, int drawableW, int drawableH);

// The frame time the world advances by: the measured time, at most 0.1 s (a stall, a window
// drag or a debugger stop must not make everything jump), never negative.
double clampFrameTime(double seconds);

}  // namespace app
