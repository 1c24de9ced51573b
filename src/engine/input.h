#pragma once
// Touches. The front end (or a script) reports finger events as they happen; each frame the
// input step turns them into this frame's touch list, at most one phase change per finger per
// frame so that a quick tap still shows Began and Ended on separate frames.
#include <array>
#include <deque>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 deltaPosition;  // movement since the last frame
};

class Input {
 public:
  static constexpr int kMaxFingers = 10;
  explicit Input(World& w) : world_(w) {}

  // Raw events; finger ids outside 0..9 are dropped.
  void touchDown(int finger, Vec2 screen);
  void touchMove(int finger, Vec2 screen);
  void touchUp(int finger, Vec2 screen);
  void cancelAll();

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Whether this finger's touch is over a UI element that takes pointers.
  bool isPointerOverUI(int fingerId) const;
  bool fingerDown(int finger) const;

  // The input step of the frame: builds the touch list, lets the UI take its presses, then
  // runs the pointer callbacks of colliders for finger 0.
  void processFrame();

 private:
  struct Event {
    enum Kind { Down, Move, Up } kind;
    Vec2 pos;
  };
  struct Finger {
    bool down = false;
    Vec2 pos;
    std::deque<Event> queue;
  };
  World& world_;
  std::array<Finger, kMaxFingers> fingers_{};
  std::vector<Touch> touches_;
  std::array<bool, kMaxFingers> overUI_{};
  Ref<GameObject> pointerTarget_;
};

}  // namespace engine
