#pragma once
// A glass prop's drink: a full glass dragged to a character's mouth is drunk, and a bottle
// dragged over an empty glass fills it.
#include <vector>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Prop_Drink : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Drink)
 public:
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the liquid inside the glass
  engine::Ref<engine::SortingGroup> mySortingGroup;      // the glass's: "Selected" while dragged
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::Collider2D> myCollider;  // handed to bottles
  bool glassIsFull = false;
  engine::Color liquidColor{};
  engine::Ref<engine::GameObject> dollReference;  // the mouth last touched

  // Called by a mouth with its own collider when the glass touches it. The liquid stays drawn
  // until the drinking animation empties the glass (Prop_DrinkController).
  void OverMouth(engine::Collider2D& otherCollider);
  // Fills the glass with a colour, or empties it.
  void UpdateDrinkPropAppearance(bool isGlassFull, engine::Color liquidInBottleColor);

  void reflect(engine::Reflector& r) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;

 private:
  // Bottles touching the glass, once per contact: the glass and its landing sensor both hear a
  // bottle, and a bottle pours once and stops once however many of them touch it.
  std::vector<engine::Ref<engine::GameObject>> bottleContacts_;
};

// On the glass's animated object: the end of the drinking animation calls DrinkFromProp.
class Prop_DrinkController : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_DrinkController)
 public:
  engine::Ref<Prop_Drink> myDrink;

  Prop_DrinkController();
  // Empties the glass it belongs to.
  void DrinkFromProp();

  void reflect(engine::Reflector& r) override { r("myDrink", myDrink); }
};

}  // namespace pawhouse
