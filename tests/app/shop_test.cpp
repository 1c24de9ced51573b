// The toy shop at the right end of level 1, played in the real level: the trolley a character
// pushes, the till that takes payment for what is put in the bag beside it, and the bag a child
// carries home and opens.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics.h"
#include "engine/render.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/SceneLabels.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_ShoppingBag.h"
#include "game/props/Shop_Bag.h"
#include "game/props/Shop_Till.h"
#include "game/props/Shop_Trolley.h"
#include "level1_world.h"
#include "run_pawhouse.h"
#include "scratch_dir.h"

using namespace pawhouse;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using testsupport::Level1;

namespace {

constexpr float kStandingY = -3.6f;          // a character's root on the room's standing line
constexpr float kPushingY = -4.5f + 2.6f;    // ... and while it pushes the trolley
constexpr float kTrolleyRestY = -4.5f + 1.01f;

class Shop : public ::testing::Test {
 protected:
  Level1 room;

  void SetUp() override {
    // Along the house to the shop, as a child's finger on the wall would.
    for (int i = 0; i < 6; ++i) room.panBy(12);
    room.frames(30);
  }
  GameObject& object(const std::string& path) {
    GameObject* o = room.world.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Doll_Controller& kitten() { return *object("Kitten2").getComponent<Doll_Controller>(); }
  Prop_Controller& prop(const std::string& name) { return *object("Props/" + name).getComponent<Prop_Controller>(); }
  Vec2 at(const GameObject& o) { return {o.transform().position().x, o.transform().position().y}; }
  // Where a finger lets go for a held prop to come down over `o`: a held prop hangs a unit
  // above the finger, so that the finger does not hide it.
  Vec2 over(const GameObject& o) { return {o.transform().position().x, o.transform().position().y - 1.0f}; }

  // The second kitten carried into the shop, next to the trolley.
  void kittenIntoTheShop() {
    room.drag({52.6f, -3.4f}, {61, kStandingY});
    room.frames(60);
  }
  // The trolley taken by its frame and let go against the kitten's body.
  void trolleyOntoTheKitten() {
    room.drag({62.6f, -3.0f}, {61.6f, -4.0f});
    room.frames(30);
  }
};

// The README's shopping trip, played as the program plays it: its pictures go to a scratch folder.
TEST(ShopScript, AKittenPushesTheTrolleyFillsItPaysAndCarriesTheBagHome) {
  testsupport::ScratchDir scratch{"shop"};
  testsupport::playPictureScript(scratch.dir(), "shop.txt", {"--scene", "1"}, 4);
}

GameObject* trolleyObject(engine::World& w) {
  for (Shop_Trolley* t : w.findObjectsOfType<Shop_Trolley>()) return &t->transform().parent()->gameObject();
  return nullptr;
}

TEST_F(Shop, ATrolleyLetGoAgainstACharacterHooksOnAndComesFreeWhenPickedUp) {
  kittenIntoTheShop();
  GameObject* cart = trolleyObject(room.world);
  ASSERT_NE(cart, nullptr);
  Shop_Trolley& part = *cart->getComponentInChildren<Shop_Trolley>();
  trolleyOntoTheKitten();

  Doll_Controller& k = kitten();
  EXPECT_TRUE(k.isPushingTrolley);
  EXPECT_EQ(cart->transform().parent(), &k.transform());
  EXPECT_NEAR(cart->transform().localPosition().x, part.pushedPosition.x, 1e-4);
  EXPECT_NEAR(cart->transform().localPosition().y, part.pushedPosition.y, 1e-4);
  EXPECT_EQ(part.HandleBarRenderer->sprite, part.heldHandleBarSprite);
  // On the trolley's step: the feet reach down to the shop floor, the character stands taller
  // and draws seven floors further forward; its arms take nothing, others cannot stand on it.
  EXPECT_NEAR(k.transform().position().y, kPushingY, 1e-3);
  EXPECT_EQ(k.mySortingGroup->sortingLayerName, "Floor18");
  EXPECT_NEAR(k.myFeet->transform().localPosition().y, -2.6f, 1e-4);
  EXPECT_TRUE(k.myDollMask->enabled());
  EXPECT_FALSE(k.myLeftArm->getComponent<engine::Collider2D>()->enabled());
  EXPECT_NEAR(k.myPropMask->size().y, 5.5f, 1e-4);

  // Pushed along the shop, the trolley goes with it.
  room.drag({61, kPushingY + 0.2f}, {64, kPushingY + 0.2f});
  room.frames(60);
  EXPECT_TRUE(k.isPushingTrolley);
  EXPECT_NEAR(k.transform().position().y, kPushingY, 1e-3);
  EXPECT_EQ(k.mySortingGroup->sortingLayerName, "Floor11") << "set down, it draws on its floor's layer";
  EXPECT_NEAR(cart->transform().position().x, 64 + part.pushedPosition.x, 0.05f);

  // Taken by its frame, the trolley comes free and lands on the floor by itself.
  const Vec2 frame{cart->transform().position().x + 0.6f, cart->transform().position().y - 0.2f};
  room.drag(frame, {67, -3.0f});
  room.frames(90);
  EXPECT_FALSE(k.isPushingTrolley);
  EXPECT_EQ(k.mySortingGroup->sortingLayerName, "Floor11");
  EXPECT_NEAR(k.transform().position().y, kStandingY, 1e-3);
  EXPECT_TRUE(k.myLeftArm->getComponent<engine::Collider2D>()->enabled());
  EXPECT_FALSE(k.myDollMask->enabled());
  EXPECT_EQ(cart->transform().parent(), &PERSIST_PROPS::instance->transform());
  EXPECT_NEAR(cart->transform().position().y, kTrolleyRestY, 1e-3);
  EXPECT_EQ(part.HandleBarRenderer->sprite, part.unheldHandleBarSprite);
  EXPECT_TRUE(room.played("trolley_wheels", cart->path()));
}

TEST_F(Shop, ATrolleyLetGoOnACharacterWithAToyInAPawStaysFree) {
  kittenIntoTheShop();
  kitten().holdingPropInRightPaw = true;
  trolleyOntoTheKitten();
  GameObject* cart = trolleyObject(room.world);
  EXPECT_FALSE(kitten().isPushingTrolley);
  EXPECT_EQ(cart->transform().parent(), &PERSIST_PROPS::instance->transform());
  room.frames(120);
  EXPECT_NEAR(cart->transform().position().y, kTrolleyRestY, 1e-3) << "it lands, it is not lost";
}

TEST_F(Shop, TheShopkeeperDoesNotPushTheTrolley) {
  Doll_Controller& keeper = *object("Shopkeeper").getComponent<Doll_Controller>();
  room.drag({71.4f, -3.4f}, {61, kStandingY});
  room.frames(60);
  trolleyOntoTheKitten();
  EXPECT_FALSE(keeper.isPushingTrolley);
}

TEST_F(Shop, APusherLetGoOnTheDrawerIsPushedBackOutAboveIt) {
  kittenIntoTheShop();
  trolleyOntoTheKitten();
  ASSERT_TRUE(kitten().isPushingTrolley);
  // The drawer opened with its button (bottom right of the screen).
  const Vec2 button{static_cast<float>(room.world.screenWidth() - 64), static_cast<float>(room.world.screenHeight() - 64)};
  room.world.input().touchDown(1, button);
  room.frames(1);
  room.world.input().touchUp(1, button);
  room.frames(60);
  const float x = kitten().transform().position().x;
  room.drag({x, kPushingY + 0.2f}, {x, -7.5f});
  room.frames(60);
  EXPECT_FALSE(kitten().isInCD);
  EXPECT_TRUE(kitten().isPushingTrolley);
  EXPECT_NEAR(kitten().transform().position().y, -4.5f, 0.05f);
}

TEST_F(Shop, APusherLetGoOnTheRoomFloorStepsOffItsTrolley) {
  kittenIntoTheShop();
  trolleyOntoTheKitten();
  ASSERT_TRUE(kitten().isPushingTrolley);
  // Out of the shop, onto the room floor (floor 4), which does not hold a pusher.
  room.drag({61, kPushingY + 0.2f}, {54, kPushingY});
  room.frames(120);
  GameObject* cart = trolleyObject(room.world);
  EXPECT_FALSE(kitten().isPushingTrolley);
  EXPECT_EQ(kitten().FloorLayer, 4);
  EXPECT_EQ(kitten().mySortingGroup->sortingLayerName, "Floor04");
  EXPECT_NEAR(kitten().transform().position().y, kStandingY, 1e-3);
  EXPECT_EQ(cart->transform().parent(), &PERSIST_PROPS::instance->transform());
  EXPECT_NEAR(cart->transform().position().y, kTrolleyRestY, 1e-3);
}

TEST_F(Shop, APusherTakesItsTrolleyUpstairsInTheDrawerAndBack) {
  kittenIntoTheShop();
  trolleyOntoTheKitten();
  Doll_Controller& k = kitten();  // found by path only here: in the drawer it hangs below its slot
  GameObject* cart = trolleyObject(room.world);
  room.world.loadSceneNow(2);
  room.frames(30);
  EXPECT_TRUE(k.overCharacterDrawer);
  EXPECT_TRUE(cart->transform().isChildOf(k.transform()));
  room.world.loadSceneNow(1);
  room.frames(60);
  EXPECT_FALSE(k.overCharacterDrawer);
  EXPECT_TRUE(k.isPushingTrolley);
  EXPECT_TRUE(cart->transform().isChildOf(k.transform()));
  EXPECT_NEAR(k.transform().position().y, kPushingY, 1e-3);
}

struct LayerCase {
  const char* before;
  const char* pushing;
};

class PusherLayer : public ::testing::TestWithParam<LayerCase> {};

TEST_P(PusherLayer, MovesSevenFloorsForwardAndBack) {
  Level1 room;
  const LayerCase c = GetParam();
  Doll_Controller& cat = *room.world.findByPath("Cat")->getComponent<Doll_Controller>();
  cat.mySortingGroup->sortingLayerName = c.before;
  cat.PushTrolley(true);
  EXPECT_EQ(cat.mySortingGroup->sortingLayerName, c.pushing);
  cat.PushTrolley(false);
  EXPECT_EQ(cat.mySortingGroup->sortingLayerName, c.before);
  // Told once more that it stopped (a freed trolley picked up again), it stays where it is.
  cat.PushTrolley(false);
  EXPECT_EQ(cat.mySortingGroup->sortingLayerName, c.before);
}

INSTANTIATE_TEST_SUITE_P(Layers, PusherLayer,
                         ::testing::Values(LayerCase{"Floor05", "Floor12"}, LayerCase{"Floor01", "Floor08"},
                                           LayerCase{"Floor13", "Floor20"}, LayerCase{"Floor11", "Floor18"},
                                           LayerCase{"Floor14", "Floor14"}, LayerCase{"Staircase02", "Staircase02"},
                                           LayerCase{"HiddenDoll", "HiddenDoll"}, LayerCase{"Furniture", "Furniture"}));

// ---- the till and the bag

TEST_F(Shop, OnlyShopGoodsStandOnTheCounter) {
  Prop_Controller& duck = prop("ShopDuck");
  room.drag(at(duck.gameObject()), {66.0f, -2.3f});
  room.frames(90);
  EXPECT_EQ(duck.FloorLayer, 3);
  EXPECT_NEAR(duck.transform().position().y, -2.73f + duck.floorOffset, 1e-3);

  Prop_Controller& fish = prop("ShopFish");
  fish.gameObject().setTag(Tag::Untagged);  // bought
  room.drag(at(fish.gameObject()), {66.6f, -2.3f});
  room.frames(120);
  EXPECT_EQ(fish.FloorLayer, 11) << "it falls past the counter to the shop floor";
  EXPECT_NEAR(fish.transform().position().y, -4.5f + fish.floorOffset, 1e-3);
}

TEST_F(Shop, AGoodPutInTheBagAtTheTillIsPaidForAndTheBagCarriesItHome) {
  Shop_Bag& bag = *object("Props/ShopBag").getComponent<Shop_Bag>();
  Prop_Controller& duck = prop("ShopDuck");
  room.drag(at(duck.gameObject()), over(bag.gameObject()));
  room.frames(5);
  EXPECT_EQ(bag.myContainer->slotsFilled, 1);
  EXPECT_EQ(duck.gameObject().tag(), Tag::Untagged) << "paid for: the child's to take home";
  EXPECT_EQ(bag.itemCount, 1);
  EXPECT_EQ(bag.mySpriteRenderer->sprite, bag.fullBag);
  EXPECT_FALSE(bag.BackOfBag->activeSelf());
  EXPECT_TRUE(bag.myButton->activeSelf());
  EXPECT_EQ(bag.myShoppingBag->item01.get(), &duck.gameObject());
  EXPECT_TRUE(room.played("till_ring", "/House/ShopCorner/Till"));

  // Carried away from the counter: a new, empty bag stands at the till.
  room.drag(at(bag.gameObject()), {62, -3.6f});
  room.frames(90);
  Shop_Till& till = *object("House/ShopCorner/Till").getComponent<Shop_Till>();
  ASSERT_NE(till.bagAtTill.get(), nullptr);
  EXPECT_NE(till.bagAtTill.get(), &bag);
  EXPECT_EQ(till.bagAtTill->itemCount, 0);

  // Its handle tapped, the bag opens: the duck comes out where the bag was and lands, the bag is gone.
  const Vec3 where = bag.transform().position();
  room.tap({bag.myButton->transform().position().x, bag.myButton->transform().position().y});
  room.frames(90);
  EXPECT_FALSE(bag.gameObject().activeSelf());
  EXPECT_EQ(duck.transform().parent(), &PERSIST_PROPS::instance->transform());
  EXPECT_TRUE(duck.gameObject().activeInHierarchy());
  EXPECT_NEAR(duck.transform().position().x, where.x, 0.8f);
  EXPECT_NEAR(duck.transform().position().y, -4.5f + duck.floorOffset, 1e-3);
}

TEST_F(Shop, TheBagHoldsFiveAndASixthFallsOut) {
  Shop_Bag& bag = *object("Props/ShopBag").getComponent<Shop_Bag>();
  const char* goods[] = {"ShopDuck", "ShopPlant", "ShopTeddy", "ShopBook", "ShopFish", "ShopBall"};
  for (const char* g : goods) {
    room.drag(at(prop(g).gameObject()), over(bag.gameObject()));
    room.frames(5);
  }
  room.frames(120);
  EXPECT_EQ(bag.myContainer->slotsFilled, 5);
  EXPECT_EQ(bag.myShoppingBag->itemCount, 5);
  Prop_Controller& ball = prop("ShopBall");
  EXPECT_EQ(ball.transform().parent(), &PERSIST_PROPS::instance->transform());
  EXPECT_FALSE(ball.transform().isChildOf(bag.transform()));
  EXPECT_EQ(ball.FloorLayer, 3) << "it lands on the counter beside the bag";
  EXPECT_TRUE(ball.myRigidbody2D->isKinematic()) << "at rest";
}

TEST_F(Shop, AGoodPutInABagAwayFromTheTillIsNotPaidFor) {
  Shop_Bag& bag = *object("Props/ShopBag").getComponent<Shop_Bag>();
  room.drag(at(bag.gameObject()), {62, -3.6f});
  room.frames(90);
  Prop_Controller& duck = prop("ShopDuck");
  room.drag(at(duck.gameObject()), over(bag.gameObject()));
  room.frames(30);
  EXPECT_EQ(bag.myContainer->slotsFilled, 1);
  EXPECT_EQ(duck.gameObject().tag(), Tag::Unpurchased);
  EXPECT_FALSE(bag.myButton->activeSelf());
}

TEST_F(Shop, TheTillKeepsItsBagAcrossALevelChange) {
  room.world.loadSceneNow(2);
  room.frames(30);
  room.world.loadSceneNow(1);
  room.frames(30);
  int bags = 0;
  for (Shop_Bag* b : room.world.findObjectsOfType<Shop_Bag>()) bags += b->gameObject().activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(bags, 1) << "no second bag is put out for the one still standing there";
}

}  // namespace

// A toy held in the shop while the house goes upstairs (another finger on the staircase) stays
// on its floor, out of sight, and is found where the finger let it go once the child is back.
TEST_F(Shop, AToyHeldWhileTheHouseGoesUpstairsWaitsDownstairs) {
  GameObject& apple = object("Props/ShopApple");
  room.world.input().touchDown(0, room.screenOf(at(apple)));
  room.frames(2);
  // Over the shop's floor, clear of the shelves and the window sill.
  room.world.input().touchMove(0, room.screenOf({at(apple).x - 3.0f, at(apple).y}));
  room.frames(2);
  ASSERT_TRUE(prop("ShopApple").isSelected);
  const float heldAt = at(apple).x;
  room.world.loadSceneNow(2);
  room.frames(60);
  room.world.input().touchUp(0, room.screenOf(at(apple)));
  room.frames(2);
  EXPECT_EQ(prop("ShopApple").propIsOnLevel, 1);
  EXPECT_EQ(apple.transform().localScale().x, 0) << "not shown upstairs, beyond its walls";
  room.world.loadSceneNow(1);
  room.frames(120);
  EXPECT_NEAR(at(apple).x, heldAt, 0.05f);
  EXPECT_GT(apple.transform().localScale().x, 0);
  EXPECT_LT(at(apple).y, -3.5f) << "it came down";
  EXPECT_GT(at(apple).y, -4.6f) << "onto the floor, not through it";
}
