#include "game/interaction/Input_Controller.h"

#include <vector>

#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/camera/Camera_Controller.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/SceneLabels.h"
#include "game/interaction/Tap_Controller.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_Costume.h"
#include "game/props/Prop_Food.h"

namespace pawhouse {

namespace {

// The object a hit stands for. The layer that decides is the one of the hit collider's own
// object, so a tappable child of a prop is tapped and a child on another layer picks nothing.
// A character is picked whole: its layer-12 collider sits on its root, which owns the body.
engine::GameObject& pickedObject(engine::Collider2D& hit) {
  engine::GameObject& own = hit.gameObject();
  if (own.layer() == Layer::Character)
    if (engine::Rigidbody2D* body = hit.attachedRigidbody(); body && body->gameObject().layer() == Layer::Character)
      return body->gameObject();
  return own;
}

bool isPickable(int layer) {
  return layer == Layer::Prop || layer == Layer::Character || layer == Layer::Backdrop || layer == Layer::Tappable;
}

}  // namespace

void Input_Controller::awake() {
  if (Camera_Controller* cam = Camera_Controller::instance.get()) cam->UIManager = this;
  else engine::debugLog("Input_Controller: no Camera_Controller yet; the drawer state will not reach the touches");
  for (int i = 0; i < kFingerSlots; ++i) {
    touchedObjects[static_cast<size_t>(i)] = nullptr;
    TouchOffset[static_cast<size_t>(i)] = {};
  }
  screen_.changed(world());
  CalculateEdgeBoundaries();
}

void Input_Controller::onDisable() {
  for (int f = 0; f < kFingerSlots; ++f) released(f, false);
}

void Input_Controller::CalculateEdgeBoundaries() {
  const float k = EdgeBoundaryInset(DisplayAspect(world()));
  LeftEdgeBoundary = LeftEdgeBoundary4x3 + k;
  RightEdgeBoundary = RightEdgeBoundary4x3 - k;
}

engine::Vec3 Input_Controller::TouchPos(const engine::Touch& touch) const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return {touch.position.x, touch.position.y, 0};
  return cam->screenToWorldPoint({touch.position.x, touch.position.y, 0});
}

void Input_Controller::update() {
  if (screen_.changed(world())) CalculateEdgeBoundaries();  // gone fullscreen, resized, turned
  // A copy (at most ten touches), so that no handler can pull the list from under the loop.
  const std::vector<engine::Touch> touches = world().input().touches();
  for (const engine::Touch& t : touches) HandleTouch(t);
}

void Input_Controller::HandleTouch(const engine::Touch& touch) {
  const int f = touch.fingerId;
  if (f < 0 || f >= kFingerSlots) return;  // outside the slots
  switch (touch.phase) {
    case engine::TouchPhase::Began: began(touch, f); break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary: dragOrPan(touch, f); break;
    case engine::TouchPhase::Ended: released(f, true); break;
    // A cancelled touch lets go of what it held, so that nothing stays stuck in the air as
    // "Selected"; it is not a tap.
    case engine::TouchPhase::Canceled: released(f, false); break;
  }
}

void Input_Controller::began(const engine::Touch& touch, int f) {
  if (world().input().isPointerOverUI(f)) return;
  touchPosition = TouchPos(touch);
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // The camera looks straight at the scene plane, so the ray is a point query at the touch.
  const engine::Ray ray = cam->screenPointToRay(touch.position);
  engine::Collider2D* hit = world().physics().pick(ray.origin.xy(), Layer::PickSkipMask);
  if (!hit) return;
  // Only the first hit counts: on any other layer nothing is picked and the slot keeps what
  // it held.
  const int layer = hit->gameObject().layer();
  if (!isPickable(layer)) return;
  engine::GameObject& obj = pickedObject(*hit);
  const size_t slot = static_cast<size_t>(f);
  touchedObjects[slot] = &obj;
  const engine::Ref<engine::GameObject> held(obj);

  if (layer == Layer::Character) {
    auto* doll = obj.getComponent<Doll_Controller>();
    yScreenMin = doll && doll->isPushingTrolley ? kLowestDragYWithTrolley : kLowestDragY;
    if (doll) doll->OnTouchBegan();
    if (engine::GameObject* o = held.get()) TouchOffset[slot] = touchPosition - o->transform().position();
  } else if (layer == Layer::Prop) {
    auto* prop = obj.getComponent<Prop_Controller>();
    if (prop) prop->OnTouchBegan();
    if (engine::GameObject* o = held.get(); o && o->compareTag(Tag::Costume))
      if (auto* costume = o->getComponentInChildren<Prop_Costume>()) costume->OnTouchBegan();
    // Held one unit above the finger (by default), not where the finger touched it.
    if (prop) TouchOffset[slot] = prop->moveUpByVector;
  } else if (layer == Layer::Backdrop) {
    const engine::Vec3 w = TouchPos(touch);
    Origin = {w.x, 0, w.z};
  }
  // Tappable: it waits in the slot for the end of the touch.
}

float Input_Controller::lowestDragY(const engine::GameObject& held) const {
  if (held.layer() == Layer::Character)
    if (auto* doll = held.getComponent<Doll_Controller>(); doll && doll->isPushingTrolley)
      return kLowestDragYWithTrolley;
  return kLowestDragY;
}

void Input_Controller::dragOrPan(const engine::Touch& touch, int f) {
  const size_t slot = static_cast<size_t>(f);
  engine::GameObject* held = touchedObjects[slot].get();  // a destroyed object reads as empty
  if (!held) return;
  const int layer = held->layer();
  if (layer == Layer::Prop || layer == Layer::Character) {
    const engine::Vec3 w = TouchPos(touch);
    const engine::Vec3 o = TouchOffset[slot];
    const float x = ClampToRange(w.x - o.x, xScreenMin, xScreenMax);
    yScreenMin = lowestDragY(*held);
    const float lower = yScreenMin - (drawerOpen ? kDrawerDrop : 0.0f);
    const float y = ClampToRange(w.y - o.y, lower, yScreenMax);
    newGOcenter = {x, y, kDragDepth};
    held->transform().setPosition(newGOcenter);
  } else if (layer == Layer::Backdrop) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const engine::Vec3 w = TouchPos(touch);
    const engine::Vec3 c = cam->transform().position();
    Diference = {w.x - c.x, 0, w.z - c.z};
    // Keeps the world point that was under the finger at the start under the finger.
    const float x = ClampToRange(Origin.x - Diference.x, LeftEdgeBoundary, RightEdgeBoundary);
    newPositionalVector = {x, drawerOpen ? -kDrawerDrop : 0.0f, kCameraDepth};
    cam->transform().setPosition(newPositionalVector);
  }
}

void Input_Controller::released(int f, bool isTap) {
  const size_t slot = static_cast<size_t>(f);
  const engine::Ref<engine::GameObject> held = touchedObjects[slot];
  touchedObjects[slot] = nullptr;
  engine::GameObject* obj = held.get();
  if (!obj) return;
  // Two fingers on one thing: it is let go (or tapped) when the last of them lifts, so a toy
  // never follows a finger while it falls, and a lamp pressed with two fingers switches once.
  for (const auto& other : touchedObjects)
    if (other.get() == obj) return;
  // Let go where the finger left it, even in a frame with no physics step since the last move
  // (a quick flick down over the drawer, off a step, or a level change under the finger): its
  // contacts must say where it is now.
  world().physics().updateContacts();
  if (!(obj = held.get())) return;
  const int layer = obj->layer();
  if (layer == Layer::Character) {
    if (auto* doll = obj->getComponent<Doll_Controller>()) doll->OnTouchEnded();
  } else if (layer == Layer::Prop) {
    if (auto* prop = obj->getComponent<Prop_Controller>()) prop->OnTouchEnded();
    // The tag is read afresh after each handler, which may change it.
    if ((obj = held.get()) && obj->compareTag(Tag::Costume))
      if (auto* costume = obj->getComponentInChildren<Prop_Costume>()) costume->OnTouchEnded();
    if ((obj = held.get()) && obj->compareTag(Tag::Food))
      if (auto* food = obj->getComponentInChildren<Prop_Food>()) food->OnTouchEnded();
  } else if (layer == Layer::Tappable && isTap) {
    // However long it was held and wherever the finger lifted.
    if (auto* tap = obj->getComponent<Tap_Controller>()) tap->OnTap();
  }
}

void Input_Controller::reflect(engine::Reflector& r) {
  r("drawerOpen", drawerOpen);
  r("xScreenMin", xScreenMin);
  r("xScreenMax", xScreenMax);
  r("yScreenMin", yScreenMin);
  r("yScreenMax", yScreenMax);
  r("LeftEdgeBoundary4x3", LeftEdgeBoundary4x3);
  r("RightEdgeBoundary4x3", RightEdgeBoundary4x3);
  r("LeftEdgeBoundary", LeftEdgeBoundary);
  r("RightEdgeBoundary", RightEdgeBoundary);
  r("newPositionalVector", newPositionalVector);
  r("TouchOffset", TouchOffset);
  r("touchedObjects", touchedObjects);
  r("touchPosition", touchPosition);
  r("newGOcenter", newGOcenter);
  r("Origin", Origin);
  r("Diference", Diference);
}

ENGINE_REGISTER_COMPONENT(Input_Controller)

}  // namespace pawhouse
