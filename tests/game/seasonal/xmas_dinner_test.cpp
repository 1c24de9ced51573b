// The Christmas dinner in level 1's kitchen, played on the real level: the oven and its timer
// button, the dishes and their portions, the plates, the covered dinner and the pies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/level1_world.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/interaction/SceneLabels.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/rewards/UI_Star_Meter.h"
#include "game/seasonal/MEADOW_PieController.h"
#include "game/seasonal/XMAS_DinnerController.h"
#include "game/seasonal/XMAS_Dinner_CoveredDish.h"
#include "game/seasonal/XMAS_Dinner_Dish.h"
#include "game/seasonal/XMAS_Dinner_Serving.h"
#include "game/seasonal/XMAS_Oven.h"
#include "game/seasonal/XMAS_OvenButton_Free.h"
#include "game/seasonal/XMAS_Plate.h"
#include "platform/analytics.h"

using namespace pawhouse;
using engine::GameObject;
using engine::Vec2;
using testsupport::Level1;

namespace {

// Loads the real level for each fixture test, moves the view to the oven, then works the kitchen
// either with a simulated finger (drags and taps) or by calling its controllers directly. Time
// passes in frames that the test asks for, 60 to a second, so waits are written as seconds times
// this constant. Dishes, pies and taken portions become children of PERSIST_PROPS and are listed
// there, so the tests look at that registry as well as at the oven, plates and covers. The closing
// test uses no fixture and plays a script instead.
constexpr int kFramesPerSecond = 60;

class XmasDinner : public ::testing::Test {
 protected:
  Level1 room;
  platform::RecordingAnalytics events;
  // Member order matters here: events is declared before the recording that points at it, so it is
  // destroyed after it. The room comes first of all, so whatever is sent while the level is being
  // built is not counted in events.
  platform::ScopedAnalytics recording{&events};

  // The tests start from x 21, where the oven is on screen; the timer button hides its faces
  // otherwise. The few extra frames let the button react to the new view.
  void SetUp() override {
    look(21);
    room.frames(5);
  }
  // The view dragged along the wall until it stands at x (a drag moves it 12 at most).
  void look(float x) {
    // Each pass measures the remaining gap again, so a gap of 21 is asked for as a drag of 12 and
    // then one of 9. It stops within 0.05 of x, or after ten passes without reporting that x was
    // not reached.
    for (int i = 0; i < 10; ++i) {
      const float dx = x - engine::Camera::main(room.world)->transform().position().x;
      if (std::abs(dx) < 0.05f) break;
      room.panBy(std::clamp(dx, -12.0f, 12.0f));
      room.frames(2);
    }
  }
  // The path is printed when nothing is found, so a renamed object shows up by name in the test
  // output.
  GameObject& object(const std::string& path) {
    GameObject* o = room.world.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // This accessor and those below search by path on every call instead of keeping a reference, so
  // a test gets the object that stands in the world at that moment.
  XMAS_Oven& oven() { return *object("House/ChristmasKitchen/ChristmasOven").getComponent<XMAS_Oven>(); }
  XMAS_OvenButton_Free& button() { return *object("OvenTimer").getComponent<XMAS_OvenButton_Free>(); }
  XMAS_DinnerController& dinner() {
    return *object("House/ChristmasKitchen/DinnerBell").getComponent<XMAS_DinnerController>();
  }
  XMAS_Dinner_CoveredDish& cover(const std::string& course) {
    return *object("House/ChristmasKitchen/Cover" + course).getComponent<XMAS_Dinner_CoveredDish>();
  }
  MEADOW_PieController& pies() {
    return *object("House/ChristmasKitchen/PieServer").getComponent<MEADOW_PieController>();
  }
  XMAS_Plate& plate(int n) { return *object("Props/ChristmasPlate" + std::to_string(n)).getComponent<XMAS_Plate>(); }
  // Compares addresses, not names, so another prop of the same name does not count as this one.
  bool registered(const GameObject& o) {
    for (const auto& p : PERSIST_PROPS::instance->allProps)
      if (p.get() == &o) return true;
    return false;
  }
  Vec2 at(const GameObject& o) { return {o.transform().position().x, o.transform().position().y}; }
  // A cover counts as shown only when it can be both seen and touched. A false result therefore
  // means that at least one of the two is off, not necessarily both.
  bool coverShown(const std::string& course) {
    auto& c = cover(course);
    return c.mySpriteRenderer->enabled() && c.myBoxCollider2D->enabled();
  }

  // The first dish baked and carried out of the oven onto the worktop over the dishwasher.
  GameObject& bakeAndTakeOut() {
    // Needs the timer at speed 20: the wait is 5 * 60 + 10 = 310 frames, ten more than the bake
    // takes. The dish comes from the oven's turn order, so it is the turkey only if no dish was
    // baked before.
    button().TimerButtonPressed(true);
    room.frames(5 * kFramesPerSecond + 10);
    GameObject* dish = oven().nextDish.get();
    EXPECT_NE(dish, nullptr);
    // The finger takes hold slightly above the dish's origin. The 60 frames after the drag let the
    // dish come to rest before its position is read.
    room.drag(at(*dish) + Vec2{0, 0.1f}, {15.3f, -3.7f});
    room.frames(60);
    return *dish;
  }
  // Where the portion waiting on `dish` is touched.
  Vec2 portionOf(const GameObject& dish) { return at(dish) + Vec2{0, 0.14f}; }
};

TEST_F(XmasDinner, TheTimerAtSpeedTwentyBakesTheDishFiveSecondsAfterThePress) {
  // Every wait in this file rests on this speed: the timer fills to 100, and 100 / 20 is 5
  // seconds. With another speed the frame counts below would mean nothing, so the test stops here.
  ASSERT_EQ(button().speed, 20);
  room.tap({0, 0});  // keeps the finger's frames apart from the press below
  GameObject& idle = *button().UnclickedButton;
  idle.getComponent<engine::Button>()->press();
  EXPECT_FALSE(idle.activeSelf());
  EXPECT_TRUE(button().RadialTimer->activeSelf());
  EXPECT_EQ(events.count("Start_TimerButton_Oven"), 1u);

  // 294 frames are 4.9 seconds, which is 98 of 100 at speed 20: the bar is past 0.95 but no dish
  // is there yet. The 8 frames that follow bring the total to 302, just past the full five
  // seconds.
  room.frames(5 * kFramesPerSecond - 6);
  EXPECT_EQ(oven().nextDish.get(), nullptr);
  EXPECT_FALSE(oven().doorOpen);
  EXPECT_GT(button().LoadingBar->getComponent<engine::Image>()->fillAmount, 0.95f);

  room.frames(8);
  ASSERT_NE(oven().nextDish.get(), nullptr);
  EXPECT_TRUE(oven().doorOpen);
  EXPECT_EQ(oven().mySpriteRenderer->sprite.name(), "xmas_oven_door_open");
  EXPECT_FALSE(button().RadialTimer->activeSelf());
  EXPECT_FALSE(idle.activeSelf()) << "the idle face waits for the dish to be taken out";
  EXPECT_EQ(button().currentAmount, 0);
  EXPECT_FALSE(button().timerRunning);
  EXPECT_EQ(events.count("Complete_TimerButton_Oven"), 1u);
  GameObject& dish = *oven().nextDish;
  EXPECT_TRUE(registered(dish));
  EXPECT_EQ(dish.transform().parent(), &PERSIST_PROPS::instance->transform());
  EXPECT_EQ(dish.getComponent<XMAS_Dinner_Dish>()->myOven.get(), &oven());
  // Despite its name, CloneOffset is compared with the dish's world position, not with its
  // distance from the oven.
  EXPECT_NEAR(dish.transform().position().x, oven().CloneOffset.x, 1e-4);
  EXPECT_NEAR(dish.transform().position().y, oven().CloneOffset.y, 1e-4);
}

// The second press comes one second into the bake, and the frames then run to 360 in all, well
// past the end of the first bake. The counter must still show a single dish.
TEST_F(XmasDinner, ASecondPressWhileTheTimerRunsDoesNotBakeTwice) {
  button().TimerButtonPressed(true);
  room.frames(kFramesPerSecond);
  button().TimerButtonPressed(true);
  room.frames(5 * kFramesPerSecond);
  EXPECT_EQ(oven().dishCounter, 1);
}

TEST_F(XmasDinner, APausedTimerKeepsItsFillAndGoesOnWhenResumed) {
  button().TimerButtonPressed(true);
  room.frames(2 * kFramesPerSecond);
  button().PauseTimer(true);
  // Two frames pass before the amount is read, so the pause has taken hold. The comparison after
  // ten more seconds is exact: a single frame of filling would break it.
  room.frames(2);
  const float kept = button().currentAmount;
  room.frames(10 * kFramesPerSecond);
  EXPECT_EQ(button().currentAmount, kept);
  EXPECT_EQ(oven().nextDish.get(), nullptr);
  button().PauseTimer(false);
  // About 40 of 100 was filled before the pause, so 60 is left, which takes 3 seconds at speed 20.
  // The ten extra frames cover rounding at the edge.
  room.frames(3 * kFramesPerSecond + 10);
  EXPECT_NE(oven().nextDish.get(), nullptr);
}

TEST_F(XmasDinner, TheDishesComeInTurnAndTheTenthIsTheFirstAgain) {
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) {
    // Calls the oven directly, with no timer and no frames. Each call replaces nextDish, so the
    // name is read before the next call.
    oven().ReturnNextDish();
    names.push_back(oven().nextDish->name());
  }
  const std::vector<std::string> expected = {"DishTurkey", "DishFish",     "DishHam",  "DishPotatoes", "DishCarrots",
                                             "DishGreens", "DishSauce",    "DishCake", "DishPudding",  "DishTurkey"};
  EXPECT_EQ(names, expected);
  // The counter starts over with the list of nine: it stands at 1 after the tenth dish, just as
  // after the first, and not at 10.
  EXPECT_EQ(oven().dishCounter, 1);
}

TEST_F(XmasDinner, TakingTheDishOutShutsTheDoorAndGivesTheButtonBack) {
  GameObject& dish = bakeAndTakeOut();
  auto& d = *dish.getComponent<XMAS_Dinner_Dish>();
  EXPECT_FALSE(d.inOven);
  EXPECT_FALSE(oven().doorOpen);
  EXPECT_EQ(oven().mySpriteRenderer->sprite.name(), "xmas_oven_door_closed");
  EXPECT_TRUE(button().UnclickedButton->activeSelf());
  EXPECT_FALSE(button().RadialTimer->activeSelf());
  EXPECT_TRUE(d.PortionCollider2d->enabled());
  EXPECT_FALSE(d.InOvenCollider->enabled());
  // The expected height is -2.95 + 0.19 = -2.76, although the finger let go at -3.7: the worktop
  // decides where the dish rests, not the point of release.
  EXPECT_NEAR(dish.transform().position().y, -2.95f + 0.19f, 0.05f) << "it lies on the worktop";
}

TEST_F(XmasDinner, ADishOfThreePortionsLeavesTheNextEachTimeAndGoesWithTheLast) {
  GameObject& dish = bakeAndTakeOut();
  auto& d = *dish.getComponent<XMAS_Dinner_Dish>();
  // Sprites by portions left, read as looks[taken - 1]: after the first portion the dish shows
  // turkey_2, after the second turkey_1. The third needs no entry because the dish is switched
  // off.
  const std::vector<std::string> looks = {"xmas_dish_turkey_2", "xmas_dish_turkey_1"};
  for (int taken = 1; taken <= 3; ++taken) {
    // Looked up again in every round, because the portion taken leaves the dish for PERSIST_PROPS
    // and its clone, found under the same name, takes its place.
    auto* waiting = dish.transform().find("Portion");
    ASSERT_NE(waiting, nullptr) << taken;
    GameObject& portion = waiting->gameObject();
    auto& serving = *portion.getComponent<XMAS_Dinner_Serving>();
    // The drop points are 12.7, 13.2 and 13.7, half a unit apart, so the portions are not let go
    // on the same spot.
    room.drag(portionOf(dish), {12.2f + 0.5f * taken, -3.7f});
    room.frames(30);
    EXPECT_FALSE(serving.onServingDish) << taken;
    EXPECT_TRUE(registered(portion)) << taken;
    EXPECT_TRUE(portion.getComponent<engine::SpriteRenderer>()->enabled()) << taken;
    EXPECT_EQ(portion.transform().parent(), &PERSIST_PROPS::instance->transform()) << taken;
    EXPECT_EQ(d.numberOfServings, 3 - taken);
    if (taken < 3) {
      ASSERT_NE(serving.clonedPortion.get(), nullptr) << taken;
      EXPECT_EQ(serving.clonedPortion->transform().parent(), &dish.transform());
      EXPECT_EQ(d.mySpriteRenderer->sprite.name(), looks[taken - 1]);
      EXPECT_TRUE(dish.activeSelf());
    } else {
      EXPECT_EQ(serving.clonedPortion.get(), nullptr) << "the last portion leaves none behind";
      EXPECT_TRUE(d.dishIsEmpty);
      EXPECT_FALSE(dish.activeSelf());
      // The portion has already moved to PERSIST_PROPS, so switching off the dish, its former
      // parent, does not switch it off too.
      EXPECT_TRUE(portion.activeInHierarchy()) << "the last portion stays on the worktop";
    }
  }
}

TEST_F(XmasDinner, APortionCannotBeTakenWhileItsDishIsInTheOven) {
  oven().ReturnNextDish();
  GameObject& dish = *oven().nextDish;
  // The finger starts at the very point where a portion is taken from a dish on the worktop. In
  // the oven the same drag must move the whole dish and leave all three servings on it.
  room.drag(portionOf(dish), {15.3f, -3.7f});
  room.frames(30);
  auto& d = *dish.getComponent<XMAS_Dinner_Dish>();
  EXPECT_EQ(d.numberOfServings, 3);
  EXPECT_FALSE(d.inOven) << "the finger took the whole dish out";
  EXPECT_TRUE(dish.transform().find("Portion")->gameObject().getComponent<XMAS_Dinner_Serving>()->onServingDish);
}

TEST_F(XmasDinner, ADishLeftInTheOvenIsSwitchedOffWhenLevelTwoLoads) {
  oven().ReturnNextDish();
  // A copy of the reference is kept because the next bake puts its own dish into oven().nextDish.
  // Being a Ref, it can also be checked for a destroyed object after the level change.
  engine::Ref<GameObject> waiting = oven().nextDish;
  GameObject& out = bakeAndTakeOut();
  room.world.loadSceneNow(2);
  room.frames(2);
  ASSERT_NE(waiting.get(), nullptr);
  EXPECT_FALSE(waiting->activeSelf());
  EXPECT_TRUE(out.activeSelf()) << "a dish taken out stays, hidden with level 1's props";
  // The dish taken out is hidden by a scale of 0 while it stays active, whereas the one left in
  // the oven is deactivated. That difference is what separates the two cases.
  EXPECT_EQ(out.transform().localScale().x, 0);
}

// Food on the plate: three stack, only the top can be taken, a fourth and anything not food are refused.
TEST_F(XmasDinner, ThreeFoodsStackOnAPlateAndOnlyTheTopCanBeTakenOff) {
  XMAS_Plate& p = plate(1);
  std::vector<GameObject*> foods;
  for (const char* name : {"Pear", "Bread", "Cake", "Soup"}) foods.push_back(&object(std::string("Props/") + name));
  GameObject& toy = object("Props/Teddy");
  // Offered while the plate is empty, so the refusal can only come from what the prop is and not
  // from a lack of room.
  p.AddFoodProp(&toy);
  EXPECT_EQ(p.slotsFilled, 0) << "only food goes on a plate";
  for (int i = 0; i < 4; ++i) p.AddFoodProp(foods[i]);
  EXPECT_EQ(p.slotsFilled, 3);
  EXPECT_TRUE(p.plateIsFull);
  EXPECT_EQ(p.firstProp.get(), foods[0]);
  EXPECT_EQ(p.secondProp.get(), foods[1]);
  EXPECT_EQ(p.thirdProp.get(), foods[2]);
  EXPECT_NE(foods[3]->transform().parent(), &p.transform()) << "a fourth is refused";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(foods[i]->transform().parent(), &p.transform());
    EXPECT_TRUE(foods[i]->getComponent<Prop_Controller>()->onPlate);
  }
  // The lower two lie side by side, at -0.2 and 0.21, and the third sits between them at 0. Only
  // that third one keeps its collider, so a touch cannot reach the foods beneath.
  EXPECT_NEAR(foods[0]->transform().localPosition().x, -0.2f, 1e-4);
  EXPECT_NEAR(foods[1]->transform().localPosition().x, 0.21f, 1e-4);
  EXPECT_NEAR(foods[2]->transform().localPosition().x, 0, 1e-4);
  EXPECT_FALSE(foods[0]->getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(foods[1]->getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(foods[2]->getComponent<engine::BoxCollider2D>()->enabled());

  // Taking one from below changes nothing; the top one gives the one below back to the fingers.
  p.RemoveFoodProp(foods[0]);
  EXPECT_EQ(p.slotsFilled, 3);
  p.RemoveFoodProp(foods[2]);
  EXPECT_EQ(p.slotsFilled, 2);
  EXPECT_FALSE(p.plateIsFull);
  EXPECT_TRUE(foods[1]->getComponent<engine::BoxCollider2D>()->enabled());
  // Asks only that the name appears somewhere in the log; it does not tell which of the two
  // removals wrote it.
  EXPECT_TRUE(room.world.log().contains("RemoveFoodProp"));
}

TEST_F(XmasDinner, PortionsDroppedOnAPlateStackAndTheLowerOnesStayOutOfReachAfterALevelChange) {
  GameObject& dish = bakeAndTakeOut();
  XMAS_Plate& p = plate(1);
  GameObject& plateObject = p.gameObject();
  for (int i = 0; i < 3; ++i) {
    // The portion is let go one unit below the plate's position and must still end up on the
    // plate. Its starting point is worked out anew for each drag.
    room.drag(portionOf(dish), at(plateObject) - Vec2{0, 1.0f});
    room.frames(30);
  }
  // Stops the test unless all three slots are filled, since the lines below follow firstProp,
  // secondProp and thirdProp without checking them.
  ASSERT_EQ(p.slotsFilled, 3);
  room.world.loadSceneNow(2);
  room.frames(5);
  room.world.loadSceneNow(1);
  room.frames(5);
  // The trip to level 2 and back must not switch the lower colliders on again, or a finger could
  // pull food from the middle of the stack.
  EXPECT_FALSE(p.firstProp->getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(p.secondProp->getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(p.thirdProp->getComponent<engine::BoxCollider2D>()->enabled());

  // A finger on the stack takes the top one.
  look(24);
  GameObject& top = *p.thirdProp;
  room.drag(at(top) + Vec2{0, 0.08f}, {28.5f, -4.4f});
  room.frames(30);
  EXPECT_EQ(p.slotsFilled, 2);
  EXPECT_NE(top.transform().parent(), &plateObject.transform());
  EXPECT_FALSE(top.getComponent<Prop_Controller>()->onPlate);
}

// Groups are numbered from 1, so nextGroup reads 2, 3 and then 1 again after the three rounds. In
// each round the groups still to come must be hidden; those served earlier are not looked at
// again.
TEST_F(XmasDinner, EachServingRevealsTheNextCourseGroupInTurn) {
  const std::vector<std::vector<std::string>> groups = {
      {"Fish", "Greens", "Cake"}, {"Ham", "Carrots", "Pudding"}, {"Turkey", "Potatoes", "Sauce"}};
  const std::vector<std::string> all = {"Turkey", "Fish", "Ham", "Potatoes", "Carrots", "Greens", "Sauce", "Cake", "Pudding"};
  for (const std::string& c : all) EXPECT_FALSE(coverShown(c)) << c;
  for (int round = 0; round < 3; ++round) {
    dinner().ServeDinner();
    for (const std::string& c : groups[round]) EXPECT_TRUE(coverShown(c)) << c;
    for (int later = round + 1; later < 3; ++later)
      for (const std::string& c : groups[later]) EXPECT_FALSE(coverShown(c)) << c;
    EXPECT_EQ(dinner().nextGroup, round == 2 ? 1 : round + 2);
  }
  dinner().nextGroup = 4;
  dinner().ServeDinner();
  EXPECT_EQ(dinner().nextGroup, 4) << "an unknown group serves nothing";
}

TEST_F(XmasDinner, ATapOnTheBellServesTheFirstCourse) {
  look(24);
  room.tap(at(object("House/ChristmasKitchen/DinnerBell")) + Vec2{0, 0.35f});
  room.frames(30);
  EXPECT_TRUE(coverShown("Fish"));
  EXPECT_TRUE(coverShown("Greens"));
  EXPECT_TRUE(coverShown("Cake"));
  EXPECT_EQ(dinner().nextGroup, 2);
  // Looks for the sound by clip name and by the path of the object playing it, here the bell's
  // Ding child.
  EXPECT_TRUE(room.played("xmas_oven_bell", "/House/ChristmasKitchen/DinnerBell/Ding"));
}

TEST_F(XmasDinner, ATapOnACoverLiftsItAndLeavesItsDishOnTheSideboard) {
  look(24);
  dinner().ServeDinner();
  room.frames(40);
  XMAS_Dinner_CoveredDish& fish = cover("Fish");
  room.tap(at(fish.gameObject()) + Vec2{0, 0.25f});
  room.frames(5);
  EXPECT_FALSE(coverShown("Fish"));
  EXPECT_TRUE(coverShown("Greens"));
  ASSERT_NE(fish.newDish.get(), nullptr);
  GameObject& dish = *fish.newDish;
  auto& d = *dish.getComponent<XMAS_Dinner_Dish>();
  // A dish from under a cover is marked as coming from the table and never passes through the
  // oven. Its portions can therefore be touched at once, without the dish being carried out first.
  EXPECT_EQ(d.foodSource, XMAS_Dinner_Dish::sourceOfFood::table);
  EXPECT_TRUE(d.PortionCollider2d->enabled());
  EXPECT_NEAR(dish.transform().position().x, fish.transform().position().x, 1e-4);
  EXPECT_NEAR(dish.transform().position().y, fish.transform().position().y, 1e-4);
  EXPECT_TRUE(registered(dish)) << "kept like every other prop across level changes";
  EXPECT_TRUE(room.played("xmas_cover_lift", "/House/ChristmasKitchen/CoverFish/Poof"));

  // Its portion is taken like an oven dish's.
  room.drag(portionOf(dish), {25.0f, -4.3f});
  room.frames(30);
  EXPECT_EQ(d.numberOfServings, 2);
}

// Pie0 comes only once: after Pie5 the turn goes back to Pie1, so the seventh reward is Pie1 and
// not Pie0.
TEST_F(XmasDinner, SevenRewardsBringThePiesInTheirTurnEachWithAStar) {
  std::vector<std::string> names;
  UI_Star_Meter& meter = *PERSISTENCE::instance->myStarMeter;
  for (int i = 0; i < 7; ++i) {
    pies().ServeDinner();
    GameObject& pie = *pies().newPie;
    names.push_back(pie.name());
    EXPECT_TRUE(registered(pie));
    EXPECT_EQ(pie.transform().parent(), &PERSIST_PROPS::instance->transform());
    EXPECT_NEAR(pie.transform().position().x, pies().PiePosition.x, 1e-4);
    EXPECT_TRUE(pie.getComponent<XMAS_Dinner_Dish>()->PortionCollider2d->enabled());
    // Only the first three pies wait for their star, 180 frames each, with the meter at 1, 2 and
    // 3. The other four are served back to back without frames, as only their order and placing
    // matter.
    if (i < 3) {
      room.frames(3 * kFramesPerSecond);
      EXPECT_EQ(meter.meterCount, i + 1) << "the pie's star lands in the meter";
    }
  }
  const std::vector<std::string> expected = {"Pie0", "Pie1", "Pie2", "Pie3", "Pie4", "Pie5", "Pie1"};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(room.played("xmas_pie_arrives", "/House/ChristmasKitchen/PieServer"));
}

TEST_F(XmasDinner, TheTimerButtonShowsOnlyWhileTheOvenIsOnScreen) {
  EXPECT_TRUE(button().Faces->activeSelf());
  // At x 0 the oven is out of view. The check is on Faces, which hides the button whatever its
  // timer is doing, rather than on the idle face.
  look(0);
  room.frames(2);
  EXPECT_FALSE(button().Faces->activeSelf());
  look(21);
  room.frames(2);
  EXPECT_TRUE(button().Faces->activeSelf());
}

// A plain TEST, so no fixture room is loaded beside the scripted run, which starts the program in
// scene 1 and writes to a scratch folder.
TEST(XmasDinnerScript, TheOvenBakesTheDinnerIsServedOnPlatesAndTheCoversAreLifted) {
  testsupport::ScratchDir scratch{"dinner"};
  testsupport::playPictureScript(scratch.dir(), "dinner.txt", {"--scene", "1"}, 5);
}

}  // namespace
