#pragma once
// A frying pan: sizzles while it stands on a hob that is on. Every hob switch reaches every pan;
// each pan goes by the hob it touches.
#include <vector>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Machine_Kitchen_Hob;

class Prop_FryingPan : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_FryingPan)
 public:
  bool isOverHob = false;
  bool hobIsOn = false;
  engine::Ref<engine::ParticleSystem> myParticleSystem;  // the sizzle
  engine::Ref<engine::SortingGroup> mySortingGroup;      // the pan's; its sizzle draws one order above
  engine::Ref<Machine_Kitchen_Hob> myHob;                // the hob touched, or empty

  // Listens to both hob events: takes up the state of the hob the pan stands on.
  void ActivateBurners();
  void reflect(engine::Reflector& r) override;

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void sizzle();
  // Hob colliders touched, once per contact: the pan's root and foot may both touch one, and a
  // pan pushed from one hob to the next touches both for a while.
  std::vector<engine::Ref<engine::Collider2D>> hobContacts_;
};

}  // namespace pawhouse
