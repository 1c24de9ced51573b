#include "game/seasonal/XMAS_Dinner_CoveredDish.h"

#include "engine/reflect.h"

namespace pawhouse {

void XMAS_Dinner_CoveredDish::UncoverDish() {}

ENGINE_REGISTER_COMPONENT(XMAS_Dinner_CoveredDish)

}  // namespace pawhouse
