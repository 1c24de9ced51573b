#pragma once
// The seasonal title picture the game opens with: after a while it leads into level 1.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class XMAS_Splash : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Splash)
 public:
  static constexpr int kFirstLevel = 1;
  float durationOfScene = 3;  // seconds on show

  engine::Routine ShowSplash();
  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
};

}  // namespace pawhouse
