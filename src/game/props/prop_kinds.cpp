/*
 * Registers a group of prop component classes with the engine and has no behaviour of its own.
 * Other props, such as the toiletries and the shop bag, are registered beside their own code
 * instead, so a class belongs in one place or the other.
 */
#include "engine/reflect.h"
#include "game/props/MACHINE_Container.h"
#include "game/props/Prop_Accessory.h"
#include "game/props/Prop_Bottle.h"
#include "game/props/Prop_Candy.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Costume.h"
#include "game/props/Prop_Drink.h"
#include "game/props/Prop_Food.h"
#include "game/props/Prop_Food_PizzaSlice.h"
#include "game/props/Prop_Hat.h"
#include "game/props/Prop_PizzaBox_Open.h"
#include "game/props/Prop_Plate.h"
#include "game/props/Prop_Stackable.h"

namespace pawhouse {
// Prop_DrinkController has no include under its own name; its declaration comes in through the
// headers above.
ENGINE_REGISTER_COMPONENT(Prop_Costume)
ENGINE_REGISTER_COMPONENT(Prop_Food)
ENGINE_REGISTER_COMPONENT(Prop_Drink)
ENGINE_REGISTER_COMPONENT(Prop_Hat)
ENGINE_REGISTER_COMPONENT(Prop_Accessory)
ENGINE_REGISTER_COMPONENT(Prop_Stackable)
ENGINE_REGISTER_COMPONENT(Prop_Candy)
ENGINE_REGISTER_COMPONENT(Prop_Food_PizzaSlice)
ENGINE_REGISTER_COMPONENT(Prop_Container)
ENGINE_REGISTER_COMPONENT(MACHINE_Container)
ENGINE_REGISTER_COMPONENT(Prop_Bottle)
ENGINE_REGISTER_COMPONENT(Prop_DrinkController)
ENGINE_REGISTER_COMPONENT(Prop_Plate)
ENGINE_REGISTER_COMPONENT(Prop_PizzaBox_Open)
}  // namespace pawhouse
