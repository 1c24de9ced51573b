#pragma once
// The stacking part of a prop that can lie on another prop: a block on a block, a book on a
// block. It sits on a grandchild of the prop's root, with a trigger that meets the stacking
// parts of other props. A prop let go while it meets one that can take it lies on it and moves
// with it; picked up again, it comes off.
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Prop_Controller;

class Prop_Stackable : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Stackable)
 public:
  bool canBeStackedOn = false;        // set up: other props may lie on this one
  bool canStackOnOtherProps = false;  // set up: this prop may lie on another one
  bool overProp = false;              // touches a prop it could lie on
  bool isStacked = false;             // set up initially: lies on another prop
  bool hasStackedProp = false;        // set up initially: another prop lies on this one
  engine::Ref<engine::GameObject> otherPropGO;  // the stacking part of the prop below
  engine::Ref<engine::GameObject> lastPropGO;   // the one this prop lay on last
  engine::Ref<Prop_Controller> myPropController;  // set up
  engine::Vec3 myStackOffset{};         // set up: this prop's share of the stacking offset
  engine::Vec3 otherPropStackOffset{};  // set up: where props lie on this one
  engine::Vec3 stackPosition{};
  engine::Ref<engine::SortingGroup> mySortingGroup;
  // Set up: played on the prop's sound source as it comes to lie on another; left empty, silent.
  engine::AssetRef<engine::AudioClip> stackClip;

  // Lays the prop on the prop below it, or, over none, takes it off.
  void StackProp();
  // Called by the pick-up: the prop comes off the one it lay on.
  void UnStackProp();
  // The release's test: this prop meets, now, a free prop that can take it.
  bool CanStackNow() const;

  void reflect(engine::Reflector& r) override;

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;

 private:
  // The prop's root: the parent of this object's parent.
  engine::Transform* propRoot() const;
  void ChildThisProp();
  void detachToPropsRoot();
};

}  // namespace pawhouse
