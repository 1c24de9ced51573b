#include "game/rewards/DeliveryContainer.h"

#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "platform/analytics.h"

namespace pawhouse {

DeliveryContainer::DeliveryContainer() {
  publishRoutine("DisableDeliveryContainer", [this] { return DisableDeliveryContainer(); });
}

void DeliveryContainer::awake() {
  if (!propsParent)
    if (PERSIST_PROPS* root = PERSIST_PROPS::instance.get()) propsParent = &root->transform();
  // Data can name only the first collider of a kind on an object, and that one is the prop's own
  // touch box: the large area is the root's second box.
  if (!LargeCollider)
    if (auto boxes = gameObject().getComponents<engine::BoxCollider2D>(); boxes.size() > 1) LargeCollider = boxes[1];
}

void DeliveryContainer::reflectShared(engine::Reflector& r) {
  r("propsParent", propsParent);
  r("LargeCollider", LargeCollider);
  r("mySpriteRenderer", mySpriteRenderer);
  r("frontDoorAnimator", frontDoorAnimator);
  r("myPE", myPE);
  r("mySE", mySE);
  r("myGiftSE", myGiftSE);
  r("isCollected", isCollected);
  r("isOpened", isOpened);
}

void DeliveryContainer::OnSelect() {
  if (isOpened) return;
  if (isCollected) open();
  else collect();
}

void DeliveryContainer::collect() {
  if (engine::Animator* door = frontDoorAnimator.get()) door->setTrigger("HidePostman");
  if (engine::BoxCollider2D* area = LargeCollider.get()) area->setEnabled(false);
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->setEnabled(true);
  isCollected = true;
  platform::analytics().customEvent(std::string("Reward_Collected_") + kindName(), {});
}

void DeliveryContainer::open() {
  isCollected = false;
  isOpened = true;
  if (engine::ParticleSystem* pe = myPE.get()) pe->play();
  if (engine::AudioSource* se = mySE.get()) se->play();
  releaseContents();
  if (engine::AudioSource* pop = myGiftSE.get()) pop->play();
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->setEnabled(false);
  startRoutine("DisableDeliveryContainer");
  platform::analytics().customEvent(std::string("Reward_Opened_") + kindName(), {});
}

void DeliveryContainer::LeftByVisitor() {
  if (isCollected || isOpened) return;
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->setEnabled(true);
  if (engine::BoxCollider2D* area = LargeCollider.get()) area->setEnabled(false);
  // Out of the visitor's paws, it drops onto the step.
  if (auto* pc = getComponent<Prop_Controller>()) pc->hasBeenReleased = true;
  if (auto* body = getComponent<engine::Rigidbody2D>()) body->setKinematic(false);
}

engine::GameObject* DeliveryContainer::releaseProp(const engine::GameObject* original, engine::Vec3 at) {
  if (!original) {
    engine::debugLog(gameObject().name() + ": a gift template is missing, nothing comes out");
    return nullptr;
  }
  engine::GameObject& copy = MakePropCopy(world(), *original, at, engine::Quat::identity());
  if (auto* pc = copy.getComponent<Prop_Controller>()) {
    pc->propIsOnLevel = world().activeSceneIndex();
    // It drops like a prop let go, and lands with its own sound.
    pc->hasBeenReleased = true;
  }
  // Opened in the drawer, where a prop lies still with nothing under it, the gift lies there too
  // instead of falling through the bottom of the house.
  const auto* container = getComponent<Prop_Controller>();
  const bool inDrawer = container && container->overCD;
  if (auto* body = copy.getComponent<engine::Rigidbody2D>(); body && !inDrawer) body->setKinematic(false);
  // It knows at once that it lies in the drawer, as a prop let go there does.
  if (inDrawer) world().physics().updateContacts();
  return &copy;
}

engine::Routine DeliveryContainer::DisableDeliveryContainer() {
  co_await engine::seconds(1.0);
  putAway();
  gameObject().setActive(false);
}

}  // namespace pawhouse
