// What a child hears from a prop: picked up, let go, landed, taken into a paw, thrown in the bin;
// and a level full of props settling as it loads stays quiet.
#include <gtest/gtest.h>

#include <string>

#include "game/props/Prop_Controller.h"
#include "prop_test_world.h"

using namespace pawhouse;
using namespace pawhouse::testing;

namespace {

class PropSoundTest : public ::testing::Test {
 protected:
  PropWorld pw;

  Prop_Controller& freeProp() {
    Prop_Controller& p = pw.prop("Toy", {-30, 5, -11});
    pw.frames(2);
    return p;
  }
  // The clip last played, and from which object.
  std::string lastClip() {
    const auto& played = pw.w.audio().played();
    return played.empty() ? "" : played.back().clip;
  }
  std::string lastObject() {
    const auto& played = pw.w.audio().played();
    return played.empty() ? "" : played.back().object;
  }
  int plays(const std::string& clip) {
    int n = 0;
    for (const engine::PlayRecord& r : pw.w.audio().played()) n += r.clip == clip;
    return n;
  }
};

TEST_F(PropSoundTest, EveryActionWithAPropHasItsOwnSound) {
  pw.floor("Floor", -2, 4);
  auto cat = pw.character("Cat", {30, 30});
  Prop_Controller& p = freeProp();

  p.OnTouchBegan();
  EXPECT_EQ(lastClip(), "pickup");
  EXPECT_NE(lastObject().find("Toy"), std::string::npos);

  pw.dragTo(p, {0, 2});
  p.OnTouchEnded();  // high above the floor
  EXPECT_EQ(lastClip(), "let_go");

  pw.seconds(1.5);
  EXPECT_TRUE(p.myRigidbody2D->isKinematic()) << "landed";
  EXPECT_EQ(lastClip(), "drop");
  EXPECT_EQ(plays("drop"), 1) << "one thump for one landing, the bounce adds none";

  cat.doll->transform().setPosition({6, 0, -12});
  pw.frames(2);
  pw.dropAt(p, {6, 0});
  ASSERT_TRUE(p.isChildedToDoll);
  EXPECT_EQ(lastClip(), "paw_take");
  EXPECT_EQ(plays("drop"), 1) << "a prop taken into a paw does not land";
}

TEST_F(PropSoundTest, APropThrownInTheBinIsHeardFromTheBin) {
  pw.target("BinOpening", "Bin", {5, 0});
  Prop_Controller& p = freeProp();
  pw.dropAt(p, {5, 0});
  ASSERT_FALSE(p.gameObject().activeSelf());
  EXPECT_NE(lastObject().find("BinOpening"), std::string::npos);
}

TEST_F(PropSoundTest, TheLandingThumpIsNeverLoudAndSofterForAShortDrop) {
  pw.floor("Floor", -2, 4, FloorCollidesWith::Both, 0, 40);
  Prop_Controller& high = freeProp();
  Prop_Controller& low = pw.prop("Low", {-29, 5, -11});
  pw.frames(2);
  const float source = high.myAudioSource->volume;

  pw.dropAt(high, {0, 6});  // a long fall
  pw.seconds(2);
  ASSERT_EQ(lastClip(), "drop");
  const float highVolume = high.myAudioSource->volume;

  pw.dropAt(low, {4, -1.7f});  // set down on the floor: it lands at once
  ASSERT_EQ(lastClip(), "drop");
  const float lowVolume = low.myAudioSource->volume;

  EXPECT_LE(highVolume, 0.6f * source);
  EXPECT_GE(lowVolume, 0.3f * source - 1e-6f);
  EXPECT_LT(lowVolume, highVolume);

  // The next pick-up is heard at the source's own volume again.
  low.OnTouchBegan();
  EXPECT_FLOAT_EQ(low.myAudioSource->volume, source);
}

TEST_F(PropSoundTest, PropsSettlingOnTheirFloorsAsALevelLoadsMakeNoSound) {
  pw.floor("Floor", -2, 4, FloorCollidesWith::Both, 0, 200);
  std::vector<Prop_Controller*> props;
  for (int i = 0; i < 300; ++i)
    props.push_back(&pw.prop("P" + std::to_string(i), {-90.0f + 0.6f * i, -1.7f, -14}));
  pw.frames(5);
  for (Prop_Controller* p : props) ASSERT_EQ(layerOf(*p), "Floor04") << "each settled on the floor";
  EXPECT_TRUE(pw.w.audio().played().empty());
}

}  // namespace
