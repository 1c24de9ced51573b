// Eating and drinking: food let go over a mouth, glasses drunk and filled from bottles, plates,
// the candy jar and the pizza box, and the two analytics events they send.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "../characters/doll_rig.h"
#include "engine/data/instantiate.h"
#include "game/props/Prop_Bottle.h"
#include "game/props/Prop_Candy.h"
#include "game/props/Prop_Drink.h"
#include "game/props/Prop_Food.h"
#include "game/props/Prop_Food_PizzaSlice.h"
#include "game/props/Prop_PizzaBox_Open.h"
#include "game/props/Prop_Plate.h"
#include "platform/analytics.h"
#include "prop_test_world.h"
#include "../../scratch_dir.h"

using namespace pawhouse;
using namespace pawhouse::testing;
using engine::Vec2;
using engine::Vec3;

namespace {

// Shared fixture for all the food, drink, bottle, plate, candy and pizza tests. The helpers park
// props at x -6, y 4 by default, away from the doll at x 4, y 0, so nothing overlaps until a test
// drags it there.
class FoodDrinkTest : public ::testing::Test {
 protected:
  PropWorld pw;
  platform::RecordingAnalytics analytics;
  // Must stay declared after analytics: members are destroyed in reverse order, so the
  // installation ends before the recorder it points to.
  platform::ScopedAnalytics installed{&analytics};

  DollRig cat(Vec3 at = {4, 0, -12}) {
    DollRig r = makeDoll(pw.w, {at});
    pw.frames(1);
    return r;
  }
  static Vec2 mouthOf(const DollRig& r) { return r.mouth->transform().position().xy(); }

  // A food prop as the prefab builds it: the eating part two levels below the root.
  Prop_Food& food(const std::string& name, Vec3 at = {-6, 4, -11}) {
    // No test sets myPropController, so the eating part has to find its controller above it in the
    // hierarchy; the tests use that reference as soon as this returns.
    Prop_Controller& pc = pw.prop(name, at, Tag::Food);
    engine::GameObject& look = pw.w.createObject("Look", &pc.transform());
    engine::GameObject& part = pw.w.createObject("Eat", &look.transform());
    auto& f = part.addComponent<Prop_Food>();
    pw.frames(1);
    return f;
  }
  // What the touch dispatcher does for food.
  void letGo(Prop_Food& f) {
    // The controller hears the release before the food does, so the food reacts to a prop whose
    // drag has already ended.
    f.myPropController->OnTouchEnded();
    f.OnTouchEnded();
  }

  Prop_Drink& glass(const std::string& name, Vec3 at, bool full) {
    Prop_Controller& pc = pw.prop(name, at, Tag::Drink);
    engine::GameObject& liquid = pw.w.createObject("Liquid", &pc.transform());
    auto& sr = liquid.addComponent<engine::SpriteRenderer>();
    // The fields are filled in before the batch closes, so the component's start-up works from the
    // wired renderer, glassIsFull and liquidColor rather than from defaults.
    pw.w.beginBatch();
    auto& d = pc.gameObject().addComponent<Prop_Drink>();
    d.mySpriteRenderer = &sr;
    d.mySortingGroup = pc.mySortingGroup;
    d.myCollider = pc.getComponent<engine::BoxCollider2D>();
    d.glassIsFull = full;
    d.liquidColor = {1, 0.9f, 0.6f, 1};
    pw.w.endBatch();
    pw.frames(1);
    return d;
  }

  // Unlike Prop_Drink, which sits on the prop's root, Prop_Bottle sits on the Contents child. The
  // root carries the tilt, so tests read rotation through pc() and not from the bottle's own
  // transform.
  Prop_Bottle& bottle(const std::string& name, int units, Vec3 at = {-6, 4, -11}) {
    Prop_Controller& pc = pw.prop(name, at, Tag::Bottle);
    pw.w.beginBatch();
    engine::GameObject& contents = pw.w.createObject("Contents", &pc.transform());
    auto& sr = contents.addComponent<engine::SpriteRenderer>();
    auto& b = contents.addComponent<Prop_Bottle>();
    b.unitsInBottle = units;
    b.liquidColor = {1, 1, 1, 1};
    b.contentsSpriteRenderer = &sr;
    b.mySortingGroup = pc.mySortingGroup;
    b.myAudioSource = pc.getComponent<engine::AudioSource>();
    b.FullBottleImage = sprite(pw.w, "bottle_full");
    b.HalfBottleImage = sprite(pw.w, "bottle_half");
    pw.w.endBatch();
    pw.frames(1);
    return b;
  }
  // Works for both layouts: the search starts at the behaviour's own object, which finds a glass's
  // controller, and goes up, which finds a bottle's.
  static Prop_Controller& pc(engine::Behaviour& b) { return *b.getComponentInParent<Prop_Controller>(); }
};

// ---- eating

TEST_F(FoodDrinkTest, FoodLetGoOverAMouthIsEatenOnceWithItsEvent) {
  DollRig r = cat();
  Prop_Food& apple = food("Apple");
  pw.dragTo(*apple.myPropController, mouthOf(r) + Vec2{0, 0.3f});
  ASSERT_TRUE(apple.isOverMouth);
  // Forgets the sounds made by the drag, so the "pop" found below can only come from the release.
  pw.w.audio().clearPlayed();
  letGo(apple);

  EXPECT_FALSE(apple.myPropController->gameObject().activeSelf());
  ASSERT_EQ(analytics.count("FoodEaten"), 1u);
  const auto& e = analytics.sent.front();
  EXPECT_EQ(std::get<std::string>(e.parameters.at("food type")), "Apple");
  // No frame runs between the release and this check, so the event's time can be compared with the
  // world's clock exactly.
  EXPECT_DOUBLE_EQ(std::get<double>(e.parameters.at("time eaten")), pw.w.time());
  EXPECT_TRUE(r.mouth->myParticleSystem->isPlaying());
  EXPECT_TRUE(std::any_of(pw.w.audio().played().begin(), pw.w.audio().played().end(),
                          [](const auto& p) { return p.clip == "pop"; }));
  EXPECT_TRUE(r.head->myAnimator->getTrigger("Yummy"));

  // Switched off, it leaves the mouth untold and is never eaten again.
  pw.frames(3);
  // A direct call still runs on a switched-off object, so a count that stays at 1 shows that the
  // food itself refuses a second eating.
  apple.OnTouchEnded();
  EXPECT_EQ(analytics.count("FoodEaten"), 1u);
}

TEST_F(FoodDrinkTest, FoodThatLeftTheMouthBeforeItWasLetGoIsNotEaten) {
  DollRig r = cat();
  Prop_Food& bread = food("Bread");
  pw.dragTo(*bread.myPropController, mouthOf(r) + Vec2{0, 0.3f});
  // Moved away while still held. The frames that follow let the overlap end, so isOverMouth is
  // already false when the release arrives.
  bread.myPropController->transform().setPosition({-6, 4, -3});
  pw.frames(3);
  EXPECT_FALSE(bread.isOverMouth);
  letGo(bread);
  EXPECT_TRUE(bread.myPropController->gameObject().activeSelf());
  EXPECT_EQ(analytics.count("FoodEaten"), 0u);
}

TEST_F(FoodDrinkTest, FoodEatenOverAPawLeavesThePawEmpty) {
  DollRig r = cat();
  Prop_Food& cake = food("Cake");
  // Low over the mouth, where the left paw's catch box reaches too.
  const Vec2 at = mouthOf(r) + Vec2{-0.25f, 0};
  pw.dragTo(*cake.myPropController, at);
  ASSERT_TRUE(cake.isOverMouth);
  // Guards the setup: without a paw in reach the checks below would pass without testing anything.
  ASSERT_TRUE(cake.myPropController->overLeftPaw || cake.myPropController->overRightPaw);
  // The controller handles the release first, with a paw in reach, and the food second. Eating has
  // to win: neither arm nor the doll's own flags may go on claiming a prop that has been switched
  // off.
  letGo(cake);

  EXPECT_FALSE(cake.myPropController->gameObject().activeSelf());
  EXPECT_TRUE(cake.myPropController->isOnPropsRoot());
  EXPECT_FALSE(r.leftArm->currentlyHoldingProp);
  EXPECT_FALSE(r.rightArm->currentlyHoldingProp);
  EXPECT_FALSE(r.doll->holdingPropInLeftPaw);
  EXPECT_FALSE(r.doll->holdingPropInRightPaw);
  EXPECT_FALSE(r.leftArm->itemBeingHeld);
}

// ---- drinking

TEST_F(FoodDrinkTest, AFullGlassIsDrunkOnlyWhileItIsDragged) {
  DollRig r = cat();
  Prop_Drink& milk = glass("Milk", {-6, 4, -11}, true);
  // A character carried into a standing glass: not drunk.
  milk.OverMouth(*r.mouth->myCollider);
  EXPECT_TRUE(milk.glassIsFull);
  EXPECT_FALSE(r.head->myAnimator->getTrigger("Yummy"));

  pw.dragTo(pc(milk), mouthOf(r));
  // Drinking happens on contact during the drag, with no release needed. The flag drops at once
  // while the liquid stays visible, so glassIsFull and the renderer disagree for a while.
  EXPECT_FALSE(milk.glassIsFull);
  EXPECT_EQ(milk.dollReference.get(), &r.mouth->gameObject());
  EXPECT_TRUE(r.head->myAnimator->getTrigger("Yummy"));
  EXPECT_TRUE(milk.mySpriteRenderer->enabled());  // until the drinking animation empties it
}

TEST_F(FoodDrinkTest, TheDrinkControllerEmptiesItsGlass) {
  Prop_Drink& juice = glass("Juice", {-6, 4, -11}, true);
  EXPECT_TRUE(juice.mySpriteRenderer->enabled());
  EXPECT_EQ(juice.mySpriteRenderer->color, juice.liquidColor);
  auto& controller = juice.gameObject().addComponent<Prop_DrinkController>();
  controller.myDrink = &juice;
  // The method is looked up by its name as text, so renaming it would still compile; this check
  // catches that before the call.
  ASSERT_TRUE(controller.hasMethod("DrinkFromProp"));
  controller.invokeMethod("DrinkFromProp");
  // This glass never touched a mouth, so DrinkFromProp alone has to clear the flag and hide the
  // liquid.
  EXPECT_FALSE(juice.glassIsFull);
  EXPECT_FALSE(juice.mySpriteRenderer->enabled());
}

TEST_F(FoodDrinkTest, AnEmptyGlassStartsWithoutLiquid) {
  Prop_Drink& cup = glass("Cup", {-6, 4, -11}, false);
  EXPECT_FALSE(cup.mySpriteRenderer->enabled());
}

TEST_F(FoodDrinkTest, ABottleOfTwoPoursIntoTwoGlassesAndEndsOnItsSide) {
  // The glasses stand 3 units apart so that the bottle meets one at a time.
  Prop_Drink& first = glass("GlassA", {0, 0, -11}, false);
  Prop_Drink& second = glass("GlassB", {3, 0, -11}, false);
  Prop_Bottle& milk = bottle("Milk", 2);
  ASSERT_EQ(milk.contentsSpriteRenderer->sprite.get(), milk.FullBottleImage.get());

  pw.dragTo(pc(milk), {0, 0});
  // One contact pours one unit, even though the bottle stays over the glass: 2 becomes 1. The
  // bottle's look follows the count: full image at 2, half image at 1, renderer off at 0.
  EXPECT_EQ(milk.unitsInBottle, 1);
  EXPECT_TRUE(first.glassIsFull);
  EXPECT_TRUE(first.mySpriteRenderer->enabled());
  // The glass was built with {1, 0.9, 0.6, 1}; pouring replaces that with the bottle's {1, 1, 1,
  // 1}.
  EXPECT_EQ(first.mySpriteRenderer->color, milk.liquidColor);
  EXPECT_EQ(milk.contentsSpriteRenderer->sprite.get(), milk.HalfBottleImage.get());
  EXPECT_EQ(milk.glassReference.get(), &first.gameObject());
  // Turning takes time, so the angle is read only after the tilt has had time to finish.
  pw.seconds(0.6);
  EXPECT_NEAR(pc(milk).transform().localRotation().degrees(), 45, 1e-3f);

  pc(milk).transform().setPosition({-6, 4, -3});
  pw.seconds(0.6);
  EXPECT_NEAR(pc(milk).transform().localRotation().degrees(), 0, 1e-3f);  // upright again

  // The bottle is still held from the first drag, so moving its transform is enough to bring it
  // over the second glass and pour the last unit.
  pc(milk).transform().setPosition({3, 0, -3});
  pw.frames(3);
  EXPECT_EQ(milk.unitsInBottle, 0);
  EXPECT_TRUE(second.glassIsFull);
  EXPECT_FALSE(milk.contentsSpriteRenderer->enabled());
  ASSERT_EQ(analytics.count("DrinkFinished"), 1u);
  EXPECT_EQ(std::get<std::string>(analytics.sent.back().parameters.at("drink type")), "Milk");

  pc(milk).transform().setPosition({-6, 4, -3});
  pw.frames(2);
  pw.seconds(0.5);
  // An empty bottle does not return to 0 degrees on leaving the glass as it did after the first
  // pour; it ends at -90, the opposite way from the 45 degree pouring tilt. Lying down sends no
  // second event.
  EXPECT_NEAR(pc(milk).transform().localRotation().degrees(), -90, 1e-3f);
  EXPECT_EQ(analytics.count("DrinkFinished"), 1u);
}

TEST_F(FoodDrinkTest, ABottleOverAFullGlassOnlyNotesIt) {
  Prop_Drink& full = glass("Full", {0, 0, -11}, true);
  Prop_Bottle& juice = bottle("Juice", 2);
  pw.dragTo(pc(juice), {0, 0});
  // A full glass costs the bottle nothing, yet it is still remembered as glassReference, so a set
  // reference does not mean that something was poured.
  EXPECT_EQ(juice.unitsInBottle, 2);
  EXPECT_EQ(juice.glassReference.get(), &full.gameObject());
}

TEST_F(FoodDrinkTest, ABottleThatIsNotDraggedPoursNothing) {
  Prop_Bottle& juice = bottle("Juice", 2, {0, 0, -11});
  Prop_Drink& empty = glass("Empty", {0, 0, -11}, false);
  pw.frames(3);
  EXPECT_EQ(juice.unitsInBottle, 2);
  EXPECT_FALSE(empty.glassIsFull);
  // Bottle and glass share the same spot, but without a drag the bottle does not even note the
  // glass, unlike the dragged bottle over a full one.
  EXPECT_FALSE(juice.glassReference);
}

TEST_F(FoodDrinkTest, AnEmptyBottleLaidOnItsSideStaysThere) {
  Prop_Bottle& b = bottle("Water", 0);
  EXPECT_EQ(analytics.count("DrinkFinished"), 1u);  // created empty
  b.invokeMethod("LayBottleOnSide");
  // The second call must leave the angle at -90 and not add another quarter turn to reach -180.
  b.invokeMethod("LayBottleOnSide");
  EXPECT_NEAR(pc(b).transform().localRotation().degrees(), -90, 1e-3f);
  // With 0 units left, removing one more must neither take the count to -1 nor report the drink as
  // finished again.
  b.invokeMethod("RemoveUnitFromBottle");
  EXPECT_EQ(b.unitsInBottle, 0);
  EXPECT_EQ(analytics.count("DrinkFinished"), 1u);
}

TEST_F(FoodDrinkTest, RemovingTheLastUnitEmptiesTheBottle) {
  Prop_Bottle& b = bottle("Lemonade", 1);
  // No glass is involved: the step from 1 to 0 by itself hides the contents and sends the event,
  // with no frame needed.
  b.RemoveUnitFromBottle();
  EXPECT_EQ(b.unitsInBottle, 0);
  EXPECT_FALSE(b.contentsSpriteRenderer->enabled());
  EXPECT_EQ(analytics.count("DrinkFinished"), 1u);
}

// ---- plates

TEST_F(FoodDrinkTest, APlateShowsCleanOrDirtyAndNotesFoodAndPlates) {
  for (bool clean : {true, false}) {
    Prop_Controller& pcPlate = pw.prop(clean ? "Clean" : "Dirty", {0, clean ? 0.0f : 5.0f, -11}, Tag::Plate);
    pw.w.beginBatch();
    auto& sr = pcPlate.gameObject().addComponent<engine::SpriteRenderer>();
    auto& plate = pcPlate.gameObject().addComponent<Prop_Plate>();
    plate.plateIsClean = clean;
    plate.mySpriteRenderer = &sr;
    plate.CleanPlate = sprite(pw.w, "plate_clean");
    plate.DirtyPlate = sprite(pw.w, "plate_dirty");
    pw.w.endBatch();
    // Read straight after the batch closes with no frame run, so the plate must have chosen its
    // sprite during start-up.
    EXPECT_EQ(sr.sprite, clean ? plate.CleanPlate : plate.DirtyPlate);
    EXPECT_EQ(plate.myPropController.get(), &pcPlate);
  }
  // Two plates exist by now and either may be returned, so the drop position is taken from the
  // plate found and not written as a constant.
  Prop_Plate& plate = *pw.w.findObjectOfType<Prop_Plate>();
  Prop_Food& pear = food("Pear");
  pw.dropAt(*pear.myPropController, plate.transform().position().xy());
  pw.frames(1);
  // The plate notes the food's root object, not the nested part that holds Prop_Food.
  EXPECT_EQ(plate.foodReference.get(), &pear.myPropController->gameObject());
}

// ---- candy and pizza

TEST_F(FoodDrinkTest, TheCandyJarNeverRunsOut) {
  Prop_Controller& first = pw.prop("Candy", {0, 0, -11});
  pw.w.beginBatch();
  first.isCandy = true;
  // The prop already has a box collider of its own, so the jar area is a second one on the same
  // object. It is handed over through inUnitCollider because a lookup by type could return the
  // other.
  auto& jarArea = first.gameObject().addComponent<engine::BoxCollider2D>();  // the jar's touch area
  jarArea.setSize({1.2f, 1.2f});
  jarArea.setTrigger(true);
  engine::GameObject& look = pw.w.createObject("Look", &first.transform());
  look.addComponent<engine::SpriteRenderer>().setEnabled(false);
  auto& candy = first.gameObject().addComponent<Prop_Candy>();
  candy.inUnitCollider = &jarArea;
  pw.w.endBatch();
  pw.frames(1);

  Prop_Candy* taking = &candy;
  for (int take = 0; take < 3; ++take) {
    // Counted afresh each round, since candies taken earlier are still in the world; each touch
    // must add exactly one.
    const size_t before = pw.w.findObjectsOfType<Prop_Candy>().size();
    Prop_Controller& takenPc = *taking->getComponent<Prop_Controller>();
    takenPc.OnTouchBegan();
    // Being taken turns the candy into a visible, ordinary prop: oneUse is cleared, the jar area
    // is switched off and the sprite is shown. The replacement checked below must have the
    // opposite of all three.
    EXPECT_FALSE(taking->oneUse);
    EXPECT_FALSE(taking->inUnitCollider->enabled());
    EXPECT_TRUE(taking->getComponentInChildren<engine::SpriteRenderer>(true)->enabled());

    auto candies = pw.w.findObjectsOfType<Prop_Candy>();
    ASSERT_EQ(candies.size(), before + 1);
    Prop_Candy* waiting = nullptr;
    for (Prop_Candy* c : candies)
      if (c->oneUse) waiting = c;
    ASSERT_TRUE(waiting);
    // The replacement appears where the jar stands, and although it arises while the first candy
    // is being picked up, it must not inherit the selected state.
    EXPECT_EQ(waiting->transform().position(), Vec3(0, 0, -11));
    EXPECT_FALSE(waiting->getComponentInChildren<engine::SpriteRenderer>(true)->enabled());
    EXPECT_TRUE(waiting->inUnitCollider->enabled());
    const Prop_Controller& waitingPc = *waiting->getComponent<Prop_Controller>();
    EXPECT_FALSE(waitingPc.isSelected);
    EXPECT_EQ(waitingPc.mySortingGroup->sortingLayerName, "Floor01");
    EXPECT_TRUE(waitingPc.isOnPropsRoot());
    const auto& all = PERSIST_PROPS::instance->allProps;
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto& p) { return p.get() == &waiting->gameObject(); }));

    // Takes 0, 1 and 2 are parked at x -6, -7 and -8, clear of the jar and of one another, before
    // being let go.
    takenPc.transform().setPosition({-6.0f - static_cast<float>(take), 4, -3});
    pw.frames(2);
    takenPc.OnTouchEnded();
    pw.frames(2);
    // The next round picks up the replacement, which proves that a copy can itself produce a copy.
    taking = waiting;
  }
}

class PizzaTest : public FoodDrinkTest {
 protected:
  Prop_PizzaBox_Open* box = nullptr;
  // The last slice destroys the box, which leaves the raw box pointer dangling. This reference
  // reads as empty once the object is gone, so it is the one to test.
  engine::Ref<engine::GameObject> boxObject;

  void SetUp() override {
    Prop_Controller& boxPc = pw.prop("PizzaBoxOpen", {0, 0, -11});
    pw.w.beginBatch();
    auto& sr = boxPc.gameObject().addComponent<engine::SpriteRenderer>();
    box = &boxPc.gameObject().addComponent<Prop_PizzaBox_Open>();
    box->mySpriteRenderer = &sr;
    box->portions05 = sprite(pw.w, "pizza5");
    box->portions04 = sprite(pw.w, "pizza4");
    box->portions03 = sprite(pw.w, "pizza3");
    box->portions02 = sprite(pw.w, "pizza2");
    box->portions01 = sprite(pw.w, "pizza1");
    pw.w.endBatch();
    boxObject = &boxPc.gameObject();

    Prop_Controller& slicePc = pw.prop("Slice", {0, 0, -11}, Tag::Food);
    pw.w.beginBatch();
    slicePc.transform().setParent(&boxPc.transform(), false);
    slicePc.transform().setLocalPosition({0, 0, 0});
    slicePc.isSliceOfPizza = true;
    engine::GameObject& look = pw.w.createObject("Look", &slicePc.transform());
    look.addComponent<engine::SpriteRenderer>().setEnabled(false);
    auto& slice = slicePc.gameObject().addComponent<Prop_Food_PizzaSlice>();
    slice.PizzaBox = &boxPc.transform();
    slice.myBoxCollider2D = slicePc.getComponent<engine::BoxCollider2D>();
    pw.w.endBatch();
    // A slice still in the box is not to be listed as a prop. Taking it out of allProps here also
    // means that finding it there after a touch proves the pick added it.
    std::erase_if(PERSIST_PROPS::instance->allProps, [&](const auto& p) { return p.get() == &slicePc.gameObject(); });
    pw.frames(1);
  }
  // Returns the direct child of the box that still has inPizzaBox set, or null when there is none
  // or the box itself has gone.
  Prop_Food_PizzaSlice* waitingSlice() {
    if (!boxObject) return nullptr;
    for (engine::Transform* child : boxObject->transform().children())
      if (auto* s = child->gameObject().getComponent<Prop_Food_PizzaSlice>(); s && s->inPizzaBox) return s;
    return nullptr;
  }
};

TEST_F(PizzaTest, SixSlicesComeOutOfTheBoxAndTheLastTakesTheBoxAway) {
  // Indexed by the slices left after a pick: pick 2 leaves 4, which shows portions04. Entry 0 is
  // never read, because the sixth pick takes the other branch.
  const engine::Sprite* left[] = {nullptr, box->portions01.get(), box->portions02.get(), box->portions03.get(),
                                  box->portions04.get(), box->portions05.get()};
  for (int pick = 1; pick <= 6; ++pick) {
    SCOPED_TRACE("slice " + std::to_string(pick));
    Prop_Food_PizzaSlice* slice = waitingSlice();
    ASSERT_TRUE(slice);
    Prop_Controller& pc = *slice->getComponent<Prop_Controller>();
    pc.OnTouchBegan();

    EXPECT_FALSE(slice->inPizzaBox);
    EXPECT_TRUE(slice->getComponentInChildren<engine::SpriteRenderer>(true)->enabled());
    EXPECT_TRUE(pc.isOnPropsRoot());
    const auto& all = PERSIST_PROPS::instance->allProps;
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto& p) { return p.get() == &slice->gameObject(); }));
    if (pick < 6) {
      EXPECT_EQ(box->numberOfServings, 6 - pick);
      EXPECT_EQ(box->mySpriteRenderer->sprite.get(), left[6 - pick]);
      Prop_Food_PizzaSlice* next = waitingSlice();
      ASSERT_TRUE(next);
      EXPECT_EQ(slice->clonedPortion.get(), &next->gameObject());
      EXPECT_EQ(next->transform().localPosition(), Vec3(0, 0, 0));
      EXPECT_FALSE(next->getComponentInChildren<engine::SpriteRenderer>(true)->enabled());
    } else {
      // The box is dropped from allProps at once, but its object can still be read here because no
      // frame has run since the touch.
      EXPECT_TRUE(box->pizzaIsFinished);
      EXPECT_FALSE(std::any_of(all.begin(), all.end(), [&](const auto& p) { return p.get() == boxObject.get(); }));
    }
    // Matters most for the sixth slice, which began as a child of the box: it has to be moved to
    // the props root before the box is destroyed, or it would go with it.
    engine::Ref<engine::GameObject> taken(slice->gameObject());
    pc.transform().setPosition({-6.0f - static_cast<float>(pick), 4, -3});
    pw.frames(2);
    pc.OnTouchEnded();
    pw.frames(1);
    EXPECT_TRUE(taken);  // the slice stays in play
  }
  EXPECT_FALSE(boxObject);
}

TEST_F(PizzaTest, ASliceTakenOutOfTheBoxIsAnOrdinaryPropAfterwards) {
  Prop_Food_PizzaSlice* slice = waitingSlice();
  Prop_Controller& pc = *slice->getComponent<Prop_Controller>();
  pc.OnTouchBegan();
  pc.OnTouchEnded();
  // The first touch brought the servings down to 5; a second touch on the same slice must not make
  // it 4, since inPizzaBox is already false.
  pc.OnTouchBegan();  // picked again: no second serving
  EXPECT_EQ(box->numberOfServings, 5);
}

// ---- the analytics service

TEST(AnalyticsTest, JsonLinesAreOneEventALineWithTextAndNumbers) {
  testsupport::ScratchDir scratch("analytics");
  const std::string path = (scratch.dir() / "events.jsonl").string();
  {
    // The inner block destroys the writer before the file is read, so everything it wrote has
    // reached the file.
    platform::JsonLinesAnalytics a(path);
    ASSERT_TRUE(a.isOpen());
    a.customEvent("FoodEaten", {{"food type", std::string("Apple \"red\"")}, {"time eaten", 12.5}});
    a.customEvent("DrinkFinished", {{"drink type", std::string("Milk")}, {"time drunk", 3.0}});
  }
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // In a raw string the backslashes are literal, so the quotes around red are expected to be
  // escaped in the file. The next line also fixes the number format: 3.0 keeps its decimal and is
  // not shortened to 3.
  EXPECT_EQ(first, R"({"event":"FoodEaten","parameters":{"food type":"Apple \"red\"","time eaten":12.5}})");
  EXPECT_EQ(second, R"({"event":"DrinkFinished","parameters":{"drink type":"Milk","time drunk":3.0}})");
}

}  // namespace
