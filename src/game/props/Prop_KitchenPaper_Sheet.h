/*
 * Links a paper sheet to its kitchen roll holder, which the PaperSheet base sees through holder().
 */
#pragma once
// A sheet torn from the kitchen roll.
#include "engine/reflect.h"
#include "game/fixtures/ENV_KitchenRollHolder.h"
#include "game/props/PaperSheet.h"

namespace pawhouse {

class Prop_KitchenPaper_Sheet final : public PaperSheet {
  ENGINE_COMPONENT(Prop_KitchenPaper_Sheet)
 public:
  engine::Ref<ENV_KitchenRollHolder> myKitchenRollHolder;

  void reflect(engine::Reflector& r) override {
    r("inHolder", inHolder);
    r("myKitchenRollHolder", myKitchenRollHolder);
    r("spawnLocation", spawnLocation);
  }
  // Null when the reference is empty. The holder's full header is included so the pointer can
  // convert to its base type.
  ENV_PaperRollHolder* holder() const override { return myKitchenRollHolder.get(); }
};

}  // namespace pawhouse
