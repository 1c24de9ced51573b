// The character: pick-up and release, the floor rule with its layers and depth bands, the
// order shift among characters, and the trigger contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doll_rig.h"
#include "game/interaction/ENV_FloorMask.h"

namespace pawhouse {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace pawhouse::testing;

// Orders show up in depth as steps of 0.01, so this tolerance is fine enough to tell two
// neighbouring orders apart.
constexpr float kEps = 1e-4f;

// gtest builds the fixture anew for each test, so every test starts with an empty world.
// FSM::dollCount is not part of that world: it is static, and creating a character raises it.
class DollControllerTest : public ::testing::Test {
 protected:
  engine::World w;
};

// Puts a released character's feet on floor `level` without physics and runs the floor rule.
void setDownDirectly(DollRig& r, int level, float floorY, Vec3 at = {2, 5, -3}) {
  // The default place is chosen to show which branch ran: a successful set-down keeps x at 2 but
  // replaces both y and z, while a refused one leaves all three numbers as they are.
  r.root->transform().setPosition(at);
  r.doll->isSelected = false;
  r.doll->collidingWithFloor = true;
  // These fields stand in for what the feet record on touching a floor. Only the height of
  // floorVector is filled in, and the set-down adds the standing height of 0.9 to it.
  r.doll->FloorLayer = level;
  r.doll->floorVector = {0, floorY, 0};
  r.doll->SetFloorLayer(FloorCollidesWith::Both);
}

// Floor 12 has its depth base at -(10 + 12) = -22, and order 6 takes off another 0.06, giving
// -22.06. The floor lies at y = -1, so the character stands at -1 + 0.9 = -0.1, which is also
// where it is let go.
TEST_F(DollControllerTest, SetDownOnFloor12WithSixCharactersTakesOrderSixAndItsBand) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  GameObject& floor = makeFloor(w, 12, {0, -1});
  // This has to come after makeDoll, because creating a character raises the count. The set-down
  // then takes the count as its order.
  FSM::dollCount = 6;
  dragAndDrop(w, cat, {1.5f, -0.1f});

  EXPECT_EQ(cat.layer(), "Floor12");
  EXPECT_EQ(cat.doll->myOrderInLayer, 6);
  EXPECT_EQ(cat.group->sortingOrder, 6);
  EXPECT_NEAR(cat.position().z, -22.06f, kEps);
  EXPECT_NEAR(cat.position().y, floor.transform().position().y + 0.9f, kEps);
  EXPECT_NEAR(cat.position().x, 1.5f, kEps);
  // A character that has been set down is kinematic, so gravity no longer moves it off the height
  // it was snapped to.
  EXPECT_TRUE(cat.body2d->isKinematic());
  // The record and the parts learn where it stands.
  EXPECT_EQ(cat.doll->dollSavedState.sortingLayerName, "Floor12");
  EXPECT_EQ(cat.doll->dollSavedState.myOrderInLayer, 6);
  EXPECT_NEAR(cat.doll->dollSavedState.position.z, -22.06f, kEps);
  EXPECT_TRUE(cat.body->isStandingOnFloor);
  // Despite its name, floorYposition holds the character's own height after the snap (-0.1), not
  // the floor's (-1).
  EXPECT_NEAR(cat.body->floorYposition, -0.1f, kEps);
  EXPECT_EQ(cat.head->dollSortingGroup, "Floor12");
  EXPECT_EQ(cat.face->dollSortingGroup, "Floor12");
}

TEST_F(DollControllerTest, PushingTheTrolleyStandsTallerOnTheFloor) {
  DollRig cat = makeDoll(w);
  FSM::dollCount = 6;
  cat.doll->isPushingTrolley = true;
  setDownDirectly(cat, 12, -1);
  EXPECT_EQ(cat.layer(), "Floor12");
  EXPECT_NEAR(cat.position().y, -1 + 2.6f, kEps);
  EXPECT_NEAR(cat.position().z, -22.06f, kEps);
}

struct FloorCase {
  int level;
  const char* layer;
  // The depth of order 0 on this floor. The order is subtracted from it in hundredths, so a higher
  // order gives a lower z.
  float depthBase;
  bool onStaircase;
};

// DollControllerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make the class
// ambiguous.
class FloorTableTest : public DollControllerTest, public ::testing::WithParamInterface<FloorCase> {};

// With a count of 4 each row expects its base less 0.04, for example -35.04 on floor 25. The
// height is 0.5 + 0.9 = 1.4 for floors and staircases alike.
TEST_P(FloorTableTest, EachFloorNumberHasItsLayerAndDepthBase) {
  const FloorCase c = GetParam();
  DollRig cat = makeDoll(w);
  FSM::dollCount = 4;
  setDownDirectly(cat, c.level, 0.5f);
  EXPECT_EQ(cat.layer(), c.layer);
  EXPECT_NEAR(cat.position().z, c.depthBase - 0.04f, kEps);
  EXPECT_NEAR(cat.position().y, 1.4f, kEps);
  EXPECT_NEAR(cat.position().x, 2, kEps);
  // Only a staircase set-down changes the flag, and only the upper triple sets it.
  EXPECT_EQ(cat.doll->isOnStaircase, c.onStaircase);
  // The layer switch logs this for a number it does not know, so its absence shows that the number
  // was matched by a case of its own.
  EXPECT_FALSE(w.log().contains("Doll_Controller Switch error !!"));
}

// Floors 1 to 25 have the base -(10 + number). Staircases 51 to 53 and 54 to 56 share their layers
// and depths pairwise, so isOnStaircase is the one result here that tells the two triples apart.
INSTANTIATE_TEST_SUITE_P(Floors, FloorTableTest,
                         ::testing::Values(FloorCase{-2, "HiddenDoll", -8, false},
                                           FloorCase{1, "Floor01", -11, false}, FloorCase{7, "Floor07", -17, false},
                                           FloorCase{8, "Floor08", -18, false}, FloorCase{25, "Floor25", -35, false},
                                           FloorCase{51, "Staircase01", -8, false},
                                           FloorCase{52, "Staircase02", -9, false},
                                           FloorCase{53, "Staircase03", -10, false},
                                           FloorCase{54, "Staircase01", -8, true},
                                           FloorCase{55, "Staircase02", -9, true},
                                           FloorCase{56, "Staircase03", -10, true}));

class InvalidFloorTest : public DollControllerTest, public ::testing::WithParamInterface<int> {};

// An unknown number skips the snap but not the bookkeeping after it: the body is still told that
// it stands on a floor, and the saved state takes the unchanged layer and place.
TEST_P(InvalidFloorTest, LogsTheSwitchErrorAndChangesNoLayerButStillRecords) {
  DollRig cat = makeDoll(w);
  cat.group->sortingLayerName = "Selected";
  // A successful set-down would make the body kinematic, so starting from false lets the check
  // below notice an unwanted change.
  cat.body2d->setKinematic(false);
  setDownDirectly(cat, GetParam(), 0.5f, {2, 5, -3});
  EXPECT_TRUE(w.log().contains("Doll_Controller Switch error !!"));
  EXPECT_EQ(cat.layer(), "Selected");
  EXPECT_EQ(cat.position(), (Vec3{2, 5, -3}));
  EXPECT_FALSE(cat.body2d->isKinematic());
  EXPECT_TRUE(cat.body->isStandingOnFloor);
  // The recorded height is the character's own 5, not the 0.5 of the floor, because no snap took
  // place.
  EXPECT_NEAR(cat.body->floorYposition, 5, kEps);
  EXPECT_EQ(cat.doll->dollSavedState.sortingLayerName, "Selected");
  EXPECT_EQ(cat.doll->dollSavedState.position, (Vec3{2, 5, -3}));
}

// The numbers sit just outside the accepted ones: -3 and -1 around -2, 0 and 26 around 1 to 25, 50
// and 57 around 51 to 56, with 1000 far beyond them all.
INSTANTIATE_TEST_SUITE_P(Floors, InvalidFloorTest, ::testing::Values(-3, -1, 0, 26, 50, 57, 1000));

struct NoSnapCase {
  const char* what;
  int level;
  bool pushing;
  bool overFloorMask;
  bool staysKinematic;  // false: the body is let go to fall
};

class NoSnapTest : public DollControllerTest, public ::testing::WithParamInterface<NoSnapCase> {};

// Here the floor number is valid but the character is refused because of what it is over or doing.
// Layer and place stay as they were, yet the body is still told that it stands on a floor.
TEST_P(NoSnapTest, LeavesLayerAndPlace) {
  const NoSnapCase c = GetParam();
  DollRig cat = makeDoll(w);
  cat.group->sortingLayerName = "Selected";
  // Held characters are kinematic, so starting from true shows whether the refusal lets the body
  // go or leaves it hanging where it is.
  cat.body2d->setKinematic(true);
  cat.doll->isPushingTrolley = c.pushing;
  cat.doll->isOverFloorMask = c.overFloorMask;
  setDownDirectly(cat, c.level, 0.5f, {2, 5, -3});
  EXPECT_EQ(cat.layer(), "Selected") << c.what;
  EXPECT_EQ(cat.position(), (Vec3{2, 5, -3})) << c.what;
  EXPECT_EQ(cat.body2d->isKinematic(), c.staysKinematic) << c.what;
  // Staircase 54 would raise this flag on a successful set-down, so false confirms that the
  // refusal comes before the flag is touched.
  EXPECT_FALSE(cat.doll->isOnStaircase) << c.what;
  EXPECT_TRUE(cat.body->isStandingOnFloor) << c.what;
}

// The two refusals end differently. On floor 8 the body turns dynamic and falls on, while on
// either staircase it stays kinematic at its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoSnapTest,
    ::testing::Values(NoSnapCase{"high floor over a floor mask while pushing", 8, true, true, false},
                      NoSnapCase{"staircase over a floor mask", 54, false, true, true},
                      NoSnapCase{"lower staircase over a floor mask", 51, false, true, true}));

// The counterpart of the first case above: same floor and same mask, but without the trolley. On a
// high floor it takes both conditions together to refuse the character.
TEST_F(DollControllerTest, AFloorMaskAloneDoesNotStopASetDownOnAHighFloor) {
  DollRig cat = makeDoll(w);
  cat.doll->isOverFloorMask = true;
  setDownDirectly(cat, 8, 0.5f);
  EXPECT_EQ(cat.layer(), "Floor08");
}

// The feet record floor 5 even though it refuses the character, so FloorLayer alone does not mean
// that the character stands there. It falls on from 0.9 and comes to rest at -3 + 0.9 = -2.1 on
// floor 3.
TEST_F(DollControllerTest, AFloorForPropsOnlyDoesNotTakeTheCharacterItFallsOn) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  makeFloor(w, 5, {0, 0}, FloorCollidesWith::Prop);
  GameObject& lower = makeFloor(w, 3, {0, -3});
  dragAndDrop(w, cat, {0, 0.9f});

  EXPECT_EQ(cat.doll->FloorLayer, 5);
  EXPECT_EQ(cat.layer(), "Selected");
  EXPECT_FALSE(cat.body2d->isKinematic());
  const float y0 = cat.position().y;
  frames(w, 10);
  EXPECT_LT(cat.position().y, y0);  // falling on
  // Nothing lets the character go a second time: the landing on floor 3 comes from the contact of
  // the feet during these frames.
  frames(w, 120);
  EXPECT_EQ(cat.layer(), "Floor03");
  EXPECT_TRUE(cat.body2d->isKinematic());
  EXPECT_NEAR(cat.position().y, lower.transform().position().y + 0.9f, kEps);
}

TEST_F(DollControllerTest, AFloorForCharactersOnlyTakesIt) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  makeFloor(w, 4, {0, 0}, FloorCollidesWith::Doll);
  dragAndDrop(w, cat, {0, 0.9f});
  EXPECT_EQ(cat.layer(), "Floor04");
}

// Letting go restores the size at once, but the layer stays "Selected" until a floor takes the
// character. It then rests at -2 + 0.9 = -1.1.
TEST_F(DollControllerTest, DroppedInTheAirItKeepsTheHeldLayerAndFallsOntoTheFloorBelow) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  GameObject& floor = makeFloor(w, 3, {0, -2});
  dragAndDrop(w, cat, {0, 3});
  EXPECT_EQ(cat.layer(), "Selected");
  EXPECT_EQ(cat.root->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(cat.body2d->isKinematic());
  frames(w, 120);
  EXPECT_EQ(cat.layer(), "Floor03");
  EXPECT_NEAR(cat.position().y, floor.transform().position().y + 0.9f, kEps);
  // Landing has to clear the speed gathered in the fall as well as stop the body.
  EXPECT_EQ(cat.body2d->velocity(), (Vec2{0, 0}));
}

// The floor at y = 0 would take the character at exactly this height, so the mask contact is the
// one thing that prevents the set-down here. The body is let go to fall instead.
TEST_F(DollControllerTest, OverAnotherCharactersMaskItIsNeverSetDown) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  makeFloor(w, 3, {0, 0});
  makeArea(w, Tag::DollMask, {0, 1}, {2, 3});
  dragAndDrop(w, cat, {0, 0.9f});
  EXPECT_TRUE(cat.doll->overMask);
  EXPECT_EQ(cat.layer(), "Selected");
  EXPECT_FALSE(cat.body2d->isKinematic());
}

// While both strips are touched, leaving strip 2 must not clear the contact with strip 3. If it
// did, the release would find no floor and the character would drop from 1.3 instead of snapping
// to 0.3 + 0.9 = 1.2.
TEST_F(DollControllerTest, SteppingAcrossTwoFloorStripsKeepsTheFeetOnTheFloor) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  makeFloor(w, 2, {0, 0});
  makeFloor(w, 3, {0, 0.3f});
  cat.doll->OnTouchBegan();
  cat.root->transform().setPosition({0, 0.9f, -3});  // feet on strip 2
  frames(w, 3);
  cat.root->transform().setPosition({0, 1.075f, -3});  // on both
  frames(w, 3);
  cat.root->transform().setPosition({0, 1.3f, -3});  // on strip 3 only
  frames(w, 3);
  EXPECT_TRUE(cat.doll->collidingWithFloor);
  cat.doll->OnTouchEnded();
  // No frames run between the release and this check, so OnTouchEnded itself sets the character
  // down from the contacts recorded while it was held.
  EXPECT_EQ(cat.layer(), "Floor03");
  EXPECT_NEAR(cat.position().y, 1.2f, kEps);
}

// The clips the character played since `from`, oldest first.
std::vector<std::string> clipsSince(engine::World& w, size_t from) {
  std::vector<std::string> out;
  const auto& played = w.audio().played();
  // The caller passes the length of the list taken earlier, so sounds from before that moment are
  // left out.
  for (size_t i = from; i < played.size(); ++i) out.push_back(played[i].clip);
  return out;
}

struct SoundCase {
  const char* name;
  Vec2 letGoAt;  // over the floor at y = 0, or high above it
  std::vector<std::string> heard;
};

class DollSoundTest : public DollControllerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(DollSoundTest, PickUpLetGoAndLandingEachSoundTheirOwnWay) {
  const SoundCase& c = GetParam();
  // The clips have to be in the asset store before the find calls below can hand them to the
  // character.
  for (const char* clip : {"mew", "mrrp", "boing"}) w.assets().add<engine::AudioClip>(clip);
  DollRig cat = makeDoll(w, {{-3, 0.9f, 0}});
  makeFloor(w, 2, {0, 0});
  cat.doll->pickUpSound = w.assets().find<engine::AudioClip>("mew");
  cat.doll->letGoSound = w.assets().find<engine::AudioClip>("mrrp");
  cat.doll->landingSound = w.assets().find<engine::AudioClip>("boing");
  // The character starts at its standing height of 0.9 and settles here, so the count taken next
  // leaves its arrival on the floor out of the comparison.
  frames(w, 2);
  const size_t before = w.audio().played().size();
  dragAndDrop(w, cat, c.letGoAt);
  frames(w, 120);
  // Both the clips and their order are compared. Let go on the floor, the character is set down by
  // the release and there is no landing sound; let go at height 3, it falls first and the landing
  // adds one.
  EXPECT_EQ(clipsSince(w, before), c.heard);
  EXPECT_EQ(cat.layer(), "Floor02");
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, DollSoundTest,
    ::testing::Values(SoundCase{"LetGoOnTheFloor", {1, 0.9f}, {"mew", "mrrp"}},
                      SoundCase{"LetGoInTheAirLandsWithABoing", {1, 3}, {"mew", "mrrp", "boing"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same kind of fall that ends in a "boing" after a release must stay silent here, because
// nobody has picked the character up and let it go.
TEST_F(DollControllerTest, ACharacterThatFallsOntoItsFloorWhenTheLevelStartsMakesNoSound) {
  w.assets().add<engine::AudioClip>("boing");
  DollRig cat = makeDoll(w, {{0, 2, 0}, true, true, false});
  cat.doll->landingSound = w.assets().find<engine::AudioClip>("boing");
  makeFloor(w, 2, {0, 0});
  frames(w, 120);
  EXPECT_EQ(cat.layer(), "Floor02");
  EXPECT_TRUE(w.audio().played().empty());
}

// The setup gives the character the opposite of what a pick-up must leave behind: a parent, some
// speed, the staircase flag and a seated body. Each check below therefore sees a real change.
TEST_F(DollControllerTest, PickUpEnlargesHoldsStillDrawsOnTopAndLeavesAnyParent) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  GameObject& slot = w.createObject("Slot");
  cat.root->transform().setParent(&slot.transform());
  cat.body2d->setVelocity({1, -2});
  cat.doll->isOnStaircase = true;
  cat.body->DollHasBeenSeated(true);

  cat.doll->OnTouchBegan();
  EXPECT_TRUE(cat.doll->isSelected);
  EXPECT_FALSE(cat.doll->isOnStaircase);
  // Only width and height grow. The z scale stays at 1.
  EXPECT_EQ(cat.root->transform().localScale(), (Vec3{1.3f, 1.3f, 1}));
  EXPECT_EQ(cat.doll->newScale, (Vec3{1.3f, 1.3f, 1}));
  EXPECT_TRUE(cat.body2d->isKinematic());
  EXPECT_EQ(cat.body2d->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(cat.layer(), "Selected");
  EXPECT_EQ(cat.root->transform().parent(), nullptr);
  EXPECT_FALSE(cat.body->isSitting);
  EXPECT_EQ(w.audio().played().size(), 1u);

  cat.doll->OnTouchEnded();
  EXPECT_FALSE(cat.doll->isSelected);
  EXPECT_EQ(cat.root->transform().localScale(), (Vec3{1, 1, 1}));
  // Let go away from the drawer, the character takes on the active scene as its level. Over the
  // drawer it keeps the level it had.
  EXPECT_EQ(cat.doll->currentLevel, w.activeSceneIndex());
  EXPECT_FALSE(cat.doll->isInCD);
  EXPECT_EQ(w.audio().played().size(), 2u);
  // The release logs the character's height, which is still the 3 it was created at because the
  // test does not move it.
  EXPECT_TRUE(w.log().contains("transform.position.y = 3"));
}

TEST_F(DollControllerTest, AScaleLessCharacterKeepsItsSizeWhenHeld) {
  DollRig cat = makeDoll(w);
  cat.doll->scalesWhenSelected = false;
  cat.doll->OnTouchBegan();
  EXPECT_EQ(cat.root->transform().localScale(), (Vec3{1, 1, 1}));
}

// The feet keep FloorLayer up to date during the drag so that a release can act on it at once.
// Until then the layer stays "Selected" and the depth stays at the -3 the drag gave it.
TEST_F(DollControllerTest, WhileHeldTheFeetRecordTheFloorButNothingIsSetDown) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  makeFloor(w, 9, {0, 0});
  cat.doll->OnTouchBegan();
  cat.root->transform().setPosition({0, 0.9f, -3});
  frames(w, 3);
  EXPECT_TRUE(cat.doll->collidingWithFloor);
  EXPECT_EQ(cat.doll->FloorLayer, 9);
  EXPECT_EQ(cat.layer(), "Selected");
  EXPECT_NEAR(cat.position().z, -3, kEps);
}

// The level is set by hand so that it can be seen to survive: a release over the drawer marks the
// character as stored and skips the level update made elsewhere.
TEST_F(DollControllerTest, DroppedOverTheDrawerItCountsAsInTheDrawerAndKeepsItsLevel) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  cat.doll->currentLevel = 2;
  makeArea(w, Tag::CharacterDrawer, {0, -7}, {20, 3});
  dragAndDrop(w, cat, {0, -7});
  EXPECT_TRUE(cat.doll->overCharacterDrawer);
  EXPECT_TRUE(cat.doll->isInCD);
  EXPECT_EQ(cat.doll->currentLevel, 2);
}

TEST_F(DollControllerTest, AnUnboughtItemInAPawSparklesThatPawWhenTheDrawerRefuses) {
  DollRig cat = makeDoll(w, {{0, 3, 0}});
  auto& left = cat.root->addComponent<engine::ParticleSystem>();
  auto& right = cat.root->addComponent<engine::ParticleSystem>();
  cat.doll->leftHandUnpurchased = &left;
  cat.doll->rightHandUnpurchased = &right;
  // The arguments after the side say that the paw holds something and that it is unbought. Only
  // the left paw is marked, so the release over the drawer must start the left particles and leave
  // the right ones alone.
  cat.doll->UpdateHeldPropStatus(Doll_Arm::side::left, true, true);
  makeArea(w, Tag::CharacterDrawer, {0, -7}, {20, 3});
  dragAndDrop(w, cat, {0, -7});
  EXPECT_TRUE(left.isPlaying());
  EXPECT_FALSE(right.isPlaying());
}

// The expected 3 is the whole count and not a difference, so the test relies on the shared counter
// being 0 when it starts.
TEST_F(DollControllerTest, EveryCharacterCreatedRaisesTheCount) {
  makeDoll(w);
  makeDoll(w);
  makeDoll(w);
  EXPECT_EQ(FSM::dollCount, 3);
}

// ---- the order shift

TEST_F(DollControllerTest, TheLastSetDownDrawsOnTopAndTheOthersStepBack) {
  // The floor is wide enough for six characters set 3 apart, from x = 0 to 15. They stand at -2 +
  // 0.9 = -1.1, the height used for each drop below.
  makeFloor(w, 1, {0, -2}, FloorCollidesWith::Both, 40);
  std::vector<DollRig> cats;
  for (int i = 0; i < 6; ++i) cats.push_back(makeDoll(w, {{static_cast<float>(i * 3), 3, 0}}));
  // Creating the six raised the count to 6, and that is the order the newest set-down takes. After
  // three drops the first has gone from 6 to 5 to 4.
  ASSERT_EQ(FSM::dollCount, 6);

  for (int i = 0; i < 3; ++i) dragAndDrop(w, cats[i], {static_cast<float>(i * 3), -1.1f});
  // Set down in order 0, 1, 2: the newest takes the count, each earlier one stepped back once
  // per later set-down, and those never set down stay at 0.
  EXPECT_EQ(cats[2].doll->myOrderInLayer, 6);
  EXPECT_EQ(cats[1].doll->myOrderInLayer, 5);
  EXPECT_EQ(cats[0].doll->myOrderInLayer, 4);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(cats[i].doll->myOrderInLayer, 0);
  EXPECT_EQ(cats[0].group->sortingOrder, 4);
  EXPECT_EQ(cats[0].doll->dollSavedState.myOrderInLayer, 4);
  // The depth fraction follows the order, inside the floor's band.
  EXPECT_NEAR(cats[2].position().z, -11.06f, kEps);
  EXPECT_NEAR(cats[1].position().z, -11.05f, kEps);
  EXPECT_NEAR(cats[0].position().z, -11.04f, kEps);
}

TEST_F(DollControllerTest, AnOrderOfZeroStaysZeroAndItsDepthStaysInTheBand) {
  makeFloor(w, 1, {0, -2}, FloorCollidesWith::Both, 40);
  DollRig a = makeDoll(w, {{0, 3, 0}});
  DollRig b = makeDoll(w, {{3, 3, 0}});
  // Replaces the 2 left by the two makeDoll calls. The first character then takes order 1 at depth
  // -11.01, and the first drop of the other moves it to order 0 at -11.00. Without a lower limit,
  // five drops would end at order -4 and depth -10.96, outside the band.
  FSM::dollCount = 1;
  dragAndDrop(w, a, {0, -1.1f});
  for (int i = 0; i < 5; ++i) dragAndDrop(w, b, {3, -1.1f});
  EXPECT_EQ(a.doll->myOrderInLayer, 0);
  // Five shifts from a depth fraction of -0.01: one step back to the band, then no further.
  EXPECT_NEAR(a.position().z, -11.0f, kEps);
}

// A shift would turn the 7 into 6 and the 5 into 4, so unchanged numbers show that both characters
// were passed over. The mover takes 3 because a switched-off character still counts.
TEST_F(DollControllerTest, SleepersAndSwitchedOffCharactersKeepTheirOrder) {
  makeFloor(w, 1, {0, -2}, FloorCollidesWith::Both, 40);
  DollRig sleeper = makeDoll(w, {{0, 3, 0}});
  DollRig stored = makeDoll(w, {{3, 3, 0}});
  DollRig mover = makeDoll(w, {{6, 3, 0}});
  sleeper.doll->myOrderInLayer = 7;
  sleeper.doll->dollIsSleeping = true;
  stored.doll->myOrderInLayer = 5;
  stored.root->setActive(false);
  dragAndDrop(w, mover, {6, -1.1f});
  EXPECT_EQ(sleeper.doll->myOrderInLayer, 7);
  EXPECT_EQ(stored.doll->myOrderInLayer, 5);
  EXPECT_EQ(mover.doll->myOrderInLayer, 3);
}

// The order stays 150, but only its last two digits reach the depth: -12 - 0.50 = -12.5. Taking
// all of it would give -13.5, which lies in the band of floor 3.
TEST_F(DollControllerTest, AHundredCharactersLaterTheDepthFractionStillCarriesTheOrder) {
  DollRig cat = makeDoll(w);
  FSM::dollCount = 150;
  setDownDirectly(cat, 2, 0);
  EXPECT_EQ(cat.doll->myOrderInLayer, 150);
  EXPECT_NEAR(cat.position().z, -12.5f, kEps);
}

// ---- held-prop flags

struct PawCase {
  Doll_Arm::side side;
  bool holding, unpurchased;
  // The unbought flag as it stands before the call, needed because one outcome depends on it.
  bool alreadyUnpurchased;
  bool expectHolding, expectUnpurchased;
};

class HeldPropStatusTest : public DollControllerTest, public ::testing::WithParamInterface<PawCase> {};

TEST_P(HeldPropStatusTest, SetsOrClearsTheFlagsOfOnePaw) {
  const PawCase c = GetParam();
  DollRig cat = makeDoll(w);
  const bool right = c.side == Doll_Arm::side::right;
  (right ? cat.doll->unpurchasedPropInRightPaw : cat.doll->unpurchasedPropInLeftPaw) = c.alreadyUnpurchased;
  (right ? cat.doll->holdingPropInRightPaw : cat.doll->holdingPropInLeftPaw) = !c.holding;
  // The holding flag was set to the opposite of the value passed here, so the call has to change
  // it. The unbought flag depends on its earlier value too.
  cat.doll->UpdateHeldPropStatus(c.side, c.holding, c.unpurchased);
  EXPECT_EQ(right ? cat.doll->holdingPropInRightPaw : cat.doll->holdingPropInLeftPaw, c.expectHolding);
  EXPECT_EQ(right ? cat.doll->unpurchasedPropInRightPaw : cat.doll->unpurchasedPropInLeftPaw, c.expectUnpurchased);
  // The other paw is left alone.
  EXPECT_FALSE(right ? cat.doll->holdingPropInLeftPaw : cat.doll->holdingPropInRightPaw);
}

// While the paw holds something, the unbought flag can be raised but not lowered. Emptying the paw
// clears it, even when the call says unbought, as in the last case.
INSTANTIATE_TEST_SUITE_P(
    Paws, HeldPropStatusTest,
    ::testing::Values(PawCase{Doll_Arm::side::right, true, false, false, true, false},
                      PawCase{Doll_Arm::side::right, true, true, false, true, true},
                      PawCase{Doll_Arm::side::left, true, false, true, true, true},  // stays set
                      PawCase{Doll_Arm::side::left, false, false, true, false, false},
                      PawCase{Doll_Arm::side::right, false, true, true, false, false}));

// ---- trigger contacts

TEST_F(DollControllerTest, AChairCountsAsTouchedUntilTheLastColliderLeavesIt) {
  DollRig cat = makeDoll(w, {{0, 0, 0}});
  // The character touches the chair with several colliders, and moving up takes some of them out
  // while the feet stay in. OnChair must therefore wait for the last one to leave rather than drop
  // at the first exit.
  cat.body2d->setKinematic(true);
  GameObject& chair = makeArea(w, Tag::Chair, {0, 0}, {3, 3});
  frames(w, 3);
  EXPECT_TRUE(cat.doll->OnChair);
  EXPECT_EQ(cat.doll->ChairTransform.get(), &chair.transform());
  // Only the feet still reach into the chair's area.
  cat.root->transform().setPosition({0, 2.5f, 0});
  frames(w, 3);
  EXPECT_TRUE(cat.doll->OnChair);
  cat.root->transform().setPosition({10, 0, 0});
  frames(w, 3);
  EXPECT_FALSE(cat.doll->OnChair);
  // The chair stays recorded after the character has left, so ChairTransform alone does not tell
  // whether it is on the chair. OnChair does.
  EXPECT_EQ(cat.doll->ChairTransform.get(), &chair.transform());
}

TEST_F(DollControllerTest, ABedIsRecordedAndKeptAfterLeavingIt) {
  DollRig cat = makeDoll(w, {{0, 0, 0}});
  cat.body2d->setKinematic(true);
  GameObject& bed = makeArea(w, Tag::Bed, {0, 0}, {3, 3});
  frames(w, 3);
  EXPECT_TRUE(cat.doll->OnBed);
  cat.root->transform().setPosition({10, 0, 0});
  frames(w, 3);
  EXPECT_FALSE(cat.doll->OnBed);
  EXPECT_EQ(cat.doll->BedTransform.get(), &bed.transform());
}

TEST_F(DollControllerTest, TheDrawerIsNoticedOnlyByAFreeOrHeldCharacter) {
  DollRig cat = makeDoll(w, {{0, 5, 0}});
  cat.body2d->setKinematic(true);
  GameObject& slot = w.createObject("Slot");
  slot.transform().setPosition({0, 5, 0});
  // A character with a parent that is not held counts as carried, and this is the state in which
  // the drawer must ignore it.
  cat.root->transform().setParent(&slot.transform());
  makeArea(w, Tag::CharacterDrawer, {0, -7}, {20, 3});

  slot.transform().setPosition({0, -7, 0});  // carried in by its parent
  frames(w, 3);
  EXPECT_FALSE(cat.doll->overCharacterDrawer);

  // Leaving the drawer frees the character from whatever carried it.
  slot.transform().setPosition({0, 5, 0});
  frames(w, 3);
  EXPECT_EQ(cat.root->transform().parent(), nullptr);

  // The character has no parent by now and is held as well, so the same drawer area that was
  // ignored before is noticed.
  cat.doll->OnTouchBegan();
  cat.root->transform().setPosition({0, -7, -3});
  frames(w, 3);
  EXPECT_TRUE(cat.doll->overCharacterDrawer);
  cat.root->transform().setPosition({0, 5, -3});
  frames(w, 3);
  EXPECT_FALSE(cat.doll->overCharacterDrawer);
}

TEST_F(DollControllerTest, AFloorMaskCountsUntilTheLastOfTheCharactersCollidersLeavesIt) {
  DollRig cat = makeDoll(w, {{5, 0, 0}});
  // The strip is narrow and tall, so moving the character sideways decides which of its colliders
  // touch it.
  GameObject& mask = makeArea(w, "Untagged", {0, 0}, {0.2f, 5});
  mask.addComponent<ENV_FloorMask>();
  frames(w, 2);
  ASSERT_FALSE(cat.doll->isOverFloorMask);
  cat.root->transform().setPosition({0, 0, 0});
  frames(w, 2);
  EXPECT_TRUE(cat.doll->isOverFloorMask);
  // The mouth and the right arm are out of the strip; body, face and feet are still in it.
  cat.root->transform().setPosition({0.35f, 0, 0});
  frames(w, 2);
  EXPECT_TRUE(cat.doll->isOverFloorMask);
  cat.root->transform().setPosition({5, 0, 0});
  frames(w, 2);
  EXPECT_FALSE(cat.doll->isOverFloorMask);
  // Back in, switched off and on inside: its contacts begin anew and end once.
  cat.root->transform().setPosition({0, 0, 0});
  frames(w, 2);
  cat.root->setActive(false);
  cat.root->setActive(true);
  frames(w, 2);
  cat.root->transform().setPosition({5, 0, 0});
  frames(w, 2);
  // Contacts counted before the switch-off must not linger. If they did, the colliders would be
  // counted twice on coming back, one exit each would not bring the count to zero, and the flag
  // would stay set.
  EXPECT_FALSE(cat.doll->isOverFloorMask);
}

TEST_F(DollControllerTest, TheMaskFlagFollowsTheContact) {
  DollRig cat = makeDoll(w, {{0, 0, 0}});
  cat.body2d->setKinematic(true);
  makeArea(w, Tag::DollMask, {0, 0}, {1, 1});
  frames(w, 3);
  EXPECT_TRUE(cat.doll->overMask);
  cat.root->transform().setPosition({10, 0, 0});
  frames(w, 3);
  EXPECT_FALSE(cat.doll->overMask);
}

TEST_F(DollControllerTest, HeldAtAScreenEdgeItPansOneStepPerPhysicsStep) {
  DollRig cat = makeDoll(w, {{0, 0, 0}});
  int right = 0, left = 0;
  int owner = 0;
  Doll_Controller::MoveCameraRight.add(&owner, [&] { ++right; });
  Doll_Controller::MoveCameraLeft.add(&owner, [&] { ++left; });
  // The edge area covers the whole character: every one of its colliders touches it.
  makeArea(w, Tag::RightEdge, {0, 0}, {4, 4});
  // The standing height on this floor is -0.9 + 0.9 = 0, where the character already is. It
  // therefore stays inside the edge area after the release, and the panning stops because it is no
  // longer held, not because it left.
  makeFloor(w, 2, {0, -0.9f});
  cat.doll->OnTouchBegan();
  frames(w, 3);
  // A frame need not match one physics step, so the expected number of pans is taken from the step
  // counter. The count is reset after the first frames, once the contact exists.
  const unsigned long long before = w.stepCount();
  right = 0;
  frames(w, 30);
  // One signal per step is expected although several colliders touch the edge. A signal for each
  // collider would give a multiple of this number and pan too fast.
  EXPECT_EQ(right, static_cast<int>(w.stepCount() - before));
  EXPECT_EQ(left, 0);

  // Set down, it no longer pans.
  cat.doll->OnTouchEnded();
  // Asserted first, because silence from a character that was not set down would prove nothing
  // about the rule.
  ASSERT_EQ(cat.layer(), "Floor02");
  right = 0;
  frames(w, 30);
  EXPECT_EQ(right, 0);
}

// The limit of one pan per step belongs to each character and is not shared by the class. If 10
// steps run, the two held characters together must signal 20 times.
TEST_F(DollControllerTest, TwoHeldCharactersAtTheEdgeEachPan) {
  DollRig a = makeDoll(w, {{0, 0, 0}});
  DollRig b = makeDoll(w, {{0.5f, 0, 0}});
  int left = 0, owner = 0;
  Doll_Controller::MoveCameraLeft.add(&owner, [&] { ++left; });
  makeArea(w, Tag::LeftEdge, {0, 0}, {4, 4});
  a.doll->OnTouchBegan();
  b.doll->OnTouchBegan();
  frames(w, 3);
  const unsigned long long before = w.stepCount();
  left = 0;
  frames(w, 12);
  EXPECT_EQ(left, 2 * static_cast<int>(w.stepCount() - before));
}

}  // namespace
}  // namespace pawhouse
