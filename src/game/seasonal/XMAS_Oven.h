#pragma once
// The Christmas oven: when its timer is full the door opens on the next of its dishes, and
// taking the dish out shuts the door and sets the timer button back to idle.
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class XMAS_OvenButton_Free;

class XMAS_Oven : public engine::Behaviour {
  ENGINE_COMPONENT(XMAS_Oven)
 public:
  bool doorOpen = false;
  engine::Vec2 FoodOffset{};  // where dishes appear, from the oven's position
  engine::Vec3 CloneOffset{};  // that point in the world, computed on creation
  engine::AssetRef<engine::AudioClip> openClip;
  engine::AssetRef<engine::AudioClip> closeClip;
  engine::AssetRef<engine::Sprite> closedDoor;
  engine::AssetRef<engine::Sprite> openDoor;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the door
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<XMAS_OvenButton_Free> TimerButton;
  int dishCounter = 0;  // the next dish, 0 to 8
  std::vector<engine::Ref<engine::GameObject>> DishList;  // dish templates
  engine::Ref<engine::GameObject> nextDish;  // the dish made last

  void ReturnNextDish();
  void CloseOvenDoor();
  void OpenDoor(bool doorIsToBeOpened);
  void SelectNextDish() {}  // nothing calls it, and it has nothing to do

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
};

}  // namespace pawhouse
