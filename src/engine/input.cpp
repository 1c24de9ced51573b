#include "engine/input.h"

#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace engine {

namespace {
bool validFinger(int f) { return f >= 0 && f < Input::kMaxFingers; }
constexpr uint32_t kPointerSkipMask = 1u << 2;  // the ray-cast-ignore layer
}  // namespace

void Input::touchDown(int finger, Vec2 screen) {
  if (validFinger(finger)) fingers_[static_cast<size_t>(finger)].queue.push_back({Event::Down, screen});
}
void Input::touchMove(int finger, Vec2 screen) {
  if (validFinger(finger)) fingers_[static_cast<size_t>(finger)].queue.push_back({Event::Move, screen});
}
void Input::touchUp(int finger, Vec2 screen) {
  if (validFinger(finger)) fingers_[static_cast<size_t>(finger)].queue.push_back({Event::Up, screen});
}
void Input::cancelAll() {
  for (auto& f : fingers_) {
    f.queue.clear();
    if (f.down) f.queue.push_back({Event::Up, f.pos});
  }
}

bool Input::isPointerOverUI(int fingerId) const {
  return validFinger(fingerId) && overUI_[static_cast<size_t>(fingerId)];
}

bool Input::fingerDown(int finger) const { return validFinger(finger) && fingers_[static_cast<size_t>(finger)].down; }

void Input::processFrame() {
  touches_.clear();
  for (int id = 0; id < kMaxFingers; ++id) {
    Finger& f = fingers_[static_cast<size_t>(id)];
    Touch t;
    t.fingerId = id;
    if (!f.queue.empty()) {
      Event e = f.queue.front();
      f.queue.pop_front();
      if (e.kind == Event::Down) {
        if (f.down) {  // a second down without an up: finish the first touch first
          f.queue.push_front(e);
          e = {Event::Up, f.pos};
        }
      } else if (!f.down) {
        continue;  // move or up of a finger that is not down
      }
      if (e.kind == Event::Move)  // take every move up to the next phase change at once
        while (!f.queue.empty() && f.queue.front().kind == Event::Move) {
          e = f.queue.front();
          f.queue.pop_front();
        }
      t.deltaPosition = f.down ? e.pos - f.pos : Vec2{};
      t.position = e.pos;
      t.phase = e.kind == Event::Down ? TouchPhase::Began : e.kind == Event::Up ? TouchPhase::Ended : TouchPhase::Moved;
      f.pos = e.pos;
      f.down = e.kind != Event::Up;
    } else if (f.down) {
      t.position = f.pos;
      t.phase = TouchPhase::Stationary;
    } else {
      overUI_[static_cast<size_t>(id)] = false;
      continue;
    }
    touches_.push_back(t);
  }

  for (const Touch& t : touches_) overUI_[static_cast<size_t>(t.fingerId)] = uiHandleTouch(world_, t);

  // Pointer callbacks on colliders follow the first finger, like a mouse.
  for (const Touch& t : touches_) {
    if (t.fingerId != 0) continue;
    Camera* cam = Camera::main();
    if (t.phase == TouchPhase::Began) {
      pointerTarget_ = nullptr;
      if (!cam || overUI_[0]) continue;
      Vec3 p = cam->screenToWorldPoint({t.position.x, t.position.y, 0});
      if (Collider2D* c = world_.physics().pick(p.xy(), kPointerSkipMask)) {
        pointerTarget_ = &c->gameObject();
        for (Behaviour* b : c->gameObject().getComponents<Behaviour>())
          if (world_.receivesCalls(*b)) b->onPointerDown();
      }
    } else if (GameObject* target = pointerTarget_.get()) {
      bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      for (Behaviour* b : target->getComponents<Behaviour>())
        if (world_.receivesCalls(*b)) {
          if (up) b->onPointerUp();
          else b->onPointerDrag();
        }
      if (up) pointerTarget_ = nullptr;
    }
  }
}

}  // namespace engine
