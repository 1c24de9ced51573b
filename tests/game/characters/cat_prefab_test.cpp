// The cat and kitten prefabs as they ship: they load, a touch anywhere on them picks the
// character, they set themselves down, blink and bend their arms with the real drawings.
#include <gtest/gtest.h>

#include <string>

#include "doll_rig.h"
#include "engine/data/content.h"
#include "engine/data/instantiate.h"
#include "engine/data/loader.h"

namespace pawhouse {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace pawhouse::testing;

const std::string kContent = std::string(PAWHOUSE_SOURCE_DIR) + "/content";

class CharacterPrefabTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    engine::loadContent(w, kContent);
  }

  GameObject& spawn(Vec3 at) {
    GameObject& t = engine::loadPrefab(w, std::string("characters/") + GetParam());
    return engine::instantiate(w, t, at, engine::Quat::identity());
  }
  static GameObject& part(GameObject& root, const char* path) {
    engine::Transform* t = root.transform().find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  static std::string spriteOf(GameObject& o) {
    auto* sr = o.getComponent<engine::SpriteRenderer>();
    return sr && sr->sprite ? sr->sprite->name : "(none)";
  }
  std::string kind() const { return std::string(GetParam()) == "cat" ? "cat" : "kitten"; }

  engine::World w;
};

TEST_P(CharacterPrefabTest, CarriesTheLabelsTheRulesLookFor) {
  GameObject& root = spawn({0, 0, -12});
  EXPECT_EQ(root.layer(), Layer::Character);
  EXPECT_EQ(root.tag(), Tag::Doll);
  Doll_Controller* doll = root.getComponent<Doll_Controller>();
  ASSERT_NE(doll, nullptr);
  EXPECT_NE(root.getComponent<engine::SortingGroup>(), nullptr);
  EXPECT_NE(root.getComponent<engine::Rigidbody2D>(), nullptr);
  EXPECT_EQ(doll->mySortingGroup.get(), root.getComponent<engine::SortingGroup>());
  EXPECT_EQ(doll->myBody.get(), part(root, "Body").getComponent<Doll_Body>());
  EXPECT_EQ(doll->myAudioSource.get(), root.getComponent<engine::AudioSource>());
  for (const char* arm : {"LeftArm", "RightArm"}) {
    GameObject& a = part(root, arm);
    EXPECT_EQ(a.layer(), Layer::Paw) << arm;
    EXPECT_EQ(a.tag(), Tag::DollArm) << arm;
    ASSERT_NE(a.getComponent<Doll_Arm>(), nullptr) << arm;
    EXPECT_EQ(a.getComponent<Doll_Arm>()->myDollController.get(), doll) << arm;
    EXPECT_NE(a.getComponent<engine::Collider2D>(), nullptr) << arm;
  }
  EXPECT_EQ(part(root, "LeftArm").getComponent<Doll_Arm>()->thisArm, Doll_Arm::side::left);
  EXPECT_EQ(part(root, "RightArm").getComponent<Doll_Arm>()->thisArm, Doll_Arm::side::right);
  EXPECT_EQ(part(root, "Body").tag(), Tag::DollBody);
  EXPECT_EQ(part(root, "Head").tag(), Tag::DollHead);
  EXPECT_EQ(part(root, "Head/Face").tag(), Tag::DollFace);
  EXPECT_EQ(part(root, "Butt").tag(), Tag::Butt);
  EXPECT_EQ(part(root, "PropMask").tag(), Tag::PropMask);
  EXPECT_EQ(part(root, "DollMask").tag(), Tag::DollMask);
  EXPECT_FALSE(part(root, "DollMask").getComponent<engine::Collider2D>()->enabled());
  EXPECT_NE(part(root, "Feet").getComponent<Doll_Foot>(), nullptr);
  EXPECT_EQ(doll->myFeet.get(), &part(root, "Feet"));
  EXPECT_EQ(doll->dollsArse.get(), &part(root, "Butt"));
  EXPECT_FALSE(part(root, "Blanket").activeSelf());
  EXPECT_EQ(part(root, "Head").getComponent<Doll_Head>()->dollSpecies,
            kind() == "cat" ? Doll_Controller::species::cat : Doll_Controller::species::kitten);
  EXPECT_EQ(doll->OriginalScale, (Vec3{1, 1, 1}));
}

TEST_P(CharacterPrefabTest, ATouchAnywhereOnTheCharacterPicksItsRoot) {
  GameObject& root = spawn({0, 0, -12});
  frames(w, 2);
  for (const char* path : {"Head", "Head/Face", "Head/Mouth", "Body", "LeftArm", "RightArm", "Feet", "Butt"}) {
    const Vec3 at = part(root, path).transform().position();
    engine::Collider2D* hit = w.physics().pick(at.xy(), Layer::PickSkipMask);
    ASSERT_NE(hit, nullptr) << path;
    EXPECT_EQ(&hit->gameObject(), &root) << path << " picked " << hit->gameObject().path();
  }
}

TEST_P(CharacterPrefabTest, StandsOnItsFloorWithItsSolesOnTheFloorLine) {
  GameObject& floor = makeFloor(w, 12, {0, -1});
  GameObject& root = spawn({1, 3, 0});
  Doll_Controller* doll = root.getComponent<Doll_Controller>();
  FSM::dollCount = 6;
  frames(w, 90);  // falls onto the floor
  EXPECT_EQ(root.getComponent<engine::SortingGroup>()->sortingLayerName, "Floor12");
  EXPECT_EQ(doll->myOrderInLayer, 6);
  EXPECT_NEAR(root.transform().position().y, floor.transform().position().y + 0.9f, 1e-4);
  EXPECT_NEAR(root.transform().position().z, -22.06f, 1e-4);
  // The drawings put the soles just into the floor line, for cat and kitten alike.
  GameObject& foot = part(root, "Feet/LeftFoot");
  const engine::Sprite* s = foot.getComponent<engine::SpriteRenderer>()->sprite.get();
  ASSERT_NE(s, nullptr);
  const float soles = foot.transform().position().y - s->pivot.y * s->sizeInUnits().y;
  EXPECT_NEAR(soles, floor.transform().position().y - 0.1f, 0.05f);
}

TEST_P(CharacterPrefabTest, ItsOutfitAndArmsUseTheRealDrawings) {
  GameObject& root = spawn({0, 0, -12});
  frames(w, 1);
  EXPECT_EQ(spriteOf(part(root, "Body")), kind() + "_body_stand_shirt");
  EXPECT_EQ(spriteOf(part(root, "LeftArm/Sleeve")), kind() + "_sleeve_straight");
  Doll_Arm* paw = part(root, "LeftArm").getComponent<Doll_Arm>();
  paw->UpdateHoldingStatus(true);
  paw->BendArm(true);
  EXPECT_EQ(spriteOf(part(root, "LeftArm/Fur")), kind() + "_arm_bent");
  EXPECT_EQ(spriteOf(part(root, "LeftArm/Sleeve")), kind() + "_sleeve_bent");
  EXPECT_TRUE(root.getComponent<Doll_Controller>()->holdingPropInLeftPaw);
  // Outfit 1 is plain fur: no sleeve.
  root.getComponent<Doll_Controller>()->myBody->ChangeBodyOutfit(1);
  EXPECT_EQ(spriteOf(part(root, "Body")), kind() + "_body_stand");
  EXPECT_EQ(spriteOf(part(root, "LeftArm/Sleeve")), "(none)");
  root.getComponent<Doll_Controller>()->myBody->DollHasBeenSeated(true);
  EXPECT_EQ(spriteOf(part(root, "Body")), kind() + "_body_sit");
}

TEST_P(CharacterPrefabTest, ItBlinksWithItsOwnEyes) {
  GameObject& root = spawn({0, 0, -12});
  Doll_Head* head = part(root, "Head").getComponent<Doll_Head>();
  frames(w, 2);
  EXPECT_EQ(spriteOf(part(root, "Head/LeftEye")), kind() + "_eye_closed");  // the first blink
  frames(w, 20);
  EXPECT_EQ(spriteOf(part(root, "Head/LeftEye")), kind() + "_eye_open");
  // The next blink comes after the head's wait.
  const int wait = head->timeStep;
  frames(w, wait * 60 - 23);
  EXPECT_EQ(spriteOf(part(root, "Head/RightEye")), kind() + "_eye_open");
  frames(w, 2);
  EXPECT_EQ(spriteOf(part(root, "Head/RightEye")), kind() + "_eye_closed");
  EXPECT_FALSE(w.log().contains("has no parameter"));
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterPrefabTest, ::testing::Values("cat", "kitten"));

}  // namespace
}  // namespace pawhouse
