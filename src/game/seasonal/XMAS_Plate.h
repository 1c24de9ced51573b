#pragma once
// A Christmas dinner plate: up to three food props stack on it, and only the top one can be
// taken off.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace pawhouse {

class XMAS_Plate : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Plate)
 public:
  bool plateIsFull = false;
  engine::Ref<engine::BoxCollider2D> myBoxCollider2D;  // found on creation
  engine::Vec3 FoodPosition{};  // set on creation; not used
  engine::Ref<engine::GameObject> firstProp;   // bottom
  engine::Ref<engine::GameObject> secondProp;
  engine::Ref<engine::GameObject> thirdProp;   // top
  int slotsFilled = 0;  // 0 to 3

  // Called by the prop controller when food is let go over the plate, and when food on it is
  // picked up.
  void AddFoodProp(engine::GameObject* GObeingAdded);
  void RemoveFoodProp(engine::GameObject* GObeingRemoved);
  // Lies on the plate under another food: out of reach of every finger.
  bool holdsBelowTop(const engine::GameObject& prop) const;

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
};

}  // namespace pawhouse
