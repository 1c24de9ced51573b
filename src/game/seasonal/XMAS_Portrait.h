#pragma once
// The portrait on the Christmas wall: eight lights around Santa's picture light one by one with
// a count; at eight Santa steps out into the room and the elf takes his place, at sixteen the elf
// steps out too and the lights are taken down.
#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class XMAS_Portrait : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Portrait)
 public:
  static constexpr int kLights = 8;
  // Where a figure stepping out of the frame stands.
  static constexpr engine::Vec3 kStepOut{9.5f, -4.1f, -22};

  int lightsOn = 0;  // kept for the data; nothing counts with it
  engine::Ref<engine::SpriteRenderer> Light01, Light02, Light03, Light04, Light05, Light06, Light07, Light08;
  engine::Ref<engine::SpriteRenderer> myPortraitSpriteRenderer;
  engine::AssetRef<engine::Sprite> ElfPortriat;
  // Templates of the figures: each steps out as a new prop that lives like every other toy.
  engine::Ref<engine::GameObject> Santa, Elf;
  engine::Ref<engine::ParticleSystem> SantaParticleSystem, ElfParticleSystem;
  engine::Ref<engine::GameObject> LightsObject;
  engine::Ref<engine::AudioSource> LightSound;  // a light comes on
  engine::Ref<engine::AudioSource> StepOutSound;  // a figure steps out

  XMAS_Portrait();

  void UpdateFrame(int adCounter);
  void UpdatePortrait();
  engine::Routine ResetLights();
  // The portrait as `steps` steps left it, without their sounds and figures (a level shown
  // again: the figures that came out are props of the house already).
  void ShowSteps(int steps);

  // Light n (1 to 8), or null.
  engine::SpriteRenderer* light(int n) const;

  void reflect(engine::Reflector& r) override;

 private:
  void showLight(int n);
  void stepOut(const engine::GameObject* figure, engine::ParticleSystem* burst);
};

}  // namespace pawhouse
