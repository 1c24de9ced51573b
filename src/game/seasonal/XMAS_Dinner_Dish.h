#pragma once
// A Christmas dinner dish: made in the oven or uncovered on the table, it holds a number of
// portions, shows how many are left and goes once the last is taken.
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class XMAS_Oven;

class XMAS_Dinner_Dish : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Dinner_Dish)
 public:
  enum class sourceOfFood : int { oven = 0, table = 1 };

  sourceOfFood foodSource = sourceOfFood::oven;
  engine::Ref<engine::Collider2D> PortionCollider2d;  // the portion's touch box, off in the oven
  // The whole dish's touch box while it is in the oven; the root's second box when left unset
  // (data can name only the first box of an object, the dish's own).
  engine::Ref<engine::BoxCollider2D> InOvenCollider;
  bool inOven = false;
  engine::Ref<XMAS_Oven> myOven;  // given by the oven that made it
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  int numberOfServings = 3;  // portions left
  engine::AssetRef<engine::Sprite> portions03;  // the dish with 3 portions left
  engine::AssetRef<engine::Sprite> portions02;
  engine::AssetRef<engine::Sprite> portions01;
  bool dishIsEmpty = false;

  // Called by the prop controller when the dish is picked up.
  void RemoveDishFromOven();
  void UncoverDishOnTable();
  // Called by the portions.
  void RemovePortion();
  void CheckIfDishIsEmpty();

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
};

ENGINE_ENUM_NAMES(XMAS_Dinner_Dish::sourceOfFood, {"oven", 0}, {"table", 1})

}  // namespace pawhouse
