// The six character prefabs as they ship (two cats, two kittens, an adult and a child rabbit):
// they load, a touch anywhere on them picks the character, they set themselves down, blink and
// bend their arms with their own drawings, and a toy let go over a paw goes into that paw.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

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

// What differs between the characters. Each one's sprites and head controller are named after
// its prefab ("rabbit_child_foot"); the rabbits are built on the cat's and the kitten's frames,
// so their paws sit where those frames put them.
struct Character {
  const char* prefab;
  int dollID;
  Doll_Controller::species species;
  Vec2 straightPawTip;  // the drawn tip of the straight left paw, from the shoulder (docs/ART.md)
  const char* pickUpSound;
  const char* letGoSound;
};

const Character kCharacters[] = {
    {"cat", 1, Doll_Controller::species::cat, {-0.10f, -0.38f}, "mew", "mrrp"},
    {"kitten", 2, Doll_Controller::species::kitten, {-0.07f, -0.28f}, "mew", "mrrp"},
    {"cat2", 3, Doll_Controller::species::cat, {-0.10f, -0.38f}, "mew", "mrrp"},
    {"kitten2", 4, Doll_Controller::species::kitten, {-0.07f, -0.28f}, "mew", "mrrp"},
    {"rabbit", 5, Doll_Controller::species::BunnyAdult, {-0.10f, -0.38f}, "bunny_squeak", "bunny_hop"},
    {"rabbit_child", 6, Doll_Controller::species::BunnyChild, {-0.07f, -0.28f}, "bunny_squeak", "bunny_hop"},
};

std::string nameOf(const Character& c) { return c.prefab; }
void PrintTo(const Character& c, std::ostream* os) { *os << c.prefab; }

class CharacterPrefabTest : public ::testing::TestWithParam<Character> {
 protected:
  void SetUp() override {
    engine::loadContent(w, kContent);
  }

  GameObject& spawn(Vec3 at) {
    GameObject& t = engine::loadPrefab(w, std::string("characters/") + GetParam().prefab);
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
  std::string kind() const { return GetParam().prefab; }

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
  EXPECT_EQ(doll->dollID, GetParam().dollID);
  EXPECT_EQ(doll->thisDoll, GetParam().species);
  EXPECT_EQ(part(root, "Head").getComponent<Doll_Head>()->dollSpecies, GetParam().species);
  EXPECT_EQ(part(root, "Head/Face").getComponent<Doll_Face>()->dollSpecies, GetParam().species);
  EXPECT_EQ(doll->OriginalScale, (Vec3{1, 1, 1}));
  // Picked up, let go and landing each sound their own way.
  ASSERT_TRUE(doll->pickUpSound && doll->letGoSound && doll->landingSound);
  EXPECT_EQ(doll->pickUpSound->name, GetParam().pickUpSound);
  EXPECT_EQ(doll->letGoSound->name, GetParam().letGoSound);
  EXPECT_NE(doll->pickUpSound.get(), doll->letGoSound.get());
  EXPECT_NE(doll->letGoSound.get(), doll->landingSound.get());
  EXPECT_NE(doll->pickUpSound.get(), doll->landingSound.get());
}

TEST_P(CharacterPrefabTest, ATouchAnywhereOnTheCharacterPicksItsRoot) {
  GameObject& root = spawn({0, 0, -12});
  frames(w, 2);
  auto picksTheCharacter = [&](Vec2 at, const std::string& what) {
    engine::Collider2D* hit = w.physics().pick(at, Layer::PickSkipMask);
    ASSERT_NE(hit, nullptr) << what;
    EXPECT_EQ(&hit->gameObject(), &root) << what << " picked " << hit->gameObject().path();
  };
  for (const char* path : {"Head", "Head/Face", "Head/Mouth", "Body", "LeftArm", "RightArm", "Feet", "Butt"})
    picksTheCharacter(part(root, path).transform().position().xy(), path);
  // A small hand grabs an ear as often as the middle: just below the top of the drawn head
  // (the ear tips) is the character too.
  GameObject& head = part(root, "Head");
  const engine::Sprite* s = head.getComponent<engine::SpriteRenderer>()->sprite.get();
  ASSERT_NE(s, nullptr);
  const float top = head.transform().position().y + (1 - s->pivot.y) * s->sizeInUnits().y;
  picksTheCharacter({head.transform().position().x, top - 0.1f}, "the top of the head");
}

TEST_P(CharacterPrefabTest, EveryPartIsDrawnWithItsOwnCharactersArt) {
  GameObject& root = spawn({0, 0, -12});
  const std::string own = kind() + "_";
  int drawn = 0;
  std::vector<engine::Transform*> todo{&root.transform()};
  while (!todo.empty()) {
    engine::Transform* t = todo.back();
    todo.pop_back();
    for (engine::Transform* c : t->children()) todo.push_back(c);
    auto* sr = t->gameObject().getComponent<engine::SpriteRenderer>();
    if (!sr || !sr->sprite) continue;
    ++drawn;
    EXPECT_EQ(sr->sprite->name.rfind(own, 0), 0u) << t->gameObject().path() << " draws " << sr->sprite->name;
    // The adult rabbit's names also begin the child rabbit's: a part drawn from the child's
    // art would pass the check above.
    EXPECT_NE(sr->sprite->name.substr(own.size()).rfind("child_", 0), 0u) << sr->sprite->name;
  }
  EXPECT_GE(drawn, 10);
  const auto* animator = part(root, "Head").getComponent<engine::Animator>();
  ASSERT_TRUE(animator && animator->controller);
  EXPECT_EQ(animator->controller->name, kind() + "_head");
  const Doll_Controller* doll = root.getComponent<Doll_Controller>();
  EXPECT_EQ(doll->redBlanket->name, own + "blanket_red");
  EXPECT_EQ(doll->greenBlanket->name, own + "blanket_green");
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
  GameObject& foot = part(root, "FeetDrawing/LeftFoot");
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

class PawDropTest : public ::testing::TestWithParam<std::tuple<Character, PawDrop>> {
 protected:
  void SetUp() override {
    engine::loadContent(w, kContent);
    w.createObject("Props").addComponent<PERSIST_PROPS>();
  }
  void TearDown() override { PERSIST_PROPS::instance = nullptr; }
  const Character& kind() const { return std::get<0>(GetParam()); }

  engine::World w;
};

TEST_P(PawDropTest, ABallLetGoOverAPawGoesIntoThatPawAndIsDrawnInIt) {
  const PawDrop& c = std::get<1>(GetParam());
  GameObject& root = engine::instantiate(w, engine::loadPrefab(w, std::string("characters/") + kind().prefab),
                                         {0, 0, -12}, engine::Quat::identity());
  GameObject& ball = engine::instantiate(w, engine::loadPrefab(w, "props/ball"), {-20, 5, -12},
                                         engine::Quat::identity(), &PERSIST_PROPS::instance->transform());
  frames(w, 2);
  // The tip of the straight paw as drawn (docs/ART.md), below the left shoulder; the right one
  // is its mirror image.
  const Vec2 tip = kind().straightPawTip;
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
    ::testing::Combine(::testing::ValuesIn(kCharacters),
                       ::testing::Values(PawDrop{"OverTheLeftPaw", -1, 0, "LeftArm"},
                                         PawDrop{"OverTheRightPaw", 1, 0, "RightArm"},
                                         PawDrop{"AtTheLeftPawsOuterEdge", -1, 0.3f, "LeftArm"},
                                         PawDrop{"AtTheRightPawsOuterEdge", 1, 0.3f, "RightArm"},
                                         PawDrop{"JustInsideTheRightPaw", 1, -0.05f, "RightArm"},
                                         PawDrop{"JustBesideTheLeftPaw", -1, 0.75f, ""},
                                         PawDrop{"JustBesideTheRightPaw", 1, 0.75f, ""},
                                         PawDrop{"OverTheMiddle", 0, 0, "LeftArm"})),
    [](const auto& info) { return nameOf(std::get<0>(info.param)) + std::get<1>(info.param).name; });

INSTANTIATE_TEST_SUITE_P(Characters, CharacterPrefabTest, ::testing::ValuesIn(kCharacters),
                         [](const auto& info) { return nameOf(info.param); });

// The six stored characters are numbered 1 to 6, one each, and cover the four kinds.
TEST(CharacterPrefabs, TheSixCharactersTakeTheNumbersOneToSixAndAllFourKinds) {
  engine::World w;
  engine::loadContent(w, kContent);
  std::set<int> ids;
  std::set<Doll_Controller::species> kinds;
  for (const Character& c : kCharacters) {
    const GameObject& t = engine::loadPrefab(w, std::string("characters/") + c.prefab);
    const Doll_Controller* doll = t.getComponent<Doll_Controller>();
    ASSERT_NE(doll, nullptr) << c.prefab;
    ids.insert(doll->dollID);
    kinds.insert(doll->thisDoll);
  }
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(kinds.size(), 4u);
}

}  // namespace
}  // namespace pawhouse
