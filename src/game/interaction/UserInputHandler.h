#pragma once
// A tap-and-pan gesture recogniser on the first active touch. It publishes class-wide events
// and nothing in the game listens; it acts only where a scene puts it.
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/reflect.h"

namespace pawhouse {

using TapAction = engine::Event<const engine::Touch&>;
using PanBeganAction = engine::Event<const engine::Touch&>;
using PanHeldAction = engine::Event<const engine::Touch&>;
using PanEndedAction = engine::Event<const engine::Touch&>;

class UserInputHandler : public engine::Behaviour {
  ENGINE_COMPONENT(UserInputHandler)
 public:
  static TapAction OnTap;
  static PanBeganAction OnPanBegan;
  static PanHeldAction OnPanHeld;
  static PanEndedAction OnPanEnded;

  float tapMaxMovement = 50;  // screen pixels of movement after which a touch is no tap
  float panMinTime = 0.4f;    // seconds after which a held touch becomes a pan

  void reflect(engine::Reflector& r) override {
    r("tapMaxMovement", tapMaxMovement);
    r("panMinTime", panMinTime);
  }

 protected:
  void update() override;

 private:
  float startTime = 0;
  engine::Vec2 movement{};
  bool tapGestureFailed = false;
  bool panGestureRecognized = false;
};

}  // namespace pawhouse
