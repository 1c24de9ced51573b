#pragma once
// A sheet of toilet paper (tagged "ToiletPaper"): pulled from the toilet-roll holder, and it can
// go down the toilet.
#include "engine/reflect.h"
#include "game/fixtures/ENV_ToiletRollHolder.h"
#include "game/props/PaperSheet.h"

namespace pawhouse {

class Prop_ToiletPaper final : public PaperSheet {
  ENGINE_COMPONENT(Prop_ToiletPaper)
 public:
  engine::Ref<ENV_ToiletRollHolder> myToiletRollHolder;

  void reflect(engine::Reflector& r) override {
    r("inHolder", inHolder);
    r("myToiletRollHolder", myToiletRollHolder);
    r("spawnLocation", spawnLocation);
  }
  ENV_PaperRollHolder* holder() const override { return myToiletRollHolder.get(); }
};

}  // namespace pawhouse
