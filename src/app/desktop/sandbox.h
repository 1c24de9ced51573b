#pragma once
// Behaviours of the sandbox scene only, which shows the painter and the window at work before
// the house exists. The house scenes use the game's own components instead.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {
class ParticleSystem;
class AudioSource;
}  // namespace engine

namespace app {

// A finger that lands on this object drags it, several fingers at once, each with its own
// object. The held object draws in front (sorting layer "Selected") and stays inside the
// camera's view, so it cannot be lost off screen.

class SandboxDrag final : public engine::Behaviour {
  ENGINE_COMPONENT(SandboxDrag)
 public:
  std::string heldSortingLayer = "Selected";
  void reflect(engine::Reflector& r) override;
  void update() override;
  int finger() const { return finger_; }

 protected:
  void onDisable() override;

 private:
  void release();
  int finger_ = -1;
  engine::Vec2 grabOffset_{};
  std::string restingLayer_;
};

// Publishes "Cheer" (for a button): a burst of its sparkles and a sound.
class SandboxCheer final : public engine::Behaviour {
  ENGINE_COMPONENT(SandboxCheer)
 public:
  engine::Ref<engine::ParticleSystem> sparkles;
  engine::Ref<engine::AudioSource> sound;
  SandboxCheer();
  void Cheer();
  void reflect(engine::Reflector& r) override;
};

}  // namespace app
