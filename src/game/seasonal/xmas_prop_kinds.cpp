#include "engine/reflect.h"
#include "game/seasonal/XMAS_Dinner_Dish.h"
#include "game/seasonal/XMAS_Dinner_Serving.h"
#include "game/seasonal/XMAS_Plate.h"

namespace pawhouse {
ENGINE_REGISTER_COMPONENT(XMAS_Dinner_Dish)
ENGINE_REGISTER_COMPONENT(XMAS_Dinner_Serving)
ENGINE_REGISTER_COMPONENT(XMAS_Plate)
}  // namespace pawhouse
