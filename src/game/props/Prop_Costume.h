#pragma once
// An outfit prop: folded at rest, unfolded in the finger, and let go on a character's body it
// changes places with the outfit the character wears, which lands crumpled at the character's
// feet until it is washed.
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Prop_Controller;
class Prop_Stackable;

class Prop_Costume : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Costume)
 public:
  int costumeOutfitIndex = 0;  // set up: which outfit this garment is
  bool touchingADoll = false;
  bool isStacked = false;  // set up: lies in a stack; only a stacked garment can be held in a paw
  bool isFolded = true;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::Ref<engine::Rigidbody2D> myRigidbody2D;
  engine::Ref<Prop_Controller> myPropController;
  engine::Ref<Prop_Stackable> myPropStack;
  int dollOutfitIndex = 0;  // the outfit of the body last touched
  bool dollIsStanding = false;
  float dollFloorY = 0;
  engine::Ref<engine::Collider2D> colliderOnDoll;
  std::vector<engine::AssetRef<engine::Sprite>> foldedOutfitList;
  std::vector<engine::AssetRef<engine::Sprite>> unfoldedOutfitList;
  std::vector<engine::Color> crumpledOutfitColors;
  engine::AssetRef<engine::Sprite> crumpledOutfitSprite;  // one shape, tinted per outfit
  engine::Color crumpledOutfitColor = engine::Color::white();

  // Called by the touch dispatcher after the prop controller's own handlers.
  void OnTouchBegan();
  void OnTouchEnded();
  // Called by the washing machine: folded and clean again.
  void WashCostume();
  void ChangeCostumeProp(int indexOfCostumeToSwitchTo);
  void DropCostumeProp();

  void reflect(engine::Reflector& r) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void start() override;

 private:
  void show(const std::vector<engine::AssetRef<engine::Sprite>>& list);
  void showCrumpled();
};

}  // namespace pawhouse
