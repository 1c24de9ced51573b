// Animators (controllers, transitions, clips, events) and particle effects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Publishes "Hit", "Start", "Mid", "End" and records each call with the game time.
class Receiver : public Behaviour {
  ENGINE_COMPONENT(Receiver)
 public:
  // Names are kept in call order, so a test can check the order of events as well as their number.
  std::vector<std::string> calls;
  // Optional hook that runs inside the event call and is given the method's name. It is empty
  // unless a test sets it, and an empty one is skipped.
  std::function<void(const std::string&)> then;
  // The lambda copies the pointer m, which points to a string literal, so it stays valid long
  // after the loop and the constructor have ended.
  Receiver() {
    for (const char* m : {"Hit", "Start", "Mid", "End"})
      publishMethod(m, [this, m] {
        // Recorded before the hook runs, because afterwards this receiver, and calls with it, may
        // be gone.
        calls.push_back(m);
        if (auto t = then) t(m);  // a copy: the call may destroy this receiver
      });
  }
};

// Publishes no methods at all. Placed beside a Receiver, it shows that an event still reaches its
// target when another component on the object does not know the name.
class Bystander : public Behaviour {
  ENGINE_COMPONENT(Bystander)
};

// Builds a track of numeric keys from (time, value) pairs. The third key field, which holds an
// asset name for sprite tracks, stays empty here.
Track track(const std::string& path, TrackProperty p, std::vector<std::pair<float, float>> keys) {
  Track t;
  t.path = path;
  t.property = p;
  for (auto [time, value] : keys) t.keys.push_back({time, value, ""});
  return t;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Must be declared before ctrl and obj: members are initialised in declaration order and both of
  // those are made from w.
  World w;
  AnimatorController& ctrl = w.assets().add<AnimatorController>("door");
  GameObject& obj = w.createObject("door");

  void SetUp() override {
    // Each entry is name, whether it is a trigger, and starting value. OpenDoor and Blink are
    // therefore triggers and Lit is a bool that starts false.
    ctrl.parameters = {{"OpenDoor", true, false}, {"Blink", true, false}, {"Lit", false, false}};
  }
  // Creates or overwrites the named clip in the controller and returns the stored entry, so tests
  // add tracks and events to it directly.
  AnimationClip& clip(const std::string& name, float length, bool loop = false) {
    AnimationClip& c = ctrl.clips[name];
    c.name = name;
    c.length = length;
    c.loop = loop;
    return c;
  }
  // An empty clip name makes a state without a clip. The tests that set no defaultState begin in
  // the state added first.
  void state(const std::string& name, const std::string& clipName = "") { ctrl.states.push_back({name, clipName}); }
  // Returns the stored element rather than the local t, so fields such as hasExitTime that a test
  // sets afterwards reach the controller. With no conditions, the transition waits only for the
  // end of the state's clip.
  Transition& transition(const std::string& from, const std::string& to, std::vector<TransitionCondition> conds = {}) {
    Transition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conds);
    ctrl.transitions.push_back(t);
    return ctrl.transitions.back();
  }
  Animator& animator() {
    Animator& a = obj.addComponent<Animator>();
    // The animator points at the fixture's controller, so a change made to ctrl during a test also
    // affects a running animator.
    a.controller = &ctrl;
    return a;
  }
  // Quarter-second frames keep the sums exact.
  void frames(int n, double dt = 0.25) {
    for (int i = 0; i < n; ++i) w.tick(dt);
  }
};

TEST_F(AnimatorTest, ClipsKeyEveryPropertyOnTheirObjectAndOnChildrenByPath) {
  w.assets().add<Sprite>("leafA");
  w.assets().add<Sprite>("leafB");
  GameObject& arm = w.createObject("arm", &obj.transform());
  auto& armSprite = arm.addComponent<SpriteRenderer>();
  GameObject& hand = w.createObject("hand", &arm.transform());
  GameObject& bar = w.createObject("bar", &obj.transform());
  auto& fill = bar.addComponent<Image>();
  GameObject& label = w.createObject("label", &obj.transform());
  auto& text = label.addComponent<Text>();

  AnimationClip& c = clip("wave", 1);
  // An empty path means the animator's own object. Other paths name children relative to it, with
  // a slash for each further level, as in "arm/hand".
  c.tracks = {track("", TrackProperty::PositionX, {{0, 0}, {1, 10}}),
              track("", TrackProperty::PositionZ, {{0, -1}, {1, -3}}),
              track("", TrackProperty::ScaleY, {{0, 1}, {1, 3}}),
              track("", TrackProperty::RotationZ, {{0, 0}, {1, 90}}),
              track("arm", TrackProperty::ColorA, {{0, 1}, {1, 0}}),
              track("arm/hand", TrackProperty::Active, {{0, 1}, {0.5f, 0}}),
              track("bar", TrackProperty::Fill, {{0, 0}, {1, 2}}),
              track("label", TrackProperty::ColorR, {{0, 0}, {1, 1}})};
  Track sprites;
  sprites.path = "arm";
  sprites.property = TrackProperty::Sprite;
  // Sprite keys carry the asset name in the third field, and their numeric value is left at 0.
  sprites.keys = {{0, 0, "leafA"}, {0.5f, 0, "leafB"}};
  c.tracks.push_back(sprites);
  state("Wave", "wave");
  animator();

  // One frame is a quarter of the clip, so blended tracks are a quarter of the way between their
  // keys: z is -1 + 0.25 * -2 = -1.5 and scale y is 1 + 0.25 * 2 = 1.5.
  frames(1);
  EXPECT_FLOAT_EQ(obj.transform().localPosition().x, 2.5f);
  EXPECT_FLOAT_EQ(obj.transform().localPosition().z, -1.5f);
  EXPECT_FLOAT_EQ(obj.transform().localScale().y, 1.5f);
  EXPECT_NEAR(obj.transform().localRotation().degrees(), 22.5f, 1e-4);
  EXPECT_FLOAT_EQ(armSprite.color.a, 0.75f);
  EXPECT_EQ(armSprite.sprite.name(), "leafA");
  // Still on at 0.25 s, halfway between the keys 1 and 0; it goes off once the second key is
  // reached.
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_FLOAT_EQ(fill.fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(text.color.r, 0.25f);

  // Now at exactly 0.5 s: a key already counts at its own time, not only after it.
  frames(1);
  EXPECT_EQ(armSprite.sprite.name(), "leafB");  // sprites step, they do not blend
  EXPECT_FALSE(hand.activeSelf());
  frames(4);  // past the end, a clip that does not loop holds its last pose
  EXPECT_FLOAT_EQ(obj.transform().localPosition().x, 10);
  EXPECT_FLOAT_EQ(fill.fillAmount, 1);  // fill stays within 0..1
}

TEST_F(AnimatorTest, APositionTrackOnAUIElementMovesItsAnchoredPosition) {
  GameObject& badge = w.createObject("badge", &obj.transform());
  auto& rect = badge.addComponent<UIRect>();
  // The badge has a UIRect, so the track drives anchoredPosition. Two frames reach 0.5 s, half of
  // the way from 0 to 100.
  clip("slide", 1).tracks = {track("badge", TrackProperty::PositionY, {{0, 0}, {1, 100}})};
  state("Slide", "slide");
  animator();
  frames(2);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 50);
}

TEST_F(AnimatorTest, AnAnimatorEventCallsAMethodByName) {
  clip("open", 1).events = {{0.5f, "Hit"}};
  state("Open", "open");
  auto& receiver = obj.addComponent<Receiver>();
  obj.addComponent<Bystander>();
  auto& childReceiver = w.createObject("child", &obj.transform()).addComponent<Receiver>();
  animator();

  frames(1);
  EXPECT_TRUE(receiver.calls.empty());
  // The clip time goes from 0.25 to 0.5 and lands exactly on the event, which fires in that frame
  // and not in the next.
  frames(1);
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Hit"}));
  frames(8);
  EXPECT_EQ(receiver.calls.size(), 1u);  // once: the clip does not loop
  EXPECT_TRUE(childReceiver.calls.empty());  // only the animator's own object hears its events
}

TEST_F(AnimatorTest, AnEventNobodyReceivesIsLoggedOnce) {
  auto& c = clip("loop", 0.5f, true);
  c.events = {{0.25f, "Nobody"}};
  state("Loop", "loop");
  animator();
  // Eight frames are 2 s, or four laps of the half-second clip. The event comes up four times, yet
  // the log may hold the message only once.
  frames(8);
  EXPECT_EQ(w.log().count("Animator on 'door': event 'Nobody' has no receiver"), 1u);
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsEveryLapHoweverLongTheFrames) {
  // Two laps of one second: Start at 0, Mid at 0.5, End at 1, then the same again. The last Start
  // belongs to the third lap, which begins at exactly 2 s.
  const std::vector<std::string> expected{"Start", "Mid", "End", "Start", "Mid", "End", "Start"};
  for (double dt : {0.25, 0.5, 2.0}) {
    World world;
    auto& c = world.assets().add<AnimatorController>("c");
    c.states = {{"Loop", "loop"}};
    // The events are listed out of time order, yet they have to fire in order of time.
    c.clips["loop"] = {"loop", 1, true, {}, {{0.5f, "Mid"}, {0, "Start"}, {1, "End"}}};
    GameObject& o = world.createObject("o");
    auto& r = o.addComponent<Receiver>();
    o.addComponent<Animator>().controller = &c;
    // Gives 8, 4 or 1 ticks, each adding up to 2 s. The last case packs both laps and all seven
    // calls into a single tick.
    for (double t = 0; t < 2.0 - 1e-9; t += dt) world.tick(dt);
    EXPECT_EQ(r.calls, expected) << "frames of " << dt << " s";
  }
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionAndIsConsumedByIt) {
  clip("idle", 1, true);
  clip("open", 1);
  state("Idle", "idle");
  state("Open", "open");
  transition("Idle", "Open", {{"OpenDoor", ConditionMode::Trigger}});
  transition("Open", "Idle");  // at the clip's end
  Animator& a = animator();

  frames(2);
  EXPECT_EQ(a.currentState(), "Idle");
  // Set between frames, so the transition is taken at the start of the next one and Open gets all
  // 0.25 s of it.
  a.setTrigger("OpenDoor");
  frames(1);
  EXPECT_EQ(a.currentState(), "Open");
  EXPECT_FALSE(a.getTrigger("OpenDoor"));
  EXPECT_FLOAT_EQ(a.stateTime(), 0.25f);  // the new state plays the whole frame

  // Set while no transition out of "Open" wants it: it waits, set, for one that does. Back in
  // "Idle" at the clip's end it fires in the same frame.
  a.setTrigger("OpenDoor");
  frames(1);
  EXPECT_EQ(a.currentState(), "Open");
  EXPECT_TRUE(a.getTrigger("OpenDoor"));
  // Open reaches 1 s, hands over to Idle, and the waiting trigger leads straight back to Open. The
  // state name alone could not show this; the time of 0 does, since an Open that had merely stayed
  // would be at 1.
  frames(2);
  EXPECT_EQ(a.currentState(), "Open");
  EXPECT_FLOAT_EQ(a.stateTime(), 0);
  EXPECT_FALSE(a.getTrigger("OpenDoor"));
}

TEST_F(AnimatorTest, BoolConditionsHoldWhileTheFlagHasTheirValue) {
  struct Case {
    ConditionMode mode;
    bool value;
    bool moves;
  };
  for (Case k : {Case{ConditionMode::IfTrue, true, true}, Case{ConditionMode::IfTrue, false, false},
                 Case{ConditionMode::IfFalse, false, true}, Case{ConditionMode::IfFalse, true, false}}) {
    World world;
    auto& c = world.assets().add<AnimatorController>("c");
    // Starts with the opposite of the tested value, so the outcome depends on setBool really
    // changing it.
    c.parameters = {{"Lit", false, !k.value}};
    c.states = {{"Off", ""}, {"On", ""}};
    c.transitions = {{"Off", "On", {{"Lit", k.mode}}}};
    auto& a = world.createObject("lamp").addComponent<Animator>();
    a.controller = &c;
    a.setBool("Lit", k.value);
    EXPECT_EQ(a.getBool("Lit"), k.value);
    world.tick(0.25);
    EXPECT_EQ(a.currentState(), k.moves ? "On" : "Off") << static_cast<int>(k.mode) << " " << k.value;
  }
}

TEST_F(AnimatorTest, AnExitTimeHoldsATransitionUntilThatPointOfTheClip) {
  clip("open", 1);
  clip("swing", 1, true);
  state("Open", "open");
  state("Swing", "swing");
  state("Shut");
  // No exitTime is given, so the exit point is the clip's end. The trigger set at the start has to
  // stay set through three frames until then.
  transition("Open", "Swing", {{"OpenDoor", ConditionMode::Trigger}}).hasExitTime = true;
  Transition& half = transition("Swing", "Shut", {{"Lit", ConditionMode::IfTrue}});
  half.hasExitTime = true;
  half.exitTime = 0.5f;
  Animator& a = animator();

  a.setTrigger("OpenDoor");
  frames(3);
  EXPECT_EQ(a.currentState(), "Open");
  frames(1);  // the clip's end
  EXPECT_EQ(a.currentState(), "Swing");
  EXPECT_FLOAT_EQ(a.stateTime(), 0);

  // A looping clip offers its exit once a lap: a condition that comes true after the point
  // waits for the next lap.
  frames(3);  // 0.75 into the lap: past the half
  a.setBool("Lit", true);
  frames(2);  // 1.25
  EXPECT_EQ(a.currentState(), "Swing");
  frames(1);  // 1.5: the next lap's half
  EXPECT_EQ(a.currentState(), "Shut");
}

TEST_F(AnimatorTest, AnExitTimeAlreadyPassedOnAClipThatDoesNotLoopStaysOpen) {
  clip("open", 1);
  state("Open", "open");
  state("Shut");
  transition("Open", "Shut", {{"OpenDoor", ConditionMode::Trigger}}).hasExitTime = true;
  Animator& a = animator();
  // Two seconds, twice the clip's length, so the exit point is long past when the trigger is set.
  // Unlike with a looping clip, there is no next lap to wait for.
  frames(8);
  EXPECT_EQ(a.currentState(), "Open");
  a.setTrigger("OpenDoor");
  frames(1);
  EXPECT_EQ(a.currentState(), "Shut");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayRestartTheirOwnState) {
  clip("blink", 1);
  state("Idle");
  state("Blink", "blink");
  // Wants the same trigger and is listed first, so the any-state transition wins by its kind and
  // not by its position.
  transition("Idle", "Idle", {{"Blink", ConditionMode::Trigger}});  // loses to the any-state one
  transition("Any", "Blink", {{"Blink", ConditionMode::Trigger}});
  Animator& a = animator();

  a.setTrigger("Blink");
  frames(1);
  EXPECT_EQ(a.currentState(), "Blink");
  frames(1);
  EXPECT_FLOAT_EQ(a.stateTime(), 0.5f);
  // Blink is already the current state, so only stateTime can tell a restart (0.25) from playing
  // on (0.75).
  a.setTrigger("Blink");
  frames(1);
  EXPECT_FLOAT_EQ(a.stateTime(), 0.25f);  // restarted

  // With self-transitions off, the time runs on from 0.25 to 0.5, and the trigger stays set
  // because no transition used it.
  ctrl.transitions.back().canTransitionToSelf = false;
  a.setTrigger("Blink");
  frames(1);
  EXPECT_FLOAT_EQ(a.stateTime(), 0.5f);
  EXPECT_TRUE(a.getTrigger("Blink"));
}

TEST_F(AnimatorTest, SwitchedOffItStandsStillAndGoesOnWhereItStoppedWhenSwitchedOn) {
  for (bool byObject : {false, true}) {
    World world;
    auto& c = world.assets().add<AnimatorController>("c");
    c.states = {{"Move", "move"}};
    // Moves 4 units a second: x is 1 at 0.25 s and 4 at 1 s, where the event also sits.
    c.clips["move"] = {"move", 2, false, {track("", TrackProperty::PositionX, {{0, 0}, {2, 8}})}, {{1, "Hit"}}};
    GameObject& o = world.createObject("o");
    auto& r = o.addComponent<Receiver>();
    auto& a = o.addComponent<Animator>();
    a.controller = &c;
    // The argument is the new on state: off(false) switches off and off(true) switches on again.
    auto off = [&](bool on) { byObject ? o.setActive(on) : a.setEnabled(on); };

    world.tick(0.25);
    off(false);
    // Two seconds pass while it is off. If they counted, the clip would be at its end and the
    // event would have fired.
    for (int i = 0; i < 8; ++i) world.tick(0.25);
    EXPECT_FLOAT_EQ(a.stateTime(), 0.25f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1);
    off(true);
    for (int i = 0; i < 3; ++i) world.tick(0.25);
    EXPECT_FLOAT_EQ(a.stateTime(), 1);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 4);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Hit"}));
  }
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreLoggedAndChangeNothing) {
  state("Idle");
  Animator& a = animator();
  a.setTrigger("Nope");
  // A parameter of the wrong kind is refused just like an unknown name: the value stays as it was
  // and the log names the object, the call and the parameter.
  a.setTrigger("Lit");  // a bool
  a.setBool("OpenDoor", true);  // a trigger
  a.play("Nowhere");
  frames(1);
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_FALSE(a.getTrigger("Nope"));
  EXPECT_FALSE(a.getBool("OpenDoor"));
  EXPECT_TRUE(w.log().contains("Animator on 'door': setTrigger: controller 'door' has no parameter 'Nope'"));
  EXPECT_TRUE(w.log().contains("Animator on 'door': setTrigger: parameter 'Lit' is a bool"));
  EXPECT_TRUE(w.log().contains("Animator on 'door': setBool: parameter 'OpenDoor' is a trigger"));
  EXPECT_TRUE(w.log().contains("Animator on 'door': play: controller 'door' has no state 'Nowhere'"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateFromItsStart) {
  clip("open", 1).events = {{0, "Start"}};
  state("Idle");
  state("Open", "open");
  auto& r = obj.addComponent<Receiver>();
  Animator& a = animator();
  frames(2);
  // Takes effect at once: the state and its time are already changed before the next tick.
  a.play("Open");
  EXPECT_EQ(a.currentState(), "Open");
  EXPECT_FLOAT_EQ(a.stateTime(), 0);
  frames(1);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"Start"}));  // an event at 0 fires on entry
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, AnEventMayDestroySwitchOffOrRedirectTheAnimator) {
  enum class Act { DestroyObject, DisableAnimator, PlayOther };
  for (Act act : {Act::DestroyObject, Act::DisableAnimator, Act::PlayOther}) {
    World world;
    auto& c = world.assets().add<AnimatorController>("c");
    c.states = {{"A", "a"}, {"B", ""}};
    // Both events share one time, and a single tick of 0.5 s passes them together. What the first
    // does must therefore stop the second within the same frame.
    c.clips["a"] = {"a", 1, false, {}, {{0.25f, "Hit"}, {0.25f, "Mid"}}};
    GameObject& o = world.createObject("o");
    auto& r = o.addComponent<Receiver>();
    auto& a = o.addComponent<Animator>();
    a.controller = &c;
    // Runs inside world.tick, in the middle of the animator's own event call. In the first case it
    // destroys the object holding both the animator and the receiver that is still executing.
    r.then = [&](const std::string&) {
      if (act == Act::DestroyObject) world.destroyImmediate(o);
      if (act == Act::DisableAnimator) a.setEnabled(false);
      if (act == Act::PlayOther) a.play("B");
    };
    world.tick(0.5);
    // From here r and a refer to destroyed components, so this case must leave the loop body
    // before the checks below read them.
    if (act == Act::DestroyObject) {
      EXPECT_EQ(world.find("o"), nullptr);
      world.tick(0.5);  // nothing left to advance, and no dangling pointer
      continue;
    }
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Hit"}));  // the second event of the frame does not fire
    EXPECT_EQ(a.currentState(), act == Act::PlayOther ? "B" : "A");
  }
}

TEST_F(AnimatorTest, StatesThatHandOverAtOnceChainWithinAFrameButNeverSpinForever) {
  state("A");
  state("B");
  state("C");
  transition("A", "B");
  transition("B", "C", {{"Lit", ConditionMode::IfTrue}});
  transition("C", "B");
  Animator& a = animator();
  // A hands over to B in the first frame, and B stays because Lit is false.
  frames(1);
  EXPECT_EQ(a.currentState(), "B");  // clipless states leave at once
  a.setBool("Lit", true);
  frames(1);  // B and C now hand over to each other endlessly: bounded per frame
  // Either state is accepted, since which one is current depends on how many handovers a frame
  // allows.
  EXPECT_TRUE(a.currentState() == "B" || a.currentState() == "C");
}

TEST_F(AnimatorTest, SwappingTheControllerStartsTheNewOneAfresh) {
  state("Idle");
  Animator& a = animator();
  a.setBool("Lit", true);
  frames(1);
  auto& other = w.assets().add<AnimatorController>("other");
  // Has the same parameter name as the old controller, so a value of true carried over from it
  // would show.
  other.parameters = {{"Lit", false, false}};
  other.states = {{"First", ""}, {"Second", ""}};
  // Overrides the start in the first listed state.
  other.defaultState = "Second";
  a.controller = &other;
  frames(1);
  EXPECT_EQ(a.currentState(), "Second");
  EXPECT_FALSE(a.getBool("Lit"));
}

// ---- particles

class ParticleTest : public ::testing::Test {
 protected:
  // The order matters here too: obj is made from w, and ps is added to obj.
  World w;
  GameObject& obj = w.createObject("pan");
  ParticleSystem& ps = obj.addComponent<ParticleSystem>();
  void SetUp() override {
    // Ten births a second and a life of one second level out at ten particles.
    ps.rate = 10;
    ps.lifetime = 1;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tick(0.25);
  }
};

TEST_F(ParticleTest, PlayEmitsAndStopLetsTheParticlesInFlightLiveOut) {
  EXPECT_FALSE(ps.isPlaying());
  frames(2);
  EXPECT_TRUE(ps.particles().empty());
  ps.play();
  EXPECT_TRUE(ps.isPlaying());
  // Each frame is due 2.5 particles, so the fraction has to carry over between frames. Dropping it
  // would give 8 after four frames instead of 10.
  frames(4);
  EXPECT_EQ(ps.particles().size(), 10u);  // 10 a second for one second
  frames(4);
  EXPECT_EQ(ps.particles().size(), 10u);  // a steady state: as many die as are born
  // Only emission ends here. The particles already out keep the system alive until the last one
  // dies, within the 1 s lifetime.
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isAlive());
  frames(1);
  EXPECT_FALSE(ps.particles().empty());
  frames(4);
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleTest, OneThatDoesNotLoopEmitsOneCycleAndStopsWhenItsLastParticleDies) {
  ps.loop = false;
  ps.duration = 0.5f;
  ps.burst = 3;
  ps.play();
  // Half a second completes the cycle: 3 from the burst and 0.5 * 10 = 5 from the rate.
  frames(2);
  EXPECT_EQ(ps.particles().size(), 8u);  // the burst and half a second of rate
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  // At 1.25 s the last particles born are still alive. The next frame reaches 1.5 s, the 0.5 s of
  // emission plus the 1 s of life, and playing ends with them.
  frames(3);
  EXPECT_TRUE(ps.isPlaying());
  frames(1);
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, ALoopBurstsAtTheStartOfEveryCycle) {
  ps.rate = 0;
  ps.burst = 5;
  // Long enough that nothing dies before the count, so the total is the number of bursts times
  // five.
  ps.lifetime = 10;
  ps.play();
  frames(1);
  EXPECT_EQ(ps.particles().size(), 5u);
  frames(4);
  EXPECT_EQ(ps.particles().size(), 10u);
}

TEST_F(ParticleTest, PlayOnAwakePlaysEachTimeItIsSwitchedOnAndSwitchingOffClears) {
  GameObject& o = w.createObject("star");
  // Switched off before the component is added, so playOnAwake has nothing to start until the
  // object is switched on.
  o.setActive(false);
  auto& p = o.addComponent<ParticleSystem>();
  p.playOnAwake = true;
  EXPECT_FALSE(p.isPlaying());
  o.setActive(true);
  EXPECT_TRUE(p.isPlaying());
  w.tick(0.25);
  EXPECT_FALSE(p.particles().empty());
  // Stricter than stop(): the particles in flight are removed at once instead of living out.
  o.setActive(false);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.particles().empty());
  o.setActive(true);
  EXPECT_TRUE(p.isPlaying());

  // Without playOnAwake, a play while switched off is not kept for later.
  p.stop();
  p.playOnAwake = false;
  o.setActive(false);
  p.play();
  o.setActive(true);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleTest, TheWorldSeedDecidesEveryParticle) {
  // Each run builds its own World, so the seed is the only thing that differs between runs.
  auto run = [](uint32_t seed) {
    World world;
    world.random().seed(seed);
    auto& p = world.createObject("o").addComponent<ParticleSystem>();
    p.rate = 20;
    // Spreads the birth points, so the x positions compared below depend on the random numbers
    // drawn.
    p.radius = 0.5f;
    p.play();
    for (int i = 0; i < 10; ++i) world.tick(1.0 / 60);
    std::vector<float> xs;
    for (auto& v : p.views()) xs.push_back(v.position.x);
    return xs;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
  // Without any particles, the equality check above would pass on two empty lists.
  EXPECT_FALSE(run(7).empty());
}

TEST_F(ParticleTest, ViewsGiveWorldPositionsSizesAndFadingColours) {
  ps.rate = 0;
  ps.burst = 1;
  ps.speed = 2;
  ps.direction = 0;
  ps.spread = 0;
  ps.size = 1;
  ps.endSize = 3;
  ps.startColor = {1, 0, 0, 1};
  ps.lifetime = 1;
  obj.transform().setLocalPosition({10, 0, -2});
  ps.play();
  frames(1);  // born this frame, at the emitter
  frames(2);  // half its life: two units along +x
  // At an age of 0.5 s the particle has moved 2 * 0.5 = 1 from the emitter at 10, so x is 11. Size
  // is midway from 1 to 3, and alpha has faded halfway to 0.
  auto v = ps.views();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_FLOAT_EQ(v[0].position.x, 11);
  EXPECT_FLOAT_EQ(v[0].position.z, -2);
  EXPECT_FLOAT_EQ(v[0].size, 2);
  EXPECT_FLOAT_EQ(v[0].color.r, 1);
  EXPECT_FLOAT_EQ(v[0].color.a, 0.5f);

  // Particles move with the object unless they live in world space.
  obj.transform().setLocalPosition({20, 0, -2});
  // No tick in between: views() works out positions from where the object is when called, here 20
  // + 1.
  EXPECT_FLOAT_EQ(ps.views()[0].position.x, 21);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
  ps.worldSpace = true;
  ps.rate = 0;
  ps.burst = 1;
  // Without motion of its own, a particle's position can change only by following the object.
  ps.speed = 0;
  obj.transform().setLocalPosition({5, 5, 0});
  ps.play();
  frames(1);
  obj.transform().setLocalPosition({-5, 0, 0});
  EXPECT_FLOAT_EQ(ps.views()[0].position.x, 5);
}

TEST_F(ParticleTest, MaxParticlesCapsTheSystem) {
  // The first frame alone is due 250 particles, ten times the cap.
  ps.rate = 1000;
  ps.maxParticles = 25;
  ps.play();
  frames(2);
  EXPECT_EQ(ps.particles().size(), 25u);
}

TEST_F(ParticleTest, LiveSystemsJoinTheDrawList) {
  // Selected comes after Default in the layer order, which puts the particle entry second, behind
  // the sprite.
  ps.sortingLayerName = "Selected";
  w.sortingLayers().setLayers({"Default", "Selected"});
  auto& sprite = w.createObject("sprite").addComponent<SpriteRenderer>();
  sprite.sprite = &w.assets().add<Sprite>("s");
  EXPECT_EQ(buildDrawList(w).size(), 1u);  // nothing alive yet
  ps.play();
  frames(1);
  auto list = buildDrawList(w);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].particles, &ps);
}

}  // namespace
