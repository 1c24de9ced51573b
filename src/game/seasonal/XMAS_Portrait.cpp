/*
 * Maps a running count from 1 to 16 onto two rounds of eight lights. UpdateFrame plays one step
 * live: it switches on a lamp with a sound or, on 8 and 16, ends the round by sending a copy of a
 * figure into the room and changing the picture or taking the lights away. ShowSteps rebuilds the
 * resulting look straight from the count. Neither stores the count, so the caller has to pass it
 * in.
 */
#include "game/seasonal/XMAS_Portrait.h"

#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

XMAS_Portrait::XMAS_Portrait() {
  publishRoutine("ResetLights", [this] { return ResetLights(); });
  publishMethodWithInt("UpdateFrame", [this](int n) { UpdateFrame(n); });
}

// Numbers start at 1, so light 8 is lights[7]; 0, 9 or an unset reference gives null, which the
// callers test for.
engine::SpriteRenderer* XMAS_Portrait::light(int n) const {
  const engine::Ref<engine::SpriteRenderer>* lights[kLights] = {&Light01, &Light02, &Light03, &Light04,
                                                                &Light05, &Light06, &Light07, &Light08};
  return n >= 1 && n <= kLights ? lights[n - 1]->get() : nullptr;
}

void XMAS_Portrait::showLight(int n) {
  if (auto* sr = light(n)) sr->setEnabled(true);
}

void XMAS_Portrait::UpdateFrame(int adCounter) {
  const int n = adCounter;
  // The second round reuses the same lamps: count 11 switches on 11 - 8 = 3.
  if ((n >= 1 && n <= 7) || (n >= 9 && n <= 15)) {
    showLight(n > kLights ? n - kLights : n);
    if (auto* se = LightSound.get()) se->play();
    return;
  }
  if (n != 8 && n != 16) return;
  showLight(kLights);
  // Only the switching off waits its two seconds; the steps below happen at once.
  startRoutine(ResetLights());
  if (n == 8) {
    UpdatePortrait();
    stepOut(Santa.get(), SantaParticleSystem.get());
  } else {
    stepOut(Elf.get(), ElfParticleSystem.get());
    if (auto* lights = LightsObject.get()) lights->setActive(false);
  }
}

void XMAS_Portrait::UpdatePortrait() {
  if (auto* sr = myPortraitSpriteRenderer.get()) sr->sprite = ElfPortriat;
}

void XMAS_Portrait::stepOut(const engine::GameObject* figure, engine::ParticleSystem* burst) {
  if (burst) burst->play();
  if (auto* se = StepOutSound.get()) se->play();
  // Burst and sound have been started by now, so a missing template costs only the figure.
  if (!figure) {
    engine::debugLog(gameObject().name() + ": XMAS_Portrait has no figure to step out");
    return;
  }
  engine::GameObject& copy = MakePropCopy(world(), *figure, kStepOut, engine::Quat::identity());
  if (auto* pc = copy.getComponent<Prop_Controller>()) pc->propIsOnLevel = world().activeSceneIndex();
}

engine::Routine XMAS_Portrait::ResetLights() {
  co_await engine::seconds(2.0);
  for (int n = 1; n <= kLights; ++n)
    if (auto* sr = light(n)) sr->setEnabled(false);
}

void XMAS_Portrait::ShowSteps(int steps) {
  for (int n = 1; n <= kLights; ++n)
    if (auto* sr = light(n)) sr->setEnabled(false);
  if (steps >= 8) UpdatePortrait();
  if (steps >= 16) {
    if (auto* lights = LightsObject.get()) lights->setActive(false);
    return;
  }
  // 11 steps give three lights under the elf's picture; 8 give none, as after ResetLights.
  for (int n = 1; n <= steps % kLights; ++n) showLight(n);
}

void XMAS_Portrait::reflect(engine::Reflector& r) {
  r("lightsOn", lightsOn);
  r("Light01", Light01);
  r("Light02", Light02);
  r("Light03", Light03);
  r("Light04", Light04);
  r("Light05", Light05);
  r("Light06", Light06);
  r("Light07", Light07);
  r("Light08", Light08);
  r("myPortraitSpriteRenderer", myPortraitSpriteRenderer);
  r("ElfPortriat", ElfPortriat);
  r("Santa", Santa);
  r("Elf", Elf);
  r("SantaParticleSystem", SantaParticleSystem);
  r("ElfParticleSystem", ElfParticleSystem);
  r("LightsObject", LightsObject);
  r("LightSound", LightSound);
  r("StepOutSound", StepOutSound);
}

ENGINE_REGISTER_COMPONENT(XMAS_Portrait)

}  // namespace pawhouse
