#pragma once
// A bed: where a character dropped over it sleeps. Declared with its set-up values and the
// enumerations the character side reads; putting to bed and the store slots come with beds.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "game/props/bedDirection.h"

namespace pawhouse {

class ENV_Bed : public engine::Behaviour {
  ENGINE_COMPONENT(ENV_Bed)
 public:
  enum class blanketColour : int { red = 0, green = 1 };
  // Shared with the wearables, which lie down with the sleeper.
  using bedDirection = ::pawhouse::bedDirection;

  int bedNumber = 0;
  bool isOccupied = false;
  engine::Vec2 bedPosition{};
  engine::Ref<engine::GameObject> dollInBed;
  int OrderInBed = 0;
  blanketColour thisBlanketColour = blanketColour::red;
  bedDirection thisBedDirection = bedDirection::left;

  void reflect(engine::Reflector& r) override;
};

ENGINE_ENUM_NAMES(ENV_Bed::blanketColour, {"red", 0}, {"green", 1})

}  // namespace pawhouse
