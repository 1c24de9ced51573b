#pragma once
// Touches. The front end (or a script) reports finger events as they happen; each frame the
// input step turns them into this frame's touch list, at most one phase change per finger per
// frame, so that a quick tap still shows Began and Ended on separate frames. A finger that is
// down and reports nothing new is Stationary; moves within one frame fold into one Moved.
#include <array>
#include <deque>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace engine {

class World;

enum class TouchPhase : int { Began, Moved, Stationary, Ended, Canceled };
ENGINE_ENUM_NAMES(TouchPhase, {"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4})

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
  // The system took the touch away (a call, the app losing focus): Canceled, not Ended.
  void touchCancel(int finger);
  void cancelAll();

  // This frame's touches, in finger order.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Whether this finger's touch is over a UI element that takes pointers (this frame).
  bool isPointerOverUI(int fingerId) const;
  // Whether the finger is down as of this frame's touch list.
  bool fingerDown(int finger) const;

  // The input step of the frame: lays out the UI, builds the touch list, lets the UI take its
  // presses, then runs the pointer callbacks of colliders for finger 0, like a mouse: down on
  // the collider picked at a Began touch (layer 2 skipped, nothing over UI), drag every frame
  // while held, up when the finger lifts, wherever it is then.
  void processFrame();

 private:
  struct Event {
    enum Kind { Down, Move, Up, Cancel } kind;
    Vec2 pos;
  };
  struct Finger {
    bool down = false;
    Vec2 pos;
    std::deque<Event> queue;
  };
  bool nextTouch(int id, Finger& f, Touch& t);
  void pointerCallbacks(const Touch& t);

  World& world_;
  std::array<Finger, kMaxFingers> fingers_{};
  std::vector<Touch> touches_;
  std::array<bool, kMaxFingers> overUI_{};
  UIPointers ui_;
  Ref<GameObject> pointerTarget_;
};

}  // namespace engine
