#include "game/props/Prop_ShoppingBag.h"

#include "engine/reflect.h"

namespace pawhouse {

void Prop_ShoppingBag::RemoveItemsFromBag() {}

ENGINE_REGISTER_COMPONENT(Prop_ShoppingBag)

}  // namespace pawhouse
