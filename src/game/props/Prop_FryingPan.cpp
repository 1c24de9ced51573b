#include "game/props/Prop_FryingPan.h"

#include <algorithm>

#include "engine/reflect.h"
#include "game/fixtures/Machine_Kitchen_Hob.h"
#include "game/interaction/SceneLabels.h"

namespace pawhouse {

void Prop_FryingPan::reflect(engine::Reflector& r) {
  r("isOverHob", isOverHob);
  r("hobIsOn", hobIsOn);
  r("myParticleSystem", myParticleSystem);
  r("mySortingGroup", mySortingGroup);
  r("myHob", myHob);
}

void Prop_FryingPan::onEnable() {
  Machine_Kitchen_Hob::OnActivateBurners.add(this, [this] { ActivateBurners(); });
  Machine_Kitchen_Hob::OnDeactivateBurners.add(this, [this] { ActivateBurners(); });
}

// A switched-off pan hears no contact ends, so it forgets the hob it stood on; its contacts
// begin afresh when it is back.
void Prop_FryingPan::onDisable() {
  Machine_Kitchen_Hob::OnActivateBurners.remove(this);
  Machine_Kitchen_Hob::OnDeactivateBurners.remove(this);
  hobContacts_.clear();
  isOverHob = hobIsOn = false;
  myHob = nullptr;
  sizzle();
}

void Prop_FryingPan::ActivateBurners() {
  if (auto* hob = myHob.get()) hobIsOn = hob->isOn;
  sizzle();
}

void Prop_FryingPan::onTriggerEnter2D(engine::Collider2D& other) {
  if (other.tag() != Tag::Hob) return;
  hobContacts_.emplace_back(&other);
  isOverHob = true;
  myHob = other.getComponentInParent<Machine_Kitchen_Hob>();
  // A tagged surface without its hob counts as a cold one.
  hobIsOn = myHob && myHob->isOn;
  sizzle();
}

void Prop_FryingPan::onTriggerExit2D(engine::Collider2D& other) {
  if (other.tag() != Tag::Hob) return;
  std::erase_if(hobContacts_, [](const engine::Ref<engine::Collider2D>& c) { return !c; });
  auto it = std::find_if(hobContacts_.begin(), hobContacts_.end(),
                         [&](const engine::Ref<engine::Collider2D>& c) { return c.get() == &other; });
  if (it != hobContacts_.end()) hobContacts_.erase(it);
  if (hobContacts_.empty()) {
    isOverHob = hobIsOn = false;
    myHob = nullptr;
  } else {
    // Still on a hob: the one touched last goes on cooking.
    myHob = hobContacts_.back()->getComponentInParent<Machine_Kitchen_Hob>();
    hobIsOn = myHob && myHob->isOn;
  }
  sizzle();
}

void Prop_FryingPan::sizzle() {
  auto* effect = myParticleSystem.get();
  if (!effect) return;
  if (hobIsOn)
    effect->play();
  else
    effect->stop();
}

ENGINE_REGISTER_COMPONENT(Prop_FryingPan)

}  // namespace pawhouse
