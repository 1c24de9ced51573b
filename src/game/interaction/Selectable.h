#pragma once
// A legacy draggable sprite driven by the engine's pointer callbacks on its own collider:
// enlarged and drawn on "Selected" while held, dropped back inside the screen, and onto a
// chair when released over one.
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Selectable : public engine::Behaviour {
  ENGINE_COMPONENT(Selectable)
 public:
  // Raised while held against a screen edge; the camera does not listen to these.
  static engine::Event<> MoveCameraLeft;
  static engine::Event<> MoveCameraRight;

  bool OnChair = false;
  engine::Ref<engine::Transform> ChairTransform;
  engine::Vec3 newScale{1.3f, 1.3f, 0};
  engine::Vec3 oldScale{1, 1, 0};
  float padding = 1;
  float ymax = 100;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;

  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerStay2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;
  void GetEaten();

  void reflect(engine::Reflector& r) override;

 private:
  engine::Vec3 screenPoint{};  // the object's screen position at the press
  engine::Vec2 offset{};       // pointer minus that, in pixels
  engine::Vec3 leftmost{}, rightmost{};
  float xmin = 0, xmax = 0, ymin = 0;
};

}  // namespace pawhouse
