#pragma once
// A character's face: where glasses and a beard are worn; they lie down with the sleeper.
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "game/characters/Doll_Controller.h"
#include "game/characters/ENV_Bed.h"

namespace pawhouse {

class Doll_Face : public engine::Behaviour {
  ENGINE_COMPONENT(Doll_Face)
 public:
  Doll_Controller::species dollSpecies = Doll_Controller::species::cat;
  bool dollIsSleeping = false;
  ENV_Bed::bedDirection directionDollIsSleeping = ENV_Bed::bedDirection::left;
  std::string dollSortingGroup;
  bool isWearingGlasses = false;
  bool isWearingBeard = false;
  engine::Ref<engine::GameObject> glassesOnHead;
  engine::Ref<engine::GameObject> beardOnHead;

  void SleepyTime(bool isAsleep, ENV_Bed::bedDirection bedOrientation);

  void reflect(engine::Reflector& r) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;
};

}  // namespace pawhouse
