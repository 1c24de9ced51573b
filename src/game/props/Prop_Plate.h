#pragma once
// A plate prop: clean or dirty to look at, and a note of the food and plates it touches.
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Prop_Controller;

class Prop_Plate : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Plate)
 public:
  bool plateIsClean = true;
  bool foodOnThisPlate = false;   // set up; not written by the game
  bool plateOnThisPlate = false;  // set up; not written by the game
  bool isOverPlate = false;       // touches another plate
  engine::Ref<engine::GameObject> foodReference;
  engine::Ref<engine::GameObject> plateReference;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::AssetRef<engine::Sprite> CleanPlate;
  engine::AssetRef<engine::Sprite> DirtyPlate;
  engine::Ref<Prop_Controller> myPropController;

  void reflect(engine::Reflector& r) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;
};

}  // namespace pawhouse
