// The character pushing the shop trolley. Declared so that the trolley can tell the character;
// the pushing looks come with the trolley.
#include "game/characters/Doll_Controller.h"

namespace pawhouse {

void Doll_Controller::PushTrolley(bool /*trolleyBeingPushed*/) {}

}  // namespace pawhouse
