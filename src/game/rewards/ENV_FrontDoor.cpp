#include "game/rewards/ENV_FrontDoor.h"

#include "engine/world.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/rewards/DeliveryContainer.h"
#include "game/rewards/UI_Reward_Meter.h"

namespace pawhouse {

int ENV_FrontDoor::deliveryPersonCounter = 1;

ENV_FrontDoor::ENV_FrontDoor() {
  publishMethod("ActivateDelivery", [this] { ActivateDelivery(); });
  publishMethod("CompleteDelivery", [this] { CompleteDelivery(); });
}

void ENV_FrontDoor::start() {
  if (PERSIST_PROPS* props = PERSIST_PROPS::instance.get()) {
    propsParent = &props->transform();
    DeliveryBox = props->DeliveryBox;
    pizzaBox = props->pizzaBox;
    groceryBag = props->groceryBag;
  }
  if (PERSISTENCE* store = PERSISTENCE::instance.get()) myRewardMeter = store->myRewardMeter;
  // Every container later copied from a template signals this door.
  for (const auto& tmpl : {DeliveryBox, pizzaBox, groceryBag})
    if (engine::GameObject* t = tmpl.get())
      if (auto* container = t->getComponent<DeliveryContainer>()) container->frontDoorAnimator = myAnimator;
}

void ENV_FrontDoor::ActivateDelivery() {
  engine::AssetRef<engine::Sprite> visitor;
  engine::GameObject* tmpl = nullptr;
  switch (deliveryPersonCounter) {
    case 1: visitor = postmanSprite; tmpl = DeliveryBox.get(); break;
    case 2: visitor = pizzaGuySprite; tmpl = pizzaBox.get(); break;
    case 3: visitor = groceryGuySprite; tmpl = groceryBag.get(); break;
    default: return;
  }
  deliveryPersonCounter = deliveryPersonCounter % 3 + 1;
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->sprite = visitor;
  // A "HidePostman" left from before this visitor came cannot be meant for this container.
  if (engine::Animator* a = myAnimator.get()) a->resetTrigger("HidePostman");
  deliveredContainer = nullptr;
  if (!tmpl) {
    // Nothing to hand over: the visitor goes again and the delivery ends, rather than waiting
    // in the doorway for a touch that cannot come.
    if (engine::Animator* a = myAnimator.get()) a->setTrigger("HidePostman");
    return;
  }
  // Under the props root (propsParent) and in its registry, so it lives across level changes.
  engine::GameObject& container = MakePropCopy(world(), *tmpl, DeliveryBoxPosition, engine::Quat::identity());
  if (auto* pc = container.getComponent<Prop_Controller>()) pc->propIsOnLevel = world().activeSceneIndex();
  deliveredContainer = &container;
}

void ENV_FrontDoor::CompleteDelivery() {
  deliveredContainer = nullptr;
  if (UI_Reward_Meter* meter = myRewardMeter.get()) meter->ReactivateButton();
}

// The door goes with its level before its delivery is over. A visitor who holds a container goes
// too, and the container is left standing at the door, ready to be collected when the level is
// back. A visitor asked for who has not come yet (the door still opening, or not yet told) would
// take the delivery away with the level: it goes back to the reward meter, waiting again.
void ENV_FrontDoor::onDisable() {
  if (engine::GameObject* container = deliveredContainer.get()) {
    if (auto* c = container->getComponent<DeliveryContainer>()) c->LeftByVisitor();
    CompleteDelivery();
    return;
  }
  // Read before the animator goes: the door's prefab lists the door before its animator.
  engine::Animator* door = frontDoorAnimator.get();
  if (!door) return;
  const int notCome = (door->getTrigger("OpenDoor") ? 1 : 0) + (door->isInState("Opening") ? 1 : 0);
  if (notCome == 0) return;
  UI_Reward_Meter* meter = myRewardMeter.get();
  if (!meter) return;
  for (int i = 0; i < notCome; ++i) meter->UpdateRewardMeter(true);
  meter->ReactivateButton();
}

void ENV_FrontDoor::reflect(engine::Reflector& r) {
  r("propsParent", propsParent);
  r("myAnimator", myAnimator);
  r("DeliveryBox", DeliveryBox);
  r("pizzaBox", pizzaBox);
  r("groceryBag", groceryBag);
  r("postmanSprite", postmanSprite);
  r("pizzaGuySprite", pizzaGuySprite);
  r("groceryGuySprite", groceryGuySprite);
  r("mySpriteRenderer", mySpriteRenderer);
  r("DeliveryBoxPosition", DeliveryBoxPosition);
  r("myRewardMeter", myRewardMeter);
  r("frontDoorAnimator", frontDoorAnimator);
  r("deliveredContainer", deliveredContainer);
}

ENGINE_REGISTER_COMPONENT(ENV_FrontDoor)

}  // namespace pawhouse
