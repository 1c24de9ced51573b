// Hats, glasses and beards worn on heads and faces, and outfits swapped with a body's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/characters/Doll_Body.h"
#include "game/characters/Doll_Face.h"
#include "game/characters/Doll_Head.h"
#include "game/props/Prop_Accessory.h"
#include "game/props/Prop_Costume.h"
#include "game/props/Prop_Hat.h"
#include "game/props/Prop_Stackable.h"
#include "prop_test_world.h"

using namespace pawhouse;
using namespace pawhouse::testing;
using engine::Vec2;
using engine::Vec3;
using Species = Doll_Controller::species;

namespace {

// World position of the head's centre. The face hangs 0.4 higher, at (2, 1.4, -12), which is why
// the tests drop wearables at kHead.y + 0.4: a prop's 0.6 box there spans y 1.1 to 1.7 and
// overlaps both the head's box (0.6 to 1.4) and the face's (1.225 to 1.575).
constexpr Vec3 kHead{2, 1, -12};

// The right and left poses are asleep on that side; awake has no side of its own and head() files
// it under left with the sleeping flag down.
enum class Pose { awake, right, left };


// Compares within 1e-4, because the expected places are sums and quarter turns of floats and would
// not match bit for bit.
void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class WearablesTest : public ::testing::Test {
 protected:
  // Has to stay above the two sprites: members are initialised in order of declaration, and theirs
  // already use the world's assets.
  PropWorld pw;
  const engine::Sprite* ears = &pw.w.assets().add<engine::Sprite>("head_ears");
  const engine::Sprite* noEars = &pw.w.assets().add<engine::Sprite>("head_noears");

  // A head (with its face as a child) where a character's would be, on its own.
  Doll_Head& head(Species s = Species::cat, Pose pose = Pose::awake, Vec3 at = kHead) {
    pw.w.beginBatch();
    engine::GameObject& go = pw.w.createObject("Head");
    go.setTag(Tag::DollHead);
    go.setLayer(Layer::IgnoreRaycast);
    go.transform().setPosition(at);
    auto& box = go.addComponent<engine::BoxCollider2D>();
    box.setSize({1, 0.8f});
    box.setTrigger(true);
    auto& sr = go.addComponent<engine::SpriteRenderer>();
    sr.sprite = ears;
    auto& h = go.addComponent<Doll_Head>();
    h.mySpriteRenderer = &sr;
    h.headWithEars = ears;
    h.headForHat = noEars;
    h.dollSpecies = s;
    h.dollSortingGroup = "Floor03";
    // Sleep is given by flags alone. The head object itself is not turned, so the turn a test
    // measures on a hat or an accessory comes from the wearable.
    h.dollIsSleeping = pose != Pose::awake;
    h.directionDollIsSleeping = pose == Pose::right ? bedDirection::right : bedDirection::left;
    engine::GameObject& faceObject = pw.w.createObject("Face", &go.transform());
    faceObject.setTag(Tag::DollFace);
    faceObject.setLayer(Layer::IgnoreRaycast);
    // The face follows the head by this local offset, so a head made elsewhere than kHead keeps
    // its face 0.4 above its centre.
    faceObject.transform().setLocalPosition({0, 0.4f, 0});
    auto& faceBox = faceObject.addComponent<engine::BoxCollider2D>();
    faceBox.setSize({0.7f, 0.35f});
    faceBox.setTrigger(true);
    auto& f = faceObject.addComponent<Doll_Face>();
    // The face holds its own copy of species, sorting group and sleep state. Accessories are
    // offered to the face and not to the head, so the two copies must agree or hats and glasses
    // would be placed for different characters.
    f.dollSpecies = s;
    f.dollSortingGroup = "Floor03";
    f.dollIsSleeping = h.dollIsSleeping;
    f.directionDollIsSleeping = h.directionDollIsSleeping;
    pw.w.endBatch();
    return h;
  }
  // Needs a head built by head(): the child lookup is dereferenced without a check.
  Doll_Face& faceOf(Doll_Head& h) { return *h.getComponentInChildren<Doll_Face>(); }

  // The default place is far from kHead, so a new hat touches no head until a test moves or offers
  // it. A second hat in the same test needs another place, or the two start on top of each other.
  Prop_Hat& hat(const std::string& name = "Hat", Vec3 at = {-6, 4, -11}) {
    Prop_Controller& pc = pw.prop(name, at, Tag::Hat);
    auto& hat = pc.gameObject().addComponent<Prop_Hat>();
    // The two offsets differ in both x and y, so a hat placed with the wrong species' offset, or
    // with its axes swapped, misses the expected position.
    hat.hatOffsetKitty = {0.1f, 0.2f};
    hat.hatOffsetBunny = {0.3f, 0.05f};
    return hat;
  }
  // Carries the offsets for both kinds whatever the kind asked for, so choosing the wrong pair of
  // offsets shows up as a wrong position. The beard's y is negative: it hangs below the face's
  // centre.
  Prop_Accessory& accessory(Prop_Accessory::kindOfAccessory kind, const std::string& name = "Glasses",
                            Vec3 at = {-6, 4, -11}) {
    Prop_Controller& pc = pw.prop(name, at, Tag::Accessory);
    auto& a = pc.gameObject().addComponent<Prop_Accessory>();
    a.thisAccessoryType = kind;
    a.glassesOffset = {0.02f, 0.05f};
    a.glassesOffsetBunny = {0.04f, 0.1f};
    a.beardOffset = {0.03f, -0.2f};
    a.beardOffsetBunny = {0.06f, -0.3f};
    return a;
  }
  // Reaches the controller on the same object as the hat, accessory or costume. It must have been
  // built on pw.prop(), since the result is dereferenced unchecked.
  static Prop_Controller& pc(engine::Behaviour& b) { return *b.getComponent<Prop_Controller>(); }
};

// ---- hats

struct HatCase {
  const char* name;
  Species species;
  Pose pose;
  // Awake it is the species offset with 0.35 added to y: the cat's (0.1, 0.2) gives (0.1, 0.55).
  // Asleep that sum is turned with the hat: to the right (x, y) becomes (y, -x), so (0.55, -0.1);
  // to the left it becomes (-y, x), so (-0.55, 0.1).
  Vec2 offsetFromHead;  // expected world position minus the head's
  float scale;
  float degrees;  // the hat's turn
};

class HatPlacementTest : public WearablesTest, public ::testing::WithParamInterface<HatCase> {};

TEST_P(HatPlacementTest, SitsByTheOffsetOfItsSpeciesTurnedWithASleeper) {
  const HatCase& c = GetParam();
  Doll_Head& h = head(c.species, c.pose);
  Prop_Hat& hat = this->hat();
  // Offers the hat directly, with no drag and no physics frame, so a failure here points to the
  // placement and not to the contacts that lead to it.
  hat.CheckIfDollShouldWearHat(&h.gameObject(), true);

  EXPECT_EQ(hat.transform().parent(), &h.transform());
  // Depth is relative to the head as well: -12 - 2 gives -14, whatever depth the hat came from.
  expectNear(hat.transform().position(), {kHead.x + c.offsetFromHead.x, kHead.y + c.offsetFromHead.y, kHead.z - 2});
  expectNear(hat.transform().localScale(), {c.scale, c.scale, c.scale});
  EXPECT_NEAR(hat.transform().localRotation().degrees(), c.degrees, 1e-3f);
  EXPECT_EQ(hat.isRotated, c.pose != Pose::awake);
  EXPECT_TRUE(h.isWearingHat);
  // The link is kept on both sides, the hat as the head's child and the head's hatOnHead pointing
  // back, and a hat that is taken off has to clear both.
  EXPECT_EQ(h.hatOnHead.get(), &hat.gameObject());
  EXPECT_EQ(h.mySpriteRenderer->sprite.get(), noEars);
  EXPECT_TRUE(pc(hat).isChildedToDoll);
  EXPECT_TRUE(pc(hat).myRigidbody2D->isKinematic());
  EXPECT_EQ(pc(hat).mySortingGroup->sortingLayerName, "Floor03");
}

// Kitty offset (0.1, 0.2), bunny offset (0.3, 0.05); the crown is 0.35 up the head.
INSTANTIATE_TEST_SUITE_P(
    Hats, HatPlacementTest,
    ::testing::Values(HatCase{"CatAwake", Species::cat, Pose::awake, {0.1f, 0.55f}, 1.0f, 0},
                      HatCase{"KittenAwake", Species::kitten, Pose::awake, {0.1f, 0.55f}, 0.8f, 0},
                      HatCase{"RabbitAwake", Species::BunnyAdult, Pose::awake, {0.3f, 0.4f}, 0.8f, 0},
                      HatCase{"RabbitChildAwake", Species::BunnyChild, Pose::awake, {0.3f, 0.4f}, 0.7f, 0},
                      HatCase{"CatAsleepRight", Species::cat, Pose::right, {0.55f, -0.1f}, 1.0f, -90},
                      HatCase{"CatAsleepLeft", Species::cat, Pose::left, {-0.55f, 0.1f}, 1.0f, 90},
                      HatCase{"RabbitChildAsleepRight", Species::BunnyChild, Pose::right, {0.4f, -0.3f}, 0.7f, -90},
                      HatCase{"KittenAsleepLeft", Species::kitten, Pose::left, {-0.55f, 0.1f}, 0.8f, 90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WearablesTest, AHeadbandLeavesTheEarsOut) {
  Doll_Head& h = head();
  Prop_Hat& band = hat("Headband");
  // Must be set before the offer, since it is during the offer that the head changes to its
  // earless sprite. The headband still counts as a worn hat and takes up the head's one place.
  band.isHeadband = true;
  band.CheckIfDollShouldWearHat(&h.gameObject(), true);
  EXPECT_TRUE(h.isWearingHat);
  EXPECT_EQ(h.mySpriteRenderer->sprite.get(), ears);
}

TEST_F(WearablesTest, AHatOnAnUnknownSpeciesStaysWhereItWasAtFullSizeAndSaysSo) {
  // The value 7 is cast in to reach the branch for a species without a placement rule.
  Doll_Head& h = head(static_cast<Species>(7));
  Prop_Hat& hat = this->hat();
  const Vec3 before = hat.transform().position();
  hat.CheckIfDollShouldWearHat(&h.gameObject(), true);
  // World position is compared, so the check holds whether or not the hat was given a new parent
  // on the way.
  expectNear(hat.transform().position(), before);
  expectNear(hat.transform().localScale(), {1, 1, 1});
  EXPECT_TRUE(pw.logged("Wear the hat"));
}

TEST_F(WearablesTest, AnOfferToSomethingThatIsNoHeadChangesNothing) {
  Prop_Hat& hat = this->hat();
  // The table has the head's tag but no Doll_Head component, so this shows that the tag alone does
  // not make something a head. The null offer after it must be harmless too.
  engine::GameObject& table = pw.target("Table", Tag::DollHead, {0, 0});
  hat.CheckIfDollShouldWearHat(&table, true);
  hat.CheckIfDollShouldWearHat(nullptr, true);
  EXPECT_FALSE(hat.thisDollsHead);
  EXPECT_TRUE(pc(hat).isOnPropsRoot());
}

TEST_F(WearablesTest, AHatTakenFromASleeperRightStandsUprightAndTheEarsShowAgain) {
  Doll_Head& h = head(Species::cat, Pose::right);
  Prop_Hat& hat = this->hat();
  pw.dropAt(pc(hat), {kHead.x, kHead.y + 0.4f});
  // These are ASSERTs because the rest of the test means nothing unless the hat was first worn and
  // turned.
  ASSERT_EQ(hat.transform().parent(), &h.transform());
  ASSERT_NEAR(hat.transform().rotation().degrees(), -90, 1e-3f);

  // The pick-up alone has to undo everything: no movement and no frame follows before the checks.
  // Rotation is read in world space here, as the parent changes from the head back to the props
  // root.
  pc(hat).OnTouchBegan();
  EXPECT_NEAR(hat.transform().rotation().degrees(), 0, 1e-3f);
  EXPECT_FALSE(hat.isRotated);
  EXPECT_EQ(h.mySpriteRenderer->sprite.get(), ears);
  EXPECT_TRUE(pc(hat).isOnPropsRoot());
}

TEST_F(WearablesTest, AHeadThatWearsAHatRefusesAnotherAndTakesItsOwnBack) {
  Doll_Head& h = head();
  Prop_Hat& first = hat("Hat");
  Prop_Hat& second = hat("Crown", {-8, 4, -11});
  pw.dropAt(pc(first), {kHead.x, kHead.y + 0.4f});
  ASSERT_EQ(h.hatOnHead.get(), &first.gameObject());

  // The same spot the first hat was accepted at, so the refusal can come just from the head being
  // taken, not from a missed contact.
  pw.dropAt(pc(second), {kHead.x, kHead.y + 0.4f});
  EXPECT_TRUE(pc(second).isOnPropsRoot());
  EXPECT_FALSE(pc(second).myRigidbody2D->isKinematic());  // it falls
  EXPECT_EQ(h.hatOnHead.get(), &first.gameObject());

  // Lifted and let go again without leaving the head: still its hat, seated again.
  pw.dropAt(pc(first), {kHead.x + 0.1f, kHead.y + 0.5f});
  // Let go at (+0.1, +0.5) from the head but found at (+0.1, +0.55): the seat is worked out afresh
  // from the offsets and the release point is dropped. Here y tells the two apart, as x happens to
  // be equal.
  EXPECT_EQ(first.transform().parent(), &h.transform());
  expectNear(first.transform().position(), {kHead.x + 0.1f, kHead.y + 0.55f, kHead.z - 2});
}

TEST_F(WearablesTest, AHatDraggedOffItsHeadIsNoLongerWorn) {
  Doll_Head& h = head();
  Prop_Hat& hat = this->hat();
  pw.dropAt(pc(hat), {kHead.x, kHead.y + 0.4f});
  // The second drop picks the hat up from the head, and the frames inside dragTo let physics end
  // the contact before the release. Without them the head would still be touched and could take
  // its own hat back.
  pw.dropAt(pc(hat), {-6, 4});
  EXPECT_FALSE(h.isWearingHat);
  EXPECT_FALSE(h.hatOnHead);
  EXPECT_TRUE(pc(hat).isOnPropsRoot());
}

// ---- accessories

using Kind = Prop_Accessory::kindOfAccessory;

struct AccessoryCase {
  const char* name;
  Kind kind;
  Species species;
  Pose pose;
  // The offset for kind and species, with no crown height added as hats have. It turns with a
  // sleeper as a hat's does: a cat's beard (0.03, -0.2) asleep to the right becomes (-0.2, -0.03).
  // Kittens and rabbit children drop the beard's y before the turn, so (0.03, 0) becomes (0,
  // -0.03) on the right and (0, 0.03) on the left.
  Vec2 offsetFromFace;
  float scale;
};

class AccessoryPlacementTest : public WearablesTest, public ::testing::WithParamInterface<AccessoryCase> {};

TEST_P(AccessoryPlacementTest, SitsByTheOffsetOfItsKindAndSpecies) {
  const AccessoryCase& c = GetParam();
  Doll_Head& h = head(c.species, c.pose);
  Doll_Face& face = faceOf(h);
  Prop_Accessory& a = accessory(c.kind);
  a.CheckIfDollShouldWearAccessory(&face.gameObject(), true);

  const Vec3 f = face.transform().position();
  EXPECT_EQ(a.transform().parent(), &face.transform());
  expectNear(a.transform().position(), {f.x + c.offsetFromFace.x, f.y + c.offsetFromFace.y, f.z - 2});
  expectNear(a.transform().localScale(), {c.scale, c.scale, c.scale});
  // The turn follows from the pose alone, so it is worked out here and not listed with each case.
  const float turn = c.pose == Pose::awake ? 0.0f : c.pose == Pose::right ? -90.0f : 90.0f;
  EXPECT_NEAR(a.transform().localRotation().degrees(), turn, 1e-3f);
  const bool glasses = c.kind == Kind::glasses;
  // Each kind has its own flag and its own slot on the face, and the case's kind picks which pair
  // is checked.
  EXPECT_EQ(glasses ? face.isWearingGlasses : face.isWearingBeard, true);
  EXPECT_EQ((glasses ? face.glassesOnHead : face.beardOnHead).get(), &a.gameObject());
  EXPECT_TRUE(pc(a).isChildedToDoll);
}

// Glasses (0.02, 0.05), bunny (0.04, 0.1); beard (0.03, -0.2), bunny (0.06, -0.3).
INSTANTIATE_TEST_SUITE_P(
    Accessories, AccessoryPlacementTest,
    ::testing::Values(
        AccessoryCase{"GlassesCatAwake", Kind::glasses, Species::cat, Pose::awake, {0.02f, 0.05f}, 1.0f},
        AccessoryCase{"GlassesCatAsleepRight", Kind::glasses, Species::cat, Pose::right, {0.05f, -0.02f}, 1.0f},
        AccessoryCase{"GlassesCatAsleepLeft", Kind::glasses, Species::cat, Pose::left, {-0.05f, 0.02f}, 1.0f},
        AccessoryCase{"GlassesKitten", Kind::glasses, Species::kitten, Pose::awake, {0.02f, 0.05f}, 0.8f},
        AccessoryCase{"GlassesRabbit", Kind::glasses, Species::BunnyAdult, Pose::awake, {0.04f, 0.1f}, 1.0f},
        AccessoryCase{"GlassesRabbitChildLeft", Kind::glasses, Species::BunnyChild, Pose::left, {-0.1f, 0.04f}, 0.8f},
        AccessoryCase{"BeardCatAwake", Kind::beard, Species::cat, Pose::awake, {0.03f, -0.2f}, 1.0f},
        AccessoryCase{"BeardCatAsleepRight", Kind::beard, Species::cat, Pose::right, {-0.2f, -0.03f}, 1.0f},
        AccessoryCase{"BeardCatAsleepLeft", Kind::beard, Species::cat, Pose::left, {0.2f, 0.03f}, 1.0f},
        AccessoryCase{"BeardKittenIgnoresY", Kind::beard, Species::kitten, Pose::awake, {0.03f, 0}, 0.8f},
        AccessoryCase{"BeardKittenAsleepRight", Kind::beard, Species::kitten, Pose::right, {0, -0.03f}, 0.8f},
        AccessoryCase{"BeardKittenAsleepLeft", Kind::beard, Species::kitten, Pose::left, {0, 0.03f}, 0.8f},
        AccessoryCase{"BeardRabbit", Kind::beard, Species::BunnyAdult, Pose::awake, {0.06f, -0.3f}, 1.0f},
        AccessoryCase{"BeardRabbitChildIgnoresY", Kind::beard, Species::BunnyChild, Pose::awake, {0.06f, 0}, 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WearablesTest, AnAccessoryOfNoKnownKindIsNotWornAndSaysSo) {
  Doll_Head& h = head();
  // The value 5 is neither glasses nor beard. The log line alone would not be enough: both flags
  // must also stay down, or the face would refuse the next real accessory.
  Prop_Accessory& a = accessory(static_cast<Kind>(5));
  a.CheckIfDollShouldWearAccessory(&faceOf(h).gameObject(), true);
  EXPECT_TRUE(pw.logged("Error inside Prop_Accessory > PositionAccessory()"));
  EXPECT_FALSE(faceOf(h).isWearingGlasses);
  EXPECT_FALSE(faceOf(h).isWearingBeard);
}

TEST_F(WearablesTest, ASecondPairOfGlassesIsRefusedAndTheWornPairIsSeatedAgain) {
  Doll_Head& h = head();
  Doll_Face& face = faceOf(h);
  Prop_Accessory& worn = accessory(Kind::glasses, "Glasses");
  Prop_Accessory& spare = accessory(Kind::glasses, "Sunglasses", {-8, 4, -11});
  // The centre of the face's box, at (2, 1.4).
  const Vec2 onFace{kHead.x, kHead.y + 0.4f};
  pw.dropAt(pc(worn), onFace);
  ASSERT_EQ(face.glassesOnHead.get(), &worn.gameObject());

  pw.dropAt(pc(spare), onFace);
  EXPECT_TRUE(pc(spare).isOnPropsRoot());
  EXPECT_FALSE(pc(spare).myRigidbody2D->isKinematic());
  EXPECT_EQ(face.glassesOnHead.get(), &worn.gameObject());

  // Released at x 2.1 but expected at 2.02, the face's x plus the glasses' 0.02: the worn pair
  // goes back to its seat and does not stay where the finger left it.
  pw.dropAt(pc(worn), {onFace.x + 0.1f, onFace.y});
  EXPECT_EQ(worn.transform().parent(), &face.transform());
  const Vec3 f = face.transform().position();
  expectNear(worn.transform().position(), {f.x + 0.02f, f.y + 0.05f, f.z - 2});
  EXPECT_TRUE(face.isWearingGlasses);
}

TEST_F(WearablesTest, AFaceWearsGlassesAndABeardTogether) {
  Doll_Head& h = head();
  Doll_Face& face = faceOf(h);
  Prop_Accessory& glasses = accessory(Kind::glasses, "Glasses");
  Prop_Accessory& beard = accessory(Kind::beard, "Beard", {-8, 4, -11});
  // Both are offered to the same face one after the other. The glasses must not block the beard,
  // and the beard must not overwrite the glasses' slot.
  glasses.CheckIfDollShouldWearAccessory(&face.gameObject(), true);
  beard.CheckIfDollShouldWearAccessory(&face.gameObject(), true);
  EXPECT_EQ(face.glassesOnHead.get(), &glasses.gameObject());
  EXPECT_EQ(face.beardOnHead.get(), &beard.gameObject());
}

// ---- outfits

class OutfitTest : public WearablesTest {
 protected:
  // Parallel lists indexed by outfit number. A garment and a body exchange just that number, and
  // each looks up its own sprite by it, so the lists must be equally long and in the same order;
  // with six entries, outfits run from 0 to 5.
  std::vector<engine::AssetRef<engine::Sprite>> folded, unfolded, standing, sitting;
  const engine::Sprite* crumpled = &pw.w.assets().add<engine::Sprite>("crumpled");

  OutfitTest() {
    for (int i = 0; i < 6; ++i) {
      folded.emplace_back(&pw.w.assets().add<engine::Sprite>("folded" + std::to_string(i)));
      unfolded.emplace_back(&pw.w.assets().add<engine::Sprite>("unfolded" + std::to_string(i)));
      standing.emplace_back(&pw.w.assets().add<engine::Sprite>("stand" + std::to_string(i)));
      sitting.emplace_back(&pw.w.assets().add<engine::Sprite>("sit" + std::to_string(i)));
    }
  }

  Prop_Costume& garment(int outfit, Vec3 at = {-6, 4, -11}) {
    Prop_Controller& pc = pw.prop("Outfit", at, Tag::Costume);
    engine::GameObject& go = pc.gameObject();
    auto& sr = go.addComponent<engine::SpriteRenderer>();
    auto& c = go.addComponent<Prop_Costume>();
    c.costumeOutfitIndex = outfit;
    c.mySpriteRenderer = &sr;
    c.foldedOutfitList = folded;
    c.unfoldedOutfitList = unfolded;
    c.crumpledOutfitSprite = crumpled;
    // Red is 0.1 times the outfit number, which tells the colours apart, and alpha is 0.25, so a
    // test can see that the garment replaces it with 1.
    for (int i = 0; i < 6; ++i) c.crumpledOutfitColors.push_back({0.1f * i, 0.5f, 0.9f, 0.25f});
    engine::GameObject& stackPart = pw.w.createObject("Stack", &go.transform());
    // Starts with nothing stacked on it; the test of a garment that stays folded raises the flag
    // by hand.
    c.myPropStack = &stackPart.addComponent<Prop_Stackable>();
    return c;
  }
  // Starts dressed in the given outfit, so a swap has one to hand back. The box covers x 2.6 to
  // 3.4 and y -0.6 to 0.6 at the default place, and drops must land inside that reach to be
  // noticed.
  Doll_Body& body(int wearing, bool standingOnFloor, Vec2 at = {3, 0}) {
    pw.w.beginBatch();
    engine::GameObject& go = pw.w.createObject("Body");
    go.setTag(Tag::DollBody);
    go.setLayer(Layer::IgnoreRaycast);
    go.transform().setPosition({at.x, at.y, -12});
    auto& box = go.addComponent<engine::BoxCollider2D>();
    box.setSize({0.8f, 1.2f});
    box.setTrigger(true);
    go.addComponent<engine::Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
    auto& sr = go.addComponent<engine::SpriteRenderer>();
    auto& b = go.addComponent<Doll_Body>();
    b.mySpriteRenderer = &sr;
    b.isWearingCostume = true;
    b.currentOutfitIndex = wearing;
    b.OutfitListForStandingOutfit = standing;
    b.OutfitListForSittingOutfit = sitting;
    b.isStandingOnFloor = standingOnFloor;
    b.floorYposition = 0.5f;
    pw.w.endBatch();
    return b;
  }
  // What the touch dispatcher does for an outfit.
  void pick(Prop_Costume& c) {
    // The controller hears the touch before the costume, here and in letGo; keep that order, as
    // the costume's result builds on what the controller has just done to the prop.
    pc(c).OnTouchBegan();
    c.OnTouchBegan();
  }
  void letGo(Prop_Costume& c) {
    pc(c).OnTouchEnded();
    c.OnTouchEnded();
  }
  // Used in place of pw.dropAt, which tells the controller alone: the costume would not hear the
  // touch and would neither unfold nor swap. The three frames let physics report the contact
  // before the release asks for it.
  void dropAt(Prop_Costume& c, Vec2 at) {
    pick(c);
    c.transform().setPosition({at.x, at.y, -3});
    pw.frames(3);
    letGo(c);
  }
};

TEST_F(OutfitTest, AGarmentShowsFoldedAtRestAndUnfoldedInTheFinger) {
  Prop_Costume& c = garment(2);
  // garment() assigns no sprite to the renderer; the folded one appears once the world has run a
  // frame.
  pw.frames(1);
  EXPECT_EQ(c.mySpriteRenderer->sprite, folded[2]);
  pick(c);
  EXPECT_EQ(c.mySpriteRenderer->sprite, unfolded[2]);
  c.transform().setPosition({-10, 4, -3});
  pw.frames(2);
  letGo(c);
  EXPECT_EQ(c.mySpriteRenderer->sprite, folded[2]);
  EXPECT_TRUE(c.isFolded);
}

TEST_F(OutfitTest, AGarmentDroppedOnAStandingBodySwapsWithItsOutfitAndLandsBelowItsFloorLine) {
  Doll_Body& b = body(3, true);
  Prop_Costume& c = garment(5);
  pw.frames(1);
  // Garment 5 meets a body wearing 3, and the numbers change places: the body shows standing[5],
  // while the garment becomes a crumpled 3.
  dropAt(c, {3, 0});

  EXPECT_EQ(b.currentOutfitIndex, 5);
  EXPECT_EQ(b.mySpriteRenderer->sprite, standing[5]);
  EXPECT_EQ(c.costumeOutfitIndex, 3);
  EXPECT_FALSE(c.isFolded);
  EXPECT_EQ(c.mySpriteRenderer->sprite.get(), crumpled);
  const engine::Color three{0.3f, 0.5f, 0.9f, 1.0f};  // colour 3, alpha forced to 1
  // Compared with a tolerance because 0.1f * 3 need not equal the literal 0.3f exactly.
  EXPECT_NEAR(c.crumpledOutfitColor.r, three.r, 1e-6f);
  EXPECT_EQ(c.crumpledOutfitColor.a, 1.0f);
  EXPECT_EQ(c.mySpriteRenderer->color, c.crumpledOutfitColor);
  // The garment was let go at y 0 but lies 1 below the body's floorYposition of 0.5, at -0.5,
  // while x is kept. No frame runs after the release, so gravity has had no part in this.
  EXPECT_NEAR(c.transform().position().y, 0.5f - 1.0f, 1e-5f);
  EXPECT_NEAR(c.transform().position().x, 3.0f, 1e-5f);
}

TEST_F(OutfitTest, AGarmentDroppedOnASeatedBodyStaysWhereItWasLetGo) {
  Doll_Body& b = body(1, false);
  Prop_Costume& c = garment(4);
  pw.frames(1);
  // Seating the body makes the swap take its sprite from the sitting list, and the garment is not
  // moved to a floor line: it keeps the 0.2 it was released at.
  b.DollHasBeenSeated(true);
  dropAt(c, {3, 0.2f});
  EXPECT_EQ(b.mySpriteRenderer->sprite, sitting[4]);
  EXPECT_EQ(c.costumeOutfitIndex, 1);
  EXPECT_NEAR(c.transform().position().y, 0.2f, 1e-5f);
}

TEST_F(OutfitTest, AWornGarmentStaysCrumpledUntilWashed) {
  body(3, true);
  Prop_Costume& c = garment(5);
  pw.frames(1);
  dropAt(c, {3, 0});
  // The pick-up happens over the body, but the frames at the new place end that contact, so no
  // second swap follows and the garment stays outfit 3.
  dropAt(c, {-10, 4});  // picked (white) and let go away from the body
  EXPECT_EQ(c.mySpriteRenderer->sprite.get(), crumpled);
  EXPECT_EQ(c.mySpriteRenderer->color, c.crumpledOutfitColor);

  c.WashCostume();
  EXPECT_TRUE(c.isFolded);
  // Index 3 and not 5: the garment took over the body's old outfit in the swap, and washing cleans
  // what it is now.
  EXPECT_EQ(c.mySpriteRenderer->sprite, folded[3]);
  EXPECT_EQ(c.mySpriteRenderer->color, c.crumpledOutfitColor);  // until the next pick-up
  pick(c);
  EXPECT_EQ(c.mySpriteRenderer->sprite, unfolded[3]);
  EXPECT_EQ(c.mySpriteRenderer->color, engine::Color::white());
}

TEST_F(OutfitTest, AGarmentWithAPropLyingOnItDoesNotUnfold) {
  Prop_Costume& c = garment(2);
  pw.frames(1);
  // Set before the pick-up, because that is when the garment decides whether to unfold. No real
  // prop is needed.
  c.myPropStack->hasStackedProp = true;
  pick(c);
  EXPECT_EQ(c.mySpriteRenderer->sprite, folded[2]);
}

TEST_F(OutfitTest, AGarmentThatLeftTheBodyBeforeItWasLetGoIsNotWorn) {
  Doll_Body& b = body(3, true);
  Prop_Costume& c = garment(5);
  pw.frames(1);
  pick(c);
  c.transform().setPosition({3, 0, -3});
  pw.frames(3);
  // Proves the contact was really made. Without it the checks below would also pass for a garment
  // that had not touched the body at all.
  ASSERT_TRUE(c.touchingADoll);
  c.transform().setPosition({-10, 4, -3});
  // Gives physics time to report the end of the contact, so the release finds no body to swap with
  // and both outfit numbers stay as they were.
  pw.frames(3);
  letGo(c);
  EXPECT_EQ(b.currentOutfitIndex, 3);
  EXPECT_EQ(c.costumeOutfitIndex, 5);
  EXPECT_TRUE(c.isFolded);
}

}  // namespace
