#pragma once
// One of the seven free stars: hidden (scale 0, sprite off) until the manager reveals it, when
// it grows in over a second; a tap collects it with a sparkle and a chime and sends a copy
// flying into the star meter. It has a hiding place on each level and moves there on every load.
#include "engine/audio.h"
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class ECON_FreeStar_Manager;
class UI_Star_Meter;

class ECON_StarPickup : public engine::Behaviour {
  ENGINE_COMPONENT(ECON_StarPickup)
 public:
  static constexpr double kGrowSeconds = 1.0;

  engine::Ref<UI_Star_Meter> myStarMeter;  // taken from the shared store before the first frame
  engine::Ref<ECON_FreeStar_Manager> myFreeStarManager;
  engine::Ref<engine::AudioSource> mySE;
  engine::Ref<engine::ParticleSystem> myPE;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // its own, fetched on creation
  engine::Ref<engine::BoxCollider2D> myCollider;
  engine::Vec3 FirstFloorPosition{};
  engine::Vec3 SecondFloorPosition{};
  bool makeStarAvaialable = false;

  ECON_StarPickup();

  // Called by the tap dispatcher.
  void SendInfo();
  void ActivateStar();
  void PositionStarOnScene();
  void EnableMyCollider();
  void DisableMyCollider();
  engine::Routine ShowFreeStar();

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace pawhouse
