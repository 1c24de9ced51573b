/*
 * Keeps a glass's full state and its liquid sprite, empties it at a mouth and tells bottles when
 * they come over it or leave. Drinking takes two steps: OverMouth marks the glass empty and
 * triggers the animation, while the liquid stays drawn until DrinkFromProp hides it. Bottle
 * contacts are counted per collider, so a bottle with several is told once on arriving and once on
 * leaving.
 */
#include "game/props/Prop_Drink.h"

#include <algorithm>

#include "game/characters/Doll_Head.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Bottle.h"

namespace pawhouse {

void Prop_Drink::awake() { UpdateDrinkPropAppearance(glassIsFull, liquidColor); }

void Prop_Drink::OverMouth(engine::Collider2D& otherCollider) {
  engine::GameObject& mouth = otherCollider.gameObject();
  dollReference = &mouth;
  const engine::SortingGroup* group = mySortingGroup.get();
  // Drinks only while drawn on the Selected layer; clearing glassIsFull below makes a repeated
  // contact do no more than store dollReference.
  if (!glassIsFull || !group || group->sortingLayerName != SortingLayer::Selected) return;
  if (engine::Animator* a = myAnimator.get()) a->setTrigger("DRINK");
  glassIsFull = false;
  if (Doll_Head* head = mouth.getComponentInParent<Doll_Head>()) head->JustEaten();
}

// Emptying leaves liquidColor as it was and ignores the colour passed in.
void Prop_Drink::UpdateDrinkPropAppearance(bool isGlassFull, engine::Color liquidInBottleColor) {
  glassIsFull = isGlassFull;
  engine::SpriteRenderer* liquid = mySpriteRenderer.get();
  if (!isGlassFull) {
    if (liquid) liquid->setEnabled(false);
    return;
  }
  liquidColor = liquidInBottleColor;
  if (liquid) {
    liquid->setEnabled(true);
    liquid->color = liquidColor;
  }
}

void Prop_Drink::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& bottleObject = other.gameObject();
  if (!bottleObject.compareTag(Tag::Bottle)) return;
  // Tested before the new entry goes in, otherwise the bottle would always find itself. With two
  // colliders on one bottle object, the second adds a contact but does not call OverGlass again.
  const bool first = std::none_of(bottleContacts_.begin(), bottleContacts_.end(),
                                  [&](const auto& b) { return b.get() == &bottleObject; });
  bottleContacts_.emplace_back(&bottleObject);
  if (!first) return;
  engine::Collider2D* glass = myCollider.get();
  if (Prop_Bottle* bottle = bottleObject.getComponentInChildren<Prop_Bottle>(); bottle && glass)
    bottle->OverGlass(glassIsFull, *glass);
}

void Prop_Drink::onTriggerExit2D(engine::Collider2D& other) {
  engine::GameObject& bottleObject = other.gameObject();
  if (!bottleObject.compareTag(Tag::Bottle)) return;
  auto it = std::find_if(bottleContacts_.begin(), bottleContacts_.end(),
                         [&](const auto& b) { return b.get() == &bottleObject; });
  if (it == bottleContacts_.end()) return;
  // Removes one entry, not all for this bottle: with two recorded, the first exit leaves one and
  // StopPouring waits for the second.
  bottleContacts_.erase(it);
  // Contacts of bottles destroyed meanwhile read empty; they end with them.
  std::erase_if(bottleContacts_, [](const auto& b) { return !b; });
  const bool last = std::none_of(bottleContacts_.begin(), bottleContacts_.end(),
                                 [&](const auto& b) { return b.get() == &bottleObject; });
  if (!last) return;
  if (Prop_Bottle* bottle = bottleObject.getComponentInChildren<Prop_Bottle>()) bottle->StopPouring();
}

void Prop_Drink::reflect(engine::Reflector& r) {
  r("mySpriteRenderer", mySpriteRenderer);
  r("mySortingGroup", mySortingGroup);
  r("myAnimator", myAnimator);
  r("myCollider", myCollider);
  r("glassIsFull", glassIsFull);
  r("liquidColor", liquidColor);
  r("dollReference", dollReference);
}

Prop_DrinkController::Prop_DrinkController() {
  publishMethod("DrinkFromProp", [this] { DrinkFromProp(); });
}

void Prop_DrinkController::DrinkFromProp() {
  if (Prop_Drink* drink = myDrink.get()) drink->UpdateDrinkPropAppearance(false, drink->liquidColor);
}

}  // namespace pawhouse
