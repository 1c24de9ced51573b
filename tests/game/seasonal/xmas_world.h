#pragma once
// Level 2 with its Christmas room, as a child reaches it from level 1: the tree's controller,
// its slots, the present timer button and the portrait, with the shortcuts the tests share.
#include <gtest/gtest.h>

#include "app/level1_world.h"
#include "engine/ui.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/seasonal/XMAS_Controller.h"
#include "game/seasonal/XMAS_Portrait.h"
#include "game/seasonal/XMAS_Present.h"
#include "game/seasonal/XMAS_PresentButton_Free.h"

namespace testsupport {

struct ChristmasRoom {
  Level1 house{1280, 720, 2};

  ChristmasRoom() { house.frames(2); }

  void run(double seconds) { house.frames(static_cast<int>(seconds * 60 + 0.5)); }
  engine::World& world() { return house.world; }
  pawhouse::XMAS_Controller& tree() { return *house.world.findObjectOfType<pawhouse::XMAS_Controller>(); }
  pawhouse::XMAS_PresentButton_Free& button() { return *house.world.findObjectOfType<pawhouse::XMAS_PresentButton_Free>(); }
  pawhouse::XMAS_Portrait& portrait() { return *house.world.findObjectOfType<pawhouse::XMAS_Portrait>(); }
  pawhouse::XMAS_Present& slot(size_t i) { return *tree().BoxList.at(i)->getComponent<pawhouse::XMAS_Present>(); }
  size_t slots() { return tree().BoxList.size(); }
  // The button's idle face clicked, as a finger on it would.
  void press() {
    engine::GameObject* idle = button().UnclickedButton.get();
    ASSERT_TRUE(idle && idle->activeInHierarchy()) << "the button shows its idle face";
    idle->getComponent<engine::Button>()->press();
  }
  // A present delivered: a press and the timer's time at its speed, a frame more.
  void earnPresent() {
    press();
    run(100 / button().speed + 0.05);
  }
  // A tap on the slot's present, where a child sees it.
  void tapPresent(size_t i) {
    const engine::Vec3 at = slot(i).transform().position();
    house.tap({at.x, at.y});
  }
  // The gift's first touch, as the touch dispatcher gives it.
  void pickUp(engine::GameObject& gift) {
    auto* pc = gift.getComponent<pawhouse::Prop_Controller>();
    ASSERT_NE(pc, nullptr);
    pc->OnTouchBegan();
    house.frames(1);
    pc->OnTouchEnded();
    house.frames(1);
  }
  // The gift picked up and put down in the middle of the room, off the slots.
  void carryAway(engine::GameObject& gift) {
    auto* pc = gift.getComponent<pawhouse::Prop_Controller>();
    ASSERT_NE(pc, nullptr);
    pc->OnTouchBegan();
    house.frames(1);
    gift.transform().setPosition({2, -3.5f, gift.transform().position().z});
    pc->OnTouchEnded();
    house.frames(30);
  }
  size_t propCount() { return pawhouse::PERSIST_PROPS::instance->allProps.size(); }
};

}  // namespace testsupport
