#pragma once
// The shopping trolley's own part, on a child of the trolley prop: let go against a character's
// body, the trolley hooks itself in front of that character, who then pushes it; picked up again,
// it comes free and the character stops pushing.
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Prop_Controller;

class Shop_Trolley : public engine::Behaviour {
  ENGINE_COMPONENT(Shop_Trolley)
 public:
  bool touchingADoll = false;
  // The first character body the held trolley touched; kept after the trolley comes free until
  // that contact ends while the trolley is free.
  engine::Ref<engine::Collider2D> colliderOnDoll;
  engine::Ref<engine::SpriteRenderer> HandleBarRenderer;
  engine::AssetRef<engine::Sprite> heldHandleBarSprite;
  engine::AssetRef<engine::Sprite> unheldHandleBarSprite;
  // Where the trolley object sits under the character while pushed.
  engine::Vec3 pushedPosition{};
  engine::Ref<engine::SortingGroup> mySortingGroup;  // not used

  // The prop controller calls it when the trolley is let go anywhere but over the drawer.
  void CheckIfTrolleyBeingHeld();
  // The prop controller calls it when the trolley is picked up.
  void UpdateAppearance();
  // The trolley comes away from its pusher and rolls to the floor by itself: for a pusher set
  // down where pushers are not held (floors 1 to 7), who would otherwise fall out of the house.
  void Unhook();

  void reflect(engine::Reflector& r) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 private:
  // The object that moves: the parent of this part's object (the trolley prop's root).
  engine::Transform* trolleyObject();
  Prop_Controller* trolleyProp();
  // Free: under the props root, not hooked onto a character.
  bool trolleyIsFree();
};

}  // namespace pawhouse
