/*
 * Registers three reward prop component types with the engine and holds no logic of its own.
 */
#include "engine/reflect.h"
#include "game/rewards/Prop_DeliveryBox.h"
#include "game/rewards/Prop_GroceryBag.h"
#include "game/rewards/Prop_PizzaBox_Closed.h"

namespace pawhouse {
ENGINE_REGISTER_COMPONENT(Prop_DeliveryBox)
ENGINE_REGISTER_COMPONENT(Prop_PizzaBox_Closed)
ENGINE_REGISTER_COMPONENT(Prop_GroceryBag)
}  // namespace pawhouse
