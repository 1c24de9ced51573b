#include "game/props/Prop_Food.h"

#include "engine/world.h"
#include "game/characters/Doll_Arm.h"
#include "game/characters/Doll_Head.h"
#include "game/characters/Doll_Mouth.h"
#include "game/interaction/SceneLabels.h"
#include "platform/analytics.h"

namespace pawhouse {

engine::GameObject& Prop_Food::foodRoot() {
  if (Prop_Controller* pc = myPropController.get()) return pc->gameObject();
  return gameObject();
}

void Prop_Food::OnTouchEnded() {
  if (!isOverMouth) return;
  engine::GameObject& root = foodRoot();
  if (!root.activeSelf()) return;  // gone already (the bin)
  platform::analytics().customEvent("FoodEaten", {{"food type", root.name()}, {"time eaten", world().time()}});

  // The release may just have put the food in a paw next to the mouth: that paw lets go, or it
  // would hold an invisible snack for good.
  if (Prop_Controller* pc = myPropController.get(); pc && pc->isChildedToDoll) {
    engine::Transform* parent = root.transform().parent();
    if (parent && parent->gameObject().compareTag(Tag::DollArm))
      if (Doll_Arm* arm = parent->gameObject().getComponent<Doll_Arm>()) {
        arm->UpdateHoldingStatus(false);
        arm->BendArm(false);
        arm->itemBeingHeld = nullptr;
      }
    pc->reparentToPropsRoot();
    pc->isChildedToDoll = false;
    pc->propSavedState.isBeingHeld = false;
  }
  root.setActive(false);
  isOverMouth = false;

  engine::GameObject* mouth = dollReference.get();
  if (!mouth) return;
  if (Doll_Mouth* m = mouth->getComponent<Doll_Mouth>()) m->EatSomething();
  if (Doll_Head* head = mouth->getComponentInParent<Doll_Head>()) head->JustEaten();
}

}  // namespace pawhouse
