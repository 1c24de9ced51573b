#include "game/characters/Doll_Controller.h"

#include "engine/reflect.h"

namespace pawhouse {

engine::Event<> Doll_Controller::MoveCameraLeft;
engine::Event<> Doll_Controller::MoveCameraRight;
engine::Event<> Doll_Controller::OnDollSortingGroupIncrement;

void Doll_Controller::OnTouchBegan() {}
void Doll_Controller::OnTouchEnded() {}

ENGINE_REGISTER_COMPONENT(Doll_Controller)

}  // namespace pawhouse
