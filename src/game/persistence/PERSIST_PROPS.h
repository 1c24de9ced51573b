#pragma once
// The props root: every free prop of both levels hangs below its kept-alive object, and its
// registry `allProps` is what a level change walks to show the props of the loaded level and
// hide the others. It also holds the three delivery-container templates the front door uses.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace pawhouse {

class PERSIST_PROPS : public engine::Behaviour {
  ENGINE_COMPONENT(PERSIST_PROPS)
 public:
  static engine::Ref<PERSIST_PROPS> instance;

  // Set up by the scenes and grown by whoever creates props at run time.
  std::vector<engine::Ref<engine::GameObject>> allProps;
  engine::Ref<engine::GameObject> DeliveryBox;
  engine::Ref<engine::GameObject> pizzaBox;
  engine::Ref<engine::GameObject> groceryBag;

  // Scene-loaded handling: on a level (build index 1 or 2) every registered prop shows or hides
  // itself. Reads the active scene's build index rather than the notification's.
  void OnLevelFinishedLoading();
  // On a scene that is not a level: falling props hang still until the next level load.
  void HoldFallingProps();

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
};

// A prop made at run time (a copy of `original` at `at`) hangs under the props root and joins its
// registry, so that it survives level changes like every other prop. Without a props root it
// goes beside the original.
engine::GameObject& MakePropCopy(engine::World& world, const engine::GameObject& original, engine::Vec3 at,
                                 engine::Quat rotation);

}  // namespace pawhouse
