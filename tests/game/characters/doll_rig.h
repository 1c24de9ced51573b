/*
 * Assembles a character from engine objects and components directly in a test's world and hands
 * back plain pointers to the parts a test reads or changes. makeDoll does its wiring inside one
 * batch and takes sprites and the head's controller from the world's assets by name, so characters
 * in the same world share them. Floors and tagged areas are trigger boxes for the character to
 * touch. dragAndDrop presses, moves, ticks and releases in that order, because the release acts on
 * the contacts at the new place. The world owns the objects and has to outlive the rig.
 */
#pragma once
// Small worlds for the character tests: a cat built in code the way its prefab builds it
// (root on the character layer, body parts below), floors, and a helper to drop it.
#include <string>

#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/characters/Doll_Arm.h"
#include "game/characters/Doll_Body.h"
#include "game/characters/Doll_Controller.h"
#include "game/characters/Doll_Face.h"
#include "game/characters/Doll_Foot.h"
#include "game/characters/Doll_Head.h"
#include "game/characters/Doll_Mouth.h"
#include "game/interaction/ENV_FloorCollider.h"
#include "game/interaction/FSM.h"
#include "game/interaction/SceneLabels.h"

namespace pawhouse::testing {

// Looks the asset up by name before adding it, so calls with the same name give one shared sprite.
// Tests tell looks apart by sprite->name, which is why each look needs a name of its own.
inline engine::AssetRef<engine::Sprite> sprite(engine::World& w, const std::string& name) {
  if (const engine::Sprite* s = w.assets().find<engine::Sprite>(name)) return s;
  return &w.assets().add<engine::Sprite>(name);
}

// A controller with the head's two triggers and no states: a trigger stays set until a test
// reads and resets it.
inline const engine::AnimatorController* headController(engine::World& w) {
  // The early return keeps one controller per world: a second character gets the same one, and its
  // parameters are not pushed twice.
  if (auto* c = w.assets().find<engine::AnimatorController>("test_head")) return c;
  auto& c = w.assets().add<engine::AnimatorController>("test_head");
  c.parameters.push_back({"Blink", true, false});
  c.parameters.push_back({"Yummy", true, false});
  return &c;
}

// Non-owning pointers into the world, null until makeDoll fills them; animator stays null when the
// character is built without one. A copy of the rig points at the same objects, and none may be
// used after its world is gone.
struct DollRig {
  engine::GameObject* root = nullptr;
  Doll_Controller* doll = nullptr;
  engine::Rigidbody2D* body2d = nullptr;
  engine::SortingGroup* group = nullptr;
  Doll_Body* body = nullptr;
  Doll_Head* head = nullptr;
  Doll_Face* face = nullptr;
  Doll_Mouth* mouth = nullptr;
  Doll_Arm* leftArm = nullptr;
  Doll_Arm* rightArm = nullptr;
  Doll_Foot* feet = nullptr;
  engine::Animator* animator = nullptr;

  engine::Vec3 position() const { return root->transform().position(); }
  std::string layer() const { return group->sortingLayerName; }
};

// position has to stay the first field: makeDoll(w, {at}) fills the fields in order, so a lone
// vector sets the place and leaves the rest at their defaults.
struct DollOptions {
  engine::Vec3 position{0, 0, 0};
  bool wearingCostume = true;
  bool withHeadAnimator = true;
  // Tests that let it fall say so; a still character is easier to place.
  bool kinematic = true;
};

// A cat as its prefab builds it: everything a rule needs, with sprites named after their look.
inline DollRig makeDoll(engine::World& w, const DollOptions& o = {}) {
  using namespace engine;
  DollRig r;
  // Components are held back from waking until endBatch, so none of them wakes with its links to
  // the other parts still null.
  w.beginBatch();
  GameObject& root = w.createObject("Cat");
  root.setLayer(Layer::Character);
  root.setTag(Tag::Doll);
  root.transform().setPosition(o.position);
  r.body2d = &root.addComponent<Rigidbody2D>();
  r.body2d->setKinematic(o.kinematic);
  auto& rootBox = root.addComponent<BoxCollider2D>();
  rootBox.setSize({1.2f, 2.1f});
  rootBox.setTrigger(true);
  r.group = &root.addComponent<SortingGroup>();
  r.group->sortingLayerName = "Floor01";
  auto& voice = root.addComponent<AudioSource>();
  if (!w.assets().find<AudioClip>("pickup")) w.assets().add<AudioClip>("pickup");
  voice.clip = w.assets().find<AudioClip>("pickup");
  r.doll = &root.addComponent<Doll_Controller>();
  r.doll->OriginalScale = {1, 1, 1};
  r.doll->myRigidbody2D = r.body2d;
  r.doll->myCollider2D = &rootBox;

  // Places a child by its offset from its parent, so offsets add up: the mouth is 0.19 above the
  // head, which is 0.18 above the root, giving 0.37.
  auto part = [&](const char* name, Transform& parent, Vec3 at, int layer, const char* tag) -> GameObject& {
    GameObject& g = w.createObject(name, &parent);
    g.transform().setLocalPosition(at);
    g.setLayer(layer);
    g.setTag(tag);
    return g;
  };
  auto trigger = [](GameObject& g, Vec2 size) -> BoxCollider2D& {
    auto& c = g.addComponent<BoxCollider2D>();
    c.setSize(size);
    c.setTrigger(true);
    return c;
  };

  GameObject& bodyObj = part("Body", root.transform(), {0, 0, 0}, Layer::IgnoreRaycast, Tag::DollBody);
  auto& bodySprite = bodyObj.addComponent<SpriteRenderer>();
  trigger(bodyObj, {0.9f, 1.4f});
  auto& bodyFx = bodyObj.addComponent<ParticleSystem>();
  auto& bodySound = bodyObj.addComponent<AudioSource>();
  r.body = &bodyObj.addComponent<Doll_Body>();
  r.body->mySpriteRenderer = &bodySprite;
  r.body->myParticleSystem = &bodyFx;
  r.body->myAudioSource = &bodySound;
  r.body->isWearingCostume = o.wearingCostume;
  r.body->bodyFurStanding = sprite(w, "fur_stand");
  r.body->bodyFurSitting = sprite(w, "fur_sit");
  // Entry 0 is the same outfit in both lists, standing here and sitting below, so keep the two in
  // the same order.
  r.body->OutfitListForStandingOutfit = {sprite(w, "outfit0_stand"), sprite(w, "outfit1_stand")};
  r.body->OutfitListForSittingOutfit = {sprite(w, "outfit0_sit"), sprite(w, "outfit1_sit")};

  GameObject& headObj = part("Head", root.transform(), {0, 0.18f, 0}, Layer::IgnoreRaycast, Tag::DollHead);
  auto& headSprite = headObj.addComponent<SpriteRenderer>();
  headSprite.sprite = sprite(w, "head_ears");
  trigger(headObj, {1.1f, 0.8f});
  if (o.withHeadAnimator) {
    r.animator = &headObj.addComponent<Animator>();
    r.animator->controller = headController(w);
  }
  auto& shampoo = headObj.addComponent<ParticleSystem>();
  GameObject& leftEye = part("LeftEye", headObj.transform(), {-0.19f, 0.38f, 0}, 0, Tag::Untagged);
  GameObject& rightEye = part("RightEye", headObj.transform(), {0.19f, 0.38f, 0}, 0, Tag::Untagged);
  auto& leftEyeSprite = leftEye.addComponent<SpriteRenderer>();
  auto& rightEyeSprite = rightEye.addComponent<SpriteRenderer>();
  leftEyeSprite.sprite = rightEyeSprite.sprite = sprite(w, "eye_open");
  r.head = &headObj.addComponent<Doll_Head>();
  r.head->mySpriteRenderer = &headSprite;
  r.head->myAnimator = r.animator;
  r.head->shampooPE = &shampoo;
  r.head->leftEye = &leftEyeSprite;
  r.head->rightEye = &rightEyeSprite;
  r.head->headWithEars = sprite(w, "head_ears");
  r.head->headForHat = sprite(w, "head_noears");
  r.head->closedEyeSprite = sprite(w, "eye_closed");

  GameObject& faceObj = part("Face", headObj.transform(), {0, 0.3f, 0}, Layer::IgnoreRaycast, Tag::DollFace);
  trigger(faceObj, {0.8f, 0.4f});
  r.face = &faceObj.addComponent<Doll_Face>();

  GameObject& mouthObj = part("Mouth", headObj.transform(), {0, 0.19f, 0}, Layer::IgnoreRaycast, Tag::Untagged);
  auto& mouthBox = trigger(mouthObj, {0.3f, 0.2f});
  auto& mouthFx = mouthObj.addComponent<ParticleSystem>();
  auto& mouthSound = mouthObj.addComponent<AudioSource>();
  if (!w.assets().find<AudioClip>("pop")) w.assets().add<AudioClip>("pop");
  mouthSound.clip = w.assets().find<AudioClip>("pop");
  r.mouth = &mouthObj.addComponent<Doll_Mouth>();
  r.mouth->myCollider = &mouthBox;
  r.mouth->myParticleSystem = &mouthFx;
  r.mouth->myAudioSource = &mouthSound;

  // Builds one arm with its fur and sleeve as children. The catch box is shifted outwards by the
  // side: for the left arm its centre is at x = -0.27 - 0.21 = -0.48 from the root, so with a
  // width of 0.52 it reaches from -0.74 to -0.22.
  auto arm = [&](const char* name, float x, Doll_Arm::side side) -> Doll_Arm& {
    GameObject& a = part(name, root.transform(), {x, 0.08f, 0}, Layer::Paw, Tag::DollArm);
    // Over the drawn paw and outwards from it, as the prefab's catch box.
    trigger(a, {0.52f, 0.6f}).setOffset({side == Doll_Arm::side::left ? -0.21f : 0.21f, -0.23f});
    GameObject& fur = part("Fur", a.transform(), {0, 0, 0}, Layer::IgnoreRaycast, Tag::Untagged);
    auto& furSprite = fur.addComponent<SpriteRenderer>();
    GameObject& sleeveObj = part("Sleeve", a.transform(), {0, 0, 0}, Layer::IgnoreRaycast, Tag::Untagged);
    auto& sleeveSprite = sleeveObj.addComponent<SpriteRenderer>();
    auto& sleeve = sleeveObj.addComponent<Doll_Sleeve>();
    auto& d = a.addComponent<Doll_Arm>();
    d.thisArm = side;
    d.mySpriteRenderer = &furSprite;
    d.mySleeve = &sleeve;
    d.straightArmFur = sprite(w, "arm_straight");
    d.bentArmFur = sprite(w, "arm_bent");
    sleeve.myArm = &d;
    sleeve.mySpriteRenderer = &sleeveSprite;
    sleeve.OutfitListForStraightArm = {sprite(w, "sleeve0_straight"), sprite(w, "sleeve1_straight")};
    sleeve.OutfitListForBentArm = {sprite(w, "sleeve0_bent"), sprite(w, "sleeve1_bent")};
    return d;
  };
  r.leftArm = &arm("LeftArm", -0.27f, Doll_Arm::side::left);
  r.rightArm = &arm("RightArm", 0.27f, Doll_Arm::side::right);

  // The feet sit 0.9 below the root, which matches the height tests expect of a standing
  // character: on a floor at -4.5 the root is at -3.6.
  GameObject& feetObj = part("Feet", root.transform(), {0, -0.9f, 0}, Layer::IgnoreRaycast, Tag::Untagged);
  trigger(feetObj, {0.04f, 0.3f});  // a thin line under the middle, as the prefab's
  r.feet = &feetObj.addComponent<Doll_Foot>();

  r.doll->myHead = r.head;
  r.doll->myFace = r.face;
  r.doll->myLeftArm = &r.leftArm->gameObject();
  r.doll->myRightArm = &r.rightArm->gameObject();
  r.doll->myFeet = &feetObj;
  r.body->myLeftArm = &r.leftArm->gameObject();
  r.body->myRightArm = &r.rightArm->gameObject();
  r.body->myHead = &headObj;
  // Has to come after the last link above; a link set later would still be missing when the
  // components wake.
  w.endBatch();
  r.root = &root;
  return r;
}

// A floor strip on the floor-surface layer.
inline engine::GameObject& makeFloor(engine::World& w, int level, engine::Vec2 at,
                                     FloorCollidesWith kind = FloorCollidesWith::Both, float width = 8) {
  engine::GameObject& f = w.createObject("Floor" + std::to_string(level));
  f.setLayer(Layer::FloorSurface);
  f.transform().setPosition({at.x, at.y, 0});
  auto& c = f.addComponent<engine::BoxCollider2D>();
  // The strip is centred on its position: a floor at y = -4.5 covers -4.6 to -4.4.
  c.setSize({width, 0.2f});
  c.setTrigger(true);
  auto& marker = f.addComponent<ENV_FloorCollider>();
  // The level shows up again in the sorting layer of a character set down here: level 4 gives
  // "Floor04".
  marker.floorColliderLevel = level;
  marker.collidesWith = kind;
  return f;
}

// A trigger area with a tag (chair, bed, drawer, mask, screen edge).
inline engine::GameObject& makeArea(engine::World& w, const char* tag, engine::Vec2 at, engine::Vec2 size) {
  engine::GameObject& a = w.createObject(tag);
  a.setTag(tag);
  a.transform().setPosition({at.x, at.y, 0});
  auto& c = a.addComponent<engine::BoxCollider2D>();
  c.setSize(size);
  c.setTrigger(true);
  return a;
}

// A fixed step makes times countable: 20 frames are a third of a second, longer than the 0.2 s
// slide into a bed.
inline void frames(engine::World& w, int n) {
  for (int i = 0; i < n; ++i) w.tick(1.0 / 60);
}

// Picks the character up, carries it to `to` at the drag depth, lets the contacts settle and
// lets go, as the touch dispatcher does.
inline void dragAndDrop(engine::World& w, DollRig& r, engine::Vec2 to) {
  // The press comes before the move because it also undoes the last placement: a sitter stops
  // sitting and a sleeper leaves its bed.
  r.doll->OnTouchBegan();
  r.root->transform().setPosition({to.x, to.y, -3});
  // The ticks bring the contacts up to date. Released without them, the character would be judged
  // by what it touched at its old place.
  frames(w, 3);
  // No frame follows the release, so a slide into a bed is still under way when this returns;
  // tests tick on to see it end.
  r.doll->OnTouchEnded();
}

}  // namespace pawhouse::testing
