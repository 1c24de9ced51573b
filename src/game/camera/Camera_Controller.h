#pragma once
// The side-view camera: edge panning while a dragged character or prop is held against a
// screen edge, the per-level and per-screen panning limits, the drawer drop and the two
// screen-edge colliders. Sits on the main camera's object and is kept alive across levels.
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "game/interaction/ScreenEdges.h"

namespace pawhouse {

class Input_Controller;

class Camera_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(Camera_Controller)
 public:
  static constexpr float kCameraDepth = -50.0f;
  static constexpr float kOpenHeight = -5.2f;  // camera y with the drawer open
  static constexpr float kCollidersRaised = 0.4f;  // edge collider offset y with the drawer open

  static engine::Ref<Camera_Controller> instance;

  engine::Ref<engine::BoxCollider2D> leftScreenCollider, rightScreenCollider;  // scene values
  engine::Vec3 characterDrawerEND{};
  engine::Vec3 CD_startPosition{};
  engine::Ref<Input_Controller> UIManager;  // set by each level's Input_Controller
  engine::Ref<engine::GameObject> CharacterDrawer;  // scene value
  bool drawerIsOpen = false;
  float cameraPanSpeed = 0.1f;
  // The 4:3 range of the level in play; scene values until the first scene load.
  float LeftEdgeBoundary4x3 = -15.4f, RightEdgeBoundary4x3 = 66.6f;
  float LeftEdgeBoundaryScene1 = -15.4f, RightEdgeBoundaryScene1 = 66.6f;
  float LeftEdgeBoundaryScene2 = -15.7f, RightEdgeBoundaryScene2 = 52.08f;
  float leftScreenLimit = 0, rightScreenLimit = 0;
  engine::Vec3 newCameraPosition{};
  float timeTakenDuringLerp = 0.5f;
  bool _isLerping = false;
  engine::Vec3 _startPosition{}, _endPosition{};
  float _timeStartedLerping = 0;

  void CalculateEdgeBoundaries();
  // Scene-loaded notification: takes the limits of the level now active.
  void OnLevelFinishedLoading(int buildIndex);
  // One edge-panning step each; raised by held characters and props at a screen edge.
  void MoveCameraLeftMethod();
  void MoveCameraRightMethod();
  // The drawer button: opens a closed drawer, closes an open one, with a slide.
  void OpenCharacterDrawer();
  // Closes the drawer at once (the reward meter needs the house in view).
  void CloseCDInOneFrame();
  void MoveScreenCollidersUp(bool moveUp);
  void ResetCameraPosition();

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void fixedUpdate() override;

 private:
  // Limits and edge colliders follow the display whenever its size changes.
  void followScreen();
  void setDrawerState(bool open);
  void placeScreenColliders();

  ScreenSizeWatch screen_;
};

// Hands the camera's box collider to the kept-alive characters after each scene load; they
// switch it off while they fly into their drawer slot.
class CameraCollider : public engine::Behaviour {
  ENGINE_COMPONENT(CameraCollider)
 public:
  engine::Ref<engine::BoxCollider2D> myBoxCollider;  // scene value

  void OnLevelFinishedLoading(int buildIndex);
  void reflect(engine::Reflector& r) override { r("myBoxCollider", myBoxCollider); }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace pawhouse
