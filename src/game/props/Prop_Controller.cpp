#include "game/props/Prop_Controller.h"

#include "engine/reflect.h"

namespace pawhouse {

engine::Event<> Prop_Controller::MoveCameraLeft;
engine::Event<> Prop_Controller::MoveCameraRight;
engine::Event<> Prop_Controller::OnPropSortingGroupIncrement;

void Prop_Controller::OnTouchBegan() {}
void Prop_Controller::OnTouchEnded() {}

ENGINE_REGISTER_COMPONENT(Prop_Controller)

}  // namespace pawhouse
