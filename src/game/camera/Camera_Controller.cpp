#include "game/camera/Camera_Controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/camera.h"
#include "engine/world.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/Input_Controller.h"
#include "game/interaction/Singleton.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

namespace {

std::string formatPosition(engine::Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

constexpr int kLevel1 = 1;
constexpr int kLevel2 = 2;

}  // namespace

engine::Ref<Camera_Controller> Camera_Controller::instance;

void Camera_Controller::awake() {
  if (!ApplySingletonRule(*this, instance)) return;
  followScreen();
  publishMethod("OpenCharacterDrawer", [this] { OpenCharacterDrawer(); });
  publishMethod("CloseCDInOneFrame", [this] { CloseCDInOneFrame(); });
  publishMethod("ResetCameraPosition", [this] { ResetCameraPosition(); });
}

void Camera_Controller::onEnable() {
  Prop_Controller::MoveCameraLeft.add(this, [this] { MoveCameraLeftMethod(); });
  Doll_Controller::MoveCameraLeft.add(this, [this] { MoveCameraLeftMethod(); });
  Prop_Controller::MoveCameraRight.add(this, [this] { MoveCameraRightMethod(); });
  Doll_Controller::MoveCameraRight.add(this, [this] { MoveCameraRightMethod(); });
  world().sceneLoaded.add(this, [this](int buildIndex) { OnLevelFinishedLoading(buildIndex); });
}

void Camera_Controller::onDisable() {
  Prop_Controller::MoveCameraLeft.remove(this);
  Doll_Controller::MoveCameraLeft.remove(this);
  Prop_Controller::MoveCameraRight.remove(this);
  Doll_Controller::MoveCameraRight.remove(this);
  world().sceneLoaded.remove(this);
}

void Camera_Controller::CalculateEdgeBoundaries() {
  const float k = EdgeBoundaryInset(DisplayAspect(world()));
  leftScreenLimit = LeftEdgeBoundary4x3 + k;
  rightScreenLimit = RightEdgeBoundary4x3 - k;
}

void Camera_Controller::OnLevelFinishedLoading(int) {
  // The active scene decides, as for every kept-alive store.
  const int level = world().activeSceneIndex();
  if (level == kLevel1) {
    LeftEdgeBoundary4x3 = LeftEdgeBoundaryScene1;
    RightEdgeBoundary4x3 = RightEdgeBoundaryScene1;
  } else if (level == kLevel2) {
    LeftEdgeBoundary4x3 = LeftEdgeBoundaryScene2;
    RightEdgeBoundary4x3 = RightEdgeBoundaryScene2;
  } else {
    return;
  }
  CalculateEdgeBoundaries();
  // The view kept from the other level may lie past this level's house (level 2 is narrower):
  // it is brought within this level's range, and the drawer comes along under it.
  engine::Vec3 p = transform().position();
  const float x = std::clamp(p.x, std::min(leftScreenLimit, rightScreenLimit), std::max(leftScreenLimit, rightScreenLimit));
  if (x != p.x) transform().setPosition({x, p.y, p.z});
  _startPosition.x = _endPosition.x = x;
  CD_startPosition = characterDrawerEND = {x, 0, 0};
  if (engine::GameObject* drawer = CharacterDrawer.get()) drawer->transform().setPosition(characterDrawerEND);
}

// No clamping: the last step may pass the limit by less than one step.
void Camera_Controller::MoveCameraLeftMethod() {
  engine::Vec3 p = transform().position();
  if (p.x <= leftScreenLimit) return;
  newCameraPosition = {p.x - cameraPanSpeed, p.y, p.z};
  transform().setPosition(newCameraPosition);
}

void Camera_Controller::MoveCameraRightMethod() {
  engine::Vec3 p = transform().position();
  if (p.x >= rightScreenLimit) return;
  newCameraPosition = {p.x + cameraPanSpeed, p.y, p.z};
  transform().setPosition(newCameraPosition);
}

void Camera_Controller::OpenCharacterDrawer() {
  const float x = transform().position().x;
  const bool open = !drawerIsOpen;
  // The slide starts from the fixed height of the state being left, not from where a running
  // slide has got to.
  const float from = open ? 0.0f : kOpenHeight;
  const float to = open ? kOpenHeight : 0.0f;
  _startPosition = {x, from, kCameraDepth};
  _endPosition = {x, to, kCameraDepth};
  CD_startPosition = characterDrawerEND = {x, 0, 0};
  setDrawerState(open);
  _isLerping = true;
  _timeStartedLerping = static_cast<float>(world().time());
}

void Camera_Controller::CloseCDInOneFrame() {
  // A slide still running would drag the camera back down after this close (and away from
  // whatever the caller shows next), so the close ends it.
  _isLerping = false;
  const engine::Vec3 cam{transform().position().x, 0, kCameraDepth};
  transform().setPosition(cam);
  engine::debugLog("camera transform.position " + formatPosition(cam));
  if (engine::GameObject* drawer = CharacterDrawer.get()) {
    drawer->transform().setPosition({0, 0, 0});
    engine::debugLog("CharacterDrawer.transform.position " + formatPosition(drawer->transform().position()));
  }
  setDrawerState(false);
}

void Camera_Controller::setDrawerState(bool open) {
  drawerIsOpen = open;
  if (Input_Controller* input = UIManager.get()) input->drawerOpen = open;
  MoveScreenCollidersUp(open);
}

void Camera_Controller::MoveScreenCollidersUp(bool moveUp) {
  const engine::Vec2 offset{0, moveUp ? kCollidersRaised : 0.0f};
  if (auto* c = rightScreenCollider.get()) c->setOffset(offset);
  if (auto* c = leftScreenCollider.get()) c->setOffset(offset);
}

void Camera_Controller::ResetCameraPosition() { transform().setPosition({0, 0, kCameraDepth}); }

void Camera_Controller::followScreen() {
  if (!screen_.changed(world())) return;
  CalculateEdgeBoundaries();
  placeScreenColliders();
}

// Checked every frame and, before the contacts, every physics step, so that edge panning on a
// resized screen starts at its new edges in the very next step.
void Camera_Controller::update() { followScreen(); }

void Camera_Controller::fixedUpdate() {
  followScreen();
  if (!_isLerping) return;
  const float elapsed = static_cast<float>(world().time()) - _timeStartedLerping;
  // A zero duration set in the scene means "at once", not a division by zero.
  const float t = timeTakenDuringLerp > 0 ? elapsed / timeTakenDuringLerp : 1.0f;
  const float u = engine::clamp01(t);
  transform().setPosition(_startPosition + (_endPosition - _startPosition) * u);
  characterDrawerEND = {_startPosition.x, 0, 0};
  if (engine::GameObject* drawer = CharacterDrawer.get())
    drawer->transform().setPosition(CD_startPosition + (characterDrawerEND - CD_startPosition) * u);
  if (t >= 1) _isLerping = false;
}

// The edge colliders are scene values, but their x depends on the screen's shape: each one
// that hangs below the camera is put with its outer side on its screen edge, so that edge
// panning starts at the edge on every screen.
void Camera_Controller::placeScreenColliders() {
  const engine::Camera* cam = getComponent<engine::Camera>();
  if (!cam) return;
  const float halfScreen = cam->orthographicSize * DisplayAspect(world());
  auto place = [&](engine::BoxCollider2D* c, float side) {
    if (!c || c->transform().parent() != &transform()) return;
    const float halfWidth = 0.5f * c->size().x * std::abs(c->transform().localScale().x);
    engine::Vec3 p = c->transform().localPosition();
    p.x = side * (halfScreen - halfWidth);
    c->transform().setLocalPosition(p);
  };
  place(leftScreenCollider.get(), -1);
  place(rightScreenCollider.get(), 1);
}

void Camera_Controller::reflect(engine::Reflector& r) {
  r("leftScreenCollider", leftScreenCollider);
  r("rightScreenCollider", rightScreenCollider);
  r("characterDrawerEND", characterDrawerEND);
  r("CD_startPosition", CD_startPosition);
  r("UIManager", UIManager);
  r("CharacterDrawer", CharacterDrawer);
  r("drawerIsOpen", drawerIsOpen);
  r("cameraPanSpeed", cameraPanSpeed);
  r("LeftEdgeBoundary4x3", LeftEdgeBoundary4x3);
  r("RightEdgeBoundary4x3", RightEdgeBoundary4x3);
  r("LeftEdgeBoundaryScene1", LeftEdgeBoundaryScene1);
  r("RightEdgeBoundaryScene1", RightEdgeBoundaryScene1);
  r("LeftEdgeBoundaryScene2", LeftEdgeBoundaryScene2);
  r("RightEdgeBoundaryScene2", RightEdgeBoundaryScene2);
  r("leftScreenLimit", leftScreenLimit);
  r("rightScreenLimit", rightScreenLimit);
  r("newCameraPosition", newCameraPosition);
  r("timeTakenDuringLerp", timeTakenDuringLerp);
  r("_isLerping", _isLerping);
  r("_startPosition", _startPosition);
  r("_endPosition", _endPosition);
  r("_timeStartedLerping", _timeStartedLerping);
}

// ---- CameraCollider

void CameraCollider::onEnable() {
  world().sceneLoaded.add(this, [this](int buildIndex) { OnLevelFinishedLoading(buildIndex); });
}

void CameraCollider::onDisable() { world().sceneLoaded.remove(this); }

void CameraCollider::OnLevelFinishedLoading(int) {
  // The kept-alive characters are the six stored ones (each store keeps its character alive).
  for (Doll_Controller* doll : world().findObjectsOfType<Doll_Controller>(true))
    if (doll->gameObject().keptAlive()) doll->CameraCollider = myBoxCollider;
}

ENGINE_REGISTER_COMPONENT(Camera_Controller)
ENGINE_REGISTER_COMPONENT(CameraCollider)

}  // namespace pawhouse
