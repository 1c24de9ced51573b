/*
 * Checks which 2D colliders count as touching, what their behaviours are told about it and when,
 * the world shapes, the point pick and how bodies move. Most tests build a small world, run fixed
 * steps and compare the lines that recorders append to one shared log, so the log has to be
 * emptied between phases with take or a clear. Larger tests compare the physics with a brute-force
 * check of every pair, or a changed world with one built in the changed state. Hooks in the
 * callbacks alter the world in the middle of the reports; those that refer to a test's locals must
 * be gone before the world ends its contacts.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/data/fields.h"
#include "engine/render.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Shared by the recorders of whatever world is alive, so its order is the order of the calls
// across objects. Tests that build a world per case clear it themselves, since SetUp runs once per
// test and not once per case.
std::vector<std::string> gLog;

// Writes "self.enter(Other)" and the like; hooks let a test act in the middle of a dispatch.
class ContactRecorder : public Behaviour {
  ENGINE_COMPONENT(ContactRecorder)
 public:
  // An empty hook means that the call is just logged.
  std::function<void(Collider2D&)> onEnter, onStay, onExit;
  bool withIds = false;  // add "#own:other" collider serials (objects with one collider)
  void onTriggerEnter2D(Collider2D& o) override { record("enter", o, onEnter); }
  void onTriggerStay2D(Collider2D& o) override { record("stay", o, onStay); }
  void onTriggerExit2D(Collider2D& o) override { record("exit", o, onExit); }

 private:
  void record(const char* what, Collider2D& o, const std::function<void(Collider2D&)>& hook) {
    // The line is stored before the hook runs, so anything the hook sets off, such as an end told
    // at once, appears after the call that caused it.
    std::string line = name() + "." + what + "(" + o.name() + ")";
    if (withIds) {
      // With several colliders on one object this would name the first one found and not the one
      // in contact, hence the limit to objects with one collider. An object without a collider
      // writes 0.
      const Collider2D* own = getComponent<Collider2D>();
      line += "#" + std::to_string(own ? own->physicsId() : 0) + ":" + std::to_string(o.physicsId());
    }
    gLog.push_back(line);
    if (hook) hook(o);
  }
};

// What object() puts on the new object. None adds no Rigidbody2D at all, while NotSimulated and
// Disabled add a dynamic one that is switched off, either by its simulated flag or as a component.
enum class Body { None, Kinematic, Dynamic, NotSimulated, Disabled };

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog.clear(); }
  // Hooks capture the test's locals: silence them before the world goes and ends its contacts.
  void TearDown() override {
    // The world is a member of the fixture and so outlives the locals of the test body. Ends told
    // while it is destroyed would otherwise run hooks whose references are dead.
    for (GameObject* o : w.objects())
      for (ContactRecorder* r : o->getComponents<ContactRecorder>()) r->onEnter = r->onStay = r->onExit = nullptr;
  }

  // The position is local, so with a parent it is relative to that parent.
  GameObject& object(const std::string& name, Vec2 pos, Body body = Body::None, Transform* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    o.transform().setLocalPosition({pos.x, pos.y, 0});
    if (body != Body::None) {
      auto& rb = o.addComponent<Rigidbody2D>();
      // Without gravity a dynamic body stays where the test put it, and the expected contacts
      // don't depend on how many frames have run.
      rb.setGravityScale(0);
      rb.setBodyType(body == Body::Kinematic ? BodyType::Kinematic : BodyType::Dynamic);
      rb.setSimulated(body != Body::NotSimulated);
      if (body == Body::Disabled) rb.setEnabled(false);
    }
    return o;
  }
  // A trigger by default, because two solids are never reported as a pair.
  static BoxCollider2D& box(GameObject& o, Vec2 size = {1, 1}, bool trigger = true) {
    auto& c = o.addComponent<BoxCollider2D>();
    c.setSize(size);
    c.setTrigger(trigger);
    return c;
  }
  static ContactRecorder& recorder(GameObject& o) { return o.addComponent<ContactRecorder>(); }
  // One frame with exactly one physics step in it.
  void frame() { w.tick(World::kFixedDelta); }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    // The swap leaves the shared log empty, so the next take returns just what was told since this
    // one.
    out.swap(gLog);
    return out;
  }

  World w;
};

using Log = std::vector<std::string>;

// ---- begin, continue, end

TEST_F(PhysicsTest, ContactBeginsContinuesAndEndsWithBothSidesTold) {
  auto& a = object("A", {0, 0}, Body::Kinematic);
  box(a);
  recorder(a);
  auto& b = object("B", {5, 0});
  box(b);
  recorder(b);
  frame();
  EXPECT_EQ(take(), Log{});
  // B spans 4.5 to 5.5 in x. A moves from -0.5..0.5 to 5..6 and overlaps it by half a unit; at 7
  // it spans 6.5..7.5 and is clear again.
  a.transform().setPosition({5.5f, 0, 0});
  frame();
  EXPECT_EQ(take(), (Log{"A.enter(B)", "B.enter(A)"}));
  frame();
  frame();
  EXPECT_EQ(take(), (Log{"A.stay(B)", "B.stay(A)", "A.stay(B)", "B.stay(A)"}));
  // The pair counts once, although both of its sides are told.
  EXPECT_EQ(w.physics().contactCount(), 1u);
  a.transform().setPosition({7, 0, 0});
  frame();
  EXPECT_EQ(take(), (Log{"A.exit(B)", "B.exit(A)"}));
  EXPECT_EQ(w.physics().contactCount(), 0u);
  frame();
  EXPECT_EQ(take(), Log{});
}

// A move between steps is seen at once when asked for: begins and ends now, nothing moved, no
// stays (they belong to steps), and the next step goes on from there without telling twice.
TEST_F(PhysicsTest, UpdatingContactsBetweenStepsTellsBeginsAndEndsNowAndMovesNothing) {
  auto& a = object("A", {0, 0}, Body::Dynamic);
  // With a velocity set, an update that integrated bodies would shift A along x and fail the
  // position check further down.
  a.getComponent<Rigidbody2D>()->setVelocity({1, 0});
  box(a);
  recorder(a);
  auto& b = object("B", {5, 0});
  box(b);
  recorder(b);
  frame();
  // Throws away whatever the first frame logged; the boxes are still five units apart at that
  // point.
  take();
  const Vec3 before{5.5f, 0, 0};
  a.transform().setPosition(before);
  w.physics().updateContacts();
  EXPECT_EQ(take(), (Log{"A.enter(B)", "B.enter(A)"}));
  EXPECT_EQ(a.transform().position(), before);
  // A second update with nothing moved finds the contact already known and has no begin, end or
  // stay to tell.
  w.physics().updateContacts();
  EXPECT_EQ(take(), Log{});
  frame();
  EXPECT_EQ(take(), (Log{"A.stay(B)", "B.stay(A)"}));
  a.transform().setPosition({9, 0, 0});
  w.physics().updateContacts();
  EXPECT_EQ(take(), (Log{"A.exit(B)", "B.exit(A)"}));
  // The end was told by the update, so the step must not repeat it.
  frame();
  EXPECT_EQ(take(), Log{});
}

// Hidden and shown again between two steps (a prop of the other level on a quick trip there
// and back): scale, collider and simulation switched off and on in one frame. The body's
// colliders must follow it as it falls afterwards; one that stayed behind kept a contact with
// whatever it had touched and the prop fell through every floor.
TEST_F(PhysicsTest, CollidersFollowTheirBodyAfterBeingSwitchedOffAndOnBetweenSteps) {
  const struct {
    const char* name;
    bool scale, collider, simulation;
  } cases[] = {{"scale", true, false, false},      {"collider", false, true, false},
               {"simulation", false, false, true}, {"collider and simulation", false, true, true},
               {"all three", true, true, true}};
  float x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The props stand 100 units apart, at 100, 200 and so on up to 500, so those left over from
    // earlier cases can't touch this one.
    auto& a = object(c.name, {x += 100, 0}, Body::Dynamic);
    auto& rootBox = box(a);
    // A second collider under the same body, so that the body has to carry one that was never
    // switched off along with one that was.
    box(w.createObject("Foot", &a.transform()), {0.5f, 0.1f});
    // Lets the physics take in both colliders before they are switched off and on; without this
    // frame they would simply be new.
    frame();
    Rigidbody2D& body = *a.getComponent<Rigidbody2D>();
    // Everything is switched off first and then on again with no step in between, so the next step
    // sees the final values equal to the old ones.
    if (c.scale) a.transform().setLocalScale({0, 0, 0});
    if (c.collider) rootBox.setEnabled(false);
    if (c.simulation) body.setSimulated(false);
    if (c.scale) a.transform().setLocalScale({1, 1, 1});
    if (c.collider) rootBox.setEnabled(true);
    if (c.simulation) body.setSimulated(true);
    frame();
    // The fall covers 200 times the fixed delta. It has to end below -3, well outside the place
    // where the unit box began, so a collider left behind can't be found at the new position by
    // chance.
    body.setVelocity({0, -10});
    for (int i = 0; i < 20; ++i) frame();
    const Vec3 p = a.transform().position();
    ASSERT_LT(p.y, -3.0f);
    // Asks the physics for what lies at the body's new centre, rather than reading the transform,
    // which would be right even if the collider had stayed behind.
    const std::vector<Collider2D*> here = w.physics().overlapPointAll({p.x, p.y});
    EXPECT_NE(std::find(here.begin(), here.end(), &rootBox), here.end());
  }
}

TEST_F(PhysicsTest, ContactEndsAtOnceWhenTheColliderGoes) {
  // One way for A's collider to go. The first list is what must be logged while act runs, the
  // second what the following tick adds.
  struct Case {
    const char* name;
    std::function<void(GameObject& a, GameObject& holder)> act;
    Log atOnce;
    Log inTheNextFrame;
  };
  // Disabling just the collider leaves A's object active, so both sides hear the end. When the
  // object goes inactive or is destroyed, B alone is told. A deferred destroy first lets the step
  // report one more stay; A's recorder gets no line there because the object is already marked to
  // go.
  const std::vector<Case> cases = {
      {"collider disabled", [](GameObject& a, GameObject&) { a.getComponent<BoxCollider2D>()->setEnabled(false); },
       {"A.exit(B)", "B.exit(A)"}, {}},
      {"object deactivated", [](GameObject& a, GameObject&) { a.setActive(false); }, {"B.exit(A)"}, {}},
      {"parent deactivated", [](GameObject&, GameObject& holder) { holder.setActive(false); }, {"B.exit(A)"}, {}},
      {"destroyed at once", [](GameObject& a, GameObject&) { a.world().destroyImmediate(a); }, {"B.exit(A)"}, {}},
      // A deferred destroy takes effect at the end of the frame: the step before still runs.
      {"destroyed", [](GameObject& a, GameObject&) { a.world().destroy(a); }, {}, {"B.stay(A)", "B.exit(A)"}},
      {"body's object destroyed", [](GameObject&, GameObject& holder) { holder.world().destroy(holder); }, {},
       {"B.stay(A)", "B.exit(A)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    gLog.clear();
    GameObject& holder = world.createObject("Holder");
    // The body sits on the parent and A carries just the collider, so the holder can be switched
    // off or destroyed as a cause of its own. The holder has no recorder and adds no lines.
    holder.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    GameObject& a = world.createObject("A", &holder.transform());
    box(a);
    recorder(a);
    GameObject& b = world.createObject("B");
    box(b);
    recorder(b);
    world.tick(World::kFixedDelta);
    world.tick(World::kFixedDelta);
    EXPECT_EQ(take(), (Log{"A.enter(B)", "B.enter(A)", "A.stay(B)", "B.stay(A)"}));
    c.act(a, holder);
    // Compared before the next tick, which separates what was told during the change from what was
    // left to the frame.
    EXPECT_EQ(take(), c.atOnce);
    world.tick(World::kFixedDelta);
    EXPECT_EQ(take(), c.inTheNextFrame);
    EXPECT_EQ(world.physics().contactCount(), 0u);
    // One more frame shows that no end is told late or twice.
    world.tick(World::kFixedDelta);
    EXPECT_EQ(take(), Log{});
  }
}

TEST_F(PhysicsTest, ReenabledColliderBeginsAgain) {
  auto& a = object("A", {0, 0}, Body::Kinematic);
  auto& ca = box(a);
  recorder(a);
  auto& b = object("B", {0, 0});
  box(b);
  frame();
  // Off and on again between two steps does not cancel out: the old contact ends and a new one
  // begins. B has no recorder, so the log shows A's side alone.
  ca.setEnabled(false);
  ca.setEnabled(true);
  frame();
  EXPECT_EQ(take(), (Log{"A.enter(B)", "A.exit(B)", "A.enter(B)"}));
}

// ---- which pairs touch

TEST_F(PhysicsTest, PairsNeedATriggerASimulatedBodyInteractingLayersAndTwoBodies) {
  // One pairing rule per row. With oneBody set, the two body kinds are not used, because both
  // colliders then hang below a shared owner.
  struct Case {
    const char* name;
    Body a, b;
    bool aTrigger, bTrigger;
    int aLayer, bLayer;
    bool oneBody;  // both colliders on children of one body
    bool touch;
  };
  const std::vector<Case> cases = {
      {"kinematic trigger on a static trigger", Body::Kinematic, Body::None, true, true, 0, 0, false, true},
      {"kinematic trigger on a static solid", Body::Kinematic, Body::None, true, false, 0, 0, false, true},
      {"kinematic solid on a static trigger", Body::Kinematic, Body::None, false, true, 0, 0, false, true},
      {"dynamic on dynamic", Body::Dynamic, Body::Dynamic, true, true, 0, 0, false, true},
      {"kinematic on kinematic", Body::Kinematic, Body::Kinematic, true, true, 0, 0, false, true},
      {"two solids", Body::Kinematic, Body::None, false, false, 0, 0, false, false},
      {"no body at all", Body::None, Body::None, true, true, 0, 0, false, false},
      {"body not simulated", Body::NotSimulated, Body::None, true, true, 0, 0, false, false},
      {"not simulated on kinematic", Body::NotSimulated, Body::Kinematic, true, true, 0, 0, false, false},
      {"body component disabled", Body::Disabled, Body::None, true, true, 0, 0, false, false},
      {"layers kept apart", Body::Kinematic, Body::None, true, true, 3, 4, false, false},
      {"layers kept apart, other way", Body::Kinematic, Body::None, true, true, 4, 3, false, false},
      {"layers that meet", Body::Kinematic, Body::None, true, true, 3, 5, false, true},
      {"one body", Body::Kinematic, Body::None, true, true, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    gLog.clear();
    // Set in one order; the rows with layers 3 and 4 swapped need it to hold the other way round
    // as well.
    world.physics().setLayersInteract(3, 4, false);
    GameObject* owner = nullptr;
    if (c.oneBody) {
      owner = &world.createObject("Owner");
      owner->addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    }
    auto make = [&](const char* name, Body body, bool trigger, int layer) -> GameObject& {
      // Without an owner the object is a root. Either way it stays at the origin, so the shapes
      // overlap completely and the rules alone decide the outcome.
      GameObject& o = world.createObject(name, owner ? &owner->transform() : nullptr);
      o.setLayer(layer);
      if (!owner && body != Body::None) {
        auto& rb = o.addComponent<Rigidbody2D>();
        rb.setGravityScale(0);
        rb.setBodyType(body == Body::Kinematic ? BodyType::Kinematic : BodyType::Dynamic);
        rb.setSimulated(body != Body::NotSimulated);
        if (body == Body::Disabled) rb.setEnabled(false);
      }
      box(o, {1, 1}, trigger);
      recorder(o);
      return o;
    };
    make("A", c.a, c.aTrigger, c.aLayer);
    make("B", c.b, c.bTrigger, c.bLayer);
    world.tick(World::kFixedDelta);
    // The count is checked besides the log, so a contact that is held but told to nobody would
    // also fail.
    EXPECT_EQ(world.physics().contactCount(), c.touch ? 1u : 0u);
    EXPECT_EQ(take(), (c.touch ? Log{"A.enter(B)", "B.enter(A)"} : Log{}));
  }
}

TEST_F(PhysicsTest, ChangesToPairingEndTheContactOnTheNextStep) {
  // A change that leaves both objects alive and active but makes the pair invalid. Both sides hear
  // the end unless the row lists something else.
  struct Case {
    const char* name;
    std::function<void(World&, GameObject& a, GameObject& b)> act;
    Log ends = {"A.exit(B)", "B.exit(A)"};
  };
  const std::vector<Case> cases = {
      {"layer moved apart", [](World&, GameObject&, GameObject& b) { b.setLayer(4); }},
      {"matrix changed", [](World& w, GameObject&, GameObject&) { w.physics().setLayersInteract(0, 3, false); }},
      {"trigger cleared", [](World&, GameObject& a, GameObject&) { a.getComponent<BoxCollider2D>()->setTrigger(false); }},
      {"body stops being simulated", [](World&, GameObject& a, GameObject&) { a.getComponent<Rigidbody2D>()->setSimulated(false); }},
      // B now hangs below A's body, so A's object hears B's side of the end as well.
      {"re-parented onto the same body",
       [](World&, GameObject& a, GameObject& b) { b.transform().setParent(&a.transform()); },
       {"A.exit(B)", "B.exit(A)", "A.exit(A)"}},
      {"collider grows smaller", [](World&, GameObject& a, GameObject&) { a.getComponent<BoxCollider2D>()->setSize({0.1f, 0.1f}); }},
      {"offset moves it away", [](World&, GameObject& a, GameObject&) { a.getComponent<BoxCollider2D>()->setOffset({3, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    gLog.clear();
    // Layers 3 and 4 are apart from the start. A is on 3 and B on 0, so they touch until a row
    // moves B to 4 or separates 0 from 3.
    world.physics().setLayersInteract(3, 4, false);
    GameObject& a = world.createObject("A");
    a.setLayer(3);
    a.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    box(a).setTrigger(true);
    recorder(a);
    GameObject& b = world.createObject("B");
    // A reaches 0.5 and B begins at 0.3, an overlap of 0.2. Shrinking A to 0.1 brings its edge
    // back to 0.05, and an offset of 3 carries it past B's far side at 1.3; both open a gap.
    b.transform().setPosition({0.8f, 0, 0});
    b.setLayer(0);
    // B is solid, so A's trigger flag alone keeps the pair valid, and clearing it leaves two
    // solids.
    box(b, {1, 1}, false);
    recorder(b);
    world.tick(World::kFixedDelta);
    EXPECT_EQ(take(), (Log{"A.enter(B)", "B.enter(A)"}));
    c.act(world, a, b);
    // None of these changes has to be told at once; the next step finds that the pair no longer
    // holds.
    world.tick(World::kFixedDelta);
    EXPECT_EQ(take(), c.ends);
    EXPECT_EQ(world.physics().contactCount(), 0u);
  }
}

TEST_F(PhysicsTest, ColliderOnAChildOfABodyAlsoTellsTheBodysObject) {
  auto& root = object("Root", {0, 0}, Body::Kinematic);
  recorder(root);
  auto& child = object("Child", {0, 0}, Body::None, &root.transform());
  box(child);
  recorder(child);
  auto& other = object("Other", {0.5f, 0});
  box(other);
  recorder(other);
  frame();
  // The collider's own object hears first, then the object with the body, then the other side.
  // Other is told once, and with the child's collider, not with the root.
  EXPECT_EQ(take(), (Log{"Child.enter(Other)", "Root.enter(Other)", "Other.enter(Child)"}));
}

TEST_F(PhysicsTest, StillCollidersThatMoveWithoutABodyAreSeen) {
  // An edge trigger hangs below a camera that pans; neither has a body.
  auto& cam = object("Cam", {0, 0});
  auto& edge = object("Edge", {0, 0}, Body::None, &cam.transform());
  box(edge, {1, 10});
  auto& prop = object("Prop", {4, 0}, Body::Kinematic);
  box(prop);
  recorder(prop);
  frame();
  EXPECT_EQ(take(), Log{});
  // The edge is never touched itself: it follows its parent to 3..4 and so overlaps the prop,
  // which begins at 3.5. The prop stands still, but its body is what makes the pair valid.
  cam.transform().setPosition({3.5f, 0, 0});
  frame();
  EXPECT_EQ(take(), Log{"Prop.enter(Edge)"});
}

TEST_F(PhysicsTest, BehaviourAddedDuringAContactHearsItContinueAndEnd) {
  auto& a = object("A", {0, 0}, Body::Kinematic);
  box(a);
  auto& b = object("B", {0, 0});
  box(b);
  frame();
  // Added after the begin was told. The begin is not repeated for it; it joins with the next stay.
  recorder(b);
  frame();
  EXPECT_EQ(take(), Log{"B.stay(A)"});
  a.transform().setPosition({5, 0, 0});
  frame();
  EXPECT_EQ(take(), Log{"B.exit(A)"});
}

TEST_F(PhysicsTest, ReportsComeEndsFirstThenBeginsThenStaysInEnablingOrder) {
  auto& mover = object("M", {0, 0}, Body::Kinematic);
  box(mover, {0.5f, 0.5f});
  recorder(mover);
  // Enabled in the order P, Q, R, S; laid out so that one move ends two and begins two.
  for (auto [name, x] : {std::pair{"P", 0.0f}, {"Q", 3.0f}, {"R", 0.2f}, {"S", 3.2f}}) box(object(name, {x, 0}));
  frame();
  frame();
  EXPECT_EQ(take(), (Log{"M.enter(P)", "M.enter(R)", "M.stay(P)", "M.stay(R)"}));
  // At 0 the mover spans -0.25..0.25, inside P and R. At 3.1 it spans 2.85..3.35, inside Q
  // (2.5..3.5) and S (2.7..3.7). Within each phase the one enabled earlier comes first.
  mover.transform().setPosition({3.1f, 0, 0});
  frame();
  EXPECT_EQ(take(), (Log{"M.exit(P)", "M.exit(R)", "M.enter(Q)", "M.enter(S)"}));
}

TEST_F(PhysicsTest, SameWorldGivesTheSameReportsEveryRun) {
  // Builds a whole world from a fixed seed and returns its log. The second run may place its
  // objects at other addresses, so an order that came from pointers could show up as a difference.
  auto run = [this] {
    World world;
    gLog.clear();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-4, 4);
    std::vector<GameObject*> movers;
    for (int i = 0; i < 30; ++i) {
      GameObject& o = world.createObject("o" + std::to_string(i));
      o.transform().setPosition({u(rng), u(rng), 0});
      // Every third object, ten of the thirty, gets a body and is moved; the others stay put.
      if (i % 3 == 0) {
        o.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
        movers.push_back(&o);
      }
      box(o, {1.5f, 1.5f});
      recorder(o);
    }
    for (int s = 0; s < 20; ++s) {
      for (GameObject* m : movers) m->transform().setPosition({u(rng), u(rng), 0});
      world.tick(World::kFixedDelta);
    }
    return take();
  };
  const Log first = run();
  // Two empty logs would also be equal, so the first must hold something.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(run(), first);
}

// ---- callbacks that change the world in the middle of the reports

// What one object hears about another reads (enter, stay*, exit)*: nothing outside a contact and
// no second begin, unless its own collider left physics in between unheard (a side that goes
// inactive is told nothing more). Lines may carry "#own:other" collider serials.
void expectWellFormed(const Log& log) {
  // The state of one directed pair: whether its listener is inside a contact, and the serial its
  // own collider had when that contact began.
  struct Story {
    bool inside = false;
    std::string ownAtBegin;
  };
  std::map<std::string, Story> stories;  // "self>other"
  for (const std::string& line : log) {
    // For "o1.enter(o2)#5:9" the dot is at 2, the brackets at 8 and 11 and the hash at 12. That
    // gives the call "enter", the own serial "5" and the key "o1>o2". Names must not contain any
    // of these marks.
    const size_t dot = line.find('.'), paren = line.find('('), close = line.find(')'), hash = line.find('#');
    const std::string what = line.substr(dot + 1, paren - dot - 1);
    const std::string own = hash == std::string::npos ? "" : line.substr(hash + 1, line.find(':', hash) - hash - 1);
    Story& s = stories[line.substr(0, dot) + ">" + line.substr(paren + 1, close - paren - 1)];
    if (what == "enter") {
      // A second begin passes if the own serial has changed, since the earlier collider may have
      // left without an end being told. Lines without serials compare as empty, so for them any
      // repeated begin fails.
      EXPECT_FALSE(s.inside && s.ownAtBegin == own) << "begin told again: " << line;
      s.inside = true;
      s.ownAtBegin = own;
    } else if (what == "stay") {
      EXPECT_TRUE(s.inside) << "stay outside a contact: " << line;
    } else {
      // Clearing the flag below makes a second end in a row fail here too.
      EXPECT_TRUE(s.inside) << "end outside a contact: " << line;
      s.inside = false;
    }
  }
}

TEST_F(PhysicsTest, DisablingTheOtherSideInABeginCallbackTellsEachSideOnce) {
  auto& a = object("A", {0, 0}, Body::Kinematic);
  box(a);
  auto& rec = recorder(a);
  auto& b = object("B", {0, 0});
  auto& cb = box(b);
  recorder(b);
  auto& c = object("C", {0, 0});
  box(c);
  recorder(c);
  rec.onEnter = [&](Collider2D& o) {
    // Acts on B's collider alone, so the begin with C goes through normally and shows that the
    // rest of the reports carry on.
    if (&o == &cb) cb.setEnabled(false);
  };
  frame();
  frame();
  const Log log = take();
  // B was never told of the begin, so it hears no end; A hears both.
  EXPECT_EQ(log, (Log{"A.enter(B)", "A.exit(B)", "A.enter(C)", "C.enter(A)", "A.stay(C)", "C.stay(A)"}));
  expectWellFormed(log);
}

TEST_F(PhysicsTest, DestroyingOneselfInACallbackEndsTheRestAtOnce) {
  auto& a = object("A", {0, 0}, Body::Kinematic);
  box(a);
  auto& rec = recorder(a);
  for (const char* n : {"B", "C", "D"}) {
    box(object(n, {0, 0}));
    recorder(*w.find(n));
  }
  frame();
  const Log first = take();
  // Runs in the first stay of the frame. The other stays due to A fall away, and each of the three
  // others hears its end at once.
  rec.onStay = [&](Collider2D&) { w.destroyImmediate(a); };
  frame();
  Log log = take();
  EXPECT_EQ(log, (Log{"A.stay(B)", "B.exit(A)", "C.exit(A)", "D.exit(A)"}));
  // Puts the begins of the earlier frame in front; without them the check would see stays and ends
  // outside a contact.
  log.insert(log.begin(), first.begin(), first.end());
  expectWellFormed(log);
  frame();
  EXPECT_EQ(take(), Log{});
}

// Outside a frame a destroy frees its objects at once: calls still due to them, or to other
// behaviours of the same objects, must be skipped rather than made through freed memory.
TEST_F(PhysicsTest, ObjectsFreedByACallOutsideAFrameHearNothingMore) {
  struct Case {
    const char* name;
    bool onChild;  // the destroying behaviour sits on the collider's object, under the body
    bool destroyBodyObject;
    Log log;
    bool moveOutFirst = false;  // the collider's object leaves the body first: the contact lives on
    Log next = {};
  };
  const std::vector<Case> cases = {
      // B's side had not heard the begin yet, so it hears no end.
      {"a behaviour frees its own object", false, false, {"A.enter(B)"}},
      {"a child's behaviour frees the body's object", true, true, {"A.enter(B)"}},
      // The body's object shares the child's side, whose begin had started.
      {"a child's behaviour frees itself under the body", true, false, {"A.enter(B)", "Holder.exit(B)"}},
      {"a child's behaviour moves out and frees the body's object", true, true,
       {"A.enter(B)", "A.enter(B)", "B.enter(A)"}, true, {"A.exit(B)", "A.exit(B)", "B.exit(A)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    gLog.clear();
    GameObject& holder = world.createObject("Holder");
    holder.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    // When the listener is not on a child, the holder itself plays A, with body, collider and
    // recorders on one object.
    GameObject& a = c.onChild ? world.createObject("A", &holder.transform()) : holder;
    if (!c.onChild) a.setName("A");
    box(a);
    auto& first = recorder(a);
    // Its call is due right after the first one's. Where the object has been freed by then, the
    // log must not have a second "A.enter(B)".
    recorder(a);  // a second listener on the same object
    if (c.onChild) recorder(holder);
    GameObject& doomed = c.destroyBodyObject ? holder : a;
    first.onEnter = [&world, &doomed, &a, &c](Collider2D&) {
      // Taken out of the holder first, A is no longer among the objects that go with it, so the
      // second listener and B still hear the begin.
      if (c.moveOutFirst) a.transform().setParent(nullptr);
      world.destroyImmediate(doomed);
    };
    GameObject& b = world.createObject("B");
    box(b);
    recorder(b);
    // Called directly and not through tick, so there is no frame around it and a destroy in the
    // hook frees at once.
    world.physics().step(0.02f);
    EXPECT_EQ(take(), c.log);
    // Matters for the row where A moved out: it is alive but has lost its body, as B never had
    // one, so the pair ends here. In the other rows the contact is already gone.
    world.physics().step(0.02f);
    EXPECT_EQ(take(), c.next);  // without its body, nothing pairs the two any more
    EXPECT_EQ(world.physics().contactCount(), 0u);
  }
}

TEST_F(PhysicsTest, EndingContactsOfAnotherColliderInTheEndsPhaseAreToldOnce) {
  // The step ends A–B and A–C; A's end call for B disables C, whose end is pending.
  auto& a = object("A", {0, 0}, Body::Kinematic);
  box(a);
  auto& rec = recorder(a);
  auto& b = object("B", {0, 0});
  box(b);
  recorder(b);
  auto& c = object("C", {0, 0});
  auto& cc = box(c);
  recorder(c);
  frame();
  const Log first = take();
  // Disabling C in the middle of the ends tells A and C of their end at once. The step then
  // finishes with B, and must not come back to the end of A and C that it had still pending.
  rec.onExit = [&](Collider2D& o) {
    if (o.name() == "B") cc.setEnabled(false);
  };
  a.transform().setPosition({9, 0, 0});
  frame();
  Log log = take();
  // The two lines about C stand between A's and B's halves of the first end, because they were
  // told from inside A's call.
  EXPECT_EQ(log, (Log{"A.exit(B)", "A.exit(C)", "C.exit(A)", "B.exit(A)"}));
  log.insert(log.begin(), first.begin(), first.end());
  expectWellFormed(log);
}

TEST_F(PhysicsTest, ChaoticCallbacksNeverCrashOrTellTwice) {
  // Several seeds give several different runs, each of them repeatable; the trace names the one
  // that failed.
  for (unsigned seed : {11u, 12u, 13u, 14u, 15u}) {
    SCOPED_TRACE(seed);
    World world;
    gLog.clear();
    std::mt19937 rng(seed);
    std::vector<GameObject*> objs;
    std::uniform_real_distribution<float> u(-2, 2);
    for (int i = 0; i < 24; ++i) {
      GameObject& o = world.createObject("o" + std::to_string(i));
      o.transform().setPosition({u(rng), u(rng), 0});
      // Half of the objects have a body and a third of them are solid, so valid and invalid pairs
      // are mixed.
      if (i % 2 == 0) o.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
      box(o, {1, 1}, i % 3 != 0);
      objs.push_back(&o);
    }
    // Makes one random change to a random object, from within a begin, stay or end call. It may
    // therefore hit either side of the contact being told, or one still waiting to be told.
    auto chaos = [&](Collider2D&) {
      GameObject* target = objs[rng() % objs.size()];
      // The list is rebuilt between ticks, not during one, so the object drawn may have been
      // destroyed by an earlier call.
      if (!Ref<GameObject>(target)) return;
      switch (rng() % 8) {
        case 0: if (auto* c = target->getComponent<BoxCollider2D>()) c->setEnabled(!c->enabled()); break;
        case 1: target->setActive(!target->activeSelf()); break;
        case 2: target->transform().setPosition({u(rng), u(rng), 0}); break;
        case 3: {
          // Only below roots without a body, so that each object hears of its own collider alone.
          GameObject* parent = objs[rng() % objs.size()];
          // The parent must be a root and the target must have no children, which keeps the
          // hierarchy two levels deep and rules out cycles.
          const bool fits = rng() % 2 && parent != target && !parent->transform().parent() &&
                            !parent->getComponent<Rigidbody2D>() && target->transform().childCount() == 0;
          target->transform().setParent(fits ? &parent->transform() : nullptr);
          break;
        }
        // About one call in 32 destroys at the end of the frame and, in the next case, one in 64
        // at once. Being rare, they leave objects for the later steps.
        case 4: if (rng() % 4 == 0) world.destroy(*target); break;
        case 5: if (rng() % 8 == 0) world.destroyImmediate(*target); break;
        // A query in the middle of the reports; the result doesn't matter, only that asking does
        // not upset the calls still to come.
        case 6: (void)world.physics().pick({u(rng), u(rng)}); break;
        default: break;
      }
    };
    for (GameObject* o : objs) {
      auto& r = recorder(*o);
      // The check needs the serials: a callback can switch an object off, which leaves it without
      // an end, and its later begin is then legitimate.
      r.withIds = true;
      r.onEnter = chaos;
      r.onStay = chaos;
      r.onExit = chaos;
    }
    // Keeps track of the objects for the whole run. A reference whose object is gone tests false,
    // which is how the list of live objects is rebuilt after each tick.
    std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
    for (int s = 0; s < 200; ++s) {
      // Brings back about one in five of the inactive objects before each tick. Inactive objects
      // hear nothing, and without this the contacts would die down.
      for (auto& r : refs)
        if (GameObject* o = r.get(); o && !o->activeSelf() && rng() % 5 == 0) o->setActive(true);
      world.tick(World::kFixedDelta);
      objs.clear();
      for (auto& r : refs)
        if (r) objs.push_back(r.get());
      if (objs.empty()) break;
    }
    expectWellFormed(gLog);
    // A run in which little was told would prove nothing.
    EXPECT_GT(gLog.size(), 100u);
    // The hooks refer to the generator and the object list. Both were declared after the world, so
    // they are destroyed before it, while ends can still be told.
    for (auto& r : refs)
      if (r) r->getComponent<ContactRecorder>()->onEnter = r->getComponent<ContactRecorder>()->onStay =
                 r->getComponent<ContactRecorder>()->onExit = nullptr;
  }
}

TEST_F(PhysicsTest, ReparentingInAnEndCallbackOfADestroyLeavesNothingDangling) {
  struct Case {
    const char* name;
    bool intoTheDying;  // else: out of it
  };
  for (const Case& c : std::vector<Case>{{"into the dying object", true}, {"out of the dying object", false}}) {
    SCOPED_TRACE(c.name);
    World world;
    gLog.clear();
    GameObject& dying = world.createObject("Dying");
    // The body belongs to the object that is destroyed and the collider to its child, so the
    // contact ends while the hierarchy is being taken apart.
    dying.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    GameObject& part = world.createObject("Part", &dying.transform());
    box(part);
    GameObject& other = world.createObject("Other");
    box(other);
    GameObject& bystander = world.createObject("Bystander");
    world.tick(World::kFixedDelta);
    // Runs in the middle of that destroy and changes the very hierarchy it works on, hanging a
    // living object below the dying one or pulling the part out of it.
    recorder(other).onExit = [&](Collider2D&) {
      if (c.intoTheDying) bystander.transform().setParent(&dying.transform());
      else part.transform().setParent(&bystander.transform());
    };
    world.destroy(dying);
    world.tick(World::kFixedDelta);
    // The destroy is deferred, so the step of this frame still tells a stay before the end.
    EXPECT_EQ(take(), (Log{"Other.stay(Part)", "Other.exit(Part)"}));
    // Whatever the callback did, the hierarchy that is left holds no freed object.
    for (GameObject* o : world.objects())
      for (Transform* ch : o->transform().children()) EXPECT_TRUE(ch->alive());
    world.tick(World::kFixedDelta);
    // The hook refers to the destroyed object, so it must not be there to run when the world
    // itself goes.
    other.getComponent<ContactRecorder>()->onExit = nullptr;
  }
}

// ---- the broadphase agrees with testing every pair

TEST_F(PhysicsTest, ContactsMatchEveryPairTestedByHandAsThingsMove) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-12, 12), size(0.1f, 2.5f), ang(0, 360);
  std::vector<Collider2D*> colliders;
  std::vector<GameObject*> movers;
  // Holds directed pairs: a contact heard by both sides appears as (a, b) and as (b, a).
  std::set<std::pair<std::string, std::string>> told;  // from the callbacks
  for (int i = 0; i < 120; ++i) {
    GameObject& o = w.createObject("c" + std::to_string(i));
    o.transform().setPosition({pos(rng), pos(rng), 0});
    // One object in four is turned, and one in five is stretched unevenly, so bounds and exact
    // shapes differ.
    o.transform().setLocalRotation(Quat::fromDegrees(i % 4 == 0 ? ang(rng) : 0));
    if (i % 5 == 0) o.transform().setLocalScale({1.5f, 0.5f, 1});
    if (i % 2 == 0) {
      o.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
      movers.push_back(&o);
    } else if (i % 7 == 0) {
      movers.push_back(&o);  // still colliders without a body move too
    }
    Collider2D* c;
    switch (i % 3) {
      case 0: {
        auto& b = o.addComponent<BoxCollider2D>();
        // The wide ones are boxes with an index divisible by 3 and by 11: 0, 33, 66 and 99.
        b.setSize(i % 11 == 0 ? Vec2{90, 1} : Vec2{size(rng), size(rng)});  // a few span the grid
        c = &b;
        break;
      }
      case 1: {
        auto& ci = o.addComponent<CircleCollider2D>();
        ci.setRadius(size(rng) * 0.5f);
        c = &ci;
        break;
      }
      default: {
        auto& cp = o.addComponent<CapsuleCollider2D>();
        cp.setSize({size(rng), size(rng)});
        cp.setDirection(i % 2 ? CapsuleDirection::Horizontal : CapsuleDirection::Vertical);
        c = &cp;
      }
    }
    // The solids have the indices 1, 5, 9 and so on, all odd, so none of them has a body of its
    // own.
    c->setTrigger(i % 4 != 1);
    c->setOffset({0.1f * static_cast<float>(i % 3), 0});
    colliders.push_back(c);
    auto& r = recorder(o);
    r.onEnter = [&told, &o](Collider2D& other) { told.insert({o.name(), other.name()}); };
    r.onExit = [&told, &o](Collider2D& other) { told.erase({o.name(), other.name()}); };
  }
  // Tests each ordered pair directly with the collider's own overlap, without any search
  // structure. The trigger and body rules are enough, as all objects share a layer, stay active
  // and have no common body.
  auto expected = [&] {
    std::set<std::pair<std::string, std::string>> out;
    for (Collider2D* a : colliders)
      for (Collider2D* b : colliders) {
        if (a == b || (!a->isTrigger() && !b->isTrigger())) continue;
        Rigidbody2D *ra = a->attachedRigidbody(), *rb = b->attachedRigidbody();
        if (!ra && !rb) continue;
        if (a->overlaps(*b)) out.insert({a->name(), b->name()});
      }
    return out;
  };
  for (int s = 0; s < 60; ++s) {
    for (GameObject* m : movers) {
      // A non-zero remainder skips the object, so about a third of the movers go in each step and
      // the rest must keep their contacts.
      if (rng() % 3) continue;
      Vec3 p = m->transform().position();
      // Mostly small moves across cell borders, sometimes a jump.
      if (rng() % 10 == 0) p = {pos(rng), pos(rng), 0};
      else p = {p.x + pos(rng) * 0.05f, p.y + pos(rng) * 0.05f, 0};
      // The small moves shift by at most 0.6 per axis (12 × 0.05), while a jump can land anywhere
      // in the field.
      m->transform().setPosition(p);
    }
    frame();
    // Compared after each step, and stopping at the first difference, so the message names the
    // step where the two part.
    ASSERT_EQ(told, expected()) << "step " << s;
  }
  // Equal sets are no proof if both are nearly empty; more than twenty entries means more than ten
  // contacts at the end.
  EXPECT_GT(told.size(), 20u);
}

TEST_F(PhysicsTest, BrokenTransformTakesTheColliderOutUntilItIsWhole) {
  auto& a = object("A", {0, 0}, Body::Kinematic);
  box(a);
  recorder(a);
  box(object("B", {0, 0}));
  frame();
  // A position that is not a number takes A out: its contact ends, and the pick at the origin
  // finds B alone.
  a.transform().setPosition({NAN, 0, 0});
  frame();
  EXPECT_EQ(w.physics().pick({0, 0}), w.find("B")->getComponent<Collider2D>());
  // Finite but enormous. This frame must pass without any report, since the contact has already
  // ended.
  a.transform().setPosition({1e30f, -1e30f, 0});
  frame();
  a.transform().setPosition({0, 0, 0});
  frame();
  // The end is told once for the whole time away, and the return counts as a new contact.
  EXPECT_EQ(take(), (Log{"A.enter(B)", "A.exit(B)", "A.enter(B)"}));
  EXPECT_EQ(w.physics().pick({NAN, NAN}), nullptr);
}

// ---- world shapes

void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

// Adds one awkward hierarchy to the fixture. Its turn and uneven scale make the order of scaling,
// turning and moving visible in the results.
class WorldShapeTest : public PhysicsTest {
 protected:
  // Parent at (10, 5), turned 90°, scaled (2, 3); the child sits at (1, 1) in it.
  GameObject& childOfTurnedParent() {
    auto& parent = object("Parent", {10, 5});
    parent.transform().setLocalRotation(Quat::fromDegrees(90));
    parent.transform().setLocalScale({2, 3, 1});
    return object("Child", {1, 1}, Body::None, &parent.transform());
  }
};

TEST_F(WorldShapeTest, BoxCornersFollowARotatedScaledParent) {
  auto& b = box(childOfTurnedParent(), {1, 2});
  b.setOffset({0.5f, 0});
  // Local (x, y) -> scale (2x, 3y) -> turn (-3y, 2x) -> + (10, 5).
  auto s = b.worldShape();
  // In the parent's space the centre is (1, 1) plus the offset, (1.5, 1). Scaled it is (3, 3),
  // turned (-3, 3), and moved by (10, 5) it is (7, 8).
  expectNear(s.center, {7, 8});
  auto c = s.corners();
  // The corners run from the lower left round through the lower right, in the box's own space. The
  // first is (1, 0) in the parent, which becomes (2, 0), then (0, 2), then (10, 7).
  expectNear(c[0], {10, 7});
  expectNear(c[1], {10, 9});
  expectNear(c[2], {4, 9});
  expectNear(c[3], {4, 7});
  Bounds2D bb = b.bounds();
  expectNear(bb.min, {4, 7});
  expectNear(bb.max, {10, 9});
  EXPECT_TRUE(b.overlapPoint({9.9f, 8.9f}));
  EXPECT_FALSE(b.overlapPoint({10.1f, 8}));
}

TEST_F(WorldShapeTest, CircleTakesTheLargerScale) {
  auto& c = childOfTurnedParent().addComponent<CircleCollider2D>();
  c.setRadius(0.5f);
  auto s = c.worldShape();
  expectNear(s.center, {7, 7});
  // The scales are 2 and 3, and the larger one counts: 0.5 × 3 = 1.5. The shape stays a circle
  // instead of becoming an ellipse, as the probes at 1.45 and 1.55 above the centre show.
  EXPECT_NEAR(s.radius, 1.5f, 1e-5f);
  EXPECT_TRUE(c.overlapPoint({7, 8.45f}));
  EXPECT_FALSE(c.overlapPoint({7, 8.55f}));
}

TEST_F(WorldShapeTest, CapsuleScalesAlongItsOwnAxes) {
  auto& c = childOfTurnedParent().addComponent<CapsuleCollider2D>();
  c.setSize({0.5f, 2});  // vertical: 1 across (0.5 × 2) and 6 along (2 × 3) in the world, lying flat
  auto s = c.worldShape();
  expectNear(s.center, {7, 7});
  EXPECT_NEAR(s.radius, 0.5f, 1e-5f);
  // Half the length is 3, and the rounded end takes 0.5 of it, which leaves 2.5. The sign is
  // dropped because the segment may point either way along its axis.
  EXPECT_NEAR(std::abs(s.halfSegment.x), 2.5f, 1e-5f);
  EXPECT_NEAR(s.halfSegment.y, 0, 1e-5f);
  struct Probe {
    Vec2 p;
    bool in;
  };
  // The ends lie at 4 and 10. The last probe is 0.3 beyond the end's centre at 4.5 and 0.45 above
  // it, a distance of about 0.54 against a radius of 0.5, though a plain box would contain it.
  for (const Probe& pr : std::vector<Probe>{{{4.05f, 7}, true},
                                            {{3.95f, 7}, false},
                                            {{9.95f, 7}, true},
                                            {{7, 7.45f}, true},
                                            {{7, 7.55f}, false},
                                            {{4.2f, 7.45f}, false}}) {  // outside the rounded end
    EXPECT_EQ(c.overlapPoint(pr.p), pr.in) << pr.p.x << "," << pr.p.y;
  }
  Bounds2D bb = c.bounds();
  expectNear(bb.min, {4, 6.5f});
  expectNear(bb.max, {10, 7.5f});
}

TEST_F(WorldShapeTest, UnevenScaleOverATurnedChildSkewsTheBox) {
  auto& parent = object("Parent", {0, 0});
  parent.transform().setLocalScale({2, 1, 1});
  auto& child = object("Child", {0, 0}, Body::None, &parent.transform());
  child.transform().setLocalRotation(Quat::fromDegrees(45));
  auto& b = box(child, {1, 1});
  // The unit square turned 45° and then stretched along x: a rhombus with corners
  // (±√2, 0) and (0, ±√2/2).
  struct Probe {
    Vec2 p;
    bool in;
  };
  // A point is inside where |x|/√2 + |y|/(√2/2) is at most 1. For (1.0, 0.1) that is about 0.85;
  // for (0.6, 0.45) it is about 1.06, although the point lies well within the bounds.
  for (const Probe& pr : std::vector<Probe>{{{1.0f, 0.1f}, true},
                                            {{1.35f, 0}, true},
                                            {{0, 0.65f}, true},
                                            {{0.6f, 0.45f}, false},
                                            {{0, 0.75f}, false},
                                            {{1.45f, 0}, false}}) {
    EXPECT_EQ(b.overlapPoint(pr.p), pr.in) << pr.p.x << "," << pr.p.y;
  }
  Bounds2D bb = b.bounds();
  expectNear(bb.min, {-std::sqrt(2.0f), -std::sqrt(0.5f)});
  expectNear(bb.max, {std::sqrt(2.0f), std::sqrt(0.5f)});
  // Overlap follows the rhombus, not its bounds.
  auto& probe = object("Probe", {0.6f, 0.45f});
  auto& small = box(probe, {0.05f, 0.05f});
  // The nearest corner of the small box is (0.575, 0.425), which gives about 1.008 and is just
  // outside. At (0.5, 0.3) even the centre is inside, with about 0.78.
  EXPECT_FALSE(b.overlaps(small));
  probe.transform().setPosition({0.5f, 0.3f, 0});
  EXPECT_TRUE(b.overlaps(small));
}

TEST_F(WorldShapeTest, ShapesOverlapAcrossKinds) {
  struct Case {
    const char* name;
    Vec2 at;  // where the second shape sits; the first is a unit box at the origin
    int kind;  // 0 box 0.5, 1 circle r 0.25, 2 horizontal capsule 1 × 0.5
    float turn;
    bool overlap;
  };
  // The distances sit close to the limit on either side. Corner to corner, the half sizes 0.5 and
  // 0.25 meet at 0.75, so 0.74 overlaps and 0.76 does not. The circle at (0.7, 0.7) is about 0.283
  // from the corner and the one at (0.67, 0.67) about 0.240, against a radius of 0.25. The box
  // turned by 45° reaches about 0.354 along x, so from 0.85 it ends at about 0.496.
  const std::vector<Case> cases = {
      {"box corner to corner", {0.74f, 0.74f}, 0, 0, true},
      {"box apart", {0.76f, 0.76f}, 0, 0, false},
      {"turned box reaching in", {0.85f, 0}, 0, 45, true},
      {"turned box off the corner", {0.8f, 0.8f}, 0, 45, false},
      {"turned box over the corner", {0.65f, 0.65f}, 0, 45, true},
      {"circle at the side", {0.74f, 0}, 1, 0, true},
      {"circle off the corner", {0.7f, 0.7f}, 1, 0, false},
      {"circle touching the corner", {0.67f, 0.67f}, 1, 0, true},
      {"capsule end at the side", {0.99f, 0}, 2, 0, true},
      {"capsule apart", {1.01f, 0}, 2, 0, false},
      {"capsule standing off the corner", {0.72f, 0.9f}, 2, 90, false},
      {"capsule standing across the corner", {0.6f, 0.9f}, 2, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    auto& a = world.createObject("a");
    auto& ca = a.addComponent<BoxCollider2D>();
    auto& b = world.createObject("b");
    b.transform().setPosition({c.at.x, c.at.y, 0});
    b.transform().setLocalRotation(Quat::fromDegrees(c.turn));
    Collider2D* cb;
    if (c.kind == 0) {
      auto& x = b.addComponent<BoxCollider2D>();
      x.setSize({0.5f, 0.5f});
      cb = &x;
    } else if (c.kind == 1) {
      auto& x = b.addComponent<CircleCollider2D>();
      x.setRadius(0.25f);
      cb = &x;
    } else {
      auto& x = b.addComponent<CapsuleCollider2D>();
      x.setSize({1, 0.5f});
      x.setDirection(CapsuleDirection::Horizontal);
      cb = &x;
    }
    // Asked from both sides, since each kind of shape must give the same answer as the first or
    // the second of the pair.
    EXPECT_EQ(ca.overlaps(*cb), c.overlap);
    EXPECT_EQ(cb->overlaps(ca), c.overlap);
  }
}

// ---- the point pick

class PickTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // The list runs from back to front, so "Front" is drawn over "Back", and "Default" comes
    // behind both.
    w.sortingLayers().setLayers({"Default", "Back", "Front"});
    sprite_ = &w.assets().add<Sprite>("square");
  }
  // What decides how far in front a thing is drawn: the sorting layer, then the order in it, then
  // z.
  struct Look {
    const char* layer;  // null: draws nothing
    int order;
    float z;
  };
  GameObject& thing(const std::string& name, Look look, int collisionLayer = 0) {
    // Things share the same x and y and the same unit box unless a test changes that, so a pick at
    // the origin has to choose by their look alone.
    GameObject& o = w.createObject(name);
    o.transform().setPosition({0, 0, look.z});
    o.setLayer(collisionLayer);
    if (look.layer) {
      auto& sr = o.addComponent<SpriteRenderer>();
      sr.sprite = sprite_;
      sr.sortingLayerName = look.layer;
      sr.sortingOrder = look.order;
    }
    box(o, {1, 1}, false);
    return o;
  }
  // The second argument is a mask of collision layers to pass over, one bit each: 1u << 2 leaves
  // out layer 2. Sorting layers play no part in it.
  std::string picked(Vec2 p = {0, 0}, uint32_t skip = 0) {
    Collider2D* c = w.physics().pick(p, skip);
    return c ? c->name() : "nothing";
  }
  const Sprite* sprite_ = nullptr;
};

TEST_F(PickTest, FrontMostWinsWhateverTheOrderOfMaking) {
  struct Case {
    const char* name;
    Look front, back;
  };
  // In the first two rows the winner is worse in what ranks lower. In the first it has order 0
  // against 9 and z 5 against -5, and still wins by its sorting layer.
  const std::vector<Case> cases = {
      {"sorting layer beats order and depth", {"Front", 0, 5}, {"Back", 9, -5}},
      {"order beats depth", {"Back", 2, 5}, {"Back", 1, -5}},
      {"depth last: smaller z in front", {"Back", 1, -1}, {"Back", 1, 0}},
      {"anything drawn beats nothing drawn", {"Default", -100, 50}, {nullptr, 0, -50}},
      {"among things that draw nothing, the nearer", {nullptr, 0, -1}, {nullptr, 0, 0}},
  };
  for (const Case& c : cases)
    for (bool frontFirst : {true, false}) {
      // Each row runs with both orders of creation, so a pick that just took the first or the last
      // one made would fail in one of them.
      SCOPED_TRACE(std::string(c.name) + (frontFirst ? ", front made first" : ", back made first"));
      if (frontFirst) {
        thing("front", c.front);
        thing("back", c.back);
      } else {
        thing("back", c.back);
        thing("front", c.front);
      }
      EXPECT_EQ(picked(), "front");
      for (GameObject* o : w.objects()) w.destroyImmediate(*o);
    }
}

TEST_F(PickTest, SkippedLayerIsNeverPickedAndWhatIsUnderItIs) {
  thing("under", {"Back", 0, 0});
  thing("screen", {"Front", 0, -5}, 2);
  EXPECT_EQ(picked({0, 0}, 1u << 2), "under");
  EXPECT_EQ(picked({0, 0}), "screen");
  // With the thing below gone, the skipped one must not come back as a last resort.
  w.destroyImmediate(*w.find("under"));
  EXPECT_EQ(picked({0, 0}, 1u << 2), "nothing");
}

TEST_F(PickTest, TriggersCountAndBodiesOutOfPhysicsDoNot) {
  auto& trig = thing("trigger", {"Front", 0, 0});
  trig.getComponent<BoxCollider2D>()->setTrigger(true);
  auto& off = thing("offline", {"Front", 5, 0});
  // It would win with its order of 5, but a body that is not simulated takes its collider out of
  // the pick until it is switched on again.
  off.addComponent<Rigidbody2D>().setSimulated(false);
  EXPECT_EQ(picked(), "trigger");
  off.getComponent<Rigidbody2D>()->setSimulated(true);
  EXPECT_EQ(picked(), "offline");
}

TEST_F(PickTest, SeesMovesMadeSinceTheLastStep) {
  auto& o = thing("toy", {"Front", 0, 0});
  frame();
  EXPECT_EQ(picked({3, 0}), "nothing");
  // No frame follows before the next picks, so the pick itself has to take in the move, both at
  // the new place and at the old one.
  o.transform().setPosition({3, 0, 0});
  EXPECT_EQ(picked({3, 0}), "toy");
  EXPECT_EQ(picked({0, 0}), "nothing");
  o.getComponent<BoxCollider2D>()->setEnabled(false);
  EXPECT_EQ(picked({3, 0}), "nothing");
}

TEST_F(PickTest, LargeCollidersArePickedAnywhereOnThem) {
  auto& wall = thing("wall", {"Back", 0, 0});
  // It reaches 100 to each side and 20 up and down, so (90, 15) is on it, far from its centre, and
  // (101, 0) is just past its edge.
  wall.getComponent<BoxCollider2D>()->setSize({200, 40});
  thing("toy", {"Front", 0, 0});
  EXPECT_EQ(picked({90, 15}), "wall");
  EXPECT_EQ(picked({0.2f, 0.2f}), "toy");
  EXPECT_EQ(picked({101, 0}), "nothing");
  EXPECT_EQ(w.physics().overlapPointAll({0, 0}).size(), 2u);
}

// ---- bodies

TEST_F(PhysicsTest, BodiesIntegrateByTheirKind) {
  // Names which motion to expect: falls for gravity acting, moves for the starting velocity
  // carrying the body along. With neither, position and velocity must both stay as they were set.
  struct Case {
    const char* name;
    BodyType type;
    bool simulated;
    float gravityScale;
    Vec2 v0;
    bool falls, moves;
  };
  const std::vector<Case> cases = {
      {"dynamic falls", BodyType::Dynamic, true, 1, {0, 0}, true, false},
      {"dynamic falls at its gravity scale", BodyType::Dynamic, true, 2, {1, 0}, true, true},
      {"dynamic with no gravity keeps going", BodyType::Dynamic, true, 0, {1, 2}, false, true},
      {"kinematic ignores gravity", BodyType::Kinematic, true, 1, {1, 2}, false, true},
      {"not simulated stays", BodyType::Dynamic, false, 1, {1, 2}, false, false},
      {"static stays", BodyType::Static, true, 1, {1, 2}, false, false},
  };
  const int steps = 10;
  const float dt = World::kFixedDelta;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    world.physics().gravity = {0, -10};
    auto& o = world.createObject("b");
    o.transform().setPosition({1, 2, -3});
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setBodyType(c.type);
    rb.setSimulated(c.simulated);
    rb.setGravityScale(c.gravityScale);
    rb.setVelocity(c.v0);
    // Steps the physics directly, so that exactly ten steps of a known length are taken.
    for (int i = 0; i < steps; ++i) world.physics().step(dt);
    // Velocity first, then position, every step.
    const float g = c.falls ? -10 * c.gravityScale : 0;
    const Vec2 v = c.moves || c.falls ? Vec2{c.v0.x, c.v0.y + g * dt * steps} : c.v0;
    const float n = steps;
    Vec2 p{1, 2};
    // In step k the body moves by the velocity it has after k gains of g × dt, so gravity adds g ×
    // dt² × (1 + 2 + ... + n). For ten steps that sum is 55; moving before the velocity changed
    // would give 45.
    if (c.moves || c.falls) p = {1 + c.v0.x * dt * n, 2 + dt * (n * c.v0.y + g * dt * n * (n + 1) / 2)};
    EXPECT_NEAR(rb.velocity().x, v.x, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, v.y, 1e-4f);
    EXPECT_NEAR(o.transform().position().x, p.x, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, p.y, 1e-4f);
    // Compared exactly, as the motion is flat and must not touch the depth.
    EXPECT_EQ(o.transform().position().z, -3);
  }
}

TEST_F(PhysicsTest, FallingBodyMeetsAFloorOnTheWay) {
  auto& prop = object("Prop", {0, 5}, Body::Dynamic);
  prop.getComponent<Rigidbody2D>()->setGravityScale(1);
  auto& foot = object("Foot", {0, -0.3f}, Body::None, &prop.transform());
  // The prop has no collider of its own; the foot, 0.3 below it, makes the contact through the
  // prop's body.
  box(foot, {0.5f, 0.1f});
  recorder(foot);
  box(object("Floor", {0, 0}), {8, 0.2f}, false);
  int stepsToLand = 0;
  // The limit on the steps ends the loop if the body never meets the floor; the check of the log
  // then fails.
  while (gLog.empty() && stepsToLand < 200) {
    frame();
    ++stepsToLand;
  }
  EXPECT_EQ(take(), Log{"Foot.enter(Floor)"});
  EXPECT_GT(stepsToLand, 10);
  // The foot's lower edge is 0.35 below the prop and the floor's top is at 0.1, so they meet once
  // the prop is lower than 0.45. A begin told well above that would fail here.
  EXPECT_LT(prop.transform().position().y, 0.6f);
}

// ---- changes through every setter

// Keeps the set of pairs its object is in contact with, as the calls tell it.
class PairTracker : public Behaviour {
  ENGINE_COMPONENT(PairTracker)
 public:
  // Points to a set owned by the scene. It has to be set before the first call and must outlive
  // the world, whose last ends still write to it.
  std::set<std::pair<std::string, std::string>>* pairs = nullptr;
  void onTriggerEnter2D(Collider2D& o) override { pairs->insert({name(), o.name()}); }
  void onTriggerExit2D(Collider2D& o) override { pairs->erase({name(), o.name()}); }
};

// A small scene, described by value, so that it can be built in any state.
struct SceneState {
  Vec3 aPosition{0, 0, 0};  // world position of A
  float aDegrees = 0;
  Vec3 aScale{1, 1, 1};
  Vec2 aOffset{};
  Vec2 aSize{1, 1};
  bool aTrigger = true;
  bool aHasBody = true, aBodyEnabled = true, aSimulated = true;
  BodyType aType = BodyType::Kinematic;
  Vec2 aVelocity{};
  float aGravityScale = 0;
  int aLayer = 0;
  bool aActive = true, aColliderEnabled = true;
  bool aUnderHolder = false;
  Vec3 holderPosition{0.5f, 0.5f, 0};
  float footRadius = 0.3f;
  Vec2 capsuleSize{0.4f, 1.6f};  // vertical: its ends are 0.2 across
  CapsuleDirection capsuleDirection = CapsuleDirection::Vertical;
  bool wallHasBody = false;
};

// Holds what one world's trackers heard, and pointers to the objects a change is applied to. The
// objects belong to the world.
struct Scene {
  std::set<std::pair<std::string, std::string>> pairs;
  GameObject *holder = nullptr, *a = nullptr, *foot = nullptr, *capsule = nullptr, *wall = nullptr;
  std::vector<Collider2D*> colliders;
  std::vector<GameObject*> tracked;
  // The pairs as heard by objects that still listen (an inactive object hears no end).
  std::set<std::pair<std::string, std::string>> heard() const {
    std::set<std::pair<std::string, std::string>> out;
    for (const auto& p : pairs)
      for (const GameObject* o : tracked)
        if (o->name() == p.first && o->activeInHierarchy()) out.insert(p);
    return out;
  }
};

// Layers 3 and 5 do not interact; "Far" sits on layer 5.
void buildScene(World& w, Scene& sc, const SceneState& st) {
  w.physics().setLayersInteract(3, 5, false);
  // Connects the object to the scene's set of pairs and remembers it for heard().
  auto tracked = [&](GameObject& o) -> GameObject& {
    o.addComponent<PairTracker>().pairs = &sc.pairs;
    sc.tracked.push_back(&o);
    return o;
  };
  auto staticBox = [&](const char* name, Vec2 at, Vec2 size, bool trigger = true) -> GameObject& {
    GameObject& o = tracked(w.createObject(name));
    o.transform().setPosition({at.x, at.y, 0});
    auto& b = o.addComponent<BoxCollider2D>();
    b.setSize(size);
    b.setTrigger(trigger);
    sc.colliders.push_back(&b);
    return o;
  };
  sc.holder = &w.createObject("Holder");
  sc.holder->transform().setPosition(st.holderPosition);
  sc.a = &tracked(w.createObject("A", st.aUnderHolder ? &sc.holder->transform() : nullptr));
  sc.a->setLayer(st.aLayer);
  Transform& at = sc.a->transform();
  // This is a world position, set after the parent, so A lands in the same place whether or not it
  // hangs below the holder.
  at.setPosition(st.aPosition);
  at.setRotation(Quat::fromDegrees(st.aDegrees));
  at.setLocalScale(st.aScale);
  if (st.aHasBody) {
    auto& rb = sc.a->addComponent<Rigidbody2D>();
    rb.setBodyType(st.aType);
    rb.setSimulated(st.aSimulated);
    rb.setVelocity(st.aVelocity);
    rb.setGravityScale(st.aGravityScale);
    rb.setEnabled(st.aBodyEnabled);
  }
  auto& box = sc.a->addComponent<BoxCollider2D>();
  box.setOffset(st.aOffset);
  box.setSize(st.aSize);
  box.setTrigger(st.aTrigger);
  box.setEnabled(st.aColliderEnabled);
  sc.colliders.push_back(&box);
  // Its collider belongs to A's body, so A's object also hears of the foot's contacts.
  sc.foot = &tracked(w.createObject("Foot", &at));
  sc.foot->transform().setLocalPosition({0, -0.8f, 0});
  auto& circle = sc.foot->addComponent<CircleCollider2D>();
  circle.setRadius(st.footRadius);
  sc.colliders.push_back(&circle);
  // Starts at 0.4 and so overlaps A, which ends at 0.5, while Left ends at -1.1 and is clear of
  // it. Moves and resizes of A can thus lose one and gain the other.
  staticBox("Right", {0.9f, 0}, {1, 1}, false);
  staticBox("Left", {-1.6f, 0}, {1, 1});
  staticBox("Far", {0.2f, 0.7f}, {0.6f, 0.6f}).setLayer(5);
  sc.capsule = &tracked(w.createObject("Capsule"));
  sc.capsule->transform().setPosition({0.6f, -1.2f, 0});
  auto& cap = sc.capsule->addComponent<CapsuleCollider2D>();
  cap.setSize(st.capsuleSize);
  cap.setDirection(st.capsuleDirection);
  cap.setTrigger(true);
  sc.colliders.push_back(&cap);
  // Reaches up to 3.5, and the Post starts at 3.4. They overlap from the start but have no body,
  // so they touch only once the wall gets one.
  sc.wall = &staticBox("Wall", {-3, 3}, {1, 1});
  if (st.wallHasBody) sc.wall->addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
  staticBox("Post", {-3, 3.9f}, {1, 1});
  // Comes last, before any tick. The foot hangs below A and goes inactive with it.
  sc.a->setActive(st.aActive);
}

// What every pair test by hand says touches, with the same pairing rules.
std::set<std::pair<std::string, std::string>> touchingByHand(World& w, const Scene& sc) {
  std::set<std::pair<std::string, std::string>> out;
  auto simulatedBody = [](const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb && rb->isActiveAndEnabled() && rb->simulated();
  };
  // Not the opposite of simulatedBody: a collider without a body is neither. It may still touch a
  // simulated body, while one under a switched-off body touches nothing.
  auto inert = [](const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb && !(rb->isActiveAndEnabled() && rb->simulated());
  };
  for (Collider2D* x : sc.colliders)
    for (Collider2D* y : sc.colliders) {
      if (x == y || !x->isActiveAndEnabled() || !y->isActiveAndEnabled() || inert(*x) || inert(*y)) continue;
      if (!x->isTrigger() && !y->isTrigger()) continue;
      if (!simulatedBody(*x) && !simulatedBody(*y)) continue;
      // The first test is needed because two colliders without a body would otherwise compare as
      // equal.
      if (x->attachedRigidbody() && x->attachedRigidbody() == y->attachedRigidbody()) continue;
      if (!w.physics().layersInteract(x->gameObject().layer(), y->gameObject().layer())) continue;
      if (!x->overlaps(*y)) continue;
      // Both orders of each pair come up in the loops, so each side is entered from its own point
      // of view.
      out.insert({x->name(), y->name()});
      // A collider on a child of a body also tells the body's object.
      if (const Rigidbody2D* rb = x->attachedRigidbody(); rb && &rb->gameObject() != &x->gameObject())
        out.insert({rb->gameObject().name(), y->name()});
    }
  return out;
}

// A change made to a live world must leave the contacts a world built in the changed state
// has: every setter tells the physics.
TEST(PhysicsChanges, EverySetterGivesTheContactsOfAWorldBuiltThatWay) {
  // States the change twice: edit describes it for a world built that way, apply makes it in a
  // living one. The two must mean the same, or the comparison fails.
  struct Case {
    const char* name;
    std::function<void(SceneState&)> base;  // the state before the change (default: as is)
    std::function<void(SceneState&)> edit;  // the same change, described
    std::function<void(Scene&)> apply;      // the change, made live
    int frames = 1;                         // frames after the change (deferred destroys take two)
    bool changesContacts = true;
  };
  auto body = [](Scene& sc) { return sc.a->getComponent<Rigidbody2D>(); };
  auto aBox = [](Scene& sc) { return sc.a->getComponent<BoxCollider2D>(); };
  // Some rows change the starting state so that the setter has an effect on the contacts. Turning
  // a unit box would hardly show, for instance, so the rotation rows start with one of 3 by 0.3.
  const std::vector<Case> cases = {
      {"local position", {}, [](SceneState& s) { s.aPosition = {-1, 0.2f, 0}; },
       [](Scene& sc) { sc.a->transform().setLocalPosition({-1, 0.2f, 0}); }},
      {"world position under the holder", [](SceneState& s) { s.aUnderHolder = true; },
       [](SceneState& s) { s.aPosition = {-1.2f, 0.1f, 0}; },
       [](Scene& sc) { sc.a->transform().setPosition({-1.2f, 0.1f, 0}); }},
      {"local rotation", [](SceneState& s) { s.aSize = {3, 0.3f}; }, [](SceneState& s) { s.aDegrees = 60; },
       [](Scene& sc) { sc.a->transform().setLocalRotation(Quat::fromDegrees(60)); }},
      {"world rotation", [](SceneState& s) { s.aSize = {3, 0.3f}; }, [](SceneState& s) { s.aDegrees = -50; },
       [](Scene& sc) { sc.a->transform().setRotation(Quat::fromDegrees(-50)); }},
      {"local scale", {}, [](SceneState& s) { s.aScale = {2.5f, 1, 1}; },
       [](Scene& sc) { sc.a->transform().setLocalScale({2.5f, 1, 1}); }},
      {"holder moves what hangs below it", [](SceneState& s) { s.aUnderHolder = true; },
       [](SceneState& s) {
         // The holder goes from (0.5, 0.5) to (-0.5, 2), a shift of (-1, 1.5), and carries A from
         // the origin to (-1, 1.5). Both are written down because A's position is described in
         // world space.
         s.holderPosition = {-0.5f, 2.0f, 0};
         s.aPosition = {-1, 1.5f, 0};
       },
       [](Scene& sc) { sc.holder->transform().setLocalPosition({-0.5f, 2.0f, 0}); }},
      {"re-parented, keeping its place", {}, [](SceneState& s) { s.aUnderHolder = true; },
       [](Scene& sc) { sc.a->transform().setParent(&sc.holder->transform()); }, 1, false},
      {"re-parented and carried", {},
       [](SceneState& s) {
         // A keeps its place when it is re-parented and is then carried by the holder's move of
         // (-3, 3), from the origin to (-3, 3).
         s.aUnderHolder = true;
         s.holderPosition = {-2.5f, 3.5f, 0};
         s.aPosition = {-3, 3, 0};
       },
       [](Scene& sc) {
         sc.a->transform().setParent(&sc.holder->transform());
         sc.holder->transform().setPosition({-2.5f, 3.5f, 0});
       }},
      {"offset", {}, [](SceneState& s) { s.aOffset = {-1.1f, 0}; }, [&](Scene& sc) { aBox(sc)->setOffset({-1.1f, 0}); }},
      {"box size", {}, [](SceneState& s) { s.aSize = {3.5f, 0.5f}; }, [&](Scene& sc) { aBox(sc)->setSize({3.5f, 0.5f}); }},
      {"trigger flag", {}, [](SceneState& s) { s.aTrigger = false; }, [&](Scene& sc) { aBox(sc)->setTrigger(false); }},
      {"circle radius", {}, [](SceneState& s) { s.footRadius = 1.2f; },
       [](Scene& sc) { sc.foot->getComponent<CircleCollider2D>()->setRadius(1.2f); }},
      {"capsule size", {}, [](SceneState& s) { s.capsuleSize = {1.4f, 3}; },
       [](Scene& sc) { sc.capsule->getComponent<CapsuleCollider2D>()->setSize({1.4f, 3}); }},
      {"capsule direction", [](SceneState& s) { s.capsuleSize = {2.2f, 0.4f}; },
       [](SceneState& s) { s.capsuleDirection = CapsuleDirection::Horizontal; },
       [](Scene& sc) { sc.capsule->getComponent<CapsuleCollider2D>()->setDirection(CapsuleDirection::Horizontal); }},
      {"not simulated", {}, [](SceneState& s) { s.aSimulated = false; }, [&](Scene& sc) { body(sc)->setSimulated(false); }},
      {"simulated again", [](SceneState& s) { s.aSimulated = false; }, [](SceneState& s) { s.aSimulated = true; },
       [&](Scene& sc) { body(sc)->setSimulated(true); }},
      {"velocity", {}, [](SceneState& s) { s.aVelocity = {-40, 0}; }, [&](Scene& sc) { body(sc)->setVelocity({-40, 0}); }},
      {"gravity scale", [](SceneState& s) { s.aType = BodyType::Dynamic; },
       [](SceneState& s) { s.aGravityScale = 500; }, [&](Scene& sc) { body(sc)->setGravityScale(500); }},
      {"body type", [](SceneState& s) { s.aGravityScale = 500; }, [](SceneState& s) { s.aType = BodyType::Dynamic; },
       [&](Scene& sc) { body(sc)->setBodyType(BodyType::Dynamic); }},
      {"kinematic flag", [](SceneState& s) { s.aGravityScale = 500; }, [](SceneState& s) { s.aType = BodyType::Dynamic; },
       [&](Scene& sc) { body(sc)->setKinematic(false); }},
      {"layer", {}, [](SceneState& s) { s.aLayer = 3; }, [](Scene& sc) { sc.a->setLayer(3); }},
      {"deactivated", {}, [](SceneState& s) { s.aActive = false; }, [](Scene& sc) { sc.a->setActive(false); }},
      {"activated", [](SceneState& s) { s.aActive = false; }, [](SceneState& s) { s.aActive = true; },
       [](Scene& sc) { sc.a->setActive(true); }},
      {"collider disabled", {}, [](SceneState& s) { s.aColliderEnabled = false; },
       [&](Scene& sc) { aBox(sc)->setEnabled(false); }},
      {"body disabled", {}, [](SceneState& s) { s.aBodyEnabled = false; }, [&](Scene& sc) { body(sc)->setEnabled(false); }},
      {"body destroyed", {}, [](SceneState& s) { s.aHasBody = false; },
       [&](Scene& sc) { sc.a->world().destroy(*body(sc)); }, 2},
      {"body added", {}, [](SceneState& s) { s.wallHasBody = true; },
       [](Scene& sc) { sc.wall->addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic); }},
      {"size written through reflection", {}, [](SceneState& s) { s.aSize = {3.5f, 0.5f}; },
       [&](Scene& sc) {
         // Writes straight into the field and calls no setter, yet the contacts must come out the
         // same. If no field had this name, nothing would be written and the comparison would
         // fail.
         for (const NamedField& f : reflectFields(*aBox(sc)))
           if (f.name == "size") *static_cast<Vec2*>(f.value.ptr) = {3.5f, 0.5f};
       }},
      {"position written through reflection", {}, [](SceneState& s) { s.aPosition = {-1, 0.2f, 0}; },
       [](Scene& sc) {
         for (const NamedField& f : reflectFields(sc.a->transform()))
           if (f.name == "localPosition") *static_cast<Vec3*>(f.value.ptr) = {-1, 0.2f, 0};
       }},
      {"velocity written through reflection", {}, [](SceneState& s) { s.aVelocity = {-40, 0}; },
       [&](Scene& sc) {
         for (const NamedField& f : reflectFields(*body(sc)))
           if (f.name == "velocity") *static_cast<Vec2*>(f.value.ptr) = {-40, 0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneState before;
    if (c.base) c.base(before);
    SceneState after = before;
    c.edit(after);

    Scene changed, built;  // outlive the worlds, whose ends they hear
    World live;
    buildScene(live, changed, before);
    // Puts the contacts of the old state in place, so that the change has something to end and not
    // just something to begin.
    live.tick(World::kFixedDelta);
    const auto beforeChange = changed.pairs;
    c.apply(changed);
    for (int i = 0; i < c.frames; ++i) live.tick(World::kFixedDelta);

    World fresh;
    buildScene(fresh, built, after);
    // The same number of frames as the living world had after its change. The velocity and gravity
    // rows move A in each frame, so a different count would leave it somewhere else.
    for (int i = 0; i < c.frames; ++i) fresh.tick(World::kFixedDelta);

    if (c.changesContacts) {
      // Had the contacts been the same before and after, a setter that told the physics nothing
      // would pass unnoticed.
      EXPECT_NE(beforeChange, built.pairs) << "the case changes nothing it could miss";
    }
    EXPECT_FALSE(built.pairs.empty() && beforeChange.empty()) << "the case has no contacts to compare";
    EXPECT_EQ(changed.heard(), built.heard());
    // The two worlds could agree on the same mistake, so the result is also held against the
    // brute-force check.
    EXPECT_EQ(changed.heard(), touchingByHand(live, changed));
    // Also catches a leftover contact that no listener would show.
    EXPECT_EQ(live.physics().contactCount(), fresh.physics().contactCount());
  }
}

// Transforms and the physics compose one world matrix: over random chains a collider's
// shape sits exactly on its transform's position, before and after the chain moves.
TEST(PhysicsChanges, ShapesSitExactlyOnTheirTransformsOverRandomChains) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-6, 6), ang(-180, 180), scale(0.4f, 2.5f);
  World w;
  struct Chain {
    Transform* root;
    Collider2D* leaf;
  };
  std::vector<Chain> chains;
  for (int i = 0; i < 200; ++i) {
    Transform* parent = nullptr;
    Transform* root = nullptr;
    // One to six levels. With a single level the root is also the leaf.
    const int depth = 1 + static_cast<int>(rng() % 6);
    for (int d = 0; d < depth; ++d) {
      GameObject& o = w.createObject("n", parent);
      o.transform().setLocalPosition({pos(rng), pos(rng), pos(rng)});
      o.transform().setLocalRotation(Quat::fromDegrees(ang(rng)));
      o.transform().setLocalScale({scale(rng), scale(rng), 1});
      if (!root) root = &o.transform();
      parent = &o.transform();
    }
    auto& c = parent->gameObject().addComponent<CircleCollider2D>();
    const Vec3 s = parent->lossyScale();
    // So small that it holds its own position only where the physics puts it exactly there.
    c.setRadius(1e-6f / std::max(std::abs(s.x), std::abs(s.y)));
    chains.push_back({root, &c});
  }
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const Chain& ch : chains) {
      const Vec3 p = ch.leaf->transform().position();
      const Vec2 center = ch.leaf->worldShape().center;
      // Compared exactly and not within a tolerance, so even a different rounding between
      // transform and shape fails.
      ASSERT_EQ(center.x, p.x);
      ASSERT_EQ(center.y, p.y);
      // Asks through the query, which works from what the physics has stored, whereas worldShape
      // above is read from the collider. Around 20, neighbouring floats are about 1.9e-6 apart,
      // more than the radius, so being off by a single one is enough to miss.
      const std::vector<Collider2D*> hits = w.physics().overlapPointAll({p.x, p.y});
      ASSERT_NE(std::find(hits.begin(), hits.end(), ch.leaf), hits.end()) << "the cached shape is off its position";
    }
  };
  w.physics().step(0.02f);
  check("as built");
  // Only the roots are changed, so the leaves of the longer chains have to follow through their
  // parents.
  for (const Chain& ch : chains) {
    ch.root->setLocalRotation(Quat::fromDegrees(ang(rng)));
    ch.root->setLocalPosition({pos(rng), pos(rng), 0});
  }
  w.physics().step(0.02f);
  check("after the roots moved");
}

}  // namespace
