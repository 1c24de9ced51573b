// The seats and beds of level 1 as the house sets them up: every one takes the cat and the
// kitten and keeps counting them, and the four beds fill the four slots of the shared store.
#include <gtest/gtest.h>

#include <set>

#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/world.h"
#include "game/ClassWideState.h"
#include "game/characters/Doll_Body.h"
#include "game/characters/Doll_Controller.h"
#include "game/characters/ENV_Bed.h"
#include "game/characters/ENV_Seat.h"
#include "game/interaction/SceneLabels.h"
#include "game/persistence/PERSISTENCE.h"

namespace pawhouse {
namespace {

class HouseSeatsBedsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetClassWideState();
    engine::ContentSettings content = engine::loadContent(w, std::string(PAWHOUSE_SOURCE_DIR) + "/content");
    engine::installSceneLoader(w, content, [](const engine::DataError& e) { ADD_FAILURE() << e.what(); });
    w.loadSceneNow(1);
    frames(3);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tick(1.0 / 60);
  }
  Doll_Controller& character(const char* name) { return *w.find(name)->getComponent<Doll_Controller>(); }
  // Carried to `at` (the root, as the finger holds it) and let go there, as the dispatcher does.
  void letGoAt(Doll_Controller& d, engine::Vec2 at) {
    d.OnTouchBegan();
    d.transform().setPosition({at.x, at.y, -3});
    frames(3);
    d.OnTouchEnded();
  }
  // An empty stretch of floor: beyond the table downstairs, before the bedroom upstairs.
  void takeAway(Doll_Controller& d) { letGoAt(d, {w.activeSceneIndex() == 2 ? 8.0f : 52.0f, -3.6f}); }
  // The beds are upstairs: the game goes there as a child would, the characters with it.
  void goUpstairs() {
    w.loadSceneNow(2);
    frames(3);
  }

  engine::World w;
};

TEST_F(HouseSeatsBedsTest, EverySeatTakesTheCatAndTheKittenAndKeepsCountingThem) {
  const auto seats = w.findObjectsOfType<ENV_Seat>();
  ASSERT_EQ(seats.size(), 4u);  // two on the sofa, two at the kitchen table
  for (ENV_Seat* seat : seats) {
    for (const char* name : {"Cat", "Kitten"}) {
      SCOPED_TRACE(seat->gameObject().path() + " " + name);
      Doll_Controller& d = character(name);
      letGoAt(d, {seat->seatPosition.x, seat->seatPosition.y + 0.3f});
      frames(10);
      EXPECT_EQ(d.mySortingGroup->sortingLayerName, SortingLayer::Furniture);
      EXPECT_TRUE(d.myBody->isSitting);
      EXPECT_NEAR(d.transform().position().x, seat->seatPosition.x, 1e-4f);
      EXPECT_TRUE(seat->isOccupied);
      EXPECT_EQ(seat->dollInChair.get(), d.dollsArse.get());
      takeAway(d);
      frames(5);
      EXPECT_FALSE(seat->isOccupied);
    }
  }
}

TEST_F(HouseSeatsBedsTest, EveryBedTakesTheCatAndTheKittenInItsOwnSlot) {
  goUpstairs();
  const auto beds = w.findObjectsOfType<ENV_Bed>();
  ASSERT_EQ(beds.size(), 4u);
  PERSISTENCE& store = *PERSISTENCE::instance;
  std::set<int> numbers;
  std::set<std::pair<ENV_Bed::blanketColour, ENV_Bed::bedDirection>> looks;
  for (ENV_Bed* bed : beds) {
    numbers.insert(bed->bedNumber);
    looks.insert({bed->thisBlanketColour, bed->thisBedDirection});
    ASSERT_TRUE(PERSISTENCE::HasBedSlot(bed->bedNumber));
    EXPECT_EQ(store.bedSlot(bed->bedNumber).transformBed.get(), &bed->transform());
    for (const char* name : {"Cat", "Kitten"}) {
      SCOPED_TRACE(bed->gameObject().path() + " " + name);
      Doll_Controller& d = character(name);
      letGoAt(d, {bed->bedPosition.x, bed->bedPosition.y + 0.2f});
      frames(30);
      EXPECT_TRUE(d.dollIsSleeping);
      EXPECT_EQ(d.mySortingGroup->sortingLayerName, SortingLayer::HiddenDoll);
      EXPECT_TRUE(bed->isOccupied);
      EXPECT_EQ(store.bedSlot(bed->bedNumber).dollInBed, d.dollID);
      takeAway(d);
      frames(5);
      EXPECT_FALSE(d.dollIsSleeping);
      EXPECT_FALSE(bed->isOccupied);
      EXPECT_FALSE(store.bedSlot(bed->bedNumber).isOccupied);
    }
  }
  EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(looks.size(), 4u) << "both blankets face both ways";
}

}  // namespace
}  // namespace pawhouse
