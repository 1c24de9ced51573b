// The character side of seats and beds. Declared so that pick-up, release and start-up can
// call them; sitting, the slide into bed and waking come with the seats and beds.
#include "game/characters/Doll_Controller.h"

namespace pawhouse {

void Doll_Controller::CheckIfDollIsSeated(bool /*overChairCollider*/, engine::Transform* /*chairTransform*/) {}
void Doll_Controller::CheckIfDollIsSleeping(bool /*overBedCollider*/, engine::Transform* /*bedTransform*/) {}
void Doll_Controller::PutDollToBed(bool /*putToBed*/, engine::Transform* /*bedTransform*/) {}
void Doll_Controller::RemoveDollFromBed() {}
void Doll_Controller::ResetDollInBed() {}
engine::Routine Doll_Controller::MoveAndRotateDoll(engine::Vec3 /*source*/, engine::Vec3 /*target*/,
                                                   float /*overTime*/, float /*targetRotation*/) {
  co_return;
}

}  // namespace pawhouse
