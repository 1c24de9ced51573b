/*
 * Starts a routine on awake that waits durationOfScene seconds and then loads the first level;
 * nothing here cuts the wait short.
 */
#include "game/seasonal/XMAS_Splash.h"

#include "engine/world.h"

namespace pawhouse {

void XMAS_Splash::awake() { startRoutine(ShowSplash()); }

engine::Routine XMAS_Splash::ShowSplash() {
  co_await engine::seconds(durationOfScene);
  world().loadScene(kFirstLevel);
}

void XMAS_Splash::reflect(engine::Reflector& r) { r("durationOfScene", durationOfScene, engine::Range::atLeast(0)); }

ENGINE_REGISTER_COMPONENT(XMAS_Splash)

}  // namespace pawhouse
