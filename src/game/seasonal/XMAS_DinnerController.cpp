/*
 * Serves the dinner in three courses of three dishes, one course per call. nextGroup is the only
 * state: it picks the course and is moved on in the same case, so calls run 1, 2, 3 and then 1
 * again.
 */
#include "game/seasonal/XMAS_DinnerController.h"

#include <initializer_list>

#include "game/seasonal/XMAS_Dinner_CoveredDish.h"

namespace pawhouse {

XMAS_DinnerController::XMAS_DinnerController() { publishMethod("ServeDinner", [this] { ServeDinner(); }); }

void XMAS_DinnerController::ServeDinner() {
  // The list holds the addresses of the member references; an unset dish is skipped and the rest
  // of its course still appears.
  auto reveal = [](std::initializer_list<const engine::Ref<XMAS_Dinner_CoveredDish>*> course) {
    for (const auto* dish : course)
      if (XMAS_Dinner_CoveredDish* d = dish->get()) d->RevealDishCover(true);
  };
  switch (nextGroup) {
    case 1: reveal({&Fish, &Greens, &Cake}); nextGroup = 2; break;
    case 2: reveal({&Ham, &Carrots, &Pudding}); nextGroup = 3; break;
    case 3: reveal({&Turkey, &Potatoes, &Sauce}); nextGroup = 1; break;
    default: break;
  }
}

void XMAS_DinnerController::reflect(engine::Reflector& r) {
  r("nextGroup", nextGroup, engine::Range::between(1, 3));
  r("Turkey", Turkey);
  r("Fish", Fish);
  r("Ham", Ham);
  r("Potatoes", Potatoes);
  r("Carrots", Carrots);
  r("Greens", Greens);
  r("Sauce", Sauce);
  r("Cake", Cake);
  r("Pudding", Pudding);
}

ENGINE_REGISTER_COMPONENT(XMAS_DinnerController)

}  // namespace pawhouse
