/*
 * Flies earned stars into the meter's slots and runs the cycle of filling, celebrating and
 * emptying. A star from the TV or from the house takes its own routine, but both wait out the
 * flight, light nextStar, raise meterCount and call UpdateStarMeter, which either picks the next
 * slot or starts the celebration. From there the celebration animation calls back through the
 * published methods, and ResetStarMeter opens the next filling. The routines share nextStar and
 * meterCount, so flights may overlap.
 */
#include "game/rewards/UI_Star_Meter.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/data/instantiate.h"
#include "engine/world.h"
#include "game/rewards/ECON_FreeStar_Manager.h"
#include "game/rewards/Star_Controller.h"
#include "game/rewards/UI_Reward_Meter.h"
#include "platform/analytics.h"
#include "platform/ads.h"

namespace pawhouse {

namespace {
// Confetti bursts this far in front of the camera: in front of the whole house.
constexpr float kConfettiDistance = 40;
}  // namespace

UI_Star_Meter::UI_Star_Meter() {
  publishMethod("AddStarToMeterFromTV", [this] { AddStarToMeterFromTV(); });
  publishMethod("ShowRewardMeter", [this] { ShowRewardMeter(); });
  publishMethod("ResetStarMeter", [this] { ResetStarMeter(); });
  publishMethod("ReactivateFreeStarsFromAnimator", [this] { ReactivateFreeStarsFromAnimator(); });
  publishMethod("DeactivateFreeStars", [this] { DeactivateFreeStars(); });
  publishMethod("ReactivateFreeStars", [this] { ReactivateFreeStars(); });
  publishMethod("Celebrate", [this] { Celebrate(); });
  publishRoutine("MoveTVStarIntoMeter", [this] { return MoveTVStarIntoMeter(); });
}

void UI_Star_Meter::awake() {
  if (engine::GameObject* present = Present.get()) {
    presentImage = present->getComponent<engine::Image>();
    originalPositionPresent = present->transform().position();
  }
  if (engine::GameObject* big = BigStar.get()) originalPositionBigStar = big->transform().position();
  // Points nextStar at the first slot to fill; without this call the first flight would depend on
  // whatever nextStar was set to in the data.
  UpdateStarMeter();
  starAvailableForCollection = true;
}

engine::GameObject* UI_Star_Meter::slotStar(int n) const {
  switch (n) {
    case 1: return Star01.get();
    case 2: return Star02.get();
    case 3: return Star03.get();
    case 4: return Star04.get();
    case 5: return Star05.get();
    case 6: return Star06.get();
    case 7: return Star07.get();
    case 8: return Star08.get();
    default: return nullptr;
  }
}

void UI_Star_Meter::deactivateAllStars() {
  if (ECON_FreeStar_Manager* m = freeStarManager.get()) m->DeactivateAllStars();
}

void UI_Star_Meter::activateAllStars() {
  if (ECON_FreeStar_Manager* m = freeStarManager.get()) m->ActivateAllStars();
}

// To be called after each change of meterCount. Below meterSize it only moves nextStar on; at or
// above it, the first call starts the celebration and later ones do nothing until ResetStarMeter
// clears celebrating_.
void UI_Star_Meter::UpdateStarMeter() {
  if (meterCount >= meterSize) {
    // A star that lands while the meter is already full (two flights at once) waits for the
    // next filling: celebrating again would pay a second delivery for one full meter.
    if (celebrating_) return;
    celebrating_ = true;
    deactivateAllStars();
    // Stays set until the animation calls ReactivateFreeStarsFromAnimator.
    AdbuttonDisable = true;
    if (engine::Animator* a = myAnimator.get()) a->setTrigger("play");
    starMeterIsFull = true;
    if (ECON_FreeStar_Manager* m = freeStarManager.get()) m->UpdateFreeStarManager();
    platform::analytics().customEvent("StarMeter_Filled", {});
    return;
  }
  // With 2 stars in the meter this picks slot 3. While the meter is full nextStar is left on the
  // last slot, so a late star still has somewhere to land.
  if (engine::GameObject* slot = slotStar(meterCount + 1)) nextStar = slot;
}

void UI_Star_Meter::AddStarToMeterFromTV() {
  // The flag is down from the start of a TV flight until the TV shows its first screen again, so a
  // repeated call in between adds no second star.
  if (starAvailableForCollection) startRoutine(MoveTVStarIntoMeter());
}

void UI_Star_Meter::AddStarToMeterFromWorldSpace(engine::Transform& myTransform) {
  startRoutine(MoveFoundStarIntoMeter(&myTransform));
}

engine::Routine UI_Star_Meter::MoveStar(engine::Ref<engine::GameObject> starToMove, engine::Vec3 source,
                                        engine::Vec3 target, float overTime, bool scaleProp, float targetScale) {
  return GlideStar(world(), std::move(starToMove), source, target, overTime, scaleProp, targetScale);
}

engine::Routine UI_Star_Meter::MoveTVStarIntoMeter() {
  starAvailableForCollection = false;
  if (engine::GameObject* tv = TVStar.get()) tv->setActive(false);
  engine::GameObject* big = BigStar.get();
  if (big) big->setActive(true);
  if (engine::AudioSource* a = myAudioSource.get()) a->play();
  const engine::GameObject* slot = nextStar.get();
  // Only the visible flight depends on the star and the slot; without them the routine still waits
  // and counts the star.
  if (big && slot)
    startRoutine(MoveStar(big, big->transform().position(), slot->transform().position(),
                          static_cast<float>(kFlightSeconds), true, kTVStarLandingScale));
  co_await engine::seconds(kFlightSeconds);

  // Read again after the wait: another star may have landed meanwhile and moved nextStar on. This
  // one then lights the newer slot, although it flew towards the earlier one.
  if (engine::GameObject* s = nextStar.get()) s->setActive(true);
  if (engine::GameObject* b = BigStar.get()) {
    b->setActive(false);
    // The next flight starts from wherever BigStar stands, so it goes back to its place. Its scale
    // needs no such step, since each scaled glide counts down from 1 again.
    b->transform().setPosition(originalPositionBigStar);
  }
  ++meterCount;
  UpdateStarMeter();

  const bool videoAvailable = platform::ads().isRewardedVideoAvailable();
  // With a video on offer and the full flag set, the TV holds its screens for another 6.5 seconds
  // and clears the flag. Without a video the full-screen panel closes at once. With a video and no
  // full meter neither happens, and the TV goes back to its first screen.
  if (videoAvailable && starMeterIsFull) {
    co_await engine::seconds(kRewardScreenSeconds);
    starMeterIsFull = false;
  } else if (!videoAvailable) {
    if (engine::GameObject* panel = TV_FullScreenPanel.get()) panel->setActive(false);
  }
  if (engine::GameObject* s = Screen02.get()) s->setActive(false);
  if (engine::GameObject* tv = TVStar.get()) tv->setActive(true);
  if (engine::GameObject* s = Screen01.get()) s->setActive(true);
  starAvailableForCollection = true;
}

engine::Routine UI_Star_Meter::MoveFoundStarIntoMeter(engine::Ref<engine::Transform> targetTransform) {
  // The free stars are off for the length of the flight and come back on when it lands.
  deactivateAllStars();
  engine::GameObject* copy = nullptr;
  const engine::GameObject* star = inGameStar.get();
  engine::Transform* canvas = canvasTransform.get();
  if (star && canvas) {
    // Where the star was on the screen; a star that has gone since starts from mid-screen.
    engine::Vec3 at = canvas->position();
    const engine::Camera* camera = engine::Camera::main(world());
    if (const engine::Transform* from = targetTransform.get(); from && camera) {
      const engine::Vec3 p = camera->worldToScreenPoint(from->position());
      // The copy lives on the canvas, so it takes the star's screen x and y but keeps the canvas's
      // own depth.
      at = {p.x, p.y, canvas->position().z};
    }
    copy = &engine::instantiate(world(), *star, at, engine::Quat::identity(), canvas);
    // Switched on explicitly, so the template itself may be inactive.
    copy->setActive(true);
    copy->transform().setPosition(at);
    if (const engine::GameObject* slot = nextStar.get())
      startRoutine(MoveStar(copy, at, slot->transform().position(), static_cast<float>(kFlightSeconds), true,
                            kHouseStarLandingScale));
  }
  // Held as a reference across the wait, not as the raw pointer, so that a copy destroyed in the
  // meantime reads as null.
  const engine::Ref<engine::GameObject> flying = copy;
  co_await engine::seconds(kFlightSeconds);

  if (engine::GameObject* s = nextStar.get()) s->setActive(true);
  // Each flight makes its own copy; one that has landed is done with.
  if (engine::GameObject* f = flying.get()) world().destroy(*f);
  // Has to come before UpdateStarMeter: if this star fills the meter, that call switches the free
  // stars off for the celebration, and the reverse order would switch them straight back on.
  activateAllStars();
  ++meterCount;
  UpdateStarMeter();
}

void UI_Star_Meter::ShowRewardMeter() {
  if (UI_Reward_Meter* m = RewardMeter.get()) m->UpdateRewardMeter(true);
}

void UI_Star_Meter::ResetStarMeter() {
  for (int n = 1; n <= kResetSlots; ++n)
    if (engine::GameObject* s = slotStar(n)) s->setActive(false);
  // The count picks the picture to show now and then moves on: 0 shows red and becomes 1, 1 shows
  // blue and becomes 2, 2 shows green and returns to 0.
  const engine::AssetRef<engine::Sprite>* picture = &RedPresent;
  if (presentImageCount == 1) picture = &BluePresent;
  else if (presentImageCount == 2) picture = &GreenPresent;
  presentImageCount = presentImageCount == 2 ? 0 : presentImageCount + 1;
  if (engine::Image* image = presentImage.get()) image->sprite = *picture;
  // Stars that landed while the meter celebrated start the next filling.
  const int keep = std::max(0, std::min(meterCount - meterSize, kResetSlots - 1));
  // The surplus is worked out above, before the count is cleared. With meterSize 5 and meterCount
  // 6 one star is kept: slot 1 lights again, meterCount ends at 1 and nextStar becomes slot 2. At
  // most four are kept, so a meter of five never starts out full.
  meterCount = 0;
  // Cleared before UpdateStarMeter below, which would otherwise ignore a meter that the kept stars
  // fill again.
  celebrating_ = false;
  for (int n = 1; n <= keep; ++n) {
    if (engine::GameObject* s = slotStar(n)) s->setActive(true);
    ++meterCount;
  }
  UpdateStarMeter();
  if (engine::Animator* a = myAnimator.get()) a->setTrigger("moveDown");
}

// Unlike ReactivateFreeStars, this also lifts the AdbuttonDisable set when the meter filled.
void UI_Star_Meter::ReactivateFreeStarsFromAnimator() {
  activateAllStars();
  AdbuttonDisable = false;
}

void UI_Star_Meter::DeactivateFreeStars() { deactivateAllStars(); }

void UI_Star_Meter::ReactivateFreeStars() { activateAllStars(); }

void UI_Star_Meter::Celebrate() {
  if (engine::AudioSource* a = fanfareAudioSource.get()) a->play();
  engine::GameObject* burst = confetti.get();
  const engine::Camera* camera = engine::Camera::main(world());
  // Checked after the fanfare has started, so the sound plays even without confetti or a camera.
  if (!burst || !camera) return;
  // The confetti is a world effect: it bursts in front of the house, just under the meter.
  engine::Vec3 screen = transform().position();
  // Without a present, the meter's own position marks the spot.
  if (const engine::GameObject* present = Present.get()) screen = present->transform().position();
  const engine::Vec3 p = camera->screenToWorldPoint({screen.x, screen.y, kConfettiDistance});
  burst->transform().setPosition(p);
  for (engine::ParticleSystem* ps : burst->getComponentsInChildren<engine::ParticleSystem>()) ps->play();
}

void UI_Star_Meter::reflect(engine::Reflector& r) {
  r("AdbuttonDisable", AdbuttonDisable);
  r("starMeterIsFull", starMeterIsFull);
  r("starAvailableForCollection", starAvailableForCollection);
  // The upper bound matches the slots a reset hides; in a longer meter, stars from slot 6 on would
  // stay lit after a reset.
  r("meterSize", meterSize, engine::Range::between(1, kResetSlots));
  r("meterCount", meterCount);
  r("presentImageCount", presentImageCount);
  r("BigStar", BigStar);
  r("TVStar", TVStar);
  r("Screen01", Screen01);
  r("Screen02", Screen02);
  r("TV_FullScreenPanel", TV_FullScreenPanel);
  r("Star01", Star01);
  r("Star02", Star02);
  r("Star03", Star03);
  r("Star04", Star04);
  r("Star05", Star05);
  r("Star06", Star06);
  r("Star07", Star07);
  r("Star08", Star08);
  r("Present", Present);
  r("RedPresent", RedPresent);
  r("BluePresent", BluePresent);
  r("GreenPresent", GreenPresent);
  r("presentImage", presentImage);
  r("RewardMeter", RewardMeter);
  r("freeStarManager", freeStarManager);
  r("myAnimator", myAnimator);
  r("myAudioSource", myAudioSource);
  r("inGameStar", inGameStar);
  r("nextStar", nextStar);
  r("originalPositionBigStar", originalPositionBigStar);
  r("originalPositionPresent", originalPositionPresent);
  r("canvasTransform", canvasTransform);
  r("confetti", confetti);
  r("fanfareAudioSource", fanfareAudioSource);
}

ENGINE_REGISTER_COMPONENT(UI_Star_Meter)

}  // namespace pawhouse
