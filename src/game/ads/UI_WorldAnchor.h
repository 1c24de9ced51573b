#pragma once
// Keeps a screen element over a thing in the house (a button above the washing machine): each
// frame its rect, anchored at the canvas's bottom-left corner, is moved to where the main camera
// shows the target, plus an offset in world units. Off screen with the target, it is out of reach.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace pawhouse {

class UI_WorldAnchor : public engine::Behaviour {
  ENGINE_COMPONENT(UI_WorldAnchor)
 public:
  engine::Ref<engine::Transform> target;
  engine::Vec2 worldOffset{};

  void reflect(engine::Reflector& r) override;

 protected:
  void start() override { follow(); }
  void update() override { follow(); }

 private:
  void follow();
};

}  // namespace pawhouse
