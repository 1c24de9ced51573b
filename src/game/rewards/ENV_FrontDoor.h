#pragma once
// The front door of level 1: the door animation ("OpenDoor") brings the visitor whose turn it is
// (postman, pizza cook, grocer, then the postman again) with a new delivery container; the
// container, once collected, sends the visitor away ("HidePostman"), and the animation ends the
// delivery. Both calls come from the animation as events.
#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class UI_Reward_Meter;

class ENV_FrontDoor : public engine::Behaviour {
  ENGINE_COMPONENT(ENV_FrontDoor)
 public:
  engine::Ref<engine::Transform> propsParent;  // the props root, taken before the first frame
  engine::Ref<engine::Animator> myAnimator;    // hears "HidePostman" from the containers
  // The container templates, taken from the props store before the first frame.
  engine::Ref<engine::GameObject> DeliveryBox;
  engine::Ref<engine::GameObject> pizzaBox;
  engine::Ref<engine::GameObject> groceryBag;
  engine::AssetRef<engine::Sprite> postmanSprite;
  engine::AssetRef<engine::Sprite> pizzaGuySprite;
  engine::AssetRef<engine::Sprite> groceryGuySprite;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;  // the visitor in the doorway
  engine::Vec3 DeliveryBoxPosition{};                    // where a delivered container appears
  engine::Ref<UI_Reward_Meter> myRewardMeter;            // taken from the shared store before the first frame
  engine::Ref<engine::Animator> frontDoorAnimator;       // told "OpenDoor" by the reward meter
  // The container the visitor holds, until the delivery is over.
  engine::Ref<engine::GameObject> deliveredContainer;
  // Whose turn it is: 1 the postman, 2 the pizza cook, 3 the grocer. Shared by every door of the run.
  static int deliveryPersonCounter;

  ENV_FrontDoor();

  // Animation events.
  void ActivateDelivery();
  void CompleteDelivery();

  void reflect(engine::Reflector& r) override;

 protected:
  void start() override;
  void onDisable() override;
};

}  // namespace pawhouse
