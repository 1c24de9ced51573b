#pragma once
// A chair or a sofa place: a character let go over a free one sits on it. The seat keeps its
// occupant only here; nothing of it survives a scene load.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace pawhouse {

class ENV_Seat : public engine::Behaviour {
  ENGINE_COMPONENT(ENV_Seat)
 public:
  bool isOccupied = false;
  // Set up: where a seated cat's root goes (world x, y); other species sit at their own height.
  engine::Vec2 seatPosition{};
  // The seat-contact object ("Butt") of the seated character, or none.
  engine::Ref<engine::GameObject> dollInChair;

  void reflect(engine::Reflector& r) override;
  void onTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace pawhouse
