#pragma once
// The orthographic camera, looking along +z at the scene plane (it does not rotate). Screen
// coordinates are pixels with the origin at the bottom-left, y up (front ends convert from
// their window's convention); the display size is the world's screen size.
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

class Camera final : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0.95f, 0.9f, 0.85f, 1};

  // The enabled camera on an active object tagged "MainCamera", else the first enabled one.
  static Camera* main(World& world);
  static Camera* main();  // in the current world

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // World units per screen pixel (0 while the screen has no height).
  float unitsPerPixel() const;
  // Screen (pixels; z = distance in front of the camera) to world, and back.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  // Where the camera is drawn from in this frame: where it is, or eased between its last two
  // physics steps like everything it looks at (StepMotion).
  Vec3 drawnPosition(DrawPose pose) const;
  // World to screen with the camera at `cameraAt` (its drawn position).
  Vec3 worldToScreenPoint(Vec3 world, Vec3 cameraAt) const;
  // The ray through a screen point: from the camera's plane straight into the scene.
  Ray screenPointToRay(Vec2 screen) const;
  void reflect(Reflector& r) override;
 protected:
  // Enabled cameras are listed, so finding the main camera never walks the world.
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
