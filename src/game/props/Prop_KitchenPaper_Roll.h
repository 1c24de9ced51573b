#pragma once
// A kitchen roll (tagged "KitchenRoll"): let go over the empty kitchen-roll holder, it goes in
// and the holder is full again.
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_KitchenPaper_Roll final : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_KitchenPaper_Roll)
 public:
  bool isOverEmptyKitchenRollHolder = false;
  engine::Ref<engine::GameObject> rollHolderReference;  // the holder last reported
  bool isEmpty = false;                                 // kept for the scenes; nothing reads it

  // Called by the holder when the roll's contact with it begins (true) or ends (false).
  void OverHolder(bool overHolderBool, engine::Collider2D* otherCollider, bool holderIsEmpty);
  // Release hook.
  void CheckIfRollSHouldGoInHolder();
  void reflect(engine::Reflector& r) override;
};

}  // namespace pawhouse
