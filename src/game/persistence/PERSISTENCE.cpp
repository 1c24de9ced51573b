#include "game/persistence/PERSISTENCE.h"

#include "game/interaction/Singleton.h"

namespace pawhouse {

engine::Ref<PERSISTENCE> PERSISTENCE::instance;

void PERSISTENCE::awake() { ApplySingletonRule(*this, instance); }

ENGINE_REGISTER_COMPONENT(PERSISTENCE)

}  // namespace pawhouse
