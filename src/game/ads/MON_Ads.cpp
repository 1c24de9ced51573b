#include "game/ads/MON_Ads.h"

#include "engine/reflect.h"

namespace pawhouse {

void MON_Ads::ShowPanel() {}

ENGINE_REGISTER_COMPONENT(MON_Ads)

}  // namespace pawhouse
