// Containers, the washing machine's drum and stacking: what goes in, in which slot, what comes
// out, what the drum remembers across level changes, the wash, and props lying on props.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fixtures/Machine_WashingMachine.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/props/MACHINE_Container.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_Costume.h"
#include "game/props/Prop_ShoppingBag.h"
#include "game/props/Prop_Stackable.h"
#include "prop_test_world.h"

using namespace pawhouse;
using namespace pawhouse::testing;
using engine::Vec2;
using engine::Vec3;

namespace {

const Vec2 kBoxAt{0, 0.36f};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}  // the box stands on the floor line y = 0
constexpr float kFloorY = 0;

class ContainerTest : public ::testing::Test {
 protected:
  PropWorld pw;
  Prop_Container* box = nullptr;
  engine::BoxCollider2D* mask = nullptr;

  void SetUp() override {
    pw.floor("Floor", kFloorY, 4, FloorCollidesWith::Both, 0, 30);
    Prop_Controller& boxProp = pw.prop("Box", {kBoxAt.x, kBoxAt.y, -14}, "Container", 0.36f);
    auto* boxCollider = boxProp.getComponent<engine::BoxCollider2D>();
    boxCollider->setSize({1.2f, 0.68f});
    boxCollider->setOffset({0, 0.05f});
    engine::GameObject& m = pw.w.createObject("Mask", &boxProp.transform());
    m.setTag("PropMask");
    m.transform().setLocalPosition({0, 0.66f, 0});
    mask = &m.addComponent<engine::BoxCollider2D>();
    mask->setSize({1.2f, 0.6f});
    mask->setTrigger(true);
    mask->setEnabled(false);
    box = &boxProp.gameObject().addComponent<Prop_Container>();
    box->myPropMask = mask;
    pw.frames(30);  // the box settles on the floor
  }

  // Props well away from the box, each ready to be picked up.
  std::vector<Prop_Controller*> toys(int count) {
    std::vector<Prop_Controller*> made;
    for (int i = 0; i < count; ++i)
      made.push_back(&pw.prop("Toy" + std::to_string(i + 1), {-10.0f - 1.5f * static_cast<float>(i), 3, -14}));
    pw.frames(2);
    return made;
  }
  void dropIntoBox(Prop_Controller& p) { pw.dropAt(p, {kBoxAt.x, kBoxAt.y + 0.2f}); }
  bool touchable(Prop_Controller& p) { return p.getComponent<engine::BoxCollider2D>()->enabled(); }
};

TEST_F(ContainerTest, TenPropsTakeTheTenSlotsInOrderAndOnlyTheTopOneCanBeTouched) {
  std::vector<Prop_Controller*> t = toys(10);
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    Prop_Controller& p = *t[static_cast<size_t>(n - 1)];
    dropIntoBox(p);
    EXPECT_EQ(box->slotsFilled, n);
    EXPECT_EQ(box->slot(n).get(), &p.gameObject());
    EXPECT_EQ(p.transform().parent(), &box->transform());
    EXPECT_EQ(p.transform().localPosition(), Prop_Container::kSlotPositions[static_cast<size_t>(n - 1)]);
    EXPECT_TRUE(p.inContainer);
    EXPECT_TRUE(p.myRigidbody2D->isKinematic());
    EXPECT_FALSE(p.mySortingGroup->enabled()) << "drawn within the box";
    // The prop's collider covers exactly the box's, so a finger anywhere on the box takes it.
    const engine::Bounds2D mine = p.getComponent<engine::BoxCollider2D>()->bounds();
    const engine::Bounds2D theBox = box->myBoxCollider2D->bounds();
    EXPECT_NEAR(mine.min.x, theBox.min.x, 1e-4);
    EXPECT_NEAR(mine.max.y, theBox.max.y, 1e-4);
    EXPECT_TRUE(touchable(p));
    if (n >= 2) {
      EXPECT_FALSE(touchable(*t[static_cast<size_t>(n - 2)]));
    }
    EXPECT_EQ(box->containerIsFull, n == 10);
    EXPECT_EQ(mask->enabled(), n == 10);
  }
  pw.frames(20);
  EXPECT_EQ(t[0]->transform().parent(), &box->transform()) << "a prop in a box never lands elsewhere";
}

TEST_F(ContainerTest, ThePropTakenOutIsTheLastOneInAndTheOneBelowCanBeTouchedAgain) {
  std::vector<Prop_Controller*> t = toys(3);
  for (Prop_Controller* p : t) dropIntoBox(*p);

  box->RemoveProp(&t[0]->gameObject());  // not on top: nothing changes
  EXPECT_EQ(box->slotsFilled, 3);
  EXPECT_EQ(box->firstProp.get(), &t[0]->gameObject());

  t[2]->OnTouchBegan();
  EXPECT_EQ(box->slotsFilled, 2);
  EXPECT_FALSE(box->thirdProp);
  EXPECT_TRUE(touchable(*t[1]));
  EXPECT_EQ(t[2]->transform().parent(), &pw.root->transform());
  EXPECT_TRUE(t[2]->mySortingGroup->enabled());
  EXPECT_EQ(t[2]->getComponent<engine::BoxCollider2D>()->size(), Vec2(0.6f, 0.6f)) << "its own collider again";

  // Let go over the box again, it takes the freed slot.
  pw.dragTo(*t[2], {kBoxAt.x, kBoxAt.y + 0.2f});
  t[2]->OnTouchEnded();
  EXPECT_EQ(box->slotsFilled, 3);
  EXPECT_EQ(box->thirdProp.get(), &t[2]->gameObject());
}

TEST_F(ContainerTest, TakingTheTenthOutOfAFullBoxMakesRoomAndPutsAwayTheMask) {
  std::vector<Prop_Controller*> t = toys(10);
  for (Prop_Controller* p : t) dropIntoBox(*p);
  ASSERT_TRUE(box->containerIsFull);
  t[9]->OnTouchBegan();
  EXPECT_FALSE(box->containerIsFull);
  EXPECT_FALSE(mask->enabled());
  EXPECT_EQ(box->slotsFilled, 9);
}

// Full, the box refuses the eleventh prop: it falls past the rim to the floor beside the box
// and rests there, free, where a finger can reach it.
TEST_F(ContainerTest, APropLetGoOverAFullBoxFallsToTheFloorAndIsNeverLost) {
  std::vector<Prop_Controller*> t = toys(11);
  for (int i = 0; i < 10; ++i) dropIntoBox(*t[static_cast<size_t>(i)]);
  Prop_Controller& eleventh = *t[10];
  pw.dropAt(eleventh, {kBoxAt.x + 0.2f, kBoxAt.y + 1.0f});
  EXPECT_EQ(box->slotsFilled, 10);
  EXPECT_FALSE(eleventh.inContainer);
  EXPECT_EQ(eleventh.transform().parent(), &pw.root->transform());
  pw.seconds(3);
  EXPECT_TRUE(eleventh.collidingWithFloor);
  EXPECT_TRUE(eleventh.myRigidbody2D->isKinematic()) << "resting";
  EXPECT_NEAR(eleventh.transform().position().y, kFloorY + eleventh.floorOffset, 0.15f);
  EXPECT_TRUE(touchable(eleventh));
}

struct EdgeCase {
  const char* name;
  float dx;  // from the box's centre; the box is 1.2 wide, the prop 0.6
  bool takenIn;
};

class ContainerEdgeTest : public ContainerTest, public ::testing::WithParamInterface<EdgeCase> {};

// Both edges of the box, just over and just past: a near miss falls to the floor beside it.
TEST_P(ContainerEdgeTest, APropOverlappingTheBoxGoesInAndANearMissFallsBeside) {
  Prop_Controller& p = *toys(1)[0];
  pw.dropAt(p, {kBoxAt.x + GetParam().dx, kBoxAt.y + 0.2f});
  EXPECT_EQ(p.inContainer, GetParam().takenIn);
  EXPECT_EQ(box->slotsFilled, GetParam().takenIn ? 1 : 0);
  if (!GetParam().takenIn) {
    pw.seconds(2);
    EXPECT_TRUE(p.collidingWithFloor);
    EXPECT_EQ(p.transform().parent(), &pw.root->transform());
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, ContainerEdgeTest,
                         ::testing::Values(EdgeCase{"LeftEdgeJustOver", -0.85f, true},
                                           EdgeCase{"LeftEdgeJustPast", -0.95f, false},
                                           EdgeCase{"RightEdgeJustOver", 0.85f, true},
                                           EdgeCase{"RightEdgeJustPast", 0.95f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A character standing in front of the box: the toy let go over its paw goes into the paw, and
// the box does not go on counting it; a paw that is already full leaves it in the box.
TEST_F(ContainerTest, APawOverTheBoxTakesTheToyAndTheBoxLetsItGo) {
  auto cat = pw.character("Cat", {kBoxAt.x, kBoxAt.y + 0.2f});
  std::vector<Prop_Controller*> t = toys(3);
  dropIntoBox(*t[0]);
  EXPECT_EQ(t[0]->transform().parent(), &cat.left->transform());
  EXPECT_EQ(box->slotsFilled, 0);
  EXPECT_TRUE(t[0]->mySortingGroup->enabled());
  EXPECT_EQ(t[0]->getComponent<engine::BoxCollider2D>()->size(), Vec2(0.6f, 0.6f));

  dropIntoBox(*t[1]);  // the left paw is full: it goes to neither paw, into the box
  EXPECT_EQ(t[1]->transform().parent(), &box->transform());
  EXPECT_EQ(box->slotsFilled, 1);
  EXPECT_FALSE(cat.right->currentlyHoldingProp);
}

TEST_F(ContainerTest, AContainerIsNotTakenIntoAContainer) {
  Prop_Controller& other = pw.prop("OtherBox", {-10, 3, -14}, "Container");
  engine::GameObject& inner = pw.w.createObject("Lid", &other.transform());
  inner.addComponent<Prop_Container>();
  pw.frames(2);
  dropIntoBox(other);
  EXPECT_EQ(box->slotsFilled, 0);
  EXPECT_EQ(other.transform().parent(), &pw.root->transform());
  EXPECT_FALSE(other.inContainer);
}

// A level change shows the props of the level again and switches their colliders back on; the
// ones under the top must stay out of reach.
TEST_F(ContainerTest, AfterALevelChangeOnlyTheTopPropOfABoxCanBeTouched) {
  pw.w.setSceneLoader([](engine::World&, int) {}, 3);
  pw.w.loadSceneNow(1);
  std::vector<Prop_Controller*> t = toys(3);
  for (Prop_Controller* p : t) dropIntoBox(*p);
  pw.w.loadSceneNow(2);
  pw.w.loadSceneNow(1);
  EXPECT_FALSE(touchable(*t[0]));
  EXPECT_FALSE(touchable(*t[1]));
  EXPECT_TRUE(touchable(*t[2]));
}

// ---- the washing machine's drum

// Level 1 brings the drum, standing where its slot table was written; level 2 brings none.
// The store and the props root stay alive from the start.
class DrumTest : public ::testing::Test {
 protected:
  PropWorld pw;
  int drumsMade = 0;

  void SetUp() override {
    pw.w.createObject("PERSISTENCE").addComponent<PERSISTENCE>();
    pw.w.setSceneLoader(
        [this](engine::World& world, int index) {
          if (index != 1) return;
          ++drumsMade;
          engine::GameObject& drum = world.createObject("Drum");
          drum.setTag("Machine");
          drum.setLayer(Layer::IgnoreRaycast);
          drum.transform().setPosition({MACHINE_Container::kReferenceDrum.x, MACHINE_Container::kReferenceDrum.y, 0});
          auto& box = drum.addComponent<engine::BoxCollider2D>();
          box.setSize({0.8f, 0.8f});
          box.setOffset({0, -1.0f});
          box.setTrigger(true);
          drum.addComponent<MACHINE_Container>();
        },
        3);
    pw.w.loadSceneNow(1);
  }
  MACHINE_Container* drum() const { return pw.w.findObjectOfType<MACHINE_Container>(); }
  std::vector<Prop_Controller*> toys(int count) {
    std::vector<Prop_Controller*> made;
    for (int i = 0; i < count; ++i)
      made.push_back(&pw.prop("Toy" + std::to_string(i + 1), {60.0f - 1.5f * static_cast<float>(i), 3, -14}));
    pw.frames(2);
    return made;
  }
  void dropIntoDrum(Prop_Controller& p) { pw.dropAt(p, {66.6f, -2.8f}); }
};

TEST_F(DrumTest, FivePropsLieInTheDrumsSlotsAndTheStoreKeepsThem) {
  std::vector<Prop_Controller*> t = toys(5);
  PERSISTENCE& store = *PERSISTENCE::instance;
  EXPECT_EQ(store.WashingMachine.get(), &drum()->gameObject());
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    Prop_Controller& p = *t[static_cast<size_t>(n - 1)];
    dropIntoDrum(p);
    EXPECT_EQ(drum()->slot(n).get(), &p.gameObject());
    EXPECT_EQ(store.slotsFilled, n);
    EXPECT_EQ(p.transform().parent(), &pw.root->transform()) << "the drum is not its parent";
    expectNear(p.transform().localPosition(), MACHINE_Container::kSlotTable[static_cast<size_t>(n - 1)].position);
    EXPECT_TRUE(p.inMachine);
    EXPECT_TRUE(p.myRigidbody2D->isKinematic());
    EXPECT_FALSE(p.mySortingGroup->enabled());
    const engine::Bounds2D mine = p.getComponent<engine::BoxCollider2D>()->bounds();
    const engine::Bounds2D theDrum = drum()->myBoxCollider2D->bounds();
    EXPECT_NEAR(mine.min.x, theDrum.min.x, 1e-4);
    EXPECT_NEAR(mine.min.y, theDrum.min.y, 1e-4);
    if (n >= 2) {
      EXPECT_FALSE(t[static_cast<size_t>(n - 2)]->getComponent<engine::BoxCollider2D>()->enabled());
    }
  }
  EXPECT_TRUE(drum()->containerIsFull);
  EXPECT_EQ(store.fifthProp.get(), &t[4]->gameObject());
  EXPECT_TRUE(pw.logged("Sorting group being disabled"));
  pw.frames(30);
  expectNear(t[0]->transform().localPosition(), MACHINE_Container::kSlotTable[0].position);  // stays, does not fall
}

TEST_F(DrumTest, TheDrumKeepsItsFivePropsAcrossTwoLevelChangesAndRefusesASixth) {
  std::vector<Prop_Controller*> t = toys(6);
  for (int i = 0; i < 5; ++i) dropIntoDrum(*t[static_cast<size_t>(i)]);
  for (int trip = 1; trip <= 2; ++trip) {
    SCOPED_TRACE(trip);
    pw.w.loadSceneNow(2);
    EXPECT_EQ(t[0]->transform().localScale(), Vec3(0, 0, 0)) << "hidden on the other level";
    pw.w.loadSceneNow(1);
    pw.frames(2);
    EXPECT_EQ(drumsMade, trip + 1);
    MACHINE_Container* d = drum();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->slotsFilled, 5);
    EXPECT_TRUE(d->containerIsFull);
    for (int n = 1; n <= 5; ++n) {
      Prop_Controller& p = *t[static_cast<size_t>(n - 1)];
      EXPECT_EQ(d->slot(n).get(), &p.gameObject());
      expectNear(p.transform().localPosition(), MACHINE_Container::kSlotTable[static_cast<size_t>(n - 1)].position);
      EXPECT_EQ(p.machineObject.get(), &d->gameObject());
      EXPECT_EQ(p.getComponent<engine::BoxCollider2D>()->enabled(), n == 5) << "only the top one is in reach";
    }
  }
  Prop_Controller& sixth = *t[5];
  dropIntoDrum(sixth);
  EXPECT_FALSE(sixth.inMachine);
  EXPECT_FALSE(sixth.myRigidbody2D->isKinematic()) << "falls";

  // The top one comes out of the new drum, and the store forgets it.
  t[4]->OnTouchBegan();
  EXPECT_FALSE(t[4]->inMachine);
  EXPECT_EQ(drum()->slotsFilled, 4);
  EXPECT_EQ(PERSISTENCE::instance->slotsFilled, 4);
  EXPECT_FALSE(PERSISTENCE::instance->fifthProp);
  EXPECT_TRUE(t[3]->getComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(pw.logged("RemoveProp is being called"));
}

// A drum that stands elsewhere in the house keeps its slots in the same place around it.
TEST_F(DrumTest, TheSlotsMoveWithTheDrum) {
  drum()->transform().setPosition({30, -2.83f, 0});
  for (int n = 1; n <= 5; ++n) {
    const MACHINE_Container::Slot& s = MACHINE_Container::kSlotTable[static_cast<size_t>(n - 1)];
    const Vec3 at = drum()->slotPosition(n);
    EXPECT_NEAR(at.x, 30 - s.colliderShift.x, 1e-4) << n;
    EXPECT_NEAR(at.y, -2.83f - s.colliderShift.y, 1e-4) << n;
    EXPECT_EQ(at.z, s.position.z);
  }
}

TEST_F(DrumTest, AWashFoldsTheOutfitsAndLeavesTheToyAsItIs) {
  std::vector<Prop_Controller*> t = toys(3);
  auto& shirt = t[0]->gameObject().addComponent<Prop_Costume>();
  auto& dress = t[2]->gameObject().addComponent<Prop_Costume>();
  shirt.isFolded = dress.isFolded = false;  // both have been worn
  for (Prop_Controller* p : t) dropIntoDrum(*p);
  const Vec3 toyAt = t[1]->transform().position();

  drum()->WashProps();
  EXPECT_TRUE(shirt.isFolded);
  EXPECT_TRUE(dress.isFolded);
  EXPECT_EQ(t[1]->transform().position(), toyAt);
  EXPECT_EQ(drum()->slotsFilled, 3);
  for (const char* n : {"1", "2", "3", "4", "5"}) EXPECT_TRUE(pw.w.log().contains(n)) << n;
}

TEST_F(DrumTest, ShuttingTheMachinesDoorRunsAWashWithASplash) {
  engine::GameObject& machine = pw.w.createObject("Machine");
  auto& washer = machine.addComponent<Machine_WashingMachine>();
  drum()->transform().setParent(&machine.transform(), true);
  drum()->gameObject().addComponent<engine::AudioSource>();
  drum()->washClip = pw.clip;
  std::vector<Prop_Controller*> t = toys(1);
  auto& shirt = t[0]->gameObject().addComponent<Prop_Costume>();
  shirt.isFolded = false;
  dropIntoDrum(*t[0]);
  pw.w.audio().clearPlayed();

  washer.TriggerWashCycle(true);  // opened: nothing is washed
  EXPECT_FALSE(shirt.isFolded);
  washer.TriggerWashCycle(false);
  EXPECT_TRUE(shirt.isFolded);
  ASSERT_FALSE(pw.w.audio().played().empty());
  EXPECT_NE(pw.w.audio().played().back().object.find("Drum"), std::string::npos);
}

// ---- stacking

class StackTest : public ::testing::Test {
 protected:
  PropWorld pw;

  void SetUp() override { pw.floor("Floor", 0, 4, FloorCollidesWith::Both, 0, 30); }

  // A prop with its stacking part on a grandchild, as the blocks and books have it: 0.6 tall,
  // so it lies 0.6 above the centre of the prop below.
  Prop_Stackable& block(const std::string& name, Vec2 at) {
    Prop_Controller& p = pw.prop(name, {at.x, at.y, -14});
    engine::GameObject& stack = pw.w.createObject("Stack", &p.transform());
    engine::GameObject& area = pw.w.createObject("Area", &stack.transform());
    area.setLayer(Layer::IgnoreRaycast);
    auto& box = area.addComponent<engine::BoxCollider2D>();
    box.setSize({0.5f, 0.5f});
    box.setTrigger(true);
    auto& s = area.addComponent<Prop_Stackable>();
    s.canBeStackedOn = s.canStackOnOtherProps = true;
    s.myStackOffset = {0, 0.3f, 0};
    s.otherPropStackOffset = {0, 0.3f, -0.05f};
    s.stackClip = pw.landing;
    return s;
  }
  static Prop_Controller& propOf(Prop_Stackable& s) { return *s.myPropController; }
  static engine::Transform& rootOf(Prop_Stackable& s) { return propOf(s).transform(); }

  // Two blocks resting on the floor, the second let go on the first.
  std::pair<Prop_Stackable*, Prop_Stackable*> stackTwo() {
    Prop_Stackable& below = block("Below", {0, 0.3f});
    Prop_Stackable& above = block("Above", {-6, 0.3f});
    pw.frames(30);
    pw.dropAt(propOf(above), {0, 0.7f});
    return {&below, &above};
  }
};

TEST_F(StackTest, ABlockLetGoOnABlockLiesOnItAndMovesWithIt) {
  auto [below, above] = stackTwo();
  ASSERT_TRUE(above->isStacked);
  EXPECT_EQ(rootOf(*above).parent(), &rootOf(*below));
  EXPECT_TRUE(below->hasStackedProp);
  EXPECT_EQ(above->lastPropGO.get(), &below->gameObject());
  expectNear(rootOf(*above).position(), below->transform().position() + Vec3{0, 0.6f, -0.05f});
  EXPECT_FALSE(propOf(*above).mySortingGroup->enabled()) << "drawn with the block below";
  EXPECT_TRUE(propOf(*above).myRigidbody2D->isKinematic());
  EXPECT_EQ(pw.w.audio().played().back().clip, "drop");

  // The block below is carried off: the one on it goes along, and they come down together.
  Prop_Controller& carried = propOf(*below);
  pw.dragTo(carried, {5, 2});
  EXPECT_NEAR(rootOf(*above).position().x, 5, 1e-4);
  carried.OnTouchEnded();
  pw.seconds(3);
  EXPECT_TRUE(carried.collidingWithFloor);
  EXPECT_EQ(rootOf(*above).parent(), &rootOf(*below));
  EXPECT_NEAR(rootOf(*above).position().y - rootOf(*below).position().y, 0.6f, 1e-4);
}

TEST_F(StackTest, PickingUpTheTopBlockTakesItOffAgain) {
  auto [below, above] = stackTwo();
  Prop_Controller& top = propOf(*above);
  top.OnTouchBegan();
  EXPECT_FALSE(above->isStacked);
  EXPECT_FALSE(below->hasStackedProp);
  EXPECT_EQ(top.transform().parent(), &pw.root->transform());
  EXPECT_TRUE(top.mySortingGroup->enabled());
  top.transform().setPosition({-4, 2, -3});
  pw.frames(3);
  top.OnTouchEnded();
  EXPECT_FALSE(above->isStacked) << "let go over nothing, it falls";
  pw.seconds(3);
  EXPECT_TRUE(top.collidingWithFloor);
  EXPECT_EQ(top.transform().parent(), &pw.root->transform());
}

// A contact that ended while the prop was not held leaves overProp set: a later release far
// away must not fetch the prop back onto that block.
TEST_F(StackTest, OnlyABlockTouchedAtTheReleaseTakesTheProp) {
  Prop_Stackable& below = block("Below", {0, 0.3f});
  Prop_Stackable& beside = block("Beside", {0.45f, 0.3f});  // touching, at rest
  pw.frames(30);
  ASSERT_TRUE(beside.overProp);
  pw.dropAt(propOf(below), {-5, 1.3f});  // the block it touched goes away; `beside` is not held
  pw.seconds(2);
  pw.dropAt(propOf(beside), {5, 1.3f});
  EXPECT_FALSE(beside.isStacked);
  EXPECT_EQ(propOf(beside).transform().parent(), &pw.root->transform());
}

TEST_F(StackTest, ABlockNeverLiesOnTheBlockItCarries) {
  auto [below, above] = stackTwo();
  // The lower block, carrying the upper one, is let go where the upper one touches it.
  Prop_Controller& carrier = propOf(*below);
  pw.dropAt(carrier, {0.1f, 2});
  EXPECT_FALSE(below->isStacked);
  EXPECT_EQ(carrier.transform().parent(), &pw.root->transform());
}

// The block below carries one prop; a third let go where it touches both lies on the top one.
TEST_F(StackTest, APropLetGoOnAStackLiesOnItsTopBlock) {
  auto [below, above] = stackTwo();
  Prop_Stackable& third = block("Third", {-8, 0.3f});
  pw.frames(30);
  pw.dropAt(propOf(third), {0.05f, 0.75f});
  EXPECT_EQ(rootOf(third).parent(), &rootOf(*above));
  EXPECT_TRUE(above->isStacked);
  EXPECT_TRUE(above->hasStackedProp);
  expectNear(rootOf(third).position(), rootOf(*below).position() + Vec3{0, 1.2f, -0.1f});
}

// Two fingers on one stack: one lifts the top block, the other the block under it; the top one
// let go on the lower one while that is still held lies on it, and they land together.
TEST_F(StackTest, TwoFingersOnOneStack) {
  auto [below, above] = stackTwo();
  Prop_Controller& top = propOf(*above);
  Prop_Controller& bottom = propOf(*below);
  top.OnTouchBegan();
  bottom.OnTouchBegan();
  EXPECT_FALSE(above->isStacked);
  top.transform().setPosition({-3, 3, -3});
  bottom.transform().setPosition({3, 3, -3});
  pw.frames(3);
  top.transform().setPosition({3, 3.4f, -3});
  pw.frames(3);
  top.OnTouchEnded();
  EXPECT_TRUE(above->isStacked);
  EXPECT_EQ(top.transform().parent(), &bottom.transform());
  bottom.OnTouchEnded();
  pw.seconds(3);
  EXPECT_TRUE(bottom.collidingWithFloor);
  EXPECT_EQ(top.transform().parent(), &bottom.transform());
  EXPECT_NEAR(top.transform().position().x, 3, 1e-4);
}

// ---- the shopping bag

TEST(ShoppingBag, TakesFiveItemsAndRefusesASixth) {
  PropWorld pw;
  auto& bag = pw.w.createObject("Bag").addComponent<Prop_ShoppingBag>();
  std::vector<engine::GameObject*> items;
  for (int n = 1; n <= 6; ++n) items.push_back(&pw.w.createObject("Item" + std::to_string(n)));
  for (engine::GameObject* it : items) bag.AddItemToBag(it);
  EXPECT_EQ(bag.itemCount, 5);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(bag.item(n).get(), items[static_cast<size_t>(n - 1)]);
  EXPECT_TRUE(pw.logged("Problem inside : Prop_ShoppingBag"));
}

// Items 1 and 3 come out as new props where the bag was, under the props root so that they
// live on across level changes, and drop to the floor; the bag is gone.
TEST(ShoppingBag, OpeningItMakesNewPropsOfItsItemsAndHidesIt) {
  PropWorld pw;
  pw.floor("Floor", 0, 4, FloorCollidesWith::Both, 0, 30);
  Prop_Controller& apple = pw.prop("Apple", {-20, 5, -14});
  Prop_Controller& pear = pw.prop("Pear", {-22, 5, -14});
  engine::GameObject& bagObject = pw.w.createObject("Bag");
  bagObject.transform().setPosition({3, 2, -14});
  auto& bag = bagObject.addComponent<Prop_ShoppingBag>();
  bag.item01 = &apple.gameObject();
  bag.item03 = &pear.gameObject();
  bag.itemCount = 2;
  const size_t registered = pw.root->getComponent<PERSIST_PROPS>()->allProps.size();

  bag.RemoveItemsFromBag();
  EXPECT_FALSE(bagObject.activeSelf());
  std::vector<Prop_Controller*> made;
  for (Prop_Controller* p : pw.w.findObjectsOfType<Prop_Controller>())
    if (p != &apple && p != &pear) made.push_back(p);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(pw.root->getComponent<PERSIST_PROPS>()->allProps.size(), registered + 2);
  for (Prop_Controller* p : made) {
    EXPECT_EQ(p->transform().parent(), &pw.root->transform());
    EXPECT_NEAR(p->transform().position().x, 3, 1e-4);
  }
  pw.seconds(2);
  for (Prop_Controller* p : made) EXPECT_TRUE(p->collidingWithFloor);
  EXPECT_NEAR(apple.transform().position().x, -20, 1e-4) << "the items themselves stay where they were";
  EXPECT_NEAR(apple.transform().position().y, 5, 1e-4);
}

}  // namespace
