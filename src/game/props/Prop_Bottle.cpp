/*
 * Keeps a bottle's count of units and makes its picture and tilt follow it. OverGlass pours one
 * unit into a glass and tips the bottle, StopPouring turns it back, and RemoveUnitFromBottle takes
 * a unit without tipping. Each change of the count is followed by refreshAppearance, which picks
 * the image and reports a finished drink.
 */
#include "game/props/Prop_Bottle.h"

#include <cmath>
#include <string>

#include "engine/world.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_Drink.h"
#include "platform/analytics.h"

namespace pawhouse {

namespace {

constexpr float kTipSeconds = 0.5f;
// Angles are in degrees and local to the turned transform: 0 is upright, 45 pours and -90 lies on
// the side.
constexpr float kPouringAngle = 45.0f;
constexpr float kOnItsSide = -90.0f;

}  // namespace

Prop_Bottle::Prop_Bottle() {
  publishMethod("LayBottleOnSide", [this] { LayBottleOnSide(); });
  publishMethod("RemoveUnitFromBottle", [this] { RemoveUnitFromBottle(); });
}

void Prop_Bottle::awake() { refreshAppearance(); }

// The bottle turns as a whole: the prop's root when the bottle part sits below it.
engine::Transform& Prop_Bottle::bottleTransform() {
  if (Prop_Controller* pc = getComponentInParent<Prop_Controller>()) return pc->transform();
  return transform();
}

void Prop_Bottle::OverGlass(bool isGlassFull, engine::Collider2D& otherCollider) {
  const engine::SortingGroup* group = mySortingGroup.get();
  // The bottle pours only while its sorting group is on the Selected layer; merely standing at a
  // glass does nothing.
  if (!group || group->sortingLayerName != SortingLayer::Selected) return;
  engine::GameObject& glass = otherCollider.gameObject();
  glassReference = &glass;
  // The glass is remembered above even when the bottle is empty or the glass full and nothing is
  // poured.
  if (unitsInBottle <= 0 || isGlassFull) return;
  if (engine::AudioSource* a = myAudioSource.get()) a->play();
  startRoutine(RotateBottle(kTipSeconds, kPouringAngle));
  // The unit is gone as soon as pouring begins, so StopPouring already sees the new count: after
  // the last unit it lays the bottle on its side instead of standing it up.
  --unitsInBottle;
  refreshAppearance();
  if (Prop_Drink* drink = glass.getComponentInChildren<Prop_Drink>()) drink->UpdateDrinkPropAppearance(true, liquidColor);
}

void Prop_Bottle::StopPouring() { startRoutine(RotateBottle(kTipSeconds, unitsInBottle > 0 ? 0.0f : kOnItsSide)); }

engine::Routine Prop_Bottle::RotateBottle(float overTime, float targetRotation) {
  engine::Transform& t = bottleTransform();
  const engine::Quat from = t.localRotation();
  const engine::Quat to = engine::Quat::fromDegrees(targetRotation);
  const double begun = world().time();
  for (;;) {
    // Progress follows world time, not a count of frames. From 0 to 45 degrees in 0.5 seconds, the
    // bottle stands at 22.5 after 0.25 seconds.
    const float elapsed = static_cast<float>(world().time() - begun);
    // With an overTime of 0 the loop ends here, before the division by it.
    if (elapsed >= overTime) break;
    t.setLocalRotation(engine::Quat::nlerp(from, to, elapsed / overTime));
    co_await engine::nextFrame();
  }
  // The last frame rarely falls exactly on the end time, so the target is set outright.
  t.setLocalRotation(to);
}

void Prop_Bottle::LayBottleOnSide() {
  // Laid down, not turned on: an emptied bottle that already lies on its side stays there.
  if (unitsInBottle == 0) bottleTransform().setLocalRotation(engine::Quat::fromDegrees(kOnItsSide));
}

void Prop_Bottle::RemoveUnitFromBottle() {
  // Keeps the count from going below zero and an empty bottle from being reported finished again.
  if (unitsInBottle <= 0) return;
  --unitsInBottle;
  refreshAppearance();
}

void Prop_Bottle::refreshAppearance() {
  engine::SpriteRenderer* contents = contentsSpriteRenderer.get();
  const bool shows = unitsInBottle == 1 || unitsInBottle == 2;
  if (contents) {
    contents->setEnabled(shows);
    // Two units show the full image and one the half image; at zero the renderer is switched off.
    if (shows) contents->sprite = unitsInBottle == 2 ? FullBottleImage : HalfBottleImage;
  }
  if (unitsInBottle == 0) {
    engine::Transform* parent = transform().parent();
    // The drink is reported under the parent object's name, or an empty one when the bottle part
    // has no parent.
    const std::string drinkType = parent ? parent->gameObject().name() : std::string();
    platform::analytics().customEvent("DrinkFinished", {{"drink type", drinkType}, {"time drunk", world().time()}});
  }
}

void Prop_Bottle::reflect(engine::Reflector& r) {
  r("unitsInBottle", unitsInBottle);
  r("liquidColor", liquidColor);
  r("glassReference", glassReference);
  r("contentsSpriteRenderer", contentsSpriteRenderer);
  r("mySortingGroup", mySortingGroup);
  r("myAnimator", myAnimator);
  r("myAudioSource", myAudioSource);
  r("HalfBottleImage", HalfBottleImage);
  r("FullBottleImage", FullBottleImage);
  r("rotationValues", rotationValues);
}

}  // namespace pawhouse
