// The front door and the delivery containers in the house as level 1 sets them up: the visitors
// take turns, a first touch collects a container and the next opens it into new props under the
// props root, and what was delivered lives on across level changes like every other prop.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/ClassWideState.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_PizzaBox_Open.h"
#include "game/rewards/ENV_FrontDoor.h"
#include "game/rewards/Prop_DeliveryBox.h"
#include "game/rewards/Prop_GroceryBag.h"
#include "game/rewards/Prop_PizzaBox_Closed.h"
#include "game/rewards/UI_Reward_Meter.h"
#include "platform/analytics.h"

namespace pawhouse {
namespace {

constexpr double kFrame = 1.0 / 60;

class DeliveriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ContentSettings content = engine::loadContent(w, std::string(PAWHOUSE_SOURCE_DIR) + "/content");
    engine::installSceneLoader(w, content, [](const engine::DataError& e) { ADD_FAILURE() << e.what(); });
    w.loadSceneNow(1);
    run(0.1);
  }
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) w.tick(kFrame);
  }
  ENV_FrontDoor& door() { return *w.findObjectOfType<ENV_FrontDoor>(); }
  UI_Reward_Meter& meter() { return *PERSISTENCE::instance->myRewardMeter; }
  std::vector<engine::Ref<engine::GameObject>>& allProps() { return PERSIST_PROPS::instance->allProps; }
  // The visitor of `turn` arrives with a new container, as the door animation's event makes it.
  engine::GameObject& deliver(int turn) {
    ENV_FrontDoor::deliveryPersonCounter = turn;
    door().ActivateDelivery();
    engine::GameObject* c = door().deliveredContainer.get();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // A finger down on the prop and up again, as the touch dispatcher calls it.
  void touch(engine::GameObject& prop) {
    Prop_Controller* pc = prop.getComponent<Prop_Controller>();
    ASSERT_NE(pc, nullptr);
    pc->OnTouchBegan();
    run(kFrame);
    if (prop.activeInHierarchy()) pc->OnTouchEnded();
    run(kFrame);
  }
  // The props registered since `before` entries.
  std::vector<engine::GameObject*> madeSince(size_t before) {
    std::vector<engine::GameObject*> out;
    for (size_t i = before; i < allProps().size(); ++i) out.push_back(allProps()[i].get());
    return out;
  }

  engine::World w;
  platform::RecordingAnalytics events;
  platform::ScopedAnalytics sent{&events};
};

TEST_F(DeliveriesTest, TheVisitorsTakeTurnsAndTheFourthDeliveryIsABoxAgain) {
  struct Turn {
    const char* visitor;
    const char* tag;
  };
  const Turn turns[] = {{"delivery_postman", "DeliveryBox"},
                        {"delivery_pizza_cook", "PizzaBox"},
                        {"delivery_grocer", "GroceryBag"},
                        {"delivery_postman", "DeliveryBox"}};
  ENV_FrontDoor::deliveryPersonCounter = 1;
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.tag);
    const size_t before = allProps().size();
    door().ActivateDelivery();
    engine::GameObject* c = door().deliveredContainer.get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->tag(), t.tag);
    EXPECT_EQ(door().mySpriteRenderer->sprite->name, t.visitor);
    // A prop like any other: registered, under the props root, waiting in the visitor's paws.
    ASSERT_EQ(allProps().size(), before + 1);
    EXPECT_EQ(allProps().back().get(), c);
    EXPECT_EQ(c->transform().parent(), &PERSIST_PROPS::instance->transform());
    EXPECT_EQ(c->transform().position(), door().DeliveryBoxPosition);
    auto* container = c->getComponent<DeliveryContainer>();
    EXPECT_FALSE(container->mySpriteRenderer->enabled());
    EXPECT_TRUE(container->LargeCollider->enabled());
    EXPECT_EQ(container->frontDoorAnimator.get(), door().myAnimator.get());
    door().CompleteDelivery();
  }
  EXPECT_EQ(ENV_FrontDoor::deliveryPersonCounter, 2);
}

TEST_F(DeliveriesTest, AnUnknownTurnBringsNobody) {
  ENV_FrontDoor::deliveryPersonCounter = 7;
  const size_t before = allProps().size();
  door().ActivateDelivery();
  EXPECT_EQ(allProps().size(), before);
  EXPECT_EQ(ENV_FrontDoor::deliveryPersonCounter, 7);
}

// The whole visit through the meter and the door's animation: one visitor per "OpenDoor", and
// the meter takes taps again once the collected container has sent the visitor away.
TEST_F(DeliveriesTest, ATapOnTheMeterBringsOneVisitorWhoLeavesAfterTheFirstTouch) {
  ASSERT_EQ(meter().DeliveryManAnimator.get(), door().frontDoorAnimator.get());
  meter().UpdateRewardMeter(true);
  const size_t before = allProps().size();
  meter().TriggerRewardDelivery();
  run(4);
  ASSERT_EQ(allProps().size(), before + 1);
  engine::GameObject& container = *allProps().back();
  EXPECT_TRUE(door().mySpriteRenderer->gameObject().activeSelf());
  EXPECT_FALSE(meter().myButton->interactable);

  touch(container);
  run(2);
  EXPECT_FALSE(door().mySpriteRenderer->gameObject().activeSelf());
  EXPECT_TRUE(meter().myButton->interactable);
  run(6);
  EXPECT_EQ(allProps().size(), before + 1);
}

// What a child hears: the bell as the visitor comes, the box opening and the pop of the gift.
TEST_F(DeliveriesTest, TheBellRingsForTheVisitorAndTheOpeningSoundsWithAPop) {
  auto heard = [&](const std::string& clip) {
    size_t n = 0;
    for (const engine::PlayRecord& p : w.audio().played()) n += p.clip == clip;
    return n;
  };
  meter().UpdateRewardMeter(true);
  meter().TriggerRewardDelivery();
  run(4);
  EXPECT_EQ(heard("door_bell"), 1u);
  engine::GameObject& box = *door().deliveredContainer;
  touch(box);
  EXPECT_EQ(heard("box_open"), 0u);
  touch(box);
  EXPECT_EQ(heard("box_open"), 1u);
  EXPECT_EQ(heard("gift_pop"), 1u);
}

// What each container leaves behind and what it tells the analytics.
struct Kind {
  int turn;
  const char* name;
  size_t propsOut;
};

class DeliveryKinds : public DeliveriesTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(DeliveryKinds, TheFirstTouchCollectsAndTheSecondOpens) {
  const Kind k = GetParam();
  engine::GameObject& c = deliver(k.turn);
  auto& container = *c.getComponent<DeliveryContainer>();
  const size_t before = allProps().size();

  touch(c);
  EXPECT_TRUE(container.isCollected);
  EXPECT_TRUE(container.mySpriteRenderer->enabled());
  EXPECT_FALSE(container.LargeCollider->enabled());
  EXPECT_TRUE(door().myAnimator->getTrigger("HidePostman"));
  EXPECT_EQ(allProps().size(), before);
  EXPECT_EQ(events.count(std::string("Reward_Collected_") + k.name), 1u);

  touch(c);
  EXPECT_TRUE(container.isOpened);
  EXPECT_FALSE(container.mySpriteRenderer->enabled());
  const std::vector<engine::GameObject*> made = madeSince(before);
  ASSERT_EQ(made.size(), k.propsOut);
  for (engine::GameObject* p : made) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->transform().parent(), &PERSIST_PROPS::instance->transform());
    EXPECT_FALSE(p->getComponent<engine::Rigidbody2D>()->isKinematic()) << p->name() << " should fall";
    EXPECT_EQ(p->getComponent<Prop_Controller>()->propIsOnLevel, 1);
  }
  EXPECT_EQ(events.count(std::string("Reward_Opened_") + k.name), 1u);
  EXPECT_TRUE(c.activeSelf());
  run(1.05);
  EXPECT_FALSE(c.activeSelf());
  EXPECT_EQ(allProps()[before - 1].get(), &c);  // switched off, still registered
  // What came out lands on the hall's floor.
  run(2);
  for (engine::GameObject* p : made) EXPECT_TRUE(p->getComponent<engine::Rigidbody2D>()->isKinematic()) << p->name();
}

// An opened container is done: a touch in the second before it goes neither shows it again nor
// opens it a second time.
TEST_P(DeliveryKinds, ATouchInTheSecondAfterOpeningChangesNothing) {
  const Kind k = GetParam();
  engine::GameObject& c = deliver(k.turn);
  touch(c);
  touch(c);
  const size_t after = allProps().size();
  touch(c);
  touch(c);
  EXPECT_FALSE(c.getComponent<DeliveryContainer>()->mySpriteRenderer->enabled());
  EXPECT_EQ(allProps().size(), after);
  EXPECT_EQ(events.count(std::string("Reward_Collected_") + k.name), 1u);
  EXPECT_EQ(events.count(std::string("Reward_Opened_") + k.name), 1u);
}

INSTANTIATE_TEST_SUITE_P(House, DeliveryKinds,
                         ::testing::Values(Kind{1, "DeliveryBox", 1}, Kind{2, "PizzaBox", 1}, Kind{3, "GroceryBag", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeliveriesTest, SixBoxesInARowHoldSixDifferentGifts) {
  std::set<std::string> gifts;
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& box = deliver(1);
    touch(box);
    touch(box);
    engine::GameObject* gift = box.getComponent<Prop_DeliveryBox>()->newGift.get();
    ASSERT_NE(gift, nullptr);
    gifts.insert(gift->name());
  }
  EXPECT_EQ(gifts.size(), 6u);
}

TEST_F(DeliveriesTest, TheGroceriesComeOutSideBySideAtDepthMinusTwo) {
  engine::GameObject& bag = deliver(3);
  touch(bag);
  auto& groceries = *bag.getComponent<Prop_GroceryBag>();
  groceries.LeftByVisitor();  // no-op once collected
  groceries.OnSelect();       // opened where it is now, before anything falls
  const engine::Vec3 at = bag.transform().position();
  const float offsets[] = {-0.5f, -0.2f, 0.2f, 0.5f};
  const engine::Ref<engine::GameObject>* made[] = {&groceries.newGift01, &groceries.newGift02, &groceries.newGift03,
                                                   &groceries.newGift04};
  std::set<std::string> names;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* g = made[i]->get();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->transform().position().x, at.x + offsets[i]);
    EXPECT_FLOAT_EQ(g->transform().position().y, at.y);
    EXPECT_FLOAT_EQ(g->transform().position().z, -2);
    names.insert(g->name());
  }
  EXPECT_EQ(names.size(), 4u);  // four different groceries
}

TEST_F(DeliveriesTest, ThePizzaBoxOpensOnceAndIsPutAway) {
  engine::GameObject& pizza = deliver(2);
  touch(pizza);
  auto& closed = *pizza.getComponent<Prop_PizzaBox_Closed>();
  const size_t openBoxes = w.findObjectsOfType<Prop_PizzaBox_Open>().size();
  for (int i = 0; i < 4; ++i) closed.OnSelect();
  EXPECT_EQ(w.findObjectsOfType<Prop_PizzaBox_Open>().size(), openBoxes + 1);
  ASSERT_NE(closed.newGift.get(), nullptr);
  EXPECT_EQ(closed.newGift->getComponent<Prop_PizzaBox_Open>()->numberOfServings, 6);
  run(1.05);
  EXPECT_FALSE(pizza.activeSelf());
  EXPECT_EQ(pizza.transform().position(), engine::Vec3(0, 25, 0));
}

// A pool shorter than seven still gives a gift each time and never draws for ever; an empty one
// opens with nothing and says so.
TEST_F(DeliveriesTest, AShortPoolEndsAndAnEmptyOneGivesNothing) {
  const std::vector<engine::Ref<engine::GameObject>> two(PERSIST_PROPS::instance->DeliveryBox->getComponent<Prop_DeliveryBox>()->PresentList.begin(),
                                                         PERSIST_PROPS::instance->DeliveryBox->getComponent<Prop_DeliveryBox>()->PresentList.begin() + 2);
  for (int i = 0; i < 8; ++i) {
    engine::GameObject& box = deliver(1);
    auto& b = *box.getComponent<Prop_DeliveryBox>();
    b.PresentList = two;
    touch(box);
    touch(box);
    ASSERT_NE(b.newGift.get(), nullptr);
    EXPECT_EQ(b.nextPresent, 0);  // the only gift of a pool of two that can be drawn
  }
  engine::GameObject& empty = deliver(1);
  auto& e = *empty.getComponent<Prop_DeliveryBox>();
  e.PresentList.clear();
  const size_t before = allProps().size();
  touch(empty);
  touch(empty);
  EXPECT_EQ(allProps().size(), before);
  EXPECT_EQ(e.newGift.get(), nullptr);
  EXPECT_TRUE(e.isOpened);
  bool said = false;
  for (const std::string& line : w.log().lines()) said |= line.find("PresentList is empty") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST_F(DeliveriesTest, ADeliveredContainerAndItsGiftsSurviveALevelChangeAndBack) {
  engine::GameObject& box = deliver(1);
  touch(box);
  touch(box);
  engine::Ref<engine::GameObject> gift = box.getComponent<Prop_DeliveryBox>()->newGift;
  engine::Ref<engine::GameObject> bag(&deliver(3));
  touch(*bag);  // collected, not yet opened
  run(3);
  const engine::Vec3 giftAt = gift->transform().position();

  w.loadSceneNow(2);
  run(0.5);
  ASSERT_TRUE(gift && bag);
  EXPECT_EQ(gift->transform().localScale(), engine::Vec3(0, 0, 0));  // hidden upstairs
  w.loadSceneNow(1);
  run(0.5);
  ASSERT_TRUE(gift && bag);
  EXPECT_TRUE(gift->activeInHierarchy());
  EXPECT_NE(gift->transform().localScale(), engine::Vec3(0, 0, 0));
  // Where it lay (its depth follows its order among the props, which others change).
  EXPECT_EQ(gift->transform().position().xy(), giftAt.xy());
  EXPECT_TRUE(bag->activeInHierarchy());
  EXPECT_TRUE(bag->getComponent<Prop_GroceryBag>()->isCollected);
  // The bag still opens on the next touch, with the new level's door in the house.
  const size_t before = allProps().size();
  touch(*bag);
  EXPECT_EQ(allProps().size(), before + 4);
}

// The level is left while the visitor still holds the container: the container stays at the
// door as a box of its own (drawn, falling onto the step), and the meter takes taps again.
TEST_F(DeliveriesTest, LeavingTheLevelWhileTheVisitorWaitsLeavesTheContainerAtTheDoor) {
  meter().UpdateRewardMeter(true);
  meter().TriggerRewardDelivery();
  run(4);
  engine::Ref<engine::GameObject> container = door().deliveredContainer;
  ASSERT_TRUE(container);
  EXPECT_FALSE(meter().myButton->interactable);
  w.loadSceneNow(2);
  run(0.5);
  EXPECT_TRUE(meter().myButton->interactable);
  w.loadSceneNow(1);
  run(2);
  ASSERT_TRUE(container);
  auto& c = *container->getComponent<DeliveryContainer>();
  EXPECT_TRUE(c.mySpriteRenderer->enabled());
  EXPECT_LT(container->transform().position().y, door().DeliveryBoxPosition.y - 0.5f);  // on the floor
  EXPECT_TRUE(container->getComponent<engine::Rigidbody2D>()->isKinematic());           // landed
  touch(*container);
  EXPECT_TRUE(c.isCollected);
  touch(*container);
  EXPECT_TRUE(c.isOpened);
}

// The map opened while the door is still opening: the visitor never came, so the delivery waits
// on the meter again, and a tap on it back on level 1 brings the visitor.
TEST_F(DeliveriesTest, ALevelLeftBeforeTheVisitorCameGivesTheDeliveryBackToTheMeter) {
  meter().UpdateRewardMeter(true);
  meter().TriggerRewardDelivery();
  run(2.5);
  ASSERT_EQ(door().deliveredContainer.get(), nullptr);
  EXPECT_EQ(meter().rewardCounter, 0);
  EXPECT_TRUE(door().frontDoorAnimator->isInState("Opening"));
  const size_t before = allProps().size();
  w.loadSceneNow(0);
  run(0.5);
  EXPECT_EQ(meter().rewardCounter, 1);
  EXPECT_TRUE(meter().rewardMeterVisible);
  EXPECT_TRUE(meter().myButton->interactable);
  w.loadSceneNow(1);
  run(0.5);
  meter().TriggerRewardDelivery();
  run(4);
  EXPECT_EQ(allProps().size(), before + 1);
  EXPECT_EQ(meter().rewardCounter, 0);
}

// The game ends (the world goes) while the door opens and while the visitor waits: the door's
// last calls reach a meter and a container that are going too, and nothing is left dangling.
TEST(DeliveriesEnd, TheGameEndingInTheMiddleOfADeliveryEndsCleanly) {
  for (double at : {1.0, 4.0}) {
    SCOPED_TRACE(at);
    ResetClassWideState();  // each world a fresh run
    engine::World other;
    engine::ContentSettings content = engine::loadContent(other, std::string(PAWHOUSE_SOURCE_DIR) + "/content");
    engine::installSceneLoader(other, content, [](const engine::DataError& e) { ADD_FAILURE() << e.what(); });
    other.loadSceneNow(1);
    for (int i = 0; i < 6; ++i) other.tick(kFrame);
    UI_Reward_Meter& m = *PERSISTENCE::instance->myRewardMeter;
    m.UpdateRewardMeter(true);
    m.TriggerRewardDelivery();
    for (int i = 0, n = static_cast<int>(at * 60); i < n; ++i) other.tick(kFrame);
  }
}

TEST_F(DeliveriesTest, EveryLoadOfLevelOneGivesTheMeterThatLevelsDoor) {
  w.loadSceneNow(2);
  run(0.1);
  w.loadSceneNow(1);
  run(0.1);
  EXPECT_EQ(meter().DeliveryManAnimator.get(), door().frontDoorAnimator.get());
  EXPECT_EQ(door().myRewardMeter.get(), &meter());
}

}  // namespace
}  // namespace pawhouse
