#include "game/seasonal/XMAS_Present.h"

#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/seasonal/XMAS_Controller.h"

namespace pawhouse {

// A slot the scene starts free shows nothing and takes no taps.
void XMAS_Present::awake() {
  if (!isAvailable) return;
  if (auto* sr = mySpriteRenderer.get()) sr->setEnabled(false);
  if (auto* box = myBoxCollider2D.get()) box->setEnabled(false);
}

bool XMAS_Present::holdsWrappedPresent() const {
  const auto* sr = mySpriteRenderer.get();
  return !isAvailable && sr && sr->enabled();
}

void XMAS_Present::RevealGiftBox(bool showbox) {
  if (showbox) {
    isAvailable = false;
    if (auto* sr = mySpriteRenderer.get()) sr->setEnabled(true);
    if (auto* box = myBoxCollider2D.get()) box->setEnabled(true);
    if (auto* anim = myAnimator.get()) anim->setTrigger("true");
    if (auto* pe = GiftBoxParticleSystemPoof.get()) pe->play();
    if (auto* pe = GiftBoxParticleSystemSparkle.get()) pe->play();
    if (auto* se = AudioSourceSparkle.get()) se->play();
    return;
  }
  if (auto* sr = mySpriteRenderer.get()) sr->setEnabled(false);
  if (auto* box = myBoxCollider2D.get()) box->setEnabled(false);
  if (auto* pe = GiftBoxParticleSystemSparkle.get()) pe->stop();
  // The confetti's colours are effects of their own below it.
  if (auto* pe = GiftConfetti_PE.get())
    for (engine::ParticleSystem* ps : pe->gameObject().getComponentsInChildren<engine::ParticleSystem>()) ps->play();
  if (auto* se = AudioSourcePoof.get()) se->play();
}

void XMAS_Present::RestoreWrapped() {
  isAvailable = false;
  if (auto* sr = mySpriteRenderer.get()) sr->setEnabled(true);
  if (auto* box = myBoxCollider2D.get()) box->setEnabled(true);
}

void XMAS_Present::UnWrapGift() {
  // Only a wrapped present opens: a second tap in the same frame finds the wrapping gone.
  if (!holdsWrappedPresent()) return;
  RevealGiftBox(false);
  if (auto* pe = GiftGlow_PE.get()) pe->play();
  XMAS_Controller* controller = myXMASController.get();
  if (!controller) {
    engine::debugLog(gameObject().name() + ": XMAS_Present has no myXMASController, no gift");
    return;
  }
  controller->SelectNextGift();
  newGift = nullptr;
  const int index = controller->nextPresent;
  const engine::GameObject* original =
      index >= 0 && index < static_cast<int>(controller->PresentList.size())
          ? controller->PresentList[static_cast<size_t>(index)].get()
          : nullptr;
  if (original) {
    const engine::Vec3 at = transform().position();
    // Under the props root like a delivered gift, so that it lives on across level changes.
    engine::GameObject& gift = MakePropCopy(world(), *original, {at.x, at.y, -2}, engine::Quat::identity());
    if (auto* pc = gift.getComponent<Prop_Controller>()) {
      pc->propIsOnLevel = world().activeSceneIndex();
      pc->hasBeenReleased = true;
      pc->presentSlot = &gameObject();
    }
    if (auto* body = gift.getComponent<engine::Rigidbody2D>()) body->setKinematic(false);
    newGift = &gift;
  } else {
    // Nothing to stand in the slot: it is free again rather than taken for good.
    engine::debugLog(gameObject().name() + ": XMAS_Controller PresentList has no gift to give");
    RemoveGiftFromTree();
  }
  controller->PresentUnwrapped();
}

void XMAS_Present::RemoveGiftFromTree() {
  if (isAvailable) return;  // freed already: counting it twice would unbalance the slots
  if (auto* pe = GiftGlow_PE.get()) pe->stop();
  isAvailable = true;
  if (XMAS_Controller* controller = myXMASController.get()) controller->CheckBoxAvailable(false);
}

void XMAS_Present::reflect(engine::Reflector& r) {
  r("isAvailable", isAvailable);
  r("myXMASController", myXMASController);
  r("mySpriteRenderer", mySpriteRenderer);
  r("myBoxCollider2D", myBoxCollider2D);
  r("GiftBoxParticleSystemPoof", GiftBoxParticleSystemPoof);
  r("GiftBoxParticleSystemSparkle", GiftBoxParticleSystemSparkle);
  r("AudioSourceSparkle", AudioSourceSparkle);
  r("myAnimator", myAnimator);
  r("GiftGlow_PE", GiftGlow_PE);
  r("GiftConfetti_PE", GiftConfetti_PE);
  r("AudioSourcePoof", AudioSourcePoof);
  r("newGift", newGift);
}

ENGINE_REGISTER_COMPONENT(XMAS_Present)

}  // namespace pawhouse
