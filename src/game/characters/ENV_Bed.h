#pragma once
// A bed: a character let go over a free one slides into it and sleeps. Its occupancy is also
// kept in the shared store under the bed's number, so that a sleeper left on one level is laid
// back into its bed when that level is loaded again.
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

  // Set up: 1 to 4, each used once; selects the bed's slot in the shared store.
  int bedNumber = 0;
  bool isOccupied = false;
  // Set up: where a sleeping cat's root lies (world x, y); other species lie at their own height.
  engine::Vec2 bedPosition{};
  // The sleeper's seat-contact object when it was put to bed in this scene, its root object
  // after a scene load re-linked it; none when free.
  engine::Ref<engine::GameObject> dollInBed;
  int OrderInBed = 0;
  blanketColour thisBlanketColour = blanketColour::red;
  bedDirection thisBedDirection = bedDirection::left;

  // The store slot of this bed: occupant number and occupied flag.
  void ConnectDollWithBed(int dollNumber);
  void DisconnectDollFromBed();
  void DisconnectSpecificDollFromBed(int dollNumber);
  // Registers this bed's transform in its store slot.
  void PersistMyTransfrom();
  // After a scene load: the occupant is the root object of the character with that number.
  void ReconnectDollWithBed(int dollNumber);
  void OnLevelFinishedLoading();

  void reflect(engine::Reflector& r) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void onEnable() override;
  void onDisable() override;
};

ENGINE_ENUM_NAMES(ENV_Bed::blanketColour, {"red", 0}, {"green", 1})

}  // namespace pawhouse
