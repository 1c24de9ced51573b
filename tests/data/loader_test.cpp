// Prefabs and scenes from JSON, copies with remapped references, and strict errors.
#include <gtest/gtest.h>

#include "app/runner/inspect.h"
#include "data_fixture.h"
#include "engine/data/content.h"
#include "engine/data/dump.h"
#include "engine/data/instantiate.h"
#include "engine/data/loader.h"
#include "engine/physics.h"

using namespace engine;
using namespace datatest;

namespace {

// References are paths from the prefab's root, with "." for the root itself. A component field
// such as peer names the object, and the component is looked up on it. Short vectors are
// deliberate too: "v3" and "scale" have two numbers, and the missing z becomes 0 for the one and 1
// for the other.
const char* kCatPrefab = R"({
  "name": "Cat", "tag": "Doll", "layer": 12, "position": [1, 2, -11], "rotation": 90, "scale": [2, 2],
  "components": [
    { "type": "DataProbe", "flag": true, "number": 3, "amount": 0.25, "label": "tom",
      "v2": [1, 2], "v3": [1, 2], "turn": 45, "tint": "#ff000080", "mood": "Sleepy",
      "anchor": "Arm_L", "peer": "Arm_L/Paw", "items": [".", "Arm_L/Paw"], "triple": [1, 2, 3],
      "history": { "1": 1000, "5": 2 }, "slots": [ { "who": "Arm_L", "count": 2 } ],
      "spawn": { "prefab": "props/ball" }, "sprite": "paw" }
  ],
  "children": [
    { "name": "Arm_L", "rotation": 30, "children": [
      { "name": "Paw", "layer": 15, "active": false, "components": [
        { "type": "DataPeer", "value": 7 },
        { "type": "SpriteRenderer", "sprite": "paw", "sortingLayerName": "Floor01", "enabled": false } ] } ] }
  ]
})";

// Has no name of its own, so an instance is called after the last part of the prefab's name:
// props/ball gives "ball", which the override cases below expect as "/ball".
const char* kBallPrefab = R"({ "components": [ { "type": "DataPeer", "value": 1 },
  { "type": "CircleCollider2D", "radius": 0.3, "isTrigger": true } ] })";

// A component whose field is private behind a setter that must see every change.
class GuardedProbe : public engine::Behaviour {
  ENGINE_COMPONENT(GuardedProbe)
 public:
  Vec2 size() const { return size_; }
  // Counts each call, even one that sets the same size again, so a test can tell one write from
  // two, or from a write that went around the setter.
  void setSize(Vec2 s) {
    size_ = s;
    ++changes;
  }
  // Not reflected, so a copy starts at zero and counts only the writes made to itself.
  int changes = 0;
  void reflect(Reflector& r) override {
    // Hands the reflector a getter and a setter in place of the field. The lambdas hold this, so
    // they are valid only as long as the component is. The range applies to both numbers of the
    // vector.
    r.property("size", [this] { return size(); }, [this](Vec2 s) { setSize(s); }, Range::atLeast(0));
  }

 private:
  // Differs from the sizes the tests load, so a value that never arrived is noticed.
  Vec2 size_{1, 1};
};

struct LoaderTest : DataTest {
  void SetUp() override {
    // The base goes first: it points the world at the scratch folder and registers the other
    // probes. Tests that add prefabs of their own do so after this, in the test body.
    DataTest::SetUp();
    TypeRegistry::instance().add<GuardedProbe>();
    write("prefabs/characters/cat.json", kCatPrefab);
    write("prefabs/props/ball.json", kBallPrefab);
  }
};

TEST_F(LoaderTest, PrefabLoadsAsInertTemplateWithEveryFieldKind) {
  GameObject& cat = loadPrefab(w, "characters/cat");
  EXPECT_TRUE(cat.isTemplate());
  EXPECT_EQ(cat.name(), "Cat");
  EXPECT_EQ(cat.tag(), "Doll");
  EXPECT_EQ(cat.layer(), 12);
  EXPECT_EQ(cat.transform().localPosition(), (Vec3{1, 2, -11}));
  EXPECT_NEAR(cat.transform().localRotation().degrees(), 90, 1e-4);
  EXPECT_EQ(cat.transform().localScale(), (Vec3{2, 2, 1}));
  // Compares addresses, not contents: a second load has to return the same template, since fields
  // in other prefabs may already refer to it.
  EXPECT_EQ(&loadPrefab(w, "characters/cat"), &cat) << "loaded once per world";
  EXPECT_EQ(prefabNameOf(cat), "characters/cat");

  auto* p = cat.getComponent<DataProbe>();
  ASSERT_NE(p, nullptr);
  // The template's fields are all set, yet the probe's awake never ran, so its counters show the
  // object stayed inert.
  EXPECT_EQ(p->awakeCalls, 0) << "templates never wake";
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->number, 3);
  EXPECT_FLOAT_EQ(p->amount, 0.25f);
  EXPECT_EQ(p->label, "tom");
  EXPECT_EQ(p->v2, (Vec2{1, 2}));
  // The file gives only [1, 2]; z is filled with 0.
  EXPECT_EQ(p->v3, (Vec3{1, 2, 0}));
  EXPECT_NEAR(p->turn.degrees(), 45, 1e-4);
  EXPECT_FLOAT_EQ(p->tint.r, 1);
  EXPECT_FLOAT_EQ(p->tint.g, 0);
  // The last two digits of "#ff000080" are the alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(p->mood, Mood::Sleepy);
  // These lookups walk the loaded tree by themselves, so the reference checks below do not lean on
  // the loader's own path handling.
  Transform* arm = cat.transform().find("Arm_L");
  GameObject* paw = &cat.transform().find("Arm_L/Paw")->gameObject();
  EXPECT_EQ(p->anchor.get(), arm);
  // The path led to an object, but the field holds that object's DataPeer.
  EXPECT_EQ(p->peer.get(), paw->getComponent<DataPeer>());
  ASSERT_EQ(p->items.size(), 2u);
  EXPECT_EQ(p->items[0].get(), &cat);
  EXPECT_EQ(p->items[1].get(), paw);
  EXPECT_EQ(p->triple, (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(p->history, (std::map<int, int>{{1, 1000}, {5, 2}}));
  ASSERT_EQ(p->slots.size(), 1u);
  EXPECT_EQ(p->slots[0].who.get(), &arm->gameObject());
  EXPECT_EQ(p->slots[0].count, 2);
  // The spawn field refers to the shared ball template itself, not to a copy, so loading the ball
  // by name gives the same address.
  EXPECT_EQ(p->spawn.get(), &loadPrefab(w, "props/ball"));
  EXPECT_EQ(p->sprite.get(), w.assets().find<Sprite>("paw"));
  EXPECT_FALSE(paw->activeSelf());
  EXPECT_FALSE(paw->getComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(paw->getComponent<DataPeer>()->value, 7);
}

TEST_F(LoaderTest, TemplateMayReferToItself) {
  // A template reference only points, so it can lead back to its own prefab while that is still
  // loading. A child entry would instead place a copy inside itself without end, which is the
  // error that loop_a and loop_b provoke below.
  write("prefabs/self.json", R"({ "components": [ { "type": "DataProbe", "spawn": { "prefab": "self" } } ] })");
  GameObject& t = loadPrefab(w, "self");
  EXPECT_EQ(t.getComponent<DataProbe>()->spawn.get(), &t);
}

// A live object and a template, each copied twice.
TEST_F(LoaderTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
  // Tom's target lies outside his own tree and is set only in the scene. The cat template
  // therefore has no target, while the live Tom points at the lamp.
  write("scenes/s.json", R"({ "objects": [
    { "name": "House", "children": [ { "name": "Lamp" } ] },
    { "prefab": "characters/cat", "name": "Tom",
      "overrides": { ".": { "DataProbe": { "target": "/House/Lamp" } } } } ] })");
  auto roots = loadSceneFile(w, file("scenes/s.json"));
  ASSERT_EQ(roots.size(), 2u);
  GameObject* lamp = w.findByPath("House/Lamp");
  GameObject* tom = w.findByPath("Tom");
  ASSERT_TRUE(lamp && tom);
  GameObject& ballTemplate = loadPrefab(w, "props/ball");

  // Both kinds of original run through the same checks, and two copies are made of each, so that a
  // reference leaking into the original or into the other copy is caught.
  for (const GameObject* original : std::vector<const GameObject*>{tom, &loadPrefab(w, "characters/cat")}) {
    SCOPED_TRACE(original->isTemplate() ? "template" : "live object");
    GameObject& a = instantiate(w, *original);
    GameObject& b = instantiate(w, *original);
    for (GameObject* copy : {&a, &b}) {
      EXPECT_FALSE(copy->isTemplate());
      auto* p = copy->getComponent<DataProbe>();
      ASSERT_NE(p, nullptr);
      // Looked up inside this copy; comparing with the original's arm would let an unremapped
      // reference pass.
      Transform* arm = copy->transform().find("Arm_L");
      GameObject* paw = &copy->transform().find("Arm_L/Paw")->gameObject();
      EXPECT_EQ(p->anchor.get(), arm) << "inside reference points into its own copy";
      EXPECT_EQ(p->peer.get(), paw->getComponent<DataPeer>());
      EXPECT_EQ(p->items[0].get(), copy);
      EXPECT_EQ(p->items[1].get(), paw);
      EXPECT_EQ(p->slots[0].who.get(), &arm->gameObject());
      EXPECT_EQ(p->spawn.get(), &ballTemplate) << "outside reference keeps its target";
      // The one result that differs between the originals: an outside target is kept as it was,
      // and an empty one stays empty.
      EXPECT_EQ(p->target.get(), original->isTemplate() ? nullptr : lamp);
      EXPECT_EQ(p->history, (std::map<int, int>{{1, 1000}, {5, 2}}));
      EXPECT_FALSE(paw->activeSelf());
      EXPECT_FALSE(paw->getComponent<SpriteRenderer>()->enabled());
      EXPECT_EQ(copy->transform().localPosition(), (Vec3{1, 2, -11}));
    }
    // Each copy has a peer of its own, so changing one copy's peer leaves the other's alone.
    EXPECT_NE(a.getComponent<DataProbe>()->peer.get(), b.getComponent<DataProbe>()->peer.get());
  }
}

TEST_F(LoaderTest, CopiesWakeAtOnceWithFieldsSetAndStartNextFrame) {
  GameObject& lamp = w.createObject("Lamp");
  GameObject& orig = w.createObject("Orig");
  // The target is assigned after the component exists, so this probe's own awake is no guide to
  // what the copy's will see.
  orig.addComponent<DataProbe>().target = &lamp;
  w.tick(1.0 / 60);
  // Made between ticks: awake runs inside this call, but start waits for the next tick.
  GameObject& copy = instantiate(w, orig);
  auto* p = copy.getComponent<DataProbe>();
  EXPECT_EQ(p->awakeCalls, 1);
  EXPECT_TRUE(p->targetSetAtAwake) << "fields are copied before awake";
  EXPECT_EQ(p->startCalls, 0);
  unsigned long long frame = w.frameCount();
  w.tick(1.0 / 60);
  EXPECT_EQ(p->startCalls, 1);
  // The frame number rises before start runs, so the first tick after the copy is already frame +
  // 1.
  EXPECT_EQ(p->startFrame, frame + 1);
}

TEST_F(LoaderTest, InstantiateAtPlacesBeforeAwakeAndUnderParent) {
  GameObject& root = w.createObject("Root");
  root.transform().setLocalPosition({10, 0, 0});
  GameObject& orig = w.createObject("Orig");
  // The position is in world space. Under a root at x = 10 the copy's local x becomes -9, so that
  // its world x is still 1.
  GameObject& copy = instantiate(w, orig, Vec3{1, 2, -2}, Quat::identity(), &root.transform());
  EXPECT_EQ(copy.transform().parent(), &root.transform());
  EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, -2}));
  EXPECT_EQ(copy.name(), "Orig");
}

TEST_F(LoaderTest, InstantiateUnderTheOriginalItselfCopiesOnce) {
  GameObject& orig = w.createObject("Orig");
  w.createObject("Child", &orig.transform());
  // The copy becomes a child of the object being copied. The original's children must be taken as
  // they were before that, or the copy would contain itself.
  GameObject& copy = instantiate(w, orig, &orig.transform());
  // Only "Child" was copied, while the original now holds "Child" and the copy.
  EXPECT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(orig.transform().childCount(), 2);
}

TEST_F(LoaderTest, SceneObjectsWakeAfterEveryReferenceIsSet) {
  // A comes first in the file and refers to B, which does not exist yet when A's entry is reached.
  // Loading needs separate steps: make all objects, set the references, and only then wake
  // anything.
  write("scenes/s.json", R"({ "objects": [
    { "name": "A", "components": [ { "type": "DataProbe", "target": "/B" } ] },
    { "name": "B" } ] })");
  auto roots = loadSceneFile(w, file("scenes/s.json"));
  auto* p = roots[0]->getComponent<DataProbe>();
  EXPECT_EQ(p->awakeCalls, 1);
  EXPECT_TRUE(p->targetSetAtAwake) << "a reference forwards in the file is in place before awake";
}

TEST_F(LoaderTest, InstanceOverridesAndRelativePaths) {
  // Both colliders are of one type, so a type name alone cannot single out the second; "#1" does,
  // counting from zero.
  write("prefabs/two.json", R"({ "children": [ { "name": "Body",
      "components": [ { "type": "BoxCollider2D" }, { "type": "BoxCollider2D", "size": [3, 3] } ] } ] })");
  // One path style has two starting points. In components added to an instance, "Body" starts at
  // the instance, here Box. On a plain scene object, "Box/Body" starts at the top-level object,
  // here Shelf. A leading slash, as in "/Shelf", starts at the scene root in both.
  write("scenes/s.json", R"({ "objects": [
    { "name": "Shelf", "children": [
      { "prefab": "two", "name": "Box", "position": [4, 0],
        "overrides": { "Body": { "tag": "Container", "BoxCollider2D#1": { "isTrigger": true } } },
        "components": [ { "type": "DataProbe", "target": "Body", "anchor": "/Shelf" } ] } ],
      "components": [ { "type": "DataProbe", "target": "Box/Body" } ] } ] })");
  loadSceneFile(w, file("scenes/s.json"));
  GameObject* box = w.findByPath("Shelf/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->transform().localPosition(), (Vec3{4, 0, 0}));
  GameObject* body = &box->transform().find("Body")->gameObject();
  EXPECT_EQ(body->tag(), "Container");
  auto cols = body->getComponents<BoxCollider2D>();
  ASSERT_EQ(cols.size(), 2u);
  // The first collider must stay untouched, which shows that "#1" was not applied to both or to
  // the wrong one.
  EXPECT_FALSE(cols[0]->isTrigger());
  EXPECT_TRUE(cols[1]->isTrigger());
  // The size comes from the prefab, although the override names the same collider.
  EXPECT_EQ(cols[1]->size(), (Vec2{3, 3})) << "an override replaces only the fields it names";
  EXPECT_EQ(box->getComponent<DataProbe>()->target.get(), body) << "instance paths start at the instance";
  EXPECT_EQ(box->getComponent<DataProbe>()->anchor.get(), &w.findByPath("Shelf")->transform());
  EXPECT_EQ(w.findByPath("Shelf")->getComponent<DataProbe>()->target.get(), body)
      << "scene paths start at the top-level object";
}

TEST_F(LoaderTest, AccessorFieldsAreSetCopiedAndDumpedThroughTheirAccessors) {
  write("scenes/s.json", R"({ "objects": [ { "name": "A", "components": [ { "type": "GuardedProbe", "size": [2, 3] } ] } ] })");
  auto roots = loadSceneFile(w, file("scenes/s.json"));
  auto* g = roots[0]->getComponent<GuardedProbe>();
  EXPECT_EQ(g->size(), (Vec2{2, 3}));
  // Exactly one call: the loader sets the final value once, with no earlier write of a default.
  EXPECT_EQ(g->changes, 1) << "the loader wrote through the setter";

  auto* copy = instantiate(w, *roots[0]).getComponent<GuardedProbe>();
  EXPECT_EQ(copy->size(), (Vec2{2, 3}));
  // The counter itself is not copied, so this 1 is the copy's own setter call.
  EXPECT_EQ(copy->changes, 1) << "the copy was written through the setter";
  EXPECT_EQ(dumpComponent(*copy)["size"], Json::parse("[2, 3]"));

  // The setter would accept -1; the refusal comes from the range given in reflect, which the
  // loader checks.
  write("scenes/bad.json", R"({ "objects": [ { "name": "B", "components": [ { "type": "GuardedProbe", "size": [-1, 3] } ] } ] })");
  EXPECT_THROW(loadSceneFile(w, file("scenes/bad.json")), DataError) << "its range holds as for a plain field";
}

TEST_F(LoaderTest, TheEnabledSwitchIsAFieldLikeTheOthers) {
  // DataPeer's reflect lists only "value", yet files may set "enabled" on it, because the switch
  // belongs to every component and is handled apart from the type's own fields.
  write("scenes/s.json", R"({ "objects": [ { "prefab": "props/ball",
      "overrides": { ".": { "DataPeer": { "enabled": false } } } } ] })");
  auto roots = loadSceneFile(w, file("scenes/s.json"));
  auto* peer = roots[0]->getComponent<DataPeer>();
  EXPECT_FALSE(peer->enabled());
  // The override names DataPeer, so the collider on the same object keeps its own switch.
  EXPECT_TRUE(roots[0]->getComponent<CircleCollider2D>()->enabled());
  EXPECT_FALSE(instantiate(w, *roots[0]).getComponent<DataPeer>()->enabled());
  Json d = dumpComponent(*peer);
  // The order of keys counts here. Sorted by name, "enabled" would come before "type", so the Json
  // type has to keep the order in which keys were added.
  EXPECT_EQ(d.begin().key(), "type");
  EXPECT_EQ(std::next(d.begin()).key(), "enabled") << "dumped first after the type";
  EXPECT_EQ(d["enabled"], false);
}

// Dumps, script checks and copies read the object's fields from one table; what a file sets is
// what they all see.
TEST_F(LoaderTest, ObjectFieldsReadAlikeInDumpsChecksAndCopies) {
  // House is moved and scaled so that Lamp's world values differ from its local ones. A mix-up of
  // "position" and "localPosition" would go unnoticed under a parent at the origin.
  write("scenes/s.json", R"({ "objects": [ { "name": "House", "position": [10, 0, 0], "scale": [2, 2], "children": [
      { "name": "Lamp", "tag": "Light", "layer": 8, "active": false, "position": [1, 2], "rotation": 30, "scale": [3, 1, 2],
        "components": [ { "type": "DataPeer", "enabled": false, "value": 4 } ] } ] } ] })");
  loadSceneFile(w, file("scenes/s.json"));
  GameObject* lamp = w.findByPath("House/Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->transform().localScale(), (Vec3{3, 1, 2}));
  EXPECT_EQ(w.findByPath("House")->transform().localScale(), (Vec3{2, 2, 1})) << "[x, y] scales keep z = 1";
  const Json dumped = dumpObject(*lamp);
  const char* names[] = {"path", "name", "tag", "layer", "active", "activeInHierarchy", "position", "rotation", "scale",
                         "localPosition", "localRotation", "localScale"};
  for (const char* n : names) {
    SCOPED_TRACE(n);
    // The target is written as path, dot, field, for example "/House/Lamp.layer"; a colon before
    // the dot picks a component, as in "/House/Lamp:DataPeer.enabled".
    app::Inspected got = app::inspect(w, app::parseTarget(std::string("/House/Lamp.") + n));
    // A name the dump leaves out is still inspected, so it has to be readable, but there is
    // nothing to compare it with.
    if (dumped.contains(n)) {
      EXPECT_EQ(got.json, dumped[n]);
    }
  }
  EXPECT_EQ(dumped["tag"], "Light");
  EXPECT_EQ(dumped["layer"], 8);
  EXPECT_EQ(dumped["active"], false);
  EXPECT_EQ(dumped["path"], "/House/Lamp");
  EXPECT_EQ(dumped["localPosition"], Json::parse("[1, 2, 0]"));
  EXPECT_EQ(app::inspect(w, app::parseTarget("/House/Lamp.localScale")).json, Json::parse("[3, 1, 2]"));
  EXPECT_EQ(app::inspect(w, app::parseTarget("/House/Lamp:DataPeer.enabled")).json, false);

  GameObject& copy = instantiate(w, *lamp);
  Json copied = dumpObject(copy);
  // Only fields that a copy takes over are compared. The path and the world values depend on where
  // the copy stands in the tree.
  for (const char* n : {"name", "tag", "layer", "active", "localPosition", "components"}) EXPECT_EQ(copied[n], dumped[n]) << n;
  EXPECT_EQ(copy.transform().localRotation().degrees(), lamp->transform().localRotation().degrees());
  EXPECT_EQ(copy.transform().localScale(), lamp->transform().localScale());
}

// ---- strict errors: each names the file, the place and the reason; nothing stays behind

struct BadCase {
  // Also becomes the test's name, with each character other than a letter or digit turned into
  // '_'. Two names that differ only in such characters would clash, so keep them distinct after
  // that change.
  const char* name;
  const char* scene;  // the scene file's text
  // Each part is searched for on its own, so their order here does not matter, and wording outside
  // them may change freely.
  std::vector<std::string> expected;  // parts of the message
};

// Each case holds one mistake, so the error thrown can only be that one. Prefabs such as "loop_a",
// "badfield" or "two" are written by the test body, and a new case that needs another must add it
// there. Where a prefab is at fault, the parts check both the prefab's file and the chain that led
// to it: for "Mid", the error is in badfield.json, which was placed by middle.json, which was
// placed by s.json.
const BadCase kBadCases[] = {
    {"bad JSON", "{ \"objects\": [ { \"name\": \"A\", } ] }", {"s.json", "bad JSON at line 1"}},
    {"number too big", R"({ "objects": [ { "position": [-11e05530, 0] } ] })", {"s.json", "bad JSON: number overflow"}},
    {"not an object", "[1, 2]", {"s.json", "a scene is an object"}},
    {"unknown scene key", R"({ "objets": [] })", {"unknown key \"objets\""}},
    {"unknown object key", R"({ "objects": [ { "name": "A", "colour": 1 } ] })", {"object \"A\"", "unknown key \"colour\""}},
    {"unknown type", R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "components": [ { "type": "Sprite" } ] } ] } ] })",
     {"object \"/A/B\"", "component Sprite", "unknown component type"}},
    {"component without type", R"({ "objects": [ { "name": "A", "components": [ { "sprite": "ball" } ] } ] })",
     {"object \"/A\"", "needs \"type\""}},
    {"unknown field", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "nubmer": 1 } ] } ] })",
     {"object \"/A\"", "component DataProbe", "field \"nubmer\"", "unknown field"}},
    {"wrong value type", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "number": "3" } ] } ] })",
     {"field \"number\"", "expected an integer, found a string"}},
    {"fraction for an int", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "number": 1.5 } ] } ] })",
     {"field \"number\"", "expected an integer"}},
    {"int out of range", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "number": 3000000000 } ] } ] })",
     {"field \"number\"", "out of range"}},
    {"vector too short", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "v2": [1] } ] } ] })",
     {"field \"v2\"", "expected [x, y]"}},
    {"bad colour", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "tint": "#ggg000" } ] } ] })",
     {"field \"tint\"", "colour"}},
    {"unknown enum name", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "mood": "Grumpy" } ] } ] })",
     {"field \"mood\"", "no value named \"Grumpy\"", "Calm, Happy, Sleepy"}},
    {"unknown enum number", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "mood": 2 } ] } ] })",
     {"field \"mood\"", "no value numbered 2"}},
    {"dangling path", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "target": "/A/Nope" } ] } ] })",
     {"object \"/A\"", "field \"target\"", "no object at \"/A/Nope\""}},
    {"ambiguous path", R"({ "objects": [ { "name": "A", "children": [ { "name": "C" }, { "name": "C" } ],
        "components": [ { "type": "DataProbe", "target": "C" } ] } ] })",
     {"field \"target\"", "more than one object at \"C\""}},
    {"component missing on target", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "peer": "." } ] } ] })",
     {"field \"peer\"", "has no DataPeer"}},
    {"dangling path in a list", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "items": [".", "X"] } ] } ] })",
     {"field \"items[1]\"", "no object at \"X\""}},
    {"unknown struct field", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "slots": [ { "who": null, "cnt": 1 } ] } ] } ] })",
     {"field \"slots[0].cnt\"", "unknown field"}},
    {"fixed array size", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "triple": [1, 2] } ] } ] })",
     {"field \"triple\"", "array of 3 values"}},
    {"map key not an integer", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "history": { "one": 1 } } ] } ] })",
     {"field \"history\"", "map key \"one\" is not an integer"}},
    {"missing asset", R"({ "objects": [ { "name": "A", "components": [ { "type": "SpriteRenderer", "sprite": "bal" } ] } ] })",
     {"component SpriteRenderer", "field \"sprite\"", "no sprite named \"bal\""}},
    {"layer out of range", R"({ "objects": [ { "name": "A", "layer": 32 } ] })", {"object \"/A\"", "field \"layer\"", "0-31"}},
    {"missing prefab", R"({ "objects": [ { "prefab": "props/nothing" } ] })", {"s.json", "prefab \"props/nothing\"", "cannot read"}},
    {"prefab name leaving the folder", R"({ "objects": [ { "prefab": "../../etc/passwd" } ] })", {"is not a prefab name"}},
    {"template name leaving the folder",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "spawn": { "prefab": "/tmp/x" } } ] } ] })",
     {"field \"spawn\"", "is not a prefab name"}},
    {"prefab containing itself", R"({ "objects": [ { "prefab": "loop_a" } ] })", {"loop_b.json", "prefab \"loop_a\" contains itself"}},
    {"absolute path inside a prefab", R"({ "objects": [ { "prefab": "absolute" } ] })",
     {"absolute.json", "object \"absolute\"", "field \"target\"", "paths from the scene root are for scenes"}},
    {"bad field inside a prefab", R"({ "objects": [ { "prefab": "badfield" } ] })",
     {"badfield.json", "object \"badfield/Kid\"", "component DataPeer", "field \"value\""}},
    {"override path missing", R"({ "objects": [ { "prefab": "props/ball", "overrides": { "Nope": { "active": false } } } ] })",
     {"object \"/ball\"", "no object at \"Nope\""}},
    {"override component missing", R"({ "objects": [ { "prefab": "props/ball", "overrides": { ".": { "SpriteRenderer": { "sortingOrder": 1 } } } } ] })",
     {"object \"/ball\"", "component SpriteRenderer", "no such component"}},
    {"override unknown field", R"({ "objects": [ { "prefab": "props/ball", "overrides": { ".": { "DataPeer": { "valu": 1 } } } } ] })",
     {"component DataPeer", "field \"valu\"", "unknown field"}},
    {"missing prefab behind a template reference",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "spawn": { "prefab": "props/nothing" } } ] } ] })",
     {"s.json: object \"/A\", component DataProbe, field \"spawn\"", "prefab \"props/nothing\"", "nothing.json", "cannot read"}},
    {"missing prefab inside a prefab", R"({ "objects": [ { "name": "House", "children": [ { "prefab": "outer" } ] } ] })",
     {"outer.json: object \"outer/Kid\"", "prefab \"props/nothing\"",
      "(in prefab \"outer\" placed at \"/House/outer\" in ", "s.json)"}},
    {"bad field two prefabs down", R"({ "objects": [ { "prefab": "middle", "name": "Mid" } ] })",
     {"badfield.json: object \"badfield/Kid\"", "field \"value\"",
      "in prefab \"badfield\" placed at \"Mid/badfield\" in ", "middle.json; in prefab \"middle\" placed at \"/Mid\" in "}},
    {"bad field in a template a field names",
     R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "spawn": { "prefab": "badfield" } } ] } ] })",
     {"badfield.json: object \"badfield/Kid\"", "field \"value\"",
      "in prefab \"badfield\" named by ", "s.json object \"/A\", component DataProbe, field \"spawn\""}},
    {"empty name inside a path", R"({ "objects": [ { "name": "A", "children": [ { "name": "B" } ],
        "components": [ { "type": "DataProbe", "target": "/A//B" } ] } ] })",
     {"field \"target\"", "bad path \"/A//B\""}},
    {"empty name at the scene root", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "target": "//A" } ] } ] })",
     {"field \"target\"", "bad path \"//A\""}},
    {"NUL in a key", "{ \"objects\": [ { \"name\": \"A\", \"co\\u0000l\": 1 } ] }", {"unknown key \"co\\x00l\""}},
    {"control characters in a name", "{ \"objects\": [ { \"name\": \"A\\nB\\u001b\", \"oops\": 1 } ] }",
     {"object \"A\\nB\\x1b\"", "unknown key \"oops\""}},
    {"invalid UTF-8", "{ \"objects\": [ { \"name\": \"\xff\xfe\" } ] }", {"s.json", "bad JSON", "\\xff"}},
    {"camera size too big", R"({ "objects": [ { "name": "Cam", "components": [ { "type": "Camera", "orthographicSize": 3e38 } ] } ] })",
     {"object \"/Cam\", component Camera, field \"orthographicSize\"", "expected a value > 0 and <= 10000", "3e+38"}},
    {"camera size zero", R"({ "objects": [ { "name": "Cam", "components": [ { "type": "Camera", "orthographicSize": 0 } ] } ] })",
     {"field \"orthographicSize\"", "> 0"}},
    {"camera size negative", R"({ "objects": [ { "name": "Cam", "components": [ { "type": "Camera", "orthographicSize": -5 } ] } ] })",
     {"field \"orthographicSize\"", "found -5"}},
    {"colour channel above 1", R"({ "objects": [ { "name": "A", "components": [ { "type": "SpriteRenderer", "color": [1.5, 0, 0] } ] } ] })",
     {"component SpriteRenderer, field \"color\"", "channels are 0-1, found 1.5"}},
    {"colour channel below 0", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "tint": [0, 0, 0, -0.1] } ] } ] })",
     {"field \"tint\"", "channels are 0-1"}},
    {"negative box size", R"({ "objects": [ { "name": "A", "components": [ { "type": "BoxCollider2D", "size": [1, -0.5] } ] } ] })",
     {"component BoxCollider2D, field \"size\"", "expected a value >= 0, found -0.5"}},
    {"negative radius", R"({ "objects": [ { "name": "A", "components": [ { "type": "CircleCollider2D", "radius": -1 } ] } ] })",
     {"component CircleCollider2D, field \"radius\"", ">= 0"}},
    {"negative capsule size", R"({ "objects": [ { "name": "A", "components": [ { "type": "CapsuleCollider2D", "size": [-1, 2] } ] } ] })",
     {"component CapsuleCollider2D, field \"size\"", ">= 0"}},
    {"negative size in an override", R"({ "objects": [ { "prefab": "two", "overrides": { "Body": { "BoxCollider2D": { "size": [-1, 1] } } } } ] })",
     {"object \"/two/Body\", component BoxCollider2D, field \"size\"", ">= 0"}},
    {"type inside an override", R"({ "objects": [ { "prefab": "props/ball", "overrides": { ".": { "DataPeer": { "type": "DataPeer" } } } } ] })",
     {"component DataPeer", "field \"type\"", "unknown field"}},
    {"enabled not a bool", R"({ "objects": [ { "name": "A", "components": [ { "type": "DataProbe", "enabled": 1 } ] } ] })",
     {"component DataProbe, field \"enabled\"", "expected true or false"}},
    {"error after good objects", R"({ "objects": [ { "name": "Good", "components": [ { "type": "DataProbe" } ] },
        { "prefab": "props/ball" }, { "name": "Bad", "layer": -1 } ] })",
     {"object \"/Bad\"", "0-31"}},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Takes the world and the prefab files from LoaderTest and adds the parameter, so each case runs
// in its own new world and folder.
class LoaderErrors : public LoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoaderErrors, NameThePlaceAndLeaveTheWorldAsItWas) {
  // These two place each other. Starting from loop_a, the cycle closes when loop_b asks for loop_a
  // again, which is why the case expects loop_b.json as the file.
  write("prefabs/loop_a.json", R"({ "children": [ { "prefab": "loop_b" } ] })");
  write("prefabs/loop_b.json", R"({ "children": [ { "prefab": "loop_a" } ] })");
  // A path from the scene root has no fixed meaning in a prefab, which can be placed in many
  // scenes, so the loader refuses it whether or not the scene has a House.
  write("prefabs/absolute.json", R"({ "components": [ { "type": "DataProbe", "target": "/House" } ] })");
  // The value is a bool where an int is expected. Several cases reach this one mistake by
  // different routes: directly, through middle, and through a spawn field.
  write("prefabs/badfield.json", R"({ "children": [ { "name": "Kid", "components": [ { "type": "DataPeer", "value": true } ] } ] })");
  // Refers to a prefab with no file, one level below its root, so the message must give both the
  // place inside outer and the place where outer itself stands.
  write("prefabs/outer.json", R"({ "children": [ { "name": "Kid", "children": [ { "prefab": "props/nothing" } ] } ] })");
  write("prefabs/middle.json", R"({ "children": [ { "prefab": "badfield" } ] })");
  write("prefabs/two.json", R"({ "children": [ { "name": "Body", "components": [ { "type": "BoxCollider2D" } ] } ] })");
  w.createObject("Existing");
  // Counted once "Existing" is in the world, so that a rollback which removes too much fails just
  // like one that removes too little.
  const size_t objects = w.objects().size(), templates = w.templates().size();
  write("scenes/s.json", GetParam().scene);
  try {
    loadSceneFile(w, file("scenes/s.json"));
    ADD_FAILURE() << "loaded without an error";
  } catch (const DataError& e) {
    std::string msg = e.what();
    for (auto& part : GetParam().expected) EXPECT_NE(msg.find(part), std::string::npos) << "missing \"" << part << "\" in: " << msg;
    // Escaping the message a second time must change nothing. Passing its own length as the limit
    // rules out a cut, so any difference means a raw byte slipped through.
    EXPECT_EQ(msg, shown(msg, msg.size())) << "a message carries no raw control bytes or broken UTF-8";
  }
  EXPECT_EQ(w.objects().size(), objects);
  EXPECT_EQ(w.templates().size(), templates);
  w.tick(1.0 / 60);  // nothing half-made wakes later
  // "Existing" has no components, so any probe found here would come from the failed load.
  EXPECT_EQ(w.findObjectOfType<DataProbe>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderErrors, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "NUL in a key" becomes NUL_in_a_key.
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           // The cast above matters because isalnum is undefined for negative
                           // values, which a plain char can hold.
                           return n;
                         });

TEST_F(LoaderTest, FailedPrefabLeavesNoTemplateBehind) {
  // The spawn field names a good prefab while "number" is wrong, so the failure concerns broken
  // alone, yet props/ball was loaded only on its behalf.
  write("prefabs/broken.json", R"({ "components": [ { "type": "DataProbe", "spawn": { "prefab": "props/ball" }, "number": "x" } ] })");
  EXPECT_THROW(loadPrefab(w, "broken"), DataError);
  EXPECT_EQ(w.templates().size(), 0u) << "the template it pulled in goes too";
  // The rollback has to clear the name from the library too. A leftover entry would hand out a
  // template that no longer exists.
  EXPECT_EQ(prefabNameOf(loadPrefab(w, "props/ball")), "props/ball") << "and loads afresh later";
}

TEST_F(LoaderTest, CollectModeReportsEveryProblem) {
  // Five separate mistakes: the layer, the unknown type, the wrong number, the target that leads
  // nowhere, and the missing prefab. Each sits where stopping at an earlier one would hide it.
  write("scenes/s.json", R"({ "objects": [
    { "name": "A", "layer": 40, "components": [ { "type": "Nope" }, { "type": "DataProbe", "number": "x", "target": "Z" } ] },
    { "prefab": "missing" } ] })");
  std::vector<DataError> problems;
  LoadOptions opts;
  // With a list to fill, the loader records each problem and carries on, where it would otherwise
  // throw at the first.
  opts.problems = &problems;
  opts.asTemplates = true;
  auto roots = loadSceneFile(w, file("scenes/s.json"), opts);
  EXPECT_EQ(problems.size(), 5u);
  // A survives with its faulty parts left out, while the entry for the missing prefab yields no
  // object at all.
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_TRUE(roots[0]->isTemplate());
}

TEST_F(LoaderTest, SceneLoaderKeepsTheGameGoingWhenAFileIsBroken) {
  write("scenes/ok.json", R"({ "objects": [ { "name": "Fine" } ] })");
  write("scenes/bad.json", R"({ "objects": [ { "name": "Broken", "layer": "x" } ] })");
  ContentSettings content;
  content.dir = dir.string();
  // The index used by loadSceneNow and loadScene is the position in this list: 0 is the good file,
  // 1 the broken one.
  content.scenes = {"scenes/ok.json", "scenes/bad.json"};
  std::vector<std::string> errors;
  // The callback receives the error in place of the caller, so neither the load nor the tick below
  // throws.
  installSceneLoader(w, content, [&](const DataError& e) { errors.push_back(e.what()); });
  w.loadSceneNow(0);
  EXPECT_NE(w.findByPath("Fine"), nullptr);
  // Only asks for the change; the load itself happens within the next tick.
  w.loadScene(1);
  w.tick(1.0 / 60);
  ASSERT_EQ(errors.size(), 1u);
  // The switch counts even though the load failed: the index moves on to 1, the old scene's
  // objects are gone, and nothing of the broken file is left in their place.
  EXPECT_EQ(w.activeSceneIndex(), 1);
  EXPECT_TRUE(w.objects().empty());
  bool logged = false;
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  for (auto& l : w.log().lines()) logged = logged || l.rfind("Scene load failed: ", 0) == 0;
  EXPECT_TRUE(logged);
  // The world must still be able to run a frame with an empty scene after the failure.
  w.tick(1.0 / 60);
}

TEST_F(LoaderTest, DumpWritesWorldValuesAndReferencesAsPaths) {
  write("scenes/s.json", R"({ "objects": [
    { "name": "House", "position": [10, 0, 0], "children": [ { "name": "Lamp", "position": [1, 2, -1] } ] },
    { "name": "P", "components": [ { "type": "DataProbe", "target": "/House/Lamp", "spawn": { "prefab": "props/ball" },
                                     "amount": 0.3, "mood": 1, "sprite": "ball" } ] } ] })");
  loadSceneFile(w, file("scenes/s.json"));
  Json d = dumpWorld(w);
  // Objects are listed with each parent directly before its children: House, Lamp, then P. The
  // indexes below rely on this order.
  ASSERT_EQ(d["objects"].size(), 3u);
  const Json& lamp = d["objects"][1];
  EXPECT_EQ(lamp["path"], "/House/Lamp");
  // House stands at x = 10 and Lamp at a local x of 1, which makes 11 in the world.
  EXPECT_EQ(lamp["position"], Json::parse("[11, 2, -1]"));
  EXPECT_EQ(lamp["localPosition"], Json::parse("[1, 2, -1]"));
  const Json& probe = d["objects"][2]["components"][0];
  EXPECT_EQ(probe["type"], "DataProbe");
  EXPECT_EQ(probe["enabled"], true);
  EXPECT_EQ(probe["target"], "/House/Lamp");
  EXPECT_EQ(probe["spawn"], Json::parse(R"({"prefab": "props/ball"})"));
  // Widened to a double, the float 0.3 is about 0.3000000119, which would not equal 0.3. The dump
  // has to pick the shortest decimal that stands for the same float.
  EXPECT_EQ(probe["amount"], 0.3) << "floats are written as the short decimal";
  // The file gave the number 1; a dump writes the name.
  EXPECT_EQ(probe["mood"], "Happy");
  EXPECT_EQ(probe["sprite"], "ball");
  // An empty reference is written as null, and null is also accepted when read, as the round trip
  // below needs.
  EXPECT_EQ(probe["peer"], nullptr);

  // A dump's fields read back as a scene's component entry.
  Json entry = probe;
  // Left out here, the switch takes its default of true when loaded, so the later comparison,
  // which includes "enabled", still holds.
  entry.erase("enabled");
  // The new scene holds only R, so a path to the lamp would lead nowhere in it. For the same
  // reason target is dropped from both sides before they are compared.
  entry["target"] = nullptr;
  Json scene = {{"objects", Json::array({Json{{"name", "R"}, {"components", Json::array({entry})}}})}};
  // Goes through text rather than passing the Json on, so the written form of numbers is part of
  // the round trip.
  auto roots = loadSceneText(w, scene.dump(), "round.json");
  Json back = dumpComponent(*roots[0]->getComponent<DataProbe>());
  Json orig = probe;
  back.erase("target");
  orig.erase("target");
  EXPECT_EQ(back, orig);
}

}  // namespace
