#pragma once
// A bottle prop: dragged over an empty glass it tips and pours one unit into it; two units when
// full, and an emptied bottle ends lying on its side.
#include <array>

#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/routine.h"

namespace pawhouse {

class Prop_Bottle : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Bottle)
 public:
  int unitsInBottle = 2;  // set up: 2 full, 1 half, 0 empty
  engine::Color liquidColor{};
  engine::Ref<engine::GameObject> glassReference;  // the glass last touched
  engine::Ref<engine::SpriteRenderer> contentsSpriteRenderer;
  engine::Ref<engine::SortingGroup> mySortingGroup;  // "Selected" while dragged
  engine::Ref<engine::Animator> myAnimator;          // set up; not used
  engine::Ref<engine::AudioSource> myAudioSource;    // the pouring sound
  engine::AssetRef<engine::Sprite> HalfBottleImage;
  engine::AssetRef<engine::Sprite> FullBottleImage;
  std::array<float, 4> rotationValues{};  // set up; not used

  Prop_Bottle();

  // Called by a glass as it meets the bottle, with the glass's fill and its own collider.
  void OverGlass(bool isGlassFull, engine::Collider2D& otherCollider);
  // Called by the glass as they part: upright again, or on its side once empty.
  void StopPouring();
  engine::Routine RotateBottle(float overTime, float targetRotation);
  // Hooks for animation events; see docs/ARCHITECTURE.md for who calls them.
  void LayBottleOnSide();
  void RemoveUnitFromBottle();

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;

 private:
  void refreshAppearance();
  engine::Transform& bottleTransform();
};

}  // namespace pawhouse
