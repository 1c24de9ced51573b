/*
 * Holds the behaviour of paper sheets, kitchen rolls and toiletries. A roll remembers the holder
 * last reported through OverHolder, and CheckIfRollSHouldGoInHolder later acts on that record.
 * Bottles count down numberOfUses, by sprays for perfume and by new head contacts for shampoo.
 * Both end in tipOverIfUsedUp, which lays an empty bottle down once.
 */
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/characters/Doll_Head.h"
#include "game/fixtures/ENV_KitchenRollHolder.h"
#include "game/fixtures/ENV_ToiletRollHolder.h"
#include "game/interaction/SceneLabels.h"
#include "game/props/PaperRoll.h"
#include "game/props/PaperSheet.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_KitchenPaper_Roll.h"
#include "game/props/Prop_KitchenPaper_Sheet.h"
#include "game/props/Prop_Parent.h"
#include "game/props/Prop_ToiletPaper.h"
#include "game/props/Prop_Toiletry.h"

namespace pawhouse {

// ---- sheets

void PaperSheet::OnSelect() {
  ENV_PaperRollHolder* from = holder();
  // A sheet already pulled out has inHolder false, so picking it up again dispenses nothing.
  if (!inHolder || !from || from->empty) return;
  from->DispenseSheetOfToiletPaper();
  if (auto* sprite = getComponentInChildren<engine::SpriteRenderer>(true)) sprite->setEnabled(true);
  inHolder = false;
}

// ---- kitchen roll

void Prop_KitchenPaper_Roll::reflect(engine::Reflector& r) {
  r("isOverEmptyKitchenRollHolder", isOverEmptyKitchenRollHolder);
  r("rollHolderReference", rollHolderReference);
  r("isEmpty", isEmpty);
}

void Prop_KitchenPaper_Roll::OverHolder(bool overHolderBool, engine::Collider2D* otherCollider, bool holderIsEmpty) {
  RecordHolder(isOverEmptyKitchenRollHolder, rollHolderReference, overHolderBool, otherCollider, holderIsEmpty);
}

// The holder's own replace method is passed along, so kitchen and toilet rolls share one helper.
void Prop_KitchenPaper_Roll::CheckIfRollSHouldGoInHolder() {
  PutRollInHolder(*this, isOverEmptyKitchenRollHolder, rollHolderReference.get(),
                  &ENV_KitchenRollHolder::ReplaceKitchenRoll);
}

// ---- toiletries

void Prop_Toiletry::reflect(engine::Reflector& r) {
  r("thisToiletry", thisToiletry);
  r("numberOfUses", numberOfUses);
  r("isOverEmptyToiletRollHolder", isOverEmptyToiletRollHolder);
  r("myPropController", myPropController);
  r("myParticleSystem", myParticleSystem);
  r("rollHolderReference", rollHolderReference);
  r("isEmpty", isEmpty);
  r("useSound", useSound);
}

void Prop_Toiletry::awake() {
  myPropController = getComponentInParent<Prop_Controller>();
  if (thisToiletry == toiletryType::Shampoo) numberOfUses = kShampooUses;
  if (thisToiletry == toiletryType::Perfume) numberOfUses = kPerfumeUses;
}

void Prop_Toiletry::OverHolder(bool overHolderBool, engine::Collider2D* otherCollider, bool holderIsEmpty) {
  RecordHolder(isOverEmptyToiletRollHolder, rollHolderReference, overHolderBool, otherCollider, holderIsEmpty);
}

void Prop_Toiletry::CheckIfRollSHouldGoInHolder() {
  if (thisToiletry != toiletryType::ToiletPaperRoll) return;
  PutRollInHolder(*this, isOverEmptyToiletRollHolder, rollHolderReference.get(),
                  &ENV_ToiletRollHolder::ReplaceToiletRoll);
}

// Called in pairs: true starts the mist and costs a use, false stops it and may tip the bottle.
// With 2 uses, the second spray brings the count to 0, yet the bottle stays upright until the mist
// is stopped.
void Prop_Toiletry::SprayPerfume(bool spray) {
  engine::ParticleSystem* mist = myParticleSystem.get();
  if (!mist) return;
  if (spray) {
    if (numberOfUses <= 0) return;
    mist->play();
    playUseSound();
    --numberOfUses;
    return;
  }
  mist->stop();
  tipOverIfUsedUp();
}

void Prop_Toiletry::onTriggerEnter2D(engine::Collider2D& other) {
  if (thisToiletry != toiletryType::Shampoo || other.tag() != Tag::DollHead) return;
  // A head that has been destroyed leaves an empty reference, which is cleared out here.
  std::erase_if(headContacts_, [](const auto& c) { return !c.first; });
  for (auto& [head, count] : headContacts_)
    if (head.get() == &other) {
      ++count;
      return;
    }
  // The contact is noted before the checks below, so a bottle picked up while already touching a
  // head lathers it only after parting and touching again.
  headContacts_.emplace_back(&other, 1);
  Doll_Head* head = other.gameObject().getComponent<Doll_Head>();
  const bool selected = myPropController && myPropController->isSelected;
  if (!head || !selected || numberOfUses <= 0) return;
  head->WashHair();
  playUseSound();
  --numberOfUses;
}

void Prop_Toiletry::onTriggerExit2D(engine::Collider2D& other) {
  for (auto it = headContacts_.begin(); it != headContacts_.end(); ++it)
    if (it->first.get() == &other) {
      // With two colliders on one head the count goes 2, 1, 0, and only then can that head be
      // lathered again.
      if (--it->second <= 0) headContacts_.erase(it);
      break;
    }
  // A perfume in the finger lies down when it is let go, not when lifting it ends a contact.
  const bool held = myPropController && myPropController->isSelected;
  if (thisToiletry == toiletryType::Perfume && held) return;
  // The end of any contact leads here, not just a head's; the call itself ignores rolls and
  // bottles with uses left.
  tipOverIfUsedUp();
}

// A used-up bottle lies down for good. It rests on its side from then on, so it settles half its
// width above a floor instead of half its height.
void Prop_Toiletry::tipOverIfUsedUp() {
  // isEmpty keeps the turn to a single one; without it each later contact would add another 90
  // degrees.
  if (!isBottle() || numberOfUses > 0 || isEmpty) return;
  isEmpty = true;
  transform().setLocalRotation(engine::Quat::fromDegrees(90) * transform().localRotation());
  Prop_Controller* prop = myPropController.get();
  if (!prop || !prop->myBoxCollider2D) return;
  const engine::BoxCollider2D& box = *prop->myBoxCollider2D;
  // After the quarter turn the box's local x points up, so this is the distance from pivot to
  // underside: width 0.6 and offset 0.1 give 0.3 - 0.1 = 0.2.
  const float lying = box.size().x * 0.5f - box.offset().x;
  const engine::Vec3 p = transform().position();
  // Lowers the pivot by the difference, so the underside stays at its height: from 0.5 to 0.2 it
  // moves down 0.3. The old floorOffset is needed here, so it is replaced only afterwards.
  transform().setPosition({p.x, p.y - (prop->floorOffset - lying), p.z});
  prop->floorOffset = lying;
}

void Prop_Toiletry::playUseSound() {
  if (auto* sound = useSound.get()) sound->play();
}

ENGINE_REGISTER_COMPONENT(Prop_Toiletry)
ENGINE_REGISTER_COMPONENT(Prop_KitchenPaper_Roll)
ENGINE_REGISTER_COMPONENT(Prop_KitchenPaper_Sheet)
ENGINE_REGISTER_COMPONENT(Prop_ToiletPaper)
ENGINE_REGISTER_COMPONENT(Prop_Parent)

}  // namespace pawhouse
