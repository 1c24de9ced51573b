// The frying pan on the hob: it sizzles exactly while it touches a hob that is on, whichever hob
// switches and however its root and foot meet the hob.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/fixtures/ENV_Hob_Burners.h"
#include "game/fixtures/Machine_Kitchen_Hob.h"
#include "game/interaction/Tap_Controller.h"
#include "game/props/Prop_FryingPan.h"

namespace pawhouse {
namespace {

class FryingPanTest : public ::testing::Test {
 protected:
  engine::World w;

  struct Hob {
    Machine_Kitchen_Hob* hob;
    ENV_Hob_Burners* knobs;
  };

  // A hob surface (a static trigger tagged "Hob") with its knobs.
  Hob hob(const std::string& name, float x, float width = 2) {
    w.beginBatch();
    auto& surface = w.createObject(name);
    surface.setTag("Hob");
    surface.transform().setPosition({x, 0, 0});
    auto& box = surface.addComponent<engine::BoxCollider2D>();
    box.setSize({width, 0.4f});
    box.setTrigger(true);
    auto& h = surface.addComponent<Machine_Kitchen_Hob>();
    auto& knobs = w.createObject(name + " knobs", &surface.transform()).addComponent<ENV_Hob_Burners>();
    knobs.myHob = &h;
    w.endBatch();
    return {&h, &knobs};
  }

  // A pan shaped like a prop: a root box on a kinematic body, a foot box below it, the sizzle.
  Prop_FryingPan& pan(const std::string& name, engine::Vec2 at) {
    w.beginBatch();
    auto& root = w.createObject(name);
    root.transform().setPosition({at.x, at.y, 0});
    auto& box = root.addComponent<engine::BoxCollider2D>();
    box.setSize({0.6f, 0.6f});
    box.setTrigger(true);
    root.addComponent<engine::Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
    auto& p = root.addComponent<Prop_FryingPan>();
    auto& foot = w.createObject("Foot", &root.transform());
    foot.transform().setLocalPosition({0, -0.3f, 0});
    auto& footBox = foot.addComponent<engine::BoxCollider2D>();
    footBox.setSize({0.5f, 0.1f});
    footBox.setTrigger(true);
    p.myParticleSystem = &w.createObject("Sizzle", &root.transform()).addComponent<engine::ParticleSystem>();
    w.endBatch();
    return p;
  }

  // Runs frames until physics has stepped once more.
  void nextStep() {
    const auto steps = w.stepCount();
    while (w.stepCount() == steps) w.tick(1.0 / 60);
  }
  void moveTo(Prop_FryingPan& p, engine::Vec2 to) {
    p.transform().setPosition({to.x, to.y, 0});
    nextStep();
  }
  static bool sizzles(const Prop_FryingPan& p) { return p.myParticleSystem->isPlaying(); }

  void SetUp() override { nextStep(); }
};

constexpr engine::Vec2 kOnHob{0, 0.4f};  // root and foot both touch a hob at x = 0
constexpr engine::Vec2 kOffHob{0, 3};

TEST_F(FryingPanTest, APanOnALitHobSizzlesAtOnceAndStopsWhenTheHobGoesOutOrItIsLiftedOff) {
  Hob h = hob("Hob", 0);
  h.knobs->ActivateBurners();
  Prop_FryingPan& p = pan("Pan", kOffHob);
  nextStep();
  EXPECT_FALSE(sizzles(p));
  moveTo(p, kOnHob);
  EXPECT_TRUE(p.isOverHob);
  EXPECT_TRUE(p.hobIsOn);
  EXPECT_EQ(p.myHob.get(), h.hob);
  EXPECT_TRUE(sizzles(p));

  h.knobs->ActivateBurners();
  EXPECT_FALSE(p.hobIsOn);
  EXPECT_FALSE(sizzles(p));
  h.knobs->ActivateBurners();
  EXPECT_TRUE(sizzles(p));

  moveTo(p, kOffHob);
  EXPECT_FALSE(p.isOverHob);
  EXPECT_FALSE(p.hobIsOn);
  EXPECT_EQ(p.myHob.get(), nullptr);
  EXPECT_FALSE(sizzles(p));
}

TEST_F(FryingPanTest, APanOnAnUnlitHobStaysQuietWhenAnotherHobLights) {
  Hob cold = hob("Cold hob", 0);
  Hob lit = hob("Lit hob", 10);
  Prop_FryingPan& idle = pan("Idle pan", kOnHob);
  Prop_FryingPan& cooking = pan("Cooking pan", {10, 0.4f});
  nextStep();
  lit.knobs->ActivateBurners();
  EXPECT_TRUE(sizzles(cooking));
  EXPECT_FALSE(sizzles(idle));
  EXPECT_EQ(idle.myHob.get(), cold.hob);
  EXPECT_FALSE(idle.hobIsOn);
}

TEST_F(FryingPanTest, APanWhoseFootStillTouchesTheLitHobGoesOnSizzling) {
  Hob h = hob("Hob", 0);
  h.knobs->ActivateBurners();
  Prop_FryingPan& p = pan("Pan", kOnHob);
  nextStep();
  ASSERT_TRUE(sizzles(p));
  moveTo(p, {0, 0.52f});  // the root has left the hob's top, the foot has not
  EXPECT_TRUE(p.isOverHob);
  EXPECT_TRUE(sizzles(p));
  moveTo(p, kOffHob);
  EXPECT_FALSE(sizzles(p));
}

TEST_F(FryingPanTest, APanPushedAcrossToTheNextHobCooksByThatHob) {
  struct Case {
    bool nextLit;
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.nextLit ? "next hob lit" : "next hob cold");
    Hob first = hob("First hob", 0);
    Hob next = hob("Next hob", 2);
    first.knobs->ActivateBurners();
    if (c.nextLit) next.knobs->ActivateBurners();
    Prop_FryingPan& p = pan("Pan", kOnHob);
    nextStep();
    ASSERT_TRUE(sizzles(p));
    moveTo(p, {1, 0.4f});    // over the seam: touching both
    moveTo(p, {2.5f, 0.4f});  // on the next hob only
    EXPECT_EQ(p.myHob.get(), next.hob);
    EXPECT_TRUE(p.isOverHob);
    EXPECT_EQ(sizzles(p), c.nextLit);
    w.destroyImmediate(p.gameObject());
    w.destroyImmediate(first.hob->gameObject());
    w.destroyImmediate(next.hob->gameObject());
    nextStep();
  }
}

// Props of the other level are switched off while a level plays; a pan put away on a lit hob
// must not come back remembering a hob that has gone with its scene.
TEST_F(FryingPanTest, APanPutAwayWhileSizzlingStaysQuietWhenAHobLightsAfterItComesBack) {
  Hob first = hob("Level hob", 0);
  first.knobs->ActivateBurners();
  Prop_FryingPan& p = pan("Pan", kOnHob);
  nextStep();
  ASSERT_TRUE(sizzles(p));
  p.gameObject().setActive(false);
  w.destroyImmediate(first.hob->gameObject());
  p.transform().setPosition({kOffHob.x, kOffHob.y, 0});
  p.gameObject().setActive(true);
  Hob other = hob("Other hob", 10);
  nextStep();
  other.knobs->ActivateBurners();
  EXPECT_FALSE(p.isOverHob);
  EXPECT_FALSE(sizzles(p));
}

TEST_F(FryingPanTest, ASwitchedOffPanHearsNoHobAndASwitchedOnOneHearsEveryHob) {
  Hob h = hob("Hob", 0);
  Prop_FryingPan& p = pan("Pan", kOnHob);
  nextStep();
  EXPECT_EQ(Machine_Kitchen_Hob::OnActivateBurners.count(), 1u);
  EXPECT_EQ(Machine_Kitchen_Hob::OnDeactivateBurners.count(), 1u);
  p.setEnabled(false);
  EXPECT_EQ(Machine_Kitchen_Hob::OnActivateBurners.count(), 0u);
  EXPECT_EQ(Machine_Kitchen_Hob::OnDeactivateBurners.count(), 0u);
  h.knobs->ActivateBurners();
  EXPECT_FALSE(sizzles(p));
}

TEST_F(FryingPanTest, ATapOnTheKnobsReachesThePanOnTheirHob) {
  Hob h = hob("Hob", 0);
  w.beginBatch();
  engine::GameObject& knobs = h.knobs->gameObject();
  knobs.addComponent<Tap_Controller>().triggerHob = true;
  w.endBatch();
  Prop_FryingPan& p = pan("Pan", kOnHob);
  nextStep();
  knobs.getComponent<Tap_Controller>()->OnTap();
  EXPECT_TRUE(h.hob->isOn);
  EXPECT_TRUE(sizzles(p));
  knobs.getComponent<Tap_Controller>()->OnTap();
  EXPECT_FALSE(sizzles(p));
}

}  // namespace
}  // namespace pawhouse
