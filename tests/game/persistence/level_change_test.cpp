// Level changes as the characters and the staircase button live them: the character stores'
// three tables, the staircase offsets, a sleeper put into the drawer, a toy carried upstairs, and
// the scene change behind the curtain.
#include <gtest/gtest.h>

#include "../characters/doll_rig.h"
#include "engine/audio.h"
#include "engine/world.h"
#include "game/ClassWideState.h"
#include "game/drawer/UI_CharacterDrawer_Slot.h"
#include "game/drawer/UI_CharacterDrawer_Tab.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_Doll.h"
#include "game/persistence/UI_SceneChange.h"
#include "platform/analytics.h"

namespace pawhouse {
namespace {

using engine::Vec3;
using testing::DollRig;

// The first load of any level brings the kept-alive part: the store with the curtain, a drawer of
// one slot and one tab, and the cat (dollID 1) with its character store, standing at (3, -3.6).
// Every level load brings its staircase button (to the other level); the map brings nothing.
class LevelChangeTest : public ::testing::Test {
 protected:
  // Class-wide state outlives a World within one test process, so it is reset before each test.
  // The loader is only installed here and no scene is loaded yet, which leaves a test free to
  // change startLevel first. Of the three scene indexes, 0 is the map, and 1 and 2 are the levels.
  void SetUp() override {
    ResetClassWideState();
    w.setSceneLoader([this](engine::World& world, int index) { load(world, index); }, 3);
  }
  void load(engine::World& world, int index) {
    if (index == 1 || index == 2) {
      // Each level load makes a new button, so stairs points at the one from the latest level
      // loaded. Level 1 leads to 2 and level 2 leads to 1.
      engine::GameObject& button = world.createObject("StaircaseButton");
      stairs = &button.addComponent<UI_SceneChange>();
      stairs->SceneIndex = index == 1 ? 2 : 1;
    }
    // The rest is built once, on the first load of a level, and a map load does not count as one.
    // The members set below are used after later loads too, so these objects must survive scene
    // changes.
    if (index == 0 || made) return;
    made = true;
    engine::GameObject& store = world.createObject("PERSISTENCE");
    PERSISTENCE& p = store.addComponent<PERSISTENCE>();
    // The curtain, and the drawer further down, are children of the store's object and so last as
    // long as it does.
    engine::GameObject& curtain = world.createObject("LoadingCurtain", &store.transform());
    p.LoadingCurtain = &curtain;
    engine::GameObject& drawer = world.createObject("CharacterDrawer", &store.transform());
    engine::GameObject& area = world.createObject("DrawerArea", &drawer.transform());
    area.setTag(Tag::CharacterDrawer);
    area.setLayer(Layer::IgnoreRaycast);
    // Centred on y = -9 and 4 high, the area reaches from -11 to -7. A cat at y = -8 is inside it,
    // and one on the floor at -3.6 is not.
    area.transform().setPosition({0, -9, 0});
    auto& box = area.addComponent<engine::BoxCollider2D>();
    box.setSize({40, 4});
    box.setTrigger(true);
    engine::GameObject& slotObj = world.createObject("Slot1", &drawer.transform());
    slotObj.transform().setPosition({1, -6.6f, 0});
    slot = &slotObj.addComponent<UI_CharacterDrawer_Slot>();
    engine::GameObject& tabObj = world.createObject("Tab1", &drawer.transform());
    tab = &tabObj.addComponent<UI_CharacterDrawer_Tab>();
    tab->tabNumber = 1;
    tab->Slot01 = slot;
    testing::DollOptions o;
    o.position = {3, -3.6f, -14};
    cat = testing::makeDoll(world, o);
    cat.doll->dollID = 1;
    cat.doll->currentLevel = startLevel;
    // The links run both ways: the doll knows its slot and tab, as objects and as components,
    // while the slot knows its doll and the tab its slot.
    cat.doll->myCharacterDrawerSlot = &slotObj;
    cat.doll->myCharacterDrawerTab = &tabObj;
    cat.doll->myCDSlot_Component = slot;
    cat.doll->myCDTab_Component = tab;
    slot->tab01Doll = cat.doll;
    cat.root->addComponent<PERSIST_Doll_01>().MyDoll = cat.doll;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tick(1.0 / 60);
  }
  // Valid only after a level has been loaded, because the first level load creates the character
  // store.
  PERSIST_Doll& store() const { return *PERSIST_Doll_01::instance; }
  bool inDrawerSlot() const { return cat.root->transform().parent() == &slot->transform(); }

  engine::World w;
  bool made = false;
  // Read only while the cat is being built, so a test has to set it before its first level load.
  int startLevel = 1;  // the cat's level when it is made
  DollRig cat;
  UI_CharacterDrawer_Slot* slot = nullptr;
  UI_CharacterDrawer_Tab* tab = nullptr;
  UI_SceneChange* stairs = nullptr;
};

TEST_F(LevelChangeTest, ACharacterOfTheLevelLeftWaitsInItsSlotAndComesBackToWhereItWas) {
  w.loadSceneNow(1);
  frames(2);
  // Away from the starting point (3, -3.6, -14), so that coming back here proves that the position
  // was stored on leaving.
  cat.root->transform().setPosition({4.5f, -3.6f, -14.2f});
  w.loadSceneNow(2);
  EXPECT_TRUE(inDrawerSlot());
  EXPECT_TRUE(cat.doll->overCharacterDrawer);
  // A cat parked by a level change is over the drawer but does not count as put in it. That
  // difference lets it return to the house later, unlike one dropped there by hand.
  EXPECT_FALSE(cat.doll->isInCD);
  EXPECT_EQ(cat.layer(), SortingLayer::CharacterDrawer);
  // The waiting place is 1.4 below the slot, which stands at y = -6.6.
  EXPECT_EQ(cat.position(), (Vec3{1, -8.0f, -35}));
  EXPECT_EQ(cat.root->transform().localScale(), (Vec3{0.8f, 0.8f, 0}));
  EXPECT_TRUE(slot->isOccupiedOnTab01);
  EXPECT_EQ(store().lastPosition, (Vec3{4.5f, -3.6f, -14.2f}));
  EXPECT_EQ(store().dollIsOnLevel, 1);

  w.loadSceneNow(0);  // the map changes nothing
  EXPECT_TRUE(inDrawerSlot());
  w.loadSceneNow(1);
  EXPECT_EQ(cat.root->transform().parent(), nullptr);
  EXPECT_EQ(cat.position(), (Vec3{4.5f, -3.6f, -14.2f}));
  EXPECT_EQ(cat.root->transform().localScale(), (Vec3{1, 1, 0}));
  EXPECT_FALSE(cat.doll->overCharacterDrawer);
  EXPECT_FALSE(slot->isOccupiedOnTab01) << "its cell is free again";
  tab->UpdateSlots();
  EXPECT_TRUE(cat.root->activeSelf()) << "a tab shown afterwards leaves it in the house";
}

TEST_F(LevelChangeTest, ACharacterOfTheLevelShownStaysWhereItIsAcrossAVisitToTheMap) {
  w.loadSceneNow(1);
  frames(2);
  // Moved from x = 3 to x = 6, so a reset to the starting point on the second load of level 1
  // would show.
  cat.root->transform().setPosition({6, -3.6f, -14});
  w.loadSceneNow(0);
  w.loadSceneNow(1);
  EXPECT_EQ(cat.position(), (Vec3{6, -3.6f, -14})) << "not pulled back to where it started";
  EXPECT_FALSE(inDrawerSlot());
}

TEST_F(LevelChangeTest, ACharacterPutInTheDrawerByHandStaysThereOnEveryLoad) {
  w.loadSceneNow(1);
  frames(2);
  cat.doll->OnTouchBegan();
  cat.root->transform().setPosition({1, -8, -3});
  // Frames run between the move and the release, so that the contact with the drawer area is
  // noticed before the cat is let go.
  frames(2);
  cat.doll->OnTouchEnded();
  frames(2);
  ASSERT_TRUE(cat.doll->isInCD);
  // The loads alternate between the other level and the cat's own. With isInCD set, even its own
  // level 1 must not take it out.
  for (int level : {2, 1, 2, 1}) {
    SCOPED_TRACE(level);
    w.loadSceneNow(level);
    EXPECT_TRUE(inDrawerSlot());
    EXPECT_TRUE(slot->isOccupiedOnTab01);
  }
}

TEST_F(LevelChangeTest, ASleeperPutIntoTheDrawerWakesAndKeepsItsBed) {
  w.loadSceneNow(2);
  frames(2);
  // Makes the cat belong to level 2, so that loading level 1 counts as leaving its level. Sleep
  // and bed are set by hand too, without laying the cat down.
  cat.doll->currentLevel = 2;
  cat.doll->dollIsSleeping = true;
  PERSISTENCE& p = *PERSISTENCE::instance;
  p.isOccupiedBed03 = true;
  p.dollInBed03 = 1;
  w.loadSceneNow(1);
  EXPECT_TRUE(inDrawerSlot());
  EXPECT_FALSE(cat.doll->dollIsSleeping);
  EXPECT_TRUE(cat.body->gameObject().activeSelf()) << "body and arms back on";
  EXPECT_TRUE(p.isOccupiedBed03);
  EXPECT_EQ(p.dollInBed03, 1);
}

TEST_F(LevelChangeTest, ASleeperBackOnItsLevelIsLaidAsleepAgainIfItStillCountsAsOnItsBed) {
  // The cat belongs to level 2 but level 1 is loaded first, so it starts out waiting in the slot.
  startLevel = 2;
  w.loadSceneNow(1);
  frames(2);
  ASSERT_TRUE(inDrawerSlot());
  // Only the bed's fields are set and dollIsSleeping is not touched, so the sleep checked at the
  // end has to come from loading level 2.
  cat.doll->OnBed = true;
  PERSISTENCE::instance->dollInBed02 = 1;
  PERSISTENCE::instance->isOccupiedBed02 = true;
  w.loadSceneNow(2);
  EXPECT_FALSE(inDrawerSlot());
  EXPECT_EQ(cat.position(), (Vec3{3, -3.6f, -14}));
  EXPECT_TRUE(cat.doll->dollIsSleeping);
  EXPECT_EQ(cat.layer(), SortingLayer::HiddenDoll);
}

// The levels travelled between, the floor number of the step, and the expected arrival point. The
// cat is set down at x = 3 and y = 0, so y is the height offset itself and x is 3 plus or minus
// the sideways offset.
struct StaircaseCase {
  int from, to, floor;
  float x, y;
};

class StaircaseArrival : public LevelChangeTest, public ::testing::WithParamInterface<StaircaseCase> {};

// Set down at x = 3 on an upper step of one level, the character arrives on the other's.
TEST_P(StaircaseArrival, TheUpperStepsTakeTheCharacterToTheOtherStaircase) {
  const StaircaseCase c = GetParam();
  startLevel = c.from;
  w.loadSceneNow(c.from);
  frames(2);
  // The step is set by hand, and no frame runs before the load, so the arrival is worked out from
  // exactly these values.
  cat.doll->isOnStaircase = true;
  cat.doll->FloorLayer = c.floor;
  cat.doll->currentLevel = c.from;
  cat.root->transform().setPosition({3, 0, -9});
  w.loadSceneNow(c.to);
  // From level 2 on step 56 the cat lands at x = 3 - 9.05 = -6.05 and y = -1.53. The depth does
  // not depend on the step: it is -3 in each case.
  EXPECT_NEAR(cat.position().x, c.x, 1e-4f);
  EXPECT_NEAR(cat.position().y, c.y, 1e-4f);
  EXPECT_EQ(cat.position().z, -3.0f);
  EXPECT_FALSE(inDrawerSlot());
  EXPECT_EQ(store().dollIsOnLevel, c.to);
  EXPECT_EQ(cat.doll->currentLevel, c.from) << "the level it belongs to changes only when it is let go";
}

// The sideways offsets mirror each other between the directions, but the heights do not, so each
// direction needs its own three rows.
INSTANTIATE_TEST_SUITE_P(Offsets, StaircaseArrival,
                         ::testing::Values(StaircaseCase{2, 1, 56, 3 - 9.05f, -1.53f},
                                           StaircaseCase{2, 1, 55, 3 - 8.42f, -0.39f},
                                           StaircaseCase{2, 1, 54, 3 - 7.82f, 0.56f},
                                           StaircaseCase{1, 2, 56, 3 + 9.05f, -2.34f},
                                           StaircaseCase{1, 2, 55, 3 + 8.42f, -1.86f},
                                           StaircaseCase{1, 2, 54, 3 + 7.82f, -1.34f}));

TEST_F(LevelChangeTest, OnALowerStepOrBackFromTheMapTheCharacterDoesNotMove) {
  w.loadSceneNow(1);
  frames(2);
  cat.doll->isOnStaircase = true;
  // Floor 51 is a lower step: the cat stays on the staircase and changes level without being
  // shifted.
  cat.doll->FloorLayer = 51;
  cat.root->transform().setPosition({3, 0, -9});
  w.loadSceneNow(2);
  EXPECT_EQ(cat.position(), (Vec3{3, 0, -9}));
  // Step 55 does shift a cat that arrives from level 1, to x = 3 + 8.42 = 11.42. Here the last
  // level was already 2, and the map in between does not count as a change.
  cat.doll->FloorLayer = 55;
  w.loadSceneNow(0);
  w.loadSceneNow(2);
  EXPECT_EQ(cat.position(), (Vec3{3, 0, -9})) << "it never left level 2";
}

TEST_F(LevelChangeTest, AToyInAPawTravelsUpstairsWithItsCharacterAndComesBack) {
  w.loadSceneNow(1);
  frames(2);
  engine::GameObject& toy = w.createObject("Teddy", &cat.leftArm->transform());
  // The Ref turns null if the toy is destroyed, so it is asserted before the plain reference is
  // used again.
  const engine::Ref<engine::GameObject> held(&toy);
  w.loadSceneNow(2);
  ASSERT_TRUE(held) << "the toy went with the level";
  EXPECT_EQ(toy.transform().parent(), &cat.leftArm->transform());
  w.loadSceneNow(1);
  ASSERT_TRUE(held);
  EXPECT_EQ(toy.transform().parent(), &cat.leftArm->transform());
}

TEST_F(LevelChangeTest, AStaircaseTapSendsOneEventAtOnceAndLoadsHalfASecondLaterBehindTheCurtain) {
  platform::RecordingAnalytics analytics;
  // Declared after the recorder and so destroyed before it, which means the recorder is still
  // alive when the installation ends.
  platform::ScopedAnalytics installed(&analytics);
  w.loadSceneNow(1);
  frames(2);
  engine::GameObject* curtain = PERSISTENCE::instance->LoadingCurtain.get();
  EXPECT_FALSE(curtain->activeSelf()) << "the level opens the curtain";
  stairs->ChangeScene();
  stairs->ChangeScene();  // a second tap meanwhile is not a second trip
  // Checked before any frame has run: the event goes out with the tap itself, not with the load.
  ASSERT_EQ(analytics.sent.size(), 1u);
  EXPECT_EQ(analytics.sent[0].name, "SceneChange");
  EXPECT_EQ(analytics.sent[0].parameters, (platform::AnalyticsParameters{{"SceneIndex", 2}}));
  EXPECT_TRUE(curtain->activeSelf());
  EXPECT_TRUE(w.audio().paused());
  frames(28);  // 0.47 s
  EXPECT_EQ(w.activeSceneIndex(), 1);
  EXPECT_TRUE(curtain->activeSelf());
  EXPECT_TRUE(w.audio().paused());
  // Now 31 frames have passed, about 0.52 s, which is beyond the half second of waiting.
  frames(3);
  EXPECT_EQ(w.activeSceneIndex(), 2);
  frames(1);  // the new level's button starts
  EXPECT_FALSE(curtain->activeSelf());
  EXPECT_FALSE(w.audio().paused());
  EXPECT_EQ(analytics.sent.size(), 1u);
}

TEST_F(LevelChangeTest, ALoadFromTheMapLeavesTheCurtainDownAndSoundPlaying) {
  platform::RecordingAnalytics analytics;
  platform::ScopedAnalytics installed(&analytics);
  // A level has to be loaded first, because that creates the PERSISTENCE object whose curtain is
  // checked below.
  w.loadSceneNow(1);
  frames(2);
  w.loadSceneNow(0);
  engine::GameObject& mapObj = w.createObject("Map");
  UI_Map& map = mapObj.addComponent<UI_Map>();
  // The method is called by its name, and the result shows that a component on the object answered
  // to it.
  EXPECT_TRUE(engine::sendMessage(mapObj, "LoadScene", 2)) << "the map's buttons call it with the scene";
  // One frame is enough, as the map's route has no half-second wait. It also sends no event,
  // unlike the staircase button.
  frames(1);
  EXPECT_EQ(w.activeSceneIndex(), 2);
  (void)map;
  EXPECT_FALSE(PERSISTENCE::instance->LoadingCurtain->activeSelf());
  EXPECT_FALSE(w.audio().paused());
  EXPECT_TRUE(analytics.sent.empty());
}

TEST_F(LevelChangeTest, TheMapButtonLoadsTheMapAtOnce) {
  w.loadSceneNow(1);
  engine::GameObject& b = w.createObject("MapButton");
  b.addComponent<UI_Button_Map>();
  // The load happens on the next frame, so the active scene is read only after one has run.
  EXPECT_TRUE(engine::sendMessage(b, "LoadMap"));
  frames(1);
  EXPECT_EQ(w.activeSceneIndex(), 0);
}

}  // namespace
}  // namespace pawhouse
