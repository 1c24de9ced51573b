#pragma once
// A pet character: pick-up, release, the set-down onto the floor under its feet (sorting layer
// and depth band), its drawing order among the other characters, its trigger contacts and its
// record. The body parts below the root are their own components (Doll_Arm, Doll_Body, ...).
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "game/characters/Doll_Arm.h"
#include "game/characters/ENV_Bed.h"
#include "game/interaction/ENV_FloorCollider.h"
#include "game/persistence/DollData.h"

namespace pawhouse {

class Doll_Body;
class Doll_Head;
class Doll_Face;
class UI_CharacterDrawer_Slot;
class UI_CharacterDrawer_Tab;

class Doll_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(Doll_Controller)
 public:
  enum class species : int { cat = 0, kitten = 1, BunnyAdult = 2, BunnyChild = 3 };

  using myDelegate01 = engine::Event<>;
  using myDelegate02 = engine::Event<>;
  using SortingGroupAdjustment = engine::Event<>;

  // Raised every physics step while a held character touches a screen-edge trigger.
  static myDelegate01 MoveCameraLeft;
  static myDelegate02 MoveCameraRight;
  // Raised by the character that takes the top order; every other enabled character steps back.
  static SortingGroupAdjustment OnDollSortingGroupIncrement;

  // How high the root stands above the floor object it is set down on.
  static constexpr float kSetDownHeight = 0.9f;
  static constexpr float kSetDownHeightWithTrolley = 2.6f;

  bool isOnStaircase = false;
  bool isOverFloorMask = false;
  bool isShopDoll = false;
  bool isPushingTrolley = false;
  bool thisDollMovingCamera = false;
  bool collidingWithStaircase = false;
  int dollID = 0;
  bool dollDataLoaded = false;
  int currentLevel = 0;
  int currentCostume = 0;
  DollData dollSavedState;
  species thisDoll = species::cat;
  bool isSelected = false;
  engine::Ref<engine::GameObject> myCharacterDrawerTab;
  engine::Ref<engine::GameObject> myCharacterDrawerSlot;
  bool overCharacterDrawer = false;
  bool myCDSlotActive = false;
  engine::Ref<UI_CharacterDrawer_Slot> myCDSlot_Component;
  engine::Ref<UI_CharacterDrawer_Tab> myCDTab_Component;
  bool isInCD = false;
  bool scalesWhenSelected = true;
  float scaleTo = 1.3f;
  engine::Vec3 newScale{};
  engine::Vec3 OriginalScale{};
  engine::Ref<engine::Rigidbody2D> myRigidbody2D;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::Ref<engine::GameObject> myLeftArm;
  engine::Ref<engine::GameObject> myRightArm;
  engine::Ref<engine::GameObject> myFeet;
  engine::Ref<engine::GameObject> dollsArse;
  engine::Ref<Doll_Body> myBody;
  engine::Ref<Doll_Head> myHead;
  engine::Ref<Doll_Face> myFace;
  engine::Ref<engine::SortingGroup> mySortingGroup;
  engine::Ref<engine::ParticleSystem> myParticleSystem;
  engine::Ref<engine::Collider2D> myCollider2D;
  engine::Ref<engine::ParticleSystem> leftHandUnpurchased;
  engine::Ref<engine::ParticleSystem> rightHandUnpurchased;
  engine::Ref<engine::GameObject> trolleyFeet;
  engine::Ref<engine::CapsuleCollider2D> myPropMask;
  engine::Ref<engine::BoxCollider2D> myDollMask;
  bool overMask = false;
  engine::Ref<engine::AudioSource> myAudioSource;
  bool collidingWithFloor = false;
  int FloorLayer = 0;
  FloorCollidesWith FloorCollisionEnum = FloorCollidesWith::Both;
  int myOrderInLayer = 0;
  engine::Vec3 floorVector{};
  bool boolFlag = false;
  engine::Vec3 offset{};
  bool OnChair = false;
  engine::Ref<engine::Transform> ChairTransform;
  engine::Vec2 chairLocation{};
  bool OnBed = false;
  engine::Ref<engine::Transform> BedTransform;
  engine::Vec2 bedLocation{};
  engine::Ref<engine::GameObject> myBlanket;
  bool dollIsSleeping = false;
  ENV_Bed::blanketColour newBlanketColour = ENV_Bed::blanketColour::red;
  ENV_Bed::bedDirection newBedDirection = ENV_Bed::bedDirection::left;
  engine::AssetRef<engine::Sprite> redBlanket;
  engine::AssetRef<engine::Sprite> greenBlanket;
  bool holdingPropInRightPaw = false;
  bool unpurchasedPropInRightPaw = false;
  bool holdingPropInLeftPaw = false;
  bool unpurchasedPropInLeftPaw = false;
  engine::Vec3 currentMousePositionInScreenSpace{};
  engine::Vec3 currentMousePositionInWorldSpace{};
  engine::Ref<engine::BoxCollider2D> CameraCollider;
  // Each thing a child does to a character sounds its own way, through myAudioSource: picked
  // up, let go, and landing on a floor after a fall. A clip left empty plays the source's own.
  engine::AssetRef<engine::AudioClip> pickUpSound;
  engine::AssetRef<engine::AudioClip> letGoSound;
  engine::AssetRef<engine::AudioClip> landingSound;
  // Heard when the character falls asleep in a bed and when a touch wakes it.
  engine::AssetRef<engine::AudioClip> fallAsleepSound;
  engine::AssetRef<engine::AudioClip> wakeUpSound;

  // dollID of the six stored characters (bed slots, held-prop records).
  static constexpr int kFirstStoredDoll = 1;
  static constexpr int kLastStoredDoll = 6;
  // The live character with that number (1 to 6), or null; beds re-link their sleeper by it.
  static Doll_Controller* StoredCharacter(int dollNumber);

  // Pick-up and release, called by the touch dispatcher.
  void OnTouchBegan();
  void OnTouchEnded();

  // The floor rule: sets a released character down on the floor its feet last touched.
  void SetFloorLayer(FloorCollidesWith CollisionMask);
  // Takes the top order in layer; every other character steps back one.
  void AdjustDollOrderInLayer();
  void ReducePositionInOrderInLayer();
  void UpdateHeldPropStatus(Doll_Arm::side pawSide, bool isHoldingProp, bool propIsUnpurchased);
  // A floor-mask area tells the character of each of its colliders' contacts: it is over a
  // floor mask until the last of them ends.
  void floorMaskContactBegan();
  void floorMaskContactEnded();

  // Seats and beds (Doll_Controller_beds.cpp).
  void CheckIfDollIsSeated(bool overChairCollider, engine::Transform* chairTransform);
  void CheckIfDollIsSleeping(bool overBedCollider, engine::Transform* bedTransform);
  void PutDollToBed(bool putToBed, engine::Transform* bedTransform);
  // A level change is a cut: a character still sliding into bed is in bed at once, so that it
  // leaves (and comes back to) the level as a sleeper, not from halfway there.
  void FinishSlideIntoBed();
  void RemoveDollFromBed();
  void ResetDollInBed();
  engine::Routine MoveAndRotateDoll(engine::Vec3 source, engine::Vec3 target, float overTime, float targetRotation);
  // The sleep steps at the end of the slide (blanket, body and arms off, eyes shut, asleep) and
  // the wake-up steps (the bed turn undone, all back); the drawer wakes a sleeper with the latter.
  void FallAsleep();
  void WakeUp();

  // Trips into and out of the drawer (Doll_Controller_drawer.cpp).
  engine::Routine ReturnDollToCD();
  engine::Routine PushDollOutOfCD();
  void DollInCDOnSceneChange();
  engine::Routine MoveDoll(engine::Vec3 source, engine::Vec3 target, float overTime, bool scaleDoll, float targetScale);

  // The trolley (Doll_Controller_trolley.cpp).
  void PushTrolley(bool trolleyBeingPushed);
  // Lets go of the trolley it pushes, which lands by itself.
  void stepOffTrolley();
  // The layer a character on `layer` draws on once it starts (or stops) pushing.
  static std::string PushingLayer(const std::string& layer, bool pushing);

  void reflect(engine::Reflector& r) override;

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerStay2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  // The character store puts a sleeper brought back from the drawer on its bed's layer.
  friend class PERSIST_Doll;
  void makeKinematicAndStill();
  void makeDynamic();
  void setSortingLayer(const std::string& name);
  void setSortingOrder(int order);
  std::string sortingLayer() const;
  void playSound(const engine::AssetRef<engine::AudioClip>& clip);
  void snapToFloor(float depthBase, float height);
  void raiseCameraEvent(myDelegate01& event, unsigned long long& lastStep);
  bool isMySeatContact(const engine::Ref<engine::GameObject>& occupant) const;
  // Sitting (the body shows its sitting look), sliding into bed or asleep.
  bool restsOnSeatOrBed() const;
  void setBodyAndArmsActive(bool on);
  // Picked up again while still sliding in: the bed lets go and the character stands upright.
  void abandonSlideIntoBed();
  // The end of the slide into bed: in place, turned, asleep, touchable again.
  void lieInBed(engine::Vec3 at, float angle);
  // The layer was moved forward for the trolley, and goes back when the pushing ends.
  bool trolleyShiftedLayer_ = false;

  engine::RoutineHandle slideIntoBed_;
  engine::Vec3 slideIntoBedTarget_{};
  float slideIntoBedAngle_ = 0;
  // The slide out from under the house: a level change that puts the character in the drawer
  // must stop it, or it would carry the character back out of its slot.
  engine::RoutineHandle pushOutSlide_;
  // The trip into the drawer and its slide; a new touch cancels both, so that a character
  // picked up on its way in stays in the paw instead of ending in the drawer.
  engine::RoutineHandle drawerTrip_, drawerSlide_;
  void cancelDrawerTrip();

  // Every collider of the character reports its contacts to the root, so one chair, bed,
  // drawer or mask is usually touched by several colliders at once. A flag clears when the
  // last of them lets go, not the first.
  struct ContactCount {
    int n = 0;
    void begin() { ++n; }
    bool end() {  // true when nothing of that kind is touched any more
      if (n > 0) --n;
      return n == 0;
    }
  };
  // Let go in the air (or onto a floor that does not hold it): the landing is heard.
  bool fallingSinceLetGo_ = false;
  ContactCount chairContacts_, bedContacts_, drawerContacts_, maskContacts_, floorMaskContacts_;
  // Seats and beds touched now, each with its own count: seats stand side by side (a sofa seats
  // two), and a character let go over one of them sits on the one nearest to it, not on the
  // one its colliders happened to touch last.
  struct TouchedFixture {
    engine::Ref<engine::Transform> where;
    ContactCount contacts;
  };
  std::vector<TouchedFixture> chairsTouched_, bedsTouched_;
  static void touchFixture(std::vector<TouchedFixture>& list, engine::Transform& t);
  static void leaveFixture(std::vector<TouchedFixture>& list, const engine::Transform& t);
  // The touched seat or bed whose resting place is nearest to the root, or null.
  engine::Transform* nearestTouchedChair() const;
  engine::Transform* nearestTouchedBed() const;
  // One camera step per character and physics step, however many colliders touch the edge.
  unsigned long long lastLeftEdgeStep_ = ~0ull, lastRightEdgeStep_ = ~0ull;
};

ENGINE_ENUM_NAMES(Doll_Controller::species, {"cat", 0}, {"kitten", 1}, {"BunnyAdult", 2}, {"BunnyChild", 3})

}  // namespace pawhouse
