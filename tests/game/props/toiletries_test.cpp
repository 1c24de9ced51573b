// The bottles among the toiletries: a perfume sprays at each pick-up while it has sprays left
// and lies down when let go used up; a shampoo lathers the heads it is rubbed on while it is
// held, three times, and lies down when its last rub ends.
#include <gtest/gtest.h>

#include <cmath>

#include "game/characters/Doll_Head.h"
#include "game/props/Prop_Toiletry.h"
#include "prop_test_world.h"

namespace pawhouse {
namespace {

using testing::PropWorld;
using Kind = Prop_Toiletry::toiletryType;

struct Bottle {
  Prop_Controller* prop;
  Prop_Toiletry* toiletry;
  engine::ParticleSystem* spray;
  engine::AudioSource* sound;
};

Bottle bottle(PropWorld& pw, Kind kind, engine::Vec2 at) {
  pw.w.beginBatch();
  Prop_Controller& pc = pw.prop(kind == Kind::Perfume ? "Perfume" : "Shampoo", {at.x, at.y, 0},
                                kind == Kind::Perfume ? Tag::Perfume : "Untagged");
  pc.gameObject().getComponent<engine::BoxCollider2D>()->setSize({0.36f, 0.6f});  // a tall bottle
  engine::GameObject& mist = pw.w.createObject("Mist", &pc.transform());
  auto& spray = mist.addComponent<engine::ParticleSystem>();
  auto& sound = mist.addComponent<engine::AudioSource>();
  sound.clip = pw.clip;
  auto& t = pc.gameObject().addComponent<Prop_Toiletry>();
  t.thisToiletry = kind;
  t.myParticleSystem = &spray;
  t.useSound = &sound;
  pw.w.endBatch();
  return {&pc, &t, &spray, &sound};
}

float degrees(const Prop_Controller& p) {
  return std::round(p.transform().localRotation().degrees());
}

TEST(Perfume, PickedUpThreeTimesItSpraysTwiceAndLiesDownForGoodAtTheSecondRelease) {
  PropWorld pw;
  Bottle perfume = bottle(pw, Kind::Perfume, {0, 0});
  ASSERT_EQ(perfume.toiletry->numberOfUses, 2);
  const bool sprays[] = {true, true, false};
  const float lyingAfter[] = {0, 90, 90};
  for (int pick = 0; pick < 3; ++pick) {
    perfume.sound->stop();
    perfume.prop->OnTouchBegan();
    EXPECT_EQ(perfume.spray->isPlaying(), sprays[pick]) << "pick " << pick + 1;
    EXPECT_EQ(perfume.sound->isPlaying(), sprays[pick]) << "pick " << pick + 1;
    perfume.prop->transform().setPosition({1, 2, -3});
    pw.frames(3);  // lifting it ends its contacts; held, it stays upright
    EXPECT_EQ(degrees(*perfume.prop), pick == 0 ? 0 : lyingAfter[pick - 1]);
    perfume.prop->OnTouchEnded();
    EXPECT_FALSE(perfume.spray->isPlaying());
    EXPECT_EQ(degrees(*perfume.prop), lyingAfter[pick]) << "after release " << pick + 1;
  }
  EXPECT_TRUE(perfume.toiletry->isEmpty);
  EXPECT_EQ(perfume.toiletry->numberOfUses, 0);
}

// A character's head as the prefab has it: tagged "DollHead", with its lather.
Doll_Head& head(PropWorld& pw, const char* name, engine::Vec2 at) {
  pw.w.beginBatch();
  engine::GameObject& go = pw.w.createObject(name);
  go.setTag(Tag::DollHead);
  go.setLayer(Layer::IgnoreRaycast);
  go.transform().setPosition({at.x, at.y, 0});
  auto& box = go.addComponent<engine::BoxCollider2D>();
  box.setSize({1, 1});
  box.setTrigger(true);
  auto& h = go.addComponent<Doll_Head>();
  h.shampooPE = &go.addComponent<engine::ParticleSystem>();
  pw.w.endBatch();
  return h;
}

class Shampoo : public ::testing::Test {
 protected:
  PropWorld pw;
  Bottle shampoo = bottle(pw, Kind::Shampoo, {-4, 0});
  Doll_Head& cat = head(pw, "CatHead", {2, 0});

  // Over the head with both the root and the landing sensor, then off it again.
  void rub(bool held = true) {
    if (held) shampoo.prop->OnTouchBegan();
    shampoo.prop->transform().setPosition({2, 0.1f, -3});
    pw.frames(3);
  }
  void off() {
    shampoo.prop->transform().setPosition({-4, 0, -3});
    pw.frames(3);
  }
  bool lathered() {
    const bool on = cat.shampooPE->isPlaying();
    cat.shampooPE->stop();
    return on;
  }
};

TEST_F(Shampoo, RubbedOnAHeadItLathersThreeTimesThenLiesDownWhenTheLastRubEnds) {
  ASSERT_EQ(shampoo.toiletry->numberOfUses, 3);
  for (int rubbed = 1; rubbed <= 4; ++rubbed) {
    rub();
    EXPECT_EQ(lathered(), rubbed <= 3) << "rub " << rubbed;
    EXPECT_EQ(shampoo.toiletry->numberOfUses, std::max(0, 3 - rubbed));
    EXPECT_EQ(shampoo.toiletry->isEmpty, rubbed > 3) << "still on the head, rub " << rubbed;
    off();
    EXPECT_EQ(shampoo.toiletry->isEmpty, rubbed >= 3) << "rub " << rubbed;
  }
  EXPECT_EQ(degrees(*shampoo.prop), 90);
}

TEST_F(Shampoo, AShampooThatIsNotHeldLathersNothing) {
  rub(false);
  EXPECT_FALSE(lathered());
  EXPECT_EQ(shampoo.toiletry->numberOfUses, 3);
}

TEST_F(Shampoo, LyingDownItRestsOnItsSideOnTheFloor) {
  pw.floor("Floor", -2, 4, FloorCollidesWith::Both, 0, 20);
  for (int i = 0; i < 3; ++i) {
    rub();
    off();
  }
  shampoo.prop->OnTouchEnded();
  pw.seconds(2);
  EXPECT_NEAR(shampoo.prop->transform().position().y, -2 + 0.18f, 1e-4) << "half the bottle's width above the line";
}

}  // namespace
}  // namespace pawhouse
