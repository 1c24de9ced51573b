#pragma once
// A character's body: its standing and sitting looks, in plain fur or in the outfit it wears,
// with the sleeves on both arms following the same outfit index.
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

class Doll_Controller;

class Doll_Body : public engine::Behaviour {
  ENGINE_COMPONENT(Doll_Body)
 public:
  bool isStandingOnFloor = false;
  float floorYposition = 0;
  bool oneCheckBool = false;
  bool isSitting = false;
  bool isWearingCostume = false;
  bool overBody = false;
  bool trolleyCollision = false;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::Ref<engine::ParticleSystem> myParticleSystem;
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<Doll_Controller> myDollController;
  engine::Ref<engine::GameObject> myLeftArm;
  engine::Ref<engine::GameObject> myRightArm;
  engine::Ref<engine::GameObject> myHead;
  engine::AssetRef<engine::Sprite> bodyFurStanding;
  engine::AssetRef<engine::Sprite> bodyFurSitting;
  std::vector<engine::AssetRef<engine::Sprite>> OutfitListForStandingOutfit;
  std::vector<engine::AssetRef<engine::Sprite>> OutfitListForSittingOutfit;
  int currentOutfitIndex = 0;

  // Sitting or standing look; every sit or stand change also ends "standing on a floor".
  void DollHasBeenSeated(bool hasBeenSeated);
  // Swaps to another outfit, with sparkle, sound and a happy face.
  void ChangeBodyOutfit(int toCostumeIndex);
  void RemoveBodyOutfit();

  void reflect(engine::Reflector& r) override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void start() override;

 private:
  // Shows the look for isSitting: the outfit on body and sleeves, or plain fur on both.
  void showLook();
  void setBodySprite(const engine::AssetRef<engine::Sprite>& s);
};

}  // namespace pawhouse
