#include "engine/reflect.h"
#include "game/props/Prop_Costume.h"
#include "game/props/Prop_Food.h"

namespace pawhouse {
ENGINE_REGISTER_COMPONENT(Prop_Costume)
ENGINE_REGISTER_COMPONENT(Prop_Food)
}  // namespace pawhouse
