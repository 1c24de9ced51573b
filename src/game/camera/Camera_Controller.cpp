#include "game/camera/Camera_Controller.h"

#include "engine/reflect.h"

namespace pawhouse {

engine::Ref<Camera_Controller> Camera_Controller::instance;

ENGINE_REGISTER_COMPONENT(Camera_Controller)

}  // namespace pawhouse
