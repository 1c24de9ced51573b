#include "game/persistence/UI_SceneChange.h"

#include "engine/reflect.h"

namespace pawhouse {

void UI_SceneChange::ChangeScene() {}

ENGINE_REGISTER_COMPONENT(UI_SceneChange)

}  // namespace pawhouse
