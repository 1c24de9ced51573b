// The shared state store: one store across level loads, the play button bound to the TV of the
// level now shown, and the bed slots.
#include <gtest/gtest.h>

#include "engine/ui.h"
#include "engine/world.h"
#include "game/ads/MON_Ads.h"
#include "game/characters/ENV_Bed.h"
#include "game/persistence/PERSISTENCE.h"

namespace pawhouse {
namespace {

// Levels 1 and 2 each bring a store (with its play button below it) and a TV; the map (0)
// brings neither. Only test scenes: the house has no level 2 yet.
class PersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.setSceneLoader(
        [this](engine::World& world, int index) {
          if (index == 0) return;
          engine::GameObject& store = world.createObject("PERSISTENCE");
          engine::GameObject& button = world.createObject("PlayAdButton", &store.transform());
          store.addComponent<PERSISTENCE>().PlayAdButton = &button.addComponent<engine::Button>();
          if (index != 3) world.createObject("TV" + std::to_string(index)).addComponent<MON_Ads>();
        },
        4);
  }
  MON_Ads* tv() const { return w.findObjectOfType<MON_Ads>(); }
  void press() const { PERSISTENCE::instance->PlayAdButton->press(); }

  engine::World w;
};

TEST_F(PersistenceTest, LevelsOneTwoOneLeaveOneStoreAndOnePressAsksTheTVOfTheLevelShown) {
  w.loadSceneNow(1);
  PERSISTENCE* first = PERSISTENCE::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().keptAlive());
  w.loadSceneNow(2);
  w.loadSceneNow(1);
  w.tick(1.0 / 60);  // the copy's own destroy takes effect at the end of the frame

  EXPECT_EQ(PERSISTENCE::instance.get(), first);
  EXPECT_EQ(w.findObjectsOfType<PERSISTENCE>().size(), 1u);
  EXPECT_EQ(w.findObjectsOfType<engine::Button>().size(), 1u);
  ASSERT_NE(tv(), nullptr);
  EXPECT_EQ(tv()->gameObject().name(), "TV1");
  press();
  EXPECT_EQ(tv()->consecutiveAdView, 1);
}

TEST_F(PersistenceTest, EachLoadBindsTheButtonOnceToItsOwnLevelsTV) {
  w.loadSceneNow(2);
  press();
  EXPECT_EQ(tv()->consecutiveAdView, 1);
  w.loadSceneNow(1);
  w.tick(1.0 / 60);
  press();
  press();
  EXPECT_EQ(tv()->gameObject().name(), "TV1");
  EXPECT_EQ(tv()->consecutiveAdView, 2);
}

TEST_F(PersistenceTest, ALevelWithoutATVLeavesTheButtonWithoutAWorkingBinding) {
  w.loadSceneNow(1);
  w.loadSceneNow(3);
  EXPECT_EQ(tv(), nullptr);
  press();  // the level 1 TV went with its scene: nothing is asked, nothing breaks
  w.loadSceneNow(1);
  press();
  EXPECT_EQ(tv()->consecutiveAdView, 1);
}

TEST_F(PersistenceTest, PressButtonAsksTheTVFoundInTheLoadedScene) {
  w.loadSceneNow(2);
  PERSISTENCE::instance->PressButton();
  EXPECT_EQ(tv()->consecutiveAdView, 1);
  w.loadSceneNow(0);
  PERSISTENCE::instance->PressButton();  // no TV on the map
}

TEST_F(PersistenceTest, BedSlotsAndTheBedsThatRegisterInThem) {
  w.loadSceneNow(1);
  PERSISTENCE& store = *PERSISTENCE::instance;
  for (int n = 1; n <= 4; ++n) {
    w.beginBatch();  // set up before it wakes, as a scene sets it up
    engine::GameObject& obj = w.createObject("Bed" + std::to_string(n));
    obj.addComponent<ENV_Bed>().bedNumber = n;
    w.endBatch();
    store.bedSlot(n).dollInBed = 10 + n;
    EXPECT_EQ(store.bedSlot(n).transformBed.get(), &obj.transform()) << n;
  }
  EXPECT_EQ(store.dollInBed01, 11);
  EXPECT_EQ(store.dollInBed02, 12);
  EXPECT_EQ(store.dollInBed03, 13);
  EXPECT_EQ(store.dollInBed04, 14);
  EXPECT_FALSE(PERSISTENCE::HasBedSlot(0));
  EXPECT_FALSE(PERSISTENCE::HasBedSlot(5));
}

TEST_F(PersistenceTest, ABedWithANumberOutsideOneToFourChangesNoSlot) {
  w.loadSceneNow(1);
  PERSISTENCE& store = *PERSISTENCE::instance;
  auto& bed = w.createObject("Bed0").addComponent<ENV_Bed>();
  bed.ConnectDollWithBed(3);
  bed.isOccupied = true;
  bed.DisconnectDollFromBed();
  bed.DisconnectSpecificDollFromBed(3);
  for (const char* line : {"Problem inside ENV_Bed > PersistMyTransfrom", "Problem inside ENV_Bed > ConnectDollWithBed",
                           "Problem inside ENV_Bed > DisconnectDollFromBed",
                           "Problem inside ENV_Bed > DisconnectSpecificDollFromBed"})
    EXPECT_TRUE(w.log().contains(line)) << line;
  EXPECT_FALSE(bed.isOccupied);  // the bed's own fields are cleared all the same
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(store.bedSlot(n).isOccupied) << n;
}

TEST_F(PersistenceTest, DisconnectingASpecificCharacterFreesTheSlotOnlyForThatCharacter) {
  w.loadSceneNow(1);
  PERSISTENCE& store = *PERSISTENCE::instance;
  auto& bed = w.createObject("Bed3").addComponent<ENV_Bed>();
  bed.bedNumber = 3;
  bed.isOccupied = true;
  bed.ConnectDollWithBed(2);
  bed.DisconnectSpecificDollFromBed(5);
  EXPECT_TRUE(store.isOccupiedBed03);
  EXPECT_TRUE(bed.isOccupied);
  bed.DisconnectSpecificDollFromBed(2);
  EXPECT_FALSE(store.isOccupiedBed03);
  EXPECT_EQ(store.dollInBed03, 0);
  EXPECT_FALSE(bed.isOccupied);
}

}  // namespace
}  // namespace pawhouse
