#pragma once
// The props root: every free prop of both levels hangs below its kept-alive object, and its
// registry `allProps` is what a level change walks to show the props of the loaded level and
// hide the others. It also holds the three delivery-container templates the front door uses.
#include <vector>

#include "engine/behaviour.h"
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

}  // namespace pawhouse
