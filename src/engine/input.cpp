#include "engine/input.h"

#include "engine/camera.h"
#include "engine/physics.h"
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
void Input::touchCancel(int finger) {
  if (!validFinger(finger)) return;
  Finger& f = fingers_[static_cast<size_t>(finger)];
  f.queue.clear();  // what was still to come belongs to the touch that is taken away
  f.queue.push_back({Event::Cancel, f.pos});
}
void Input::cancelAll() {
  for (int i = 0; i < kMaxFingers; ++i) touchCancel(i);
}

bool Input::isPointerOverUI(int fingerId) const {
  return validFinger(fingerId) && overUI_[static_cast<size_t>(fingerId)];
}

bool Input::fingerDown(int finger) const { return validFinger(finger) && fingers_[static_cast<size_t>(finger)].down; }

// Takes this finger's next phase change from its queue; false when the finger has no touch.
bool Input::nextTouch(int id, Finger& f, Touch& t) {
  t = {};
  t.fingerId = id;
  while (!f.queue.empty()) {
    Event e = f.queue.front();
    f.queue.pop_front();
    if (e.kind == Event::Down && f.down) {
      // A second down without an up: the first touch ends here, the new one begins next.
      f.queue.push_front(e);
      e = {Event::Up, f.pos};
    } else if (e.kind != Event::Down && !f.down) {
      continue;  // a move, lift or cancel of a finger that is not down says nothing
    }
    if (e.kind == Event::Move)
      while (!f.queue.empty() && f.queue.front().kind == Event::Move) {
        e = f.queue.front();
        f.queue.pop_front();
      }
    t.position = e.pos;
    t.deltaPosition = e.kind == Event::Down ? Vec2{} : e.pos - f.pos;
    switch (e.kind) {
      case Event::Down: t.phase = TouchPhase::Began; break;
      case Event::Up: t.phase = TouchPhase::Ended; break;
      case Event::Cancel: t.phase = TouchPhase::Canceled; break;
      case Event::Move: t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved; break;
    }
    f.pos = e.pos;
    f.down = e.kind == Event::Down || e.kind == Event::Move;
    return true;
  }
  if (!f.down) return false;
  t.position = f.pos;
  t.phase = TouchPhase::Stationary;
  return true;
}

void Input::processFrame() {
  static_assert(kMaxFingers == 10, "UIPointers keeps one slot per finger");
  layoutUI(world_);
  touches_.clear();
  for (int id = 0; id < kMaxFingers; ++id) {
    Touch t;
    if (nextTouch(id, fingers_[static_cast<size_t>(id)], t)) touches_.push_back(t);
    else overUI_[static_cast<size_t>(id)] = false;
  }
  // The UI first: a touch over it is the UI's, and the world learns so through isPointerOverUI.
  for (const Touch& t : touches_) overUI_[static_cast<size_t>(t.fingerId)] = ui_.handleTouch(world_, t);
  for (const Touch& t : touches_)
    if (t.fingerId == 0) pointerCallbacks(t);
}

void Input::pointerCallbacks(const Touch& t) {
  auto deliver = [&](GameObject& target, void (Behaviour::*call)()) {
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : target.getComponents<Behaviour>()) receivers.emplace_back(b);
    for (auto& r : receivers)
      if (Behaviour* b = r.get(); b && world_.receivesCalls(*b)) (b->*call)();
  };
  if (t.phase == TouchPhase::Began) {
    pointerTarget_ = nullptr;
    Camera* cam = Camera::main(world_);
    if (!cam || overUI_[0]) return;
    const Ray ray = cam->screenPointToRay(t.position);
    if (Collider2D* c = world_.physics().pick(ray.origin.xy(), kPointerSkipMask)) {
      pointerTarget_ = &c->gameObject();
      deliver(c->gameObject(), &Behaviour::onPointerDown);
    }
    return;
  }
  GameObject* target = pointerTarget_.get();
  if (!target) return;
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
    pointerTarget_ = nullptr;
    deliver(*target, &Behaviour::onPointerUp);
  } else {
    deliver(*target, &Behaviour::onPointerDrag);
  }
}

}  // namespace engine
