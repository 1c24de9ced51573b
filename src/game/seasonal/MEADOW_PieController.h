#pragma once
// The pies of the Christmas kitchen: each reward brings the next pie to the pie position and
// sends a star from it into the star meter.
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace pawhouse {

class UI_Star_Meter;

class MEADOW_PieController : public engine::Behaviour {
  ENGINE_COMPONENT(MEADOW_PieController)
 public:
  engine::Ref<UI_Star_Meter> myStarMeter;      // from the shared store, before the first frame
  engine::Ref<engine::Transform> propsParent;  // from the shared store, before the first frame
  engine::Ref<engine::ParticleSystem> myPE;
  engine::Ref<engine::AudioSource> mySE;
  int nextPie = 0;  // the pie served next
  std::vector<engine::Ref<engine::GameObject>> Pies;  // pie templates
  engine::Ref<engine::GameObject> newPie;  // the pie made last
  engine::Vec3 PiePosition{};

  MEADOW_PieController();

  // One call per reward: the next pie arrives. Pie 0 comes only the first time; then 1 to 5 in turn.
  void ServeDinner();

  void reflect(engine::Reflector& r) override;

 protected:
  void start() override;
};

}  // namespace pawhouse
