#pragma once
// A movable prop: what happens when a finger picks it up and lets it go, where it lands, how it
// is drawn among the other props, the timed moves, the camera panning at the screen edges, and
// showing or hiding it when the level changes. The release rules over paws, bins, the toilet,
// plates, containers, machines and the character drawer rest on the trigger contacts the prop
// records while it is dragged.
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "game/interaction/ENV_FloorCollider.h"
#include "game/persistence/PropData.h"
#include "game/props/bedDirection.h"

namespace pawhouse {

class Doll_Arm;
class Prop_Container;

class Prop_Controller : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Controller)
 public:
  using myDelegate01 = engine::Event<>;
  using myDelegate02 = engine::Event<>;
  using SortingGroupAdjustment = engine::Event<>;

  // Raised every physics step while a dragged prop touches a screen edge (the camera listens).
  static myDelegate01 MoveCameraLeft;
  static myDelegate02 MoveCameraRight;
  // Raised when a prop takes the top order in layer: every other enabled prop steps back.
  static SortingGroupAdjustment OnPropSortingGroupIncrement;

  int propIsOnLevel = 0;  // build index of the level the prop was last picked up on
  engine::Ref<engine::Transform> Props;  // the props root
  engine::Ref<engine::GameObject> presentSlot;
  bool presentReceivedFromSanta = false;
  engine::Ref<engine::GameObject> myFoot;
  bool isChildedToDoll = false;  // held in a paw or worn
  // Kind flags, set up: which pick-up hooks apply.
  bool isInStocking = false;
  bool isCandy = false;
  bool isToiletPaper = false;
  bool isKitchenPaper = false;
  bool isportion = false;
  bool isDish = false;
  bool isSliceOfPizza = false;
  engine::Ref<engine::AudioSource> myAudioSource;
  int propID = 0;
  int currentLevel = 0;
  PropData propSavedState;
  engine::Ref<engine::SpriteRenderer> mySpriteRenderer;
  engine::Ref<engine::Rigidbody2D> myRigidbody2D;
  engine::Ref<engine::SortingGroup> mySortingGroup;
  engine::Ref<engine::ParticleSystem> myParticleSystem;
  engine::Ref<engine::BoxCollider2D> myBoxCollider2D;
  bool scalesWhenSelected = true;
  float scaleFrom = 1.0f;
  float scaleTo = 1.1f;
  float moveUpBy = -1.0f;
  engine::Vec3 moveUpByVector{};  // the touch dispatcher's grab offset
  engine::Vec3 newScale{};
  engine::Vec3 OriginalScale{};
  engine::Vec2 originalSize{};
  engine::Vec2 originalOffset{};
  bool ExpandWhenSelected = false;
  engine::AssetRef<engine::Sprite> ExpandedStateSprite;
  engine::AssetRef<engine::Sprite> CompressedStateSprite;
  float xPosInPaw = -0.5f;
  float yPosInPaw = 0.0f;
  engine::Vec3 heldPropOffsetVector{};  // local position inside a paw
  float floorOffset = 0.0f;  // how far above the floor collider's origin the prop rests
  bool isSelected = false;
  bool collidingWithFloor = false;
  engine::Vec3 floorVector{};
  int FloorLayer = 0;
  FloorCollidesWith FloorCollisionEnum = FloorCollidesWith::Both;
  int myOrderInLayer = 0;
  bool boolFlag = false;  // set while this prop raises its own order shift
  float CDX = 0.0f;
  engine::Vec3 currentMousePositionInScreenSpace{};
  engine::Vec3 currentMousePositionInWorldSpace{};
  // What the prop is over, recorded from its trigger contacts.
  bool overLeftPaw = false;
  bool overRightPaw = false;
  bool overOpenBin = false;
  bool overDollHead = false;
  bool overDoll = false;
  bool overPlate = false;
  bool onPlate = false;
  bool overHiddenShelfDoor = false;
  int cupboardCount = 0;  // closed cupboard and closet doors in front of the prop
  bool overCD = false;
  bool overDollFace = false;
  bool overContainer = false;
  bool inContainer = false;
  bool overMachine = false;
  bool inMachine = false;
  bool overToilet = false;
  bool hasBeenReleased = false;  // released and not yet settled
  float timeWhenReleased = 0.0f;
  // The target last entered per kind; kept when the flag clears, so rules test both.
  engine::Ref<engine::GameObject> leftPawObject;
  engine::Ref<engine::GameObject> rightPawObject;
  engine::Ref<engine::GameObject> binObject;
  engine::Ref<engine::GameObject> dollHeadObject;
  engine::Ref<engine::GameObject> dollObject;
  engine::Ref<engine::GameObject> dollFaceObject;
  engine::Ref<engine::GameObject> containerObject;
  engine::Ref<engine::GameObject> plateObject;
  engine::Ref<engine::GameObject> machineObject;
  engine::Ref<engine::GameObject> toiletObject;
  // What the prop sounds like, each played on its sound source; set up. Left empty, picking up
  // plays the source's own clip, letting go the pick-up sound, and landing and a paw are silent.
  engine::AssetRef<engine::AudioClip> pickUpClip;
  engine::AssetRef<engine::AudioClip> letGoClip;
  engine::AssetRef<engine::AudioClip> landingClip;  // after a drop only, softer the shorter the fall
  engine::AssetRef<engine::AudioClip> pawClip;      // taken into a paw

  Prop_Controller();

  // Called by the touch dispatcher.
  void OnTouchBegan();
  void OnTouchEnded();

  // The floor rule: settles the prop on the floor its foot touches.
  void SetFloorLayer(FloorCollidesWith CollisionMask);
  void AdjustPropOrderInLayer();
  void ReducePositionInOrderInLayer();
  // Shows or hides the prop for the active level (called on every scene load).
  void SAMURAIkitty();

  engine::Routine MoveProp(engine::Vec3 source, engine::Vec3 target, float overTime, bool scaleProp,
                           float targetScale);
  engine::Routine BounceProp();

  void ChildPropToPaw(engine::GameObject* newParent);
  engine::Routine OnDroppedOverCD();
  void ThrowPropInBin();
  void ThrowPropInToilet();
  void AddFoodToPlate();
  void AddPropToContainer();
  void AddPropToMachine();

  // The props root if the prop is directly below it (or, without a props root, at the top).
  bool isOnPropsRoot() const;
  // Called by the landing sensor when it leaves its last floor.
  void footLeftFloor();
  // Also used by wearables taking or refusing a head or face.
  void reparentToPropsRoot();
  // Out of the container it lies in, onto the props root with its own collider shape again.
  void LeaveContainer(Prop_Container& container);
  // Let go where it is by whatever held it (a bag, a pusher): it falls like a prop let go, and
  // lands at once on a floor its landing sensor already touches, which it met while held.
  void DropFromHere();
  void setKinematic(bool kinematic);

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
  engine::Transform* propsRoot() const;
  // Plays a clip on the prop's sound source at a share of the source's own volume.
  void playSound(const engine::AssetRef<engine::AudioClip>& clip, float volumeShare = 1.0f);
  float landingVolumeShare() const;
  void setSortingLayer(const std::string& layer);
  void restoreColliderShape();
  void placeFryingPanSizzle(const std::string& layer);
  void unturn(bool& isRotated, bedDirection direction);
  bool isBuried() const;
  // The paw rule; false when the prop is over no paw.
  bool releaseToPaw();
  // The arm of `paw` if it would take this prop now.
  Doll_Arm* armThatWouldHold(engine::GameObject& paw) const;
  // The contact rules act on the root collider's contacts only; the body also hears its foot's.
  bool rootColliderTouches(const engine::Collider2D& other) const;
  void syncContact(engine::Collider2D& other);
  void contactBegins(engine::Collider2D& other);
  void contactEnds(engine::Collider2D& other);
  // A character that is not seated is under the root collider (a "Doll" contact, as overDoll
  // counts it; a prop mask alone is not one).
  bool overStandingCharacter() const;
  // Closed cupboard and closet doors the root collider is in front of now.
  int closedDoorsInFront() const;

  std::vector<engine::Ref<engine::Collider2D>> rootContacts_;
  unsigned long long lastLeftPanStep_ = ~0ull, lastRightPanStep_ = ~0ull;
  float sourceVolume_ = 1.0f;  // the sound source's volume as set up
  float releasedAtY_ = 0.0f;   // how high the last release was, for the landing's loudness
  engine::RoutineHandle landingBounce_;
  // Fell through the floor still in FloorLayer/floorVector only because a character was in the way.
  bool landsOnceClear_ = false;
};

// The landing sensor on a child of the prop: reports the floor under the prop.
class Prop_Foot : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Foot)
 public:
  static constexpr int kNoFloor = 30;  // `level` once the foot has left its floor

  engine::Vec3 floorColliderVector{};
  engine::Ref<Prop_Controller> propParent;
  int level = kNoFloor;
  FloorCollidesWith x = FloorCollidesWith::Both;
  engine::Ref<engine::BoxCollider2D> mycollider;

  void reflect(engine::Reflector& r) override;

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void awake() override;

 private:
  struct FloorContact {
    engine::Ref<engine::Collider2D> collider;
    int level;
    FloorCollidesWith kind;
    engine::Vec3 position;
  };
  // Floors the foot touches now, latest last: leaving one floor while still on another (a stair
  // over a floor strip) must not drop the prop through the one it stands on.
  std::vector<FloorContact> floors_;
};

}  // namespace pawhouse
