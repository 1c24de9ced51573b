#pragma once
// An open pizza box: six slices to take, its picture showing how many are left; it goes once the
// last is taken.
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Prop_PizzaBox_Open : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_PizzaBox_Open)
 public:
  engine::Ref<engine::Collider2D> PortionCollider2d;  // set up; not used
  engine::AssetRef<engine::Sprite> portions05;  // the box with 5 slices left
  engine::AssetRef<engine::Sprite> portions04;
  engine::AssetRef<engine::Sprite> portions03;
  engine::AssetRef<engine::Sprite> portions02;
  engine::AssetRef<engine::Sprite> portions01;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  bool pizzaIsFinished = false;
  int numberOfServings = 6;

  // Called by the slices.
  void RemovePortion();
  void CheckIfPizzaIsFinished();

  void reflect(engine::Reflector& r) override;
};

}  // namespace pawhouse
