/*
 * Serves pies in rotation and earns a star for each one served. ServeDinner copies the next
 * template, sets it up as a prop of the current level, plays the effects and hands its transform
 * to the star meter, which flies a star from there. The meter and the props parent come from the
 * persistent store in start.
 */
#include "game/seasonal/MEADOW_PieController.h"

#include <string>

#include "engine/world.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/rewards/UI_Star_Meter.h"
#include "game/seasonal/XMAS_Dinner_Dish.h"

namespace pawhouse {

// Pies needs entries 0 to 5 for each turn to find a template.
constexpr int kLastPie = 5;

MEADOW_PieController::MEADOW_PieController() { publishMethod("ServeDinner", [this] { ServeDinner(); }); }

void MEADOW_PieController::start() {
  // Without a store, both references keep the values they already had.
  if (PERSISTENCE* store = PERSISTENCE::instance.get()) {
    myStarMeter = store->myStarMeter;
    propsParent = store->PropsParent;
  }
}

void MEADOW_PieController::ServeDinner() {
  const int index = nextPie;
  // Moved on before the template is checked, so a missing pie costs one turn and does not block
  // the rotation. From 5 it wraps to 1, so pie 0 is served only if nextPie is set to 0.
  nextPie = nextPie >= kLastPie ? 1 : nextPie + 1;
  if (index < 0 || index >= static_cast<int>(Pies.size()) || !Pies[index]) {
    engine::debugLog("MEADOW_PieController > ServeDinner: no pie template " + std::to_string(index));
    return;
  }
  // Made under the props root and registered; a store that names no props parent leaves it there,
  // so the pie is kept across level changes like every other prop.
  engine::GameObject& pie = MakePropCopy(world(), *Pies[index], PiePosition, engine::Quat::identity());
  newPie = &pie;
  if (auto* pc = pie.getComponent<Prop_Controller>()) pc->propIsOnLevel = world().activeSceneIndex();
  if (auto* dish = pie.getComponent<XMAS_Dinner_Dish>()) dish->UncoverDishOnTable();
  if (engine::Transform* parent = propsParent.get()) pie.transform().setParent(parent, true);
  if (engine::ParticleSystem* pe = myPE.get()) pe->play();
  if (engine::AudioSource* se = mySE.get()) se->play();
  if (UI_Star_Meter* meter = myStarMeter.get()) meter->AddStarToMeterFromWorldSpace(pie.transform());
}

void MEADOW_PieController::reflect(engine::Reflector& r) {
  r("myStarMeter", myStarMeter);
  r("propsParent", propsParent);
  r("myPE", myPE);
  r("mySE", mySE);
  r("nextPie", nextPie, engine::Range::between(0, kLastPie));
  r("Pies", Pies);
  r("newPie", newPie);
  r("PiePosition", PiePosition);
}

ENGINE_REGISTER_COMPONENT(MEADOW_PieController)

}  // namespace pawhouse
