#pragma once
// The staircase button of a level: a tap goes to the other level behind the curtain, with all
// sound paused for the half second before the load. Each level's button lowers the curtain and
// lets sound play again when its level starts. Also the map scene's buttons (UI_Map) and the
// levels' map button (UI_Button_Map), which change scene at once, without the curtain.
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class UI_SceneChange : public engine::Behaviour {
  ENGINE_COMPONENT(UI_SceneChange)
 public:
  static constexpr double kCurtainSeconds = 0.5;

  int SceneIndex = 0;  // set up: the build index this button loads
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<engine::GameObject> LoadingCurtain;  // taken from PERSISTENCE before the first frame

  // Called by the tap dispatcher.
  void ChangeScene();
  engine::Routine LoadNewScene();

  void reflect(engine::Reflector& r) override;

 protected:
  void start() override;

 private:
  bool changing_ = false;  // one change per button: a second tap meanwhile is not a second trip
};

// The map scene: its buttons load a level (their press is bound to LoadScene with the number).
class UI_Map : public engine::Behaviour {
  ENGINE_COMPONENT(UI_Map)
 public:
  UI_Map();
  void LoadScene(int Sceneint);
};

// A button in the levels that opens the map.
class UI_Button_Map : public engine::Behaviour {
  ENGINE_COMPONENT(UI_Button_Map)
 public:
  static constexpr int kMapScene = 0;
  UI_Button_Map();
  void LoadMap();
};

}  // namespace pawhouse
