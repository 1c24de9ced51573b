#pragma once
// Small worlds for the prop tests: a props root, props with their landing sensor, floors, and
// the tagged drop targets, built in C++ the way the prefabs build them.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/characters/Doll_Arm.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/ENV_FloorCollider.h"
#include "game/interaction/FSM.h"
#include "game/interaction/SceneLabels.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse::testing {

inline constexpr double kFrame = 1.0 / 60;

class PropWorld {
 public:
  engine::World w;
  engine::GameObject* root = nullptr;  // the props root

  const engine::AudioClip* clip = nullptr;  // the pick-up sound, also every target's sound
  const engine::AudioClip* letGo = nullptr;
  const engine::AudioClip* landing = nullptr;
  const engine::AudioClip* paw = nullptr;

  PropWorld() {
    auto sound = [&](const char* name) {
      auto& c = w.assets().add<engine::AudioClip>(name);
      c.length = 0.2f;
      return &c;
    };
    clip = sound("pickup");
    letGo = sound("let_go");
    landing = sound("drop");
    paw = sound("paw_take");
    root = &w.createObject("PERSIST_PROPS");
    root->addComponent<PERSIST_PROPS>();
  }

  // A prop like the prefab: root on the prop layer with a trigger box, a kinematic body, a sound
  // and a sorting group; a child foot with the landing sensor 0.3 below.
  Prop_Controller& prop(const std::string& name, engine::Vec3 position, const std::string& tag = "Untagged",
                        float floorOffset = 0.3f) {
    w.beginBatch();
    engine::GameObject& go = w.createObject(name, root ? &root->transform() : nullptr);
    go.setTag(tag);
    go.setLayer(Layer::Prop);
    go.transform().setPosition(position);
    auto& box = go.addComponent<engine::BoxCollider2D>();
    box.setSize({0.6f, 0.6f});
    box.setTrigger(true);
    auto& body = go.addComponent<engine::Rigidbody2D>();
    body.setBodyType(engine::BodyType::Kinematic);
    go.addComponent<engine::AudioSource>().clip = clip;
    go.addComponent<engine::SortingGroup>().sortingLayerName = "Floor01";
    auto& pc = go.addComponent<Prop_Controller>();
    pc.floorOffset = floorOffset;
    pc.myRigidbody2D = &body;
    pc.pickUpClip = clip;
    pc.letGoClip = letGo;
    pc.landingClip = landing;
    pc.pawClip = paw;
    engine::GameObject& foot = w.createObject("Foot", &go.transform());
    foot.transform().setLocalPosition({0, -0.3f, 0});
    auto& footBox = foot.addComponent<engine::BoxCollider2D>();
    footBox.setSize({0.5f, 0.1f});
    footBox.setTrigger(true);
    foot.addComponent<Prop_Foot>();
    w.endBatch();
    if (root) root->getComponent<PERSIST_PROPS>()->allProps.emplace_back(&go);
    return pc;
  }

  // A floor strip (static trigger) with its floor number.
  engine::GameObject& floor(const std::string& name, float y, int level,
                            FloorCollidesWith kind = FloorCollidesWith::Both, float x = 0, float width = 8,
                            int layer = Layer::FloorSurface) {
    w.beginBatch();
    engine::GameObject& go = w.createObject(name);
    go.setLayer(layer);
    go.transform().setPosition({x, y, 0});
    auto& box = go.addComponent<engine::BoxCollider2D>();
    box.setSize({width, 0.2f});
    box.setTrigger(true);
    auto& fc = go.addComponent<ENV_FloorCollider>();
    fc.floorColliderLevel = level;
    fc.collidesWith = kind;
    w.endBatch();
    return go;
  }

  // A tagged trigger area (bin, toilet, drawer, plate...), with a sound and an effect to play.
  engine::GameObject& target(const std::string& name, const std::string& tag, engine::Vec2 position,
                             engine::Vec2 size = {1, 1}, int layer = 0) {
    w.beginBatch();
    engine::GameObject& go = w.createObject(name);
    go.setTag(tag);
    go.setLayer(layer);
    go.transform().setPosition({position.x, position.y, 0});
    auto& box = go.addComponent<engine::BoxCollider2D>();
    box.setSize(size);
    box.setTrigger(true);
    go.addComponent<engine::AudioSource>().clip = clip;
    go.addComponent<engine::ParticleSystem>();
    w.endBatch();
    return go;
  }

  // A character as the prefab builds it: the root carries Doll_Controller and the body; its
  // sorting group sits on the child that also holds the two arms (paws) on the paw layer.
  struct Character {
    Doll_Controller* doll;
    engine::SortingGroup* group;
    Doll_Arm* left;
    Doll_Arm* right;
  };
  Character character(const std::string& name, engine::Vec2 position, int dollID = 3) {
    w.beginBatch();
    engine::GameObject& go = w.createObject(name);
    go.setLayer(Layer::Character);
    go.transform().setPosition({position.x, position.y, -12});
    go.addComponent<engine::Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
    auto& doll = go.addComponent<Doll_Controller>();
    doll.dollID = dollID;
    engine::GameObject& rig = w.createObject("Rig", &go.transform());
    auto& group = rig.addComponent<engine::SortingGroup>();
    group.sortingLayerName = "Floor01";
    auto arm = [&](const char* armName, float dx, Doll_Arm::side side) -> Doll_Arm& {
      engine::GameObject& a = w.createObject(armName, &rig.transform());
      a.setTag(Tag::DollArm);
      a.setLayer(Layer::Paw);
      a.transform().setLocalPosition({dx, 0, 0});
      auto& box = a.addComponent<engine::BoxCollider2D>();
      box.setSize({0.8f, 0.8f});
      box.setTrigger(true);
      auto& da = a.addComponent<Doll_Arm>();
      da.thisArm = side;
      return da;
    };
    Doll_Arm& right = arm("ArmR", 0.3f, Doll_Arm::side::right);
    Doll_Arm& left = arm("ArmL", -0.3f, Doll_Arm::side::left);
    w.endBatch();
    return {&doll, &group, &left, &right};
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tick(kFrame);
  }
  void seconds(double s) {
    const double end = w.time() + s - 1e-9;
    while (w.time() < end) w.tick(kFrame);
  }

  // Picks a prop up, moves it to `to` as the finger would (one unit above the finger, depth -3),
  // lets physics see it there, and lets go.
  void dragTo(Prop_Controller& p, engine::Vec2 to) {
    p.OnTouchBegan();
    p.transform().setPosition({to.x, to.y, -3});
    frames(3);
  }
  void dropAt(Prop_Controller& p, engine::Vec2 to) {
    dragTo(p, to);
    p.OnTouchEnded();
  }

  bool logged(const std::string& line) { return w.log().contains(line); }
};

inline const std::string& layerOf(const Prop_Controller& p) { return p.mySortingGroup->sortingLayerName; }

}  // namespace pawhouse::testing
