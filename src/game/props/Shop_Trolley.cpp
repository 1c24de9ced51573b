#include "game/props/Shop_Trolley.h"

#include "engine/object.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

engine::Transform* Shop_Trolley::trolleyObject() { return transform().parent(); }

Prop_Controller* Shop_Trolley::trolleyProp() { return getComponentInParent<Prop_Controller>(); }

bool Shop_Trolley::trolleyIsFree() {
  const Prop_Controller* prop = trolleyProp();
  return prop && prop->isOnPropsRoot();
}

void Shop_Trolley::onTriggerEnter2D(engine::Collider2D& other) {
  const Prop_Controller* prop = trolleyProp();
  if (!prop || !prop->isSelected || !other.gameObject().compareTag(Tag::DollBody) || !trolleyIsFree()) return;
  touchingADoll = true;
  if (!colliderOnDoll) colliderOnDoll = &other;
}

void Shop_Trolley::onTriggerExit2D(engine::Collider2D& other) {
  if (!trolleyIsFree() || !other.gameObject().compareTag(Tag::DollBody) || !colliderOnDoll) return;
  if (&other.gameObject() != &colliderOnDoll->gameObject()) return;
  colliderOnDoll = nullptr;
  touchingADoll = false;
}

void Shop_Trolley::CheckIfTrolleyBeingHeld() {
  if (!touchingADoll) {
    colliderOnDoll = nullptr;
    return;
  }
  engine::Collider2D* body = colliderOnDoll.get();
  Doll_Controller* doll = body ? body->gameObject().getComponentInParent<Doll_Controller>() : nullptr;
  if (!doll || doll->holdingPropInLeftPaw || doll->holdingPropInRightPaw) return;
  // One trolley a character: a second would leave the first hooked on when the pusher lets go of
  // the other. A sitter or a sleeper does not get up to push; a shop character lives with its
  // level and would take the trolley with it.
  if (doll->isPushingTrolley || doll->OnChair || doll->OnBed || doll->dollIsSleeping || doll->isInCD ||
      doll->isShopDoll)
    return;
  engine::Transform* trolley = trolleyObject();
  engine::Transform* character = body->transform().parent();
  if (!trolley || !character) return;
  trolley->setParent(character, true);
  trolley->setLocalPosition(pushedPosition);
  // Hooked on, it travels with its character, across level changes too, like a toy in a paw.
  if (Prop_Controller* prop = trolleyProp()) prop->isChildedToDoll = true;
  if (engine::SpriteRenderer* handle = HandleBarRenderer.get()) handle->sprite = heldHandleBarSprite;
  doll->PushTrolley(true);
}

void Shop_Trolley::UpdateAppearance() {
  if (engine::SpriteRenderer* handle = HandleBarRenderer.get()) handle->sprite = unheldHandleBarSprite;
  if (engine::Collider2D* body = colliderOnDoll.get())
    if (auto* doll = body->gameObject().getComponentInParent<Doll_Controller>()) doll->PushTrolley(false);
}

void Shop_Trolley::Unhook() {
  Prop_Controller* prop = trolleyProp();
  if (!prop || trolleyIsFree()) return;
  prop->reparentToPropsRoot();
  prop->isChildedToDoll = false;
  touchingADoll = false;
  UpdateAppearance();
  prop->DropFromHere();
}

void Shop_Trolley::reflect(engine::Reflector& r) {
  r("touchingADoll", touchingADoll);
  r("colliderOnDoll", colliderOnDoll);
  r("HandleBarRenderer", HandleBarRenderer);
  r("heldHandleBarSprite", heldHandleBarSprite);
  r("unheldHandleBarSprite", unheldHandleBarSprite);
  r("pushedPosition", pushedPosition);
  r("mySortingGroup", mySortingGroup);
}

ENGINE_REGISTER_COMPONENT(Shop_Trolley)

}  // namespace pawhouse
