#pragma once
// The covered Christmas dinner: each serving shows the covers of the next course group.
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class XMAS_Dinner_CoveredDish;

class XMAS_DinnerController : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_DinnerController)
 public:
  int nextGroup = 1;  // the course group shown next, 1 to 3
  engine::Ref<XMAS_Dinner_CoveredDish> Turkey;
  engine::Ref<XMAS_Dinner_CoveredDish> Fish;
  engine::Ref<XMAS_Dinner_CoveredDish> Ham;
  engine::Ref<XMAS_Dinner_CoveredDish> Potatoes;
  engine::Ref<XMAS_Dinner_CoveredDish> Carrots;
  engine::Ref<XMAS_Dinner_CoveredDish> Greens;
  engine::Ref<XMAS_Dinner_CoveredDish> Sauce;
  engine::Ref<XMAS_Dinner_CoveredDish> Cake;
  engine::Ref<XMAS_Dinner_CoveredDish> Pudding;

  XMAS_DinnerController();

  // Published by name: the dinner bell's ring calls it.
  void ServeDinner();

  void reflect(engine::Reflector& r) override;
};

}  // namespace pawhouse
