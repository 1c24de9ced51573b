#pragma once
// Hands the remote settings to the game: the free stars' frequency and interval on creation
// (before the manager plans a cycle, when both arrive with one scene), and whether the first
// three sibling-app buttons show, once, before its first frame.
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class ECON_FreeStar_Manager;

class QV_RemoteSettings_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(QV_RemoteSettings_Controller)
 public:
  engine::Ref<engine::Animator> frostbuttonAnimator;
  engine::Ref<engine::Animator> lanternbuttonAnimator;
  engine::Ref<engine::Animator> harborbuttonAnimator;
  engine::Ref<ECON_FreeStar_Manager> myFreeStarManager;

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void start() override;
};

}  // namespace pawhouse
