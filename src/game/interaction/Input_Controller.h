#pragma once
// The game's one path from the touch screen to the scene. Per finger (up to ten at once) it
// picks the object under a beginning touch, drags a picked character or prop with the finger,
// pans the camera when the finger drags the scenery, and on release hands the object back to
// its own component or fires the tap of a fixture. One lives in each level scene.
#include <array>

#include "engine/behaviour.h"
#include "engine/input.h"
#include "engine/reflect.h"
#include "game/interaction/ScreenEdges.h"

namespace pawhouse {

class Input_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(Input_Controller)
 public:
  static constexpr int kFingerSlots = 10;
  static constexpr float kCameraDepth = -50.0f;
  static constexpr float kDrawerDrop = 5.2f;  // the camera's drop to show the drawer
  static constexpr float kDragDepth = -3.0f;
  static constexpr float kLowestDragY = -6.5f;
  static constexpr float kLowestDragYWithTrolley = -4.5f;

  bool drawerOpen = false;  // written only by the camera controller
  float xScreenMin = -100, xScreenMax = 100;  // scene values
  float yScreenMin = kLowestDragY;
  float yScreenMax = 100;  // scene value
  float LeftEdgeBoundary4x3 = 0, RightEdgeBoundary4x3 = 0;  // scene values
  float LeftEdgeBoundary = 0, RightEdgeBoundary = 0;
  engine::Vec3 newPositionalVector{};
  std::array<engine::Vec3, kFingerSlots> TouchOffset{};
  std::array<engine::Ref<engine::GameObject>, kFingerSlots> touchedObjects{};
  engine::Vec3 touchPosition{};
  engine::Vec3 newGOcenter{};
  engine::Vec3 Origin{};
  engine::Vec3 Diference{};

  void CalculateEdgeBoundaries();
  // World point of a touch's screen position (screen depth 0) through the main camera.
  engine::Vec3 TouchPos(const engine::Touch& touch) const;
  // One touch of this frame; update() feeds every active touch through it in platform order.
  void HandleTouch(const engine::Touch& touch);

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  // Lets go of everything still held, as if each finger lifted: the dispatcher goes with its
  // scene, and the next level's starts empty, so nothing else would ever release it.
  void onDisable() override;
  void update() override;

 private:
  void began(const engine::Touch& touch, int slot);
  void dragOrPan(const engine::Touch& touch, int slot);
  void released(int slot, bool isTap);
  float lowestDragY(const engine::GameObject& held) const;

  ScreenSizeWatch screen_;
};

}  // namespace pawhouse
