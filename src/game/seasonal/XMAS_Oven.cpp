/*
 * Makes the oven's dishes in a fixed rotation and works its door. The timer button calls
 * ReturnNextDish when it is full, which opens the door and places a copy of the next template. The
 * copy keeps a reference to this oven, and through it the dish calls CloseOvenDoor when it is
 * taken out, which shuts the door and brings back the button's idle face.
 */
#include "game/seasonal/XMAS_Oven.h"

#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/seasonal/XMAS_Dinner_Dish.h"
#include "game/seasonal/XMAS_OvenButton_Free.h"

namespace pawhouse {

constexpr int kLastDish = 8;

void XMAS_Oven::awake() {
  // Worked out once, so dishes keep appearing at this point even if the oven is moved later. The
  // depth is the oven's own, since FoodOffset has only x and y.
  const engine::Vec3 at = transform().position();
  CloneOffset = {at.x + FoodOffset.x, at.y + FoodOffset.y, at.z};
}

void XMAS_Oven::ReturnNextDish() {
  OpenDoor(true);
  // A list shorter than nine (or a hole in it) makes nothing for that turn, but the turn goes on.
  const int index = dishCounter;
  // Moved on before the template is checked, so a missing one cannot hold up the rotation; after 8
  // comes 0.
  dishCounter = dishCounter >= kLastDish ? 0 : dishCounter + 1;
  if (index < 0 || index >= static_cast<int>(DishList.size()) || !DishList[index]) {
    engine::debugLog("XMAS_Oven > ReturnNextDish: no dish template " + std::to_string(index));
    return;
  }
  engine::GameObject& dish = MakePropCopy(world(), *DishList[index], CloneOffset, engine::Quat::identity());
  nextDish = &dish;
  if (auto* pc = dish.getComponent<Prop_Controller>()) pc->propIsOnLevel = world().activeSceneIndex();
  // Without this link the dish could not shut the door or free the button when it is picked up.
  if (auto* component = dish.getComponent<XMAS_Dinner_Dish>()) component->myOven = this;
}

void XMAS_Oven::OpenDoor(bool doorIsToBeOpened) {
  doorOpen = doorIsToBeOpened;
  if (engine::SpriteRenderer* door = mySpriteRenderer.get()) door->sprite = doorOpen ? openDoor : closedDoor;
  if (engine::AudioSource* sound = myAudioSource.get()) {
    sound->clip = doorOpen ? openClip : closeClip;
    sound->play();
  }
}

void XMAS_Oven::CloseOvenDoor() {
  OpenDoor(false);
  if (XMAS_OvenButton_Free* button = TimerButton.get()) button->TimerButtonPressed(false);
}

void XMAS_Oven::reflect(engine::Reflector& r) {
  r("doorOpen", doorOpen);
  r("FoodOffset", FoodOffset);
  r("CloneOffset", CloneOffset);
  r("openClip", openClip);
  r("closeClip", closeClip);
  r("closedDoor", closedDoor);
  r("openDoor", openDoor);
  r("mySpriteRenderer", mySpriteRenderer);
  r("myAudioSource", myAudioSource);
  r("TimerButton", TimerButton);
  r("dishCounter", dishCounter, engine::Range::between(0, kLastDish));
  r("DishList", DishList);
  r("nextDish", nextDish);
}

ENGINE_REGISTER_COMPONENT(XMAS_Oven)

}  // namespace pawhouse
