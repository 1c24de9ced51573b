// The cat and kitten prefabs as they ship: they load, a touch anywhere on them picks the
// character, they set themselves down, blink and bend their arms with the real drawings.
#include <gtest/gtest.h>

#include <string>

#include "doll_rig.h"
#include "engine/data/content.h"
#include "engine/data/instantiate.h"
#include "engine/data/loader.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"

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
  // Picked up, let go and landing each sound their own way.
  ASSERT_TRUE(doll->pickUpSound && doll->letGoSound && doll->landingSound);
  EXPECT_NE(doll->pickUpSound.get(), doll->letGoSound.get());
  EXPECT_NE(doll->letGoSound.get(), doll->landingSound.get());
  EXPECT_NE(doll->pickUpSound.get(), doll->landingSound.get());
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

// Carried by a finger to `at` (the held character is larger), then let go.
void carryAndLetGo(engine::World& w, GameObject& root, Vec2 at) {
  Doll_Controller* doll = root.getComponent<Doll_Controller>();
  doll->OnTouchBegan();
  root.transform().setPosition({at.x, at.y, -3});
  frames(w, 3);
  doll->OnTouchEnded();
}

TEST_P(CharacterPrefabTest, CarriedOffATableWhileItsFeetReachTheFloorItIsSetDownOnTheFloor) {
  makeFloor(w, 3, {0, 0}, FloorCollidesWith::Both, 1.52f);    // the table top
  makeFloor(w, 4, {0, -0.45f}, FloorCollidesWith::Both, 20);  // the room floor below it
  GameObject& root = spawn({3, -0.45f + 0.9f, -12});  // standing on the room floor
  frames(w, 2);
  Doll_Controller* doll = root.getComponent<Doll_Controller>();
  ASSERT_EQ(doll->FloorLayer, 4);

  doll->OnTouchBegan();
  root.transform().setPosition({0, 0.945f, -3});  // lifted: the larger held feet touch both
  frames(w, 3);
  ASSERT_EQ(doll->FloorLayer, 3);
  root.transform().setPosition({3, 0.945f, -3});  // off the table, still on the room floor
  frames(w, 3);
  doll->OnTouchEnded();
  frames(w, 2);
  EXPECT_EQ(doll->FloorLayer, 4);
  EXPECT_EQ(root.getComponent<engine::SortingGroup>()->sortingLayerName, "Floor04");
  EXPECT_NEAR(root.transform().position().y, -0.45f + 0.9f, 1e-4) << "set down in the air beside the table";
}

struct EdgeCase {
  const char* name;
  float side;      // -1: the table's left edge, +1: its right edge
  float pastEdge;  // how far the character's middle is past that edge (negative: inside)
  bool onTable;
};

TEST_P(CharacterPrefabTest, ACharacterWhoseMiddleIsPastAnEdgeLandsOnTheFloorBelow) {
  const EdgeCase cases[] = {
      {"JustInsideTheLeftEdge", -1, -0.05f, true},  {"JustInsideTheRightEdge", 1, -0.05f, true},
      {"JustPastTheLeftEdge", -1, 0.05f, false},    {"JustPastTheRightEdge", 1, 0.05f, false},
      {"HalfAFootPastTheRightEdge", 1, 0.3f, false},
  };
  for (const EdgeCase& c : cases) {
    engine::World edgeWorld;
    engine::loadContent(edgeWorld, kContent);
    makeFloor(edgeWorld, 3, {0, 0}, FloorCollidesWith::Both, 1.52f);
    makeFloor(edgeWorld, 4, {0, -2}, FloorCollidesWith::Both, 20);
    GameObject& root = engine::instantiate(edgeWorld, engine::loadPrefab(edgeWorld, "characters/" + kind()),
                                           {-5, -1.1f, -12}, engine::Quat::identity());
    frames(edgeWorld, 2);
    carryAndLetGo(edgeWorld, root, {c.side * (0.76f + c.pastEdge), 1.2f});
    frames(edgeWorld, 120);
    const Doll_Controller* doll = root.getComponent<Doll_Controller>();
    EXPECT_EQ(doll->FloorLayer, c.onTable ? 3 : 4) << c.name;
    EXPECT_NEAR(root.transform().position().y, c.onTable ? 0.9f : -1.1f, 1e-4) << c.name;
    EXPECT_EQ(root.getComponent<engine::SortingGroup>()->sortingLayerName, c.onTable ? "Floor03" : "Floor04")
        << c.name;
  }
}

// ---- paws: the real ball let go over, or just beside, each drawn paw

struct PawDrop {
  const char* name;
  float side;     // -1: the left paw, +1: the right paw, 0: the middle of the body
  float outward;  // how far past the drawn paw, away from the body, the ball is let go
  const char* heldBy;  // "LeftArm", "RightArm", or "" when the ball must fall
};

class PawDropTest : public ::testing::TestWithParam<std::tuple<const char*, PawDrop>> {
 protected:
  void SetUp() override {
    engine::loadContent(w, kContent);
    w.createObject("Props").addComponent<PERSIST_PROPS>();
  }
  void TearDown() override { PERSIST_PROPS::instance = nullptr; }
  std::string kind() const { return std::get<0>(GetParam()); }

  engine::World w;
};

TEST_P(PawDropTest, ABallLetGoOverAPawGoesIntoThatPawAndIsDrawnInIt) {
  const PawDrop& c = std::get<1>(GetParam());
  GameObject& root =
      engine::instantiate(w, engine::loadPrefab(w, "characters/" + kind()), {0, 0, -12}, engine::Quat::identity());
  GameObject& ball = engine::instantiate(w, engine::loadPrefab(w, "props/ball"), {-20, 5, -12},
                                         engine::Quat::identity(), &PERSIST_PROPS::instance->transform());
  frames(w, 2);
  // The tip of the straight paw as drawn (docs/ART.md), below the left shoulder; the right one
  // is its mirror image.
  const Vec2 tip = kind() == "cat" ? Vec2{-0.10f, -0.38f} : Vec2{-0.07f, -0.28f};
  const Vec3 shoulder = root.transform().find("LeftArm")->position();
  const float pawX = -(shoulder.x + tip.x);  // distance of the drawn paw from the middle
  const Vec2 at{c.side * (pawX + c.outward), shoulder.y + tip.y};

  auto* prop = ball.getComponent<Prop_Controller>();
  prop->OnTouchBegan();
  ball.transform().setPosition({at.x, at.y, -3});
  frames(w, 3);
  prop->OnTouchEnded();
  frames(w, 2);

  for (const char* side : {"LeftArm", "RightArm"}) {
    engine::Transform& arm = *root.transform().find(side);
    const bool holds = std::string(side) == c.heldBy;
    EXPECT_EQ(arm.gameObject().getComponent<Doll_Arm>()->currentlyHoldingProp, holds) << side;
    EXPECT_EQ(ball.transform().parent() == &arm, holds) << side;
    if (!holds) continue;
    EXPECT_TRUE(arm.gameObject().getComponent<Doll_Arm>()->armIsBent);
    // In the bent paw, raised to its own side, clear of the chest.
    const float outwards = std::string(side) == "LeftArm" ? -1.0f : 1.0f;
    EXPECT_NEAR(ball.transform().position().x, arm.position().x + outwards * 0.33f, 1e-4) << side;
    EXPECT_GT(outwards * ball.transform().position().x, 0.5f) << side << ": the ball is drawn at the chest";
  }
  if (std::string(c.heldBy).empty()) {
    EXPECT_EQ(ball.transform().parent(), &PERSIST_PROPS::instance->transform());
    EXPECT_FALSE(ball.getComponent<engine::Rigidbody2D>()->isKinematic()) << "a missed toy falls";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, PawDropTest,
    ::testing::Combine(::testing::Values("cat", "kitten"),
                       ::testing::Values(PawDrop{"OverTheLeftPaw", -1, 0, "LeftArm"},
                                         PawDrop{"OverTheRightPaw", 1, 0, "RightArm"},
                                         PawDrop{"AtTheLeftPawsOuterEdge", -1, 0.3f, "LeftArm"},
                                         PawDrop{"AtTheRightPawsOuterEdge", 1, 0.3f, "RightArm"},
                                         PawDrop{"JustInsideTheRightPaw", 1, -0.05f, "RightArm"},
                                         PawDrop{"JustBesideTheLeftPaw", -1, 0.75f, ""},
                                         PawDrop{"JustBesideTheRightPaw", 1, 0.75f, ""},
                                         PawDrop{"OverTheMiddle", 0, 0, "LeftArm"})),
    [](const auto& info) { return std::string(std::get<0>(info.param)) + std::get<1>(info.param).name; });

INSTANTIATE_TEST_SUITE_P(Characters, CharacterPrefabTest, ::testing::Values("cat", "kitten"));

}  // namespace
}  // namespace pawhouse
