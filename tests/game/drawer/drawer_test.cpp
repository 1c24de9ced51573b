// The character drawer: its slots and tabs, and the characters' trips into it and out of it.
#include <gtest/gtest.h>

#include <cmath>

#include "../characters/doll_rig.h"
#include "engine/animation.h"
#include "engine/world.h"
#include "game/ClassWideState.h"
#include "game/drawer/UI_CharacterDrawer_Slot.h"
#include "game/drawer/UI_CharacterDrawer_Tab.h"

namespace pawhouse {
namespace {

using testing::DollOptions;
using testing::DollRig;
using testing::makeDoll;

// Sizes the slot array and the loop that fills it. The tabs are wired to slots[0] and slots[1] by
// name, so another count means changing that wiring too.
constexpr int kSlots = 2;

// A drawer of two slots and three tabs at y -8, a trigger over it; characters are made by the
// tests and given a cell.
class DrawerTest : public ::testing::Test {
 protected:
  // Resets the class-wide state before any object exists, then builds and wires the whole drawer
  // between beginBatch and endBatch. No tab is shown yet and no cell has a character; each test
  // does both itself.
  void SetUp() override {
    ResetClassWideState();
    w.beginBatch();
    engine::GameObject& drawer = w.createObject("CharacterDrawer");
    engine::GameObject& area = w.createObject("DrawerArea", &drawer.transform());
    area.setTag(Tag::CharacterDrawer);
    area.setLayer(Layer::IgnoreRaycast);
    // Centred on y -9 and 4 high, the trigger spans y -11 to -7. Characters let go at y -8 or -9
    // are therefore over the drawer, while one held at y -2 is clear of it.
    area.transform().setPosition({0, -9, 0});
    auto& box = area.addComponent<engine::BoxCollider2D>();
    box.setSize({40, 4});
    box.setTrigger(true);
    for (int i = 0; i < kSlots; ++i) {
      engine::GameObject& s = w.createObject("Slot" + std::to_string(i + 1), &drawer.transform());
      // Slot 1 is at x -2 and slot 2 at x 2. The tests work out drop points and distances from
      // these places.
      s.transform().setPosition({-2.0f + 4.0f * static_cast<float>(i), -6.6f, 0});
      engine::GameObject& closed = w.createObject("ClosedBox", &s.transform());
      slots[i] = &s.addComponent<UI_CharacterDrawer_Slot>();
      slots[i]->closedBoxSpriteRenderer = &closed.addComponent<engine::SpriteRenderer>();
    }
    for (int t = 0; t < 3; ++t) {
      engine::GameObject& tabObj = w.createObject("Tab" + std::to_string(t + 1), &drawer.transform());
      tabObj.transform().setPosition({-3.0f + 3.0f * static_cast<float>(t), -9.5f, 0});
      tabs[t] = &tabObj.addComponent<UI_CharacterDrawer_Tab>();
      tabs[t]->tabNumber = t + 1;
      // The tabs share the same two slots, so a slot holds one cell per tab and showing a tab
      // chooses which of them counts.
      tabs[t]->Slot01 = slots[0];
      tabs[t]->Slot02 = slots[1];
    }
    w.endBatch();
  }
  // Sixty frames make a second, so a wait is the time times 60: 0.2 s is 12 frames.
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tick(1.0 / 60);
  }
  // A character in the cell (tab, slot), out in the house at `at`.
  DollRig character(int tab, int slot, engine::Vec3 at) {
    // Tab and slot count from 1, the arrays from 0. The link is made in both directions, character
    // to tab and slot and cell back to character. Nothing is shown by this, so a test calls
    // UpdateSlots afterwards to make the cell active.
    DollOptions o;
    o.position = at;
    DollRig r = makeDoll(w, o);
    r.doll->myCharacterDrawerTab = &tabs[tab - 1]->gameObject();
    r.doll->myCharacterDrawerSlot = &slots[slot - 1]->gameObject();
    r.doll->myCDTab_Component = tabs[tab - 1];
    r.doll->myCDSlot_Component = slots[slot - 1];
    setCellDoll(*slots[slot - 1], tab, *r.doll);
    return r;
  }
  static void setCellDoll(UI_CharacterDrawer_Slot& s, int tab, Doll_Controller& d) {
    // Anything but 1 or 2 lands in tab 3's cell, which is enough for the three tabs built here.
    switch (tab) {
      case 1: s.tab01Doll = &d; break;
      case 2: s.tab02Doll = &d; break;
      default: s.tab03Doll = &d; break;
    }
  }
  // Picked up, carried to `at` and let go there, as the dispatcher does (the contacts are
  // reported in the steps between).
  void letGoAt(DollRig& r, engine::Vec3 at) {
    // The two frames come after the move, so the contact with the trigger is known when the touch
    // ends. No frame runs after OnTouchEnded, so a caller sees what the release itself did and
    // counts the trip's frames from there.
    r.doll->OnTouchBegan();
    r.root->transform().setPosition(at);
    frames(2);
    r.doll->OnTouchEnded();
  }
  engine::Vec3 slotPosition(int slot) const { return slots[slot - 1]->transform().position(); }

  engine::World w;
  // Plain pointers to components that live in the world's objects; they are valid only while w is.
  UI_CharacterDrawer_Slot* slots[kSlots] = {};
  UI_CharacterDrawer_Tab* tabs[3] = {};
};

// The resting place is 1.4 below the slot: -6.6 - 1.4 = -8.0, just the height of the drop, so the
// trip has length zero. Position and sorting layer change within OnTouchEnded, but occupancy must
// wait for the next frame.
TEST_F(DrawerTest, LetGoExactlyAboveItsSlotItJumpsInTheFirstStepAndFillsTheSlotAFrameLater) {
  DollRig cat = character(1, 1, {5, -3.6f, -14});
  tabs[0]->UpdateSlots();
  ASSERT_TRUE(cat.doll->myCDSlotActive);
  const engine::Vec3 s = slotPosition(1);
  letGoAt(cat, {s.x, -8.0f, -3});
  // No distance to go: it is in its place at once, before any frame has run.
  EXPECT_NEAR(cat.position().x, s.x, 1e-5f);
  EXPECT_NEAR(cat.position().y, s.y - 1.4f, 1e-5f);
  EXPECT_NEAR(cat.position().z, -35.0f, 1e-5f);
  EXPECT_EQ(cat.layer(), SortingLayer::CharacterDrawer);
  EXPECT_FALSE(slots[0]->isOccupiedOnTab01);
  frames(1);
  EXPECT_TRUE(slots[0]->isOccupiedOnTab01);
  EXPECT_EQ(cat.root->transform().parent(), &slots[0]->transform());
  EXPECT_EQ(cat.root->transform().localScale(), (engine::Vec3{0.8f, 0.8f, 0}));
  EXPECT_TRUE(cat.root->activeSelf());
  EXPECT_TRUE(cat.doll->isInCD);
}

// Slot 2 is at x 2 and the drop at x 10. The trip takes 24 frames; after 12 the scale is midway
// between 1 and 0.8, and x is 6. The 14 frames that follow go two past the end.
TEST_F(DrawerTest, ATripFromAfarShrinksFromFullSizeNotFromThePickedUpSize) {
  DollRig cat = character(1, 2, {5, -3.6f, -14});
  tabs[0]->UpdateSlots();
  const engine::Vec3 s = slotPosition(2);
  // 8 units away: 0.4 s at 20 units a second.
  letGoAt(cat, {s.x + 8, -8.0f, -3});
  EXPECT_EQ(cat.root->transform().localScale().x, 1.0f) << "the first step is at t = 0";
  frames(12);  // 0.2 s: half way
  EXPECT_NEAR(cat.root->transform().localScale().x, 0.9f, 0.02f);
  EXPECT_NEAR(cat.position().x, s.x + 4, 0.4f);
  frames(14);
  EXPECT_NEAR(cat.position().x, s.x, 1e-4f);
  EXPECT_EQ(cat.root->transform().localScale(), (engine::Vec3{0.8f, 0.8f, 0}));
  EXPECT_TRUE(slots[1]->isOccupiedOnTab01);
}

// Tab 1 is shown while the cell belongs to tab 2. The character flies towards the tab, yet ends up
// parented and placed at its slot while inactive, so showing tab 2 has only to make it visible.
TEST_F(DrawerTest, WhenItsTabIsNotShownItFliesToTheTabAndVanishesAndAppearsWithThatTab) {
  DollRig cat = character(2, 1, {5, -3.6f, -14});
  tabs[0]->UpdateSlots();
  ASSERT_FALSE(cat.doll->myCDSlotActive);
  const engine::Vec3 tab = tabs[1]->transform().position();
  letGoAt(cat, {tab.x + 2, -8.0f, -3});
  frames(3);
  EXPECT_LT(cat.position().x, tab.x + 2) << "on its way to the tab";
  frames(6);  // 0.1 s in all, and a frame
  EXPECT_FALSE(cat.root->activeSelf());
  EXPECT_TRUE(slots[0]->isOccupiedOnTab02);
  EXPECT_EQ(cat.root->transform().parent(), &slots[0]->transform());
  const engine::Vec3 s = slotPosition(1);
  EXPECT_NEAR(cat.position().x, s.x, 1e-4f);
  EXPECT_NEAR(cat.position().y, s.y - 1.4f, 1e-4f);
  tabs[1]->UpdateSlots();
  EXPECT_TRUE(cat.root->activeSelf());
  EXPECT_TRUE(cat.doll->myCDSlotActive);
}

// After 6 of the trip's 24 frames the character is picked up. The 30 frames that follow outlast
// the rest of the trip, so a trip still running would have moved it off x 3 or filled the slot.
TEST_F(DrawerTest, PickedUpOnItsWayInItStaysInThePaw) {
  DollRig cat = character(1, 1, {5, -3.6f, -14});
  tabs[0]->UpdateSlots();
  letGoAt(cat, {slotPosition(1).x + 8, -8.0f, -3});
  frames(6);
  cat.doll->OnTouchBegan();
  cat.root->transform().setPosition({3, -2, -3});
  frames(30);
  EXPECT_EQ(cat.root->transform().parent(), nullptr);
  EXPECT_NEAR(cat.position().x, 3.0f, 1e-5f);
  EXPECT_FALSE(slots[0]->isOccupiedOnTab01);
}

TEST_F(DrawerTest, TakenOutOfItsSlotAndLetGoStillOverTheDrawerItGoesBackIn) {
  DollRig cat = character(1, 1, {5, -3.6f, -14});
  tabs[0]->UpdateSlots();
  const engine::Vec3 s = slotPosition(1);
  letGoAt(cat, {s.x, -8.0f, -3});
  frames(2);
  ASSERT_EQ(cat.root->transform().parent(), &slots[0]->transform());
  // The way back is at most about 1.4 units, or 0.07 s at 20 units a second, so 10 frames are
  // plenty.
  letGoAt(cat, {s.x + 1, -9.0f, -3});  // lifted out and let go a little lower, over the drawer
  frames(10);
  EXPECT_EQ(cat.root->transform().parent(), &slots[0]->transform());
  EXPECT_TRUE(cat.body2d->isKinematic());
  EXPECT_TRUE(slots[0]->isOccupiedOnTab01);
}

// The flag is forced to false and no frame runs between the touches, so the return cannot depend
// on a fresh contact with the trigger.
TEST_F(DrawerTest, ATapOnAStoredCharacterPutsItStraightBack) {
  DollRig cat = character(1, 1, {5, -3.6f, -14});
  tabs[0]->UpdateSlots();
  letGoAt(cat, {slotPosition(1).x, -8.0f, -3});
  frames(2);
  cat.doll->overCharacterDrawer = false;  // whatever the contacts said last
  cat.doll->OnTouchBegan();
  cat.doll->OnTouchEnded();  // no physics step in between
  frames(2);
  EXPECT_EQ(cat.root->transform().parent(), &slots[0]->transform());
  EXPECT_TRUE(cat.body2d->isKinematic());
}

// Switching tabs hides stored characters, but this one is in the hand and must stay active. It is
// let go at y -2, clear of the trigger, so its cell stays empty.
TEST_F(DrawerTest, ACharacterHeldOutOfItsSlotStaysInTheFingerWhenAnotherTabIsShown) {
  DollRig cat = character(1, 1, {5, -3.6f, -14});
  tabs[0]->UpdateSlots();
  letGoAt(cat, {slotPosition(1).x, -8.0f, -3});
  frames(2);
  cat.doll->OnTouchBegan();
  cat.root->transform().setPosition({2, -2, -3});
  frames(2);
  tabs[1]->UpdateSlots();  // a second finger on tab 2
  EXPECT_TRUE(cat.root->activeSelf());
  cat.doll->OnTouchEnded();
  EXPECT_FALSE(slots[0]->isOccupiedOnTab01);
}

// One state in which the drawer turns a character away. make is a plain function pointer, so its
// lambdas can capture nothing; y is the height the character is pushed back to, not where it is
// let go.
struct RefusedCase {
  const char* name;
  void (*make)(Doll_Controller&);
  float y;
  bool leftPawFx, rightPawFx;
};

// DrawerTest takes no parameter itself, so the parameter interface is added beside it.
class DrawerRefuses : public DrawerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DrawerRefuses, PushedBackOutInAFifthOfASecondWithThePawEffects) {
  DollRig cat = character(1, 1, {5, -3.6f, -14});
  auto& leftFx = cat.leftArm->gameObject().addComponent<engine::ParticleSystem>();
  auto& rightFx = cat.rightArm->gameObject().addComponent<engine::ParticleSystem>();
  cat.doll->leftHandUnpurchased = &leftFx;
  cat.doll->rightHandUnpurchased = &rightFx;
  // The state is set before the drop, and the character's own cell is empty and on the shown tab,
  // so the refusal comes from that state alone.
  GetParam().make(*cat.doll);
  tabs[0]->UpdateSlots();
  letGoAt(cat, {1.5f, -8.0f, -3});
  EXPECT_EQ(leftFx.isPlaying(), GetParam().leftPawFx);
  EXPECT_EQ(rightFx.isPlaying(), GetParam().rightPawFx);
  frames(13);  // a little over 0.2 s
  EXPECT_NEAR(cat.position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(cat.position().y, GetParam().y, 1e-5f);
  EXPECT_NEAR(cat.position().z, 0.0f, 1e-5f);
  EXPECT_EQ(cat.root->transform().parent(), nullptr);
  EXPECT_FALSE(slots[0]->isOccupiedOnTab01);
}

// The trolley pusher comes to rest at -4.5, the others at -5. Each name becomes part of a test's
// name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawerRefuses,
    ::testing::Values(RefusedCase{"ShopCharacter", [](Doll_Controller& d) { d.isShopDoll = true; }, -5.0f, false, false},
                      RefusedCase{"TrolleyPusher", [](Doll_Controller& d) { d.isPushingTrolley = true; }, -4.5f, false,
                                  false},
                      RefusedCase{"ShopItemInLeftPaw",
                                  [](Doll_Controller& d) { d.UpdateHeldPropStatus(Doll_Arm::side::left, true, true); },
                                  -5.0f, true, false},
                      RefusedCase{"ShopItemInRightPaw",
                                  [](Doll_Controller& d) { d.UpdateHeldPropStatus(Doll_Arm::side::right, true, true); },
                                  -5.0f, false, true}),
    [](const ::testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

// Going back to tab 1 first makes the last switch a true 1 to 3. The character outside also has a
// cell on tab 1: its slot flag goes false, but it stays active and in place.
TEST_F(DrawerTest, ShowingTabThreeAfterTabOneSwapsTheStoredCharactersAndLeavesTheHouseAlone) {
  DollRig stored1 = character(1, 1, {5, -3.6f, -14});
  DollRig outside1 = character(1, 2, {8, -3.6f, -14});
  DollRig stored3 = character(3, 2, {-5, -3.6f, -14});
  tabs[0]->UpdateSlots();
  letGoAt(stored1, {slotPosition(1).x, -8, -3});
  frames(1);
  tabs[2]->UpdateSlots();  // stored3's cell is shown: it goes in visibly
  letGoAt(stored3, {slotPosition(2).x, -8, -3});
  frames(1);
  tabs[0]->UpdateSlots();
  ASSERT_TRUE(stored1.root->activeSelf());
  ASSERT_FALSE(stored3.root->activeSelf());

  tabs[2]->UpdateSlots();
  EXPECT_FALSE(stored1.root->activeSelf());
  EXPECT_TRUE(stored3.root->activeSelf());
  EXPECT_TRUE(outside1.root->activeSelf()) << "out in the house, not in the drawer";
  EXPECT_EQ(outside1.position().x, 8.0f);
  EXPECT_FALSE(outside1.doll->myCDSlotActive);
  EXPECT_TRUE(stored3.doll->myCDSlotActive);
  EXPECT_TRUE(w.log().contains("newTabNumber = 3"));
}

// No cell has a character here, so UpdateSlots must also cope with empty cells. Tabs 1 and 3 both
// have to clear the picture that tab 2 put up.
TEST_F(DrawerTest, ALockedCellShowsItsPictureOnItsTabOnly) {
  auto box = testing::sprite(w, "closed_box");
  slots[1]->isLockedOnTab02 = true;
  slots[1]->tab02Sprite = box;
  tabs[1]->UpdateSlots();
  EXPECT_EQ(slots[1]->closedBoxSpriteRenderer->sprite.get(), box.get());
  EXPECT_FALSE(slots[0]->closedBoxSpriteRenderer->sprite) << "the other slot's cell on tab 2 is not locked";
  tabs[0]->UpdateSlots();
  EXPECT_FALSE(slots[1]->closedBoxSpriteRenderer->sprite);
  tabs[2]->UpdateSlots();
  EXPECT_FALSE(slots[1]->closedBoxSpriteRenderer->sprite);
}

// 0 and 8 are the nearest numbers outside the range. The log is cleared each round so that the
// first message cannot pass for the second.
TEST_F(DrawerTest, OccupancyForATabOutsideOneToSevenChangesNothingAndSaysSo) {
  for (int tab : {0, 8}) {
    SCOPED_TRACE(tab);
    w.log().clear();
    slots[0]->UpdateDollOccupancy(true, tab);
    EXPECT_TRUE(w.log().contains("ERROR INSIDE : UI_CharacterDrawer_Slot > UpdateDollOccupancy()"));
    for (int t = UI_CharacterDrawer_Slot::kFirstTab; t <= UI_CharacterDrawer_Slot::kLastTab; ++t)
      EXPECT_FALSE(slots[0]->cell(t).isOccupied) << "tab " << t;
  }
  // The top of the range is accepted although the fixture builds only three tabs: the cells belong
  // to the slot, not to the tab objects.
  slots[0]->UpdateDollOccupancy(true, 7);
  EXPECT_TRUE(slots[0]->isOccupiedOnTab07);
}

// ChangeTab is called on the slot directly, since no tab object has the number 9. The character of
// the tab shown before keeps its active flag.
TEST_F(DrawerTest, ShowingATabOutsideOneToSevenTellsNoCharacterAndSaysSo) {
  DollRig cat = character(1, 1, {5, -3.6f, -14});
  tabs[0]->UpdateSlots();
  slots[0]->ChangeTab(9);
  EXPECT_TRUE(w.log().contains("ERROR INSIDE : UI_CharacterDrawer_Slot > UpdateActiveSlots()"));
  EXPECT_TRUE(w.log().contains("Error in UI_CharacterDrawer_Slot"));
  EXPECT_TRUE(cat.doll->myCDSlotActive);
}

}  // namespace
}  // namespace pawhouse
