/*
 * Turns touches into gestures, object dragging, animator toggles, door activation and slides to a
 * surface edge. The gesture recogniser polls the touch list in update, while the draggable, the
 * toggle and the door script act on pointer callbacks. A drag depends on its order: the press
 * stores the depth and grip offset that drag steps reuse, and the release clamps or seats the
 * object. A slide is split likewise: the touch end fixes start, end and duration, then fixedUpdate
 * moves the object until the time is up.
 */
#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/interaction/FixedTapable.h"
#include "game/interaction/Lerp_Behaviour.h"
#include "game/interaction/SceneLabels.h"
#include "game/interaction/Selectable.h"
#include "game/interaction/UserInputHandler.h"
#include "game/interaction/bullshitScript.h"

namespace pawhouse {

namespace {
float now() { return static_cast<float>(engine::world().time()); }

// The engine's pointer callbacks follow finger 0, like a mouse.
engine::Vec2 pointerPosition() {
  // Matched by id rather than list position; without a finger 0 the result is the zero vector.
  for (const engine::Touch& t : engine::world().input().touches())
    if (t.fingerId == 0) return t.position;
  return {};
}
}  // namespace

// ---- UserInputHandler

TapAction UserInputHandler::OnTap;
PanBeganAction UserInputHandler::OnPanBegan;
PanHeldAction UserInputHandler::OnPanHeld;
PanEndedAction UserInputHandler::OnPanEnded;

void UserInputHandler::update() {
  const auto& touches = world().input().touches();
  if (touches.empty()) return;
  const engine::Touch& t = touches.front();
  switch (t.phase) {
    case engine::TouchPhase::Began:
      startTime = now();
      movement = {};
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      // Signed deltas are summed, so this is net displacement: 30 pixels right and 30 back count
      // as 0, not 60.
      movement += t.deltaPosition;
      // Hold time is tested before distance, so a failed tap can still become a pan. With the
      // defaults, 60 pixels in 0.2 s only rules out the tap; held past 0.4 s it begins a pan, and
      // released earlier it raises neither event.
      if (panGestureRecognized) {
        OnPanHeld.invoke(t);
      } else if (now() - startTime > panMinTime) {
        tapGestureFailed = true;
        panGestureRecognized = true;
        OnPanBegan.invoke(t);
      } else if (movement.length() > tapMaxMovement) {
        tapGestureFailed = true;  // movement alone never starts a pan
      }
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      if (panGestureRecognized) OnPanEnded.invoke(t);
      else if (!tapGestureFailed) OnTap.invoke(t);
      // Both flags must drop here, because Began resets only the time and the movement.
      tapGestureFailed = false;
      panGestureRecognized = false;
      break;
  }
}

// ---- Selectable

engine::Event<> Selectable::MoveCameraLeft;
engine::Event<> Selectable::MoveCameraRight;

void Selectable::onPointerDown() {
  if (auto* body = getComponent<engine::Rigidbody2D>()) body->setGravityScale(1);
  transform().setLocalScale(newScale);
  engine::Vec3 p = transform().position();
  p.z = -1;
  transform().setPosition(p);
  if (auto* sprite = mySpriteRenderer.get()) sprite->sortingLayerName = SortingLayer::Selected;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Taken after the move to z -1, so screenPoint.z is the lifted object's depth. The offset keeps
  // the grabbed point under the finger: pressed at x 110 with the origin at 100, it is 10, and a
  // drag to 150 puts the origin at 140.
  screenPoint = cam->worldToScreenPoint(transform().position());
  offset = pointerPosition() - screenPoint.xy();
}

void Selectable::onPointerDrag() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vec2 at = pointerPosition() - offset;
  transform().setPosition(cam->screenToWorldPoint({at.x, at.y, screenPoint.z}));
}

void Selectable::onPointerUp() {
  transform().setLocalScale(oldScale);
  if (auto* sprite = mySpriteRenderer.get()) sprite->sortingLayerName = SortingLayer::Default;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::World& w = world();
  leftmost = cam->screenToWorldPoint({0, 0, 0});
  rightmost = cam->screenToWorldPoint({static_cast<float>(w.screenWidth()), static_cast<float>(w.screenHeight()), 0});
  // World edges at -9 and 9 with a padding of 1 allow x from -8 to 8. The bottom gets no padding,
  // and the upper limit is the reflected ymax, not the screen top.
  xmin = leftmost.x + padding;
  xmax = rightmost.x - padding;
  ymin = leftmost.y;
  const engine::Vec3 p = transform().position();
  // Written without std::clamp so that a screen narrower than twice the padding stays defined.
  const float x = std::max(xmin, std::min(p.x, xmax));
  const float y = std::max(ymin, std::min(p.y, ymax));
  transform().setPosition({x, y, 0});
  // Runs after the clamp, so a chair's position wins over the screen limits and over z 0.
  if (OnChair)
    if (engine::Transform* chair = ChairTransform.get()) transform().setPosition(chair->position());
}

void Selectable::onTriggerEnter2D(engine::Collider2D& other) {
  if (!other.compareTag(Tag::Chair)) return;
  OnChair = true;
  ChairTransform = &other.transform();
}

void Selectable::onTriggerExit2D(engine::Collider2D& other) {
  if (other.compareTag(Tag::Chair)) OnChair = false;
}

void Selectable::onTriggerStay2D(engine::Collider2D& other) {
  auto* sprite = mySpriteRenderer.get();
  // The Selected layer doubles as the "being held" flag between press and release, so an object
  // resting at an edge does not move the camera.
  if (!sprite || sprite->sortingLayerName != SortingLayer::Selected) return;
  if (other.compareTag(Tag::RightEdge)) MoveCameraRight.invoke();
  else if (other.compareTag(Tag::LeftEdge)) MoveCameraLeft.invoke();
}

void Selectable::GetEaten() { gameObject().setActive(false); }

void Selectable::reflect(engine::Reflector& r) {
  r("OnChair", OnChair);
  r("ChairTransform", ChairTransform);
  r("newScale", newScale);
  r("oldScale", oldScale);
  r("padding", padding);
  r("ymax", ymax);
  r("mySpriteRenderer", mySpriteRenderer);
}

// ---- FixedTapable

void FixedTapable::onPointerDown() {
  // The trigger is picked from the state before the flip: false sends "activate", then becomes
  // true, even without an animator.
  if (auto* animator = myAnimator.get()) animator->setTrigger(FT_active ? "deactivate" : "activate");
  FT_active = !FT_active;
}

// ---- bullshitScript

void bullshitScript::onPointerDown() {
  if (auto* door = myDoor.get()) door->ActivateDoor();
}

// ---- Lerp_Behaviour

void Lerp_Behaviour::OnTouchEnded() {
  if (engine::GameObject* go = GOonSurfaceEdgeCollider.get(); go && overSurfaceEdge > 0)
    if (auto* edge = go->getComponent<ENV_SurfaceEdge>()) {
      // Must be copied before StartLerping, which builds the end position from it.
      edgeValue = edge->edgePosition;
      StartLerping();
    }
  justBeenChilded = false;
}

void Lerp_Behaviour::StartLerping() {
  _startPosition = transform().position();
  float halfWidth = 0;
  if (auto* own = getComponent<engine::Collider2D>()) halfWidth = own->bounds().size().x * 0.5f;
  // Insets or outsets by half the collider's width: an edge at x 4 and a width of 2 give 3 for
  // Side::Right and 5 otherwise.
  const float x = surfaceEdgeSide == Side::Right ? edgeValue.x - halfWidth : edgeValue.x + halfWidth;
  _endPosition = {x, edgeValue.y, -3};
  CalculateTheLerpSpeed();
  _isLerping = true;
  _timeStartedLerping = now();
}

void Lerp_Behaviour::CalculateTheLerpSpeed() {
  // Yields a duration from the vertical distance alone: 3 units at a targetSpeed of 6 take 0.5 s,
  // however far the object moves sideways.
  timeTakenDuringLerp = std::abs((_endPosition.y - _startPosition.y) / targetSpeed);
}

void Lerp_Behaviour::fixedUpdate() {
  if (!_isLerping) return;
  // An edge at the object's own height gives a zero duration: the slide is then a jump.
  const float t = timeTakenDuringLerp > 0 ? (now() - _timeStartedLerping) / timeTakenDuringLerp : 1.0f;
  transform().setPosition(engine::lerp(_startPosition, _endPosition, t));
  if (t >= 1) _isLerping = false;
}

void Lerp_Behaviour::reflect(engine::Reflector& r) {
  r("edgeValue", edgeValue);
  r("timeTakenDuringLerp", timeTakenDuringLerp);
  r("_isLerping", _isLerping);
  r("_startPosition", _startPosition);
  r("_endPosition", _endPosition);
  r("_timeStartedLerping", _timeStartedLerping);
  r("overSurfaceEdge", overSurfaceEdge);
  r("surfaceEdgeSide", surfaceEdgeSide);
  r("GOonSurfaceEdgeCollider", GOonSurfaceEdgeCollider);
}

ENGINE_REGISTER_COMPONENT(UserInputHandler)
ENGINE_REGISTER_COMPONENT(Selectable)
ENGINE_REGISTER_COMPONENT(FixedTapable)
ENGINE_REGISTER_COMPONENT(bullshitScript)
ENGINE_REGISTER_COMPONENT(Lerp_Behaviour)

}  // namespace pawhouse
