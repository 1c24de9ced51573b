// The character's trips into and out of the drawer. Declared so that the release can start
// them; the slides come with the drawer transfers.
#include "game/characters/Doll_Controller.h"

namespace pawhouse {

engine::Routine Doll_Controller::ReturnDollToCD() { co_return; }
engine::Routine Doll_Controller::PushDollOutOfCD() { co_return; }
void Doll_Controller::DollInCDOnSceneChange() {}
engine::Routine Doll_Controller::MoveDoll(engine::Vec3 /*source*/, engine::Vec3 /*target*/, float /*overTime*/,
                                          bool /*scaleDoll*/, float /*targetScale*/) {
  co_return;
}

}  // namespace pawhouse
