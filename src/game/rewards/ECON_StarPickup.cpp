/*
 * Grows a star to full size when ActivateStar is called, and on SendInfo shrinks it to nothing,
 * passes its transform to the star meter and reports its name to the manager, which may then
 * choose it again. Hiding works through sprite and scale alone, so the object stays active and
 * keeps its scene-load subscription, which moves it to the spot for the new level.
 */
#include "game/rewards/ECON_StarPickup.h"

#include <algorithm>

#include "engine/world.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/rewards/ECON_FreeStar_Manager.h"
#include "game/rewards/UI_Star_Meter.h"
#include "platform/analytics.h"

namespace pawhouse {

ECON_StarPickup::ECON_StarPickup() {
  publishRoutine("ShowFreeStar", [this] { return ShowFreeStar(); });
}

void ECON_StarPickup::awake() { mySpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>(); }

void ECON_StarPickup::start() {
  if (PERSISTENCE* store = PERSISTENCE::instance.get()) myStarMeter = store->myStarMeter;
}

void ECON_StarPickup::onEnable() {
  world().sceneLoaded.add(this, [this](int) { PositionStarOnScene(); });
}

void ECON_StarPickup::onDisable() { world().sceneLoaded.remove(this); }

void ECON_StarPickup::SendInfo() {
  platform::analytics().customEvent("FreeStar_Collected", {});
  if (engine::ParticleSystem* pe = myPE.get()) pe->play();
  if (engine::AudioSource* se = mySE.get()) se->play();
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->setEnabled(false);
  // Comes before the scale is zeroed, so the meter is handed a star that still has its size.
  if (UI_Star_Meter* meter = myStarMeter.get()) meter->AddStarToMeterFromWorldSpace(transform());
  transform().setLocalScale({0, 0, 0});
  // A growth still under way would bring the collected star back.
  stopRoutine("ShowFreeStar");
  // The manager matches this name against "Star_01" to "Star_07"; any other name lowers its
  // on-screen count but frees no star.
  if (ECON_FreeStar_Manager* manager = myFreeStarManager.get()) manager->ReturnStarToStarMeter(gameObject().name());
}

void ECON_StarPickup::ActivateStar() {
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->setEnabled(true);
  // Two growths at once would both write the scale, so an earlier one ends first.
  stopRoutine("ShowFreeStar");
  startRoutine("ShowFreeStar");
}

engine::Routine ECON_StarPickup::ShowFreeStar() {
  const double began = world().time();
  while (world().time() - began < kGrowSeconds) {
    const float t = static_cast<float>(std::clamp((world().time() - began) / kGrowSeconds, 0.0, 1.0));
    transform().setLocalScale({t, t, t});
    co_await engine::nextFrame();
  }
  // The loop ends without writing 1: if its last frame came at 0.98 seconds, the star would stay
  // at 0.98.
  transform().setLocalScale({1, 1, 1});
}

void ECON_StarPickup::PositionStarOnScene() {
  // In a scene other than 1 or 2 the star keeps its position.
  const int scene = world().activeSceneIndex();
  if (scene == 1) transform().setPosition(FirstFloorPosition);
  else if (scene == 2) transform().setPosition(SecondFloorPosition);
}

void ECON_StarPickup::EnableMyCollider() {
  if (engine::BoxCollider2D* c = myCollider.get()) c->setEnabled(true);
}

void ECON_StarPickup::DisableMyCollider() {
  if (engine::BoxCollider2D* c = myCollider.get()) c->setEnabled(false);
}

void ECON_StarPickup::reflect(engine::Reflector& r) {
  r("myStarMeter", myStarMeter);
  r("myFreeStarManager", myFreeStarManager);
  r("mySE", mySE);
  r("myPE", myPE);
  r("mySpriteRenderer", mySpriteRenderer);
  r("myCollider", myCollider);
  r("FirstFloorPosition", FirstFloorPosition);
  r("SecondFloorPosition", SecondFloorPosition);
  r("makeStarAvaialable", makeStarAvaialable);
}

ENGINE_REGISTER_COMPONENT(ECON_StarPickup)

}  // namespace pawhouse
