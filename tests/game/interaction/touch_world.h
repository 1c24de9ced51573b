#pragma once
// A small world with a main camera and fingers, for the touch and camera tests: positions are
// given in world units and turned into screen pixels through the camera as it stands.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/camera/Camera_Controller.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/FSM.h"
#include "game/interaction/Input_Controller.h"
#include "game/interaction/SceneLabels.h"
#include "game/interaction/Tap_Controller.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse::testing {

class TouchWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit TouchWorld(int width = 1280, int height = 720) {
    w.setScreenSize(width, height);
    camera = &w.createObject("Main Camera");
    camera->setTag(Tag::MainCamera);
    camera->transform().setPosition({0, 0, -50});
    cam = &camera->addComponent<engine::Camera>();
    square = &w.assets().add<engine::Sprite>("square");
  }

  // A sprite that draws, so that the pick can tell what is in front.
  engine::SpriteRenderer& drawn(engine::GameObject& o, int order) {
    auto& sprite = o.addComponent<engine::SpriteRenderer>();
    sprite.sprite = square;
    sprite.sortingOrder = order;
    return sprite;
  }

  engine::Vec2 screenAt(engine::Vec2 world) const {
    return cam->worldToScreenPoint({world.x, world.y, 0}).xy();
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) w.tick(kFrame);
  }
  void down(int finger, engine::Vec2 at) {
    w.input().touchDown(finger, screenAt(at));
    frames();
  }
  void move(int finger, engine::Vec2 at) {
    w.input().touchMove(finger, screenAt(at));
    frames();
  }
  void up(int finger, engine::Vec2 at) {
    w.input().touchUp(finger, screenAt(at));
    frames();
  }

  // The dispatcher of the level, with wide drag limits unless a test narrows them.
  Input_Controller& addDispatcher() {
    auto& input = w.createObject("Input").addComponent<Input_Controller>();
    input.xScreenMin = -100;
    input.xScreenMax = 100;
    input.yScreenMax = 100;
    return input;
  }

  // A prop as the scenes build it: root on the prop layer, kinematic body, drawn.
  engine::GameObject& prop(const std::string& name, engine::Vec2 at, int order = 0) {
    auto& o = w.createObject(name);
    o.setLayer(Layer::Prop);
    o.transform().setPosition({at.x, at.y, -11.5f});
    o.addComponent<engine::Rigidbody2D>().setKinematic(true);
    o.addComponent<engine::BoxCollider2D>().setTrigger(true);
    drawn(o, order);
    auto& p = o.addComponent<Prop_Controller>();
    p.moveUpBy = -1;
    p.moveUpByVector = {0, -1, -11.5f};
    return o;
  }

  engine::GameObject& doll(const std::string& name, engine::Vec2 at, int order = 0) {
    auto& o = w.createObject(name);
    o.setLayer(Layer::Character);
    o.transform().setPosition({at.x, at.y, -11.5f});
    o.addComponent<engine::Rigidbody2D>().setKinematic(true);
    auto& box = o.addComponent<engine::BoxCollider2D>();
    box.setSize({1, 2});
    box.setTrigger(true);
    drawn(o, order);
    o.addComponent<Doll_Controller>();
    return o;
  }

  // The scenery behind the house: draws nothing, so everything drawn comes in front of it.
  engine::GameObject& backdrop() {
    auto& o = w.createObject("Backdrop");
    o.setLayer(Layer::Backdrop);
    o.transform().setPosition({25, 0, 0});
    o.addComponent<engine::BoxCollider2D>().setSize({200, 40});
    return o;
  }

  engine::World w;
  engine::GameObject* camera = nullptr;
  engine::Camera* cam = nullptr;
  const engine::Sprite* square = nullptr;
};

}  // namespace pawhouse::testing
