#pragma once
// Animators playing controller assets, and particle effects. Both advance once a frame, after
// the routines (step 6 of the frame, see world.h).
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace engine {

class World;

// What a clip track drives on its target (the animator's object or a descendant by path).
enum class TrackProperty : int {
  PositionX, PositionY, PositionZ,  // local position; on a UI element its anchored position
  ScaleX, ScaleY, RotationZ,        // local scale; rotation in degrees
  ColorR, ColorG, ColorB, ColorA,   // tint of the target's SpriteRenderer, else Image, else Text
  Active,                           // a descendant's active flag (0 or 1; not the animator's own)
  Fill,                             // UI Image fill amount
  Sprite                            // SpriteRenderer (else Image) sprite by name; keys step
};
ENGINE_ENUM_NAMES(TrackProperty, {"PositionX", 0}, {"PositionY", 1}, {"PositionZ", 2}, {"ScaleX", 3}, {"ScaleY", 4},
                  {"RotationZ", 5}, {"ColorR", 6}, {"ColorG", 7}, {"ColorB", 8}, {"ColorA", 9}, {"Active", 10},
                  {"Fill", 11}, {"Sprite", 12})

// The controller's parts list their fields once, in reflect(); controller files are read
// through them (engine/data/content.cpp), and checks across parts follow the reading.
struct Keyframe {
  float time = 0;
  float value = 0;
  std::string sprite;  // for Sprite tracks
};

// A key is written [time, value]: a number, or a sprite name on a Sprite track. The data
// layer defines that form (engine/data/content.cpp).
const CustomField& keyframeField();
template <>
struct FieldTraits<Keyframe> {
  static FieldValue make(Keyframe& k) {
    FieldValue f{FieldKind::Custom, &k};
    f.custom = &keyframeField();
    return f;
  }
};

struct Track {
  std::string path;  // "" is the animator's own object; "a/b" a descendant
  TrackProperty property = TrackProperty::PositionX;
  std::vector<Keyframe> keys;  // in time order; values between keys are linear (sprites step)
  void reflect(Reflector& r);
};

struct ClipEvent {
  float time = 0;
  std::string method;  // a published method of a behaviour on the animator's object
  void reflect(Reflector& r);
};

struct AnimationClip {
  std::string name;  // its key in the controller's clips
  float length = 0;  // 0: up to the last key or event
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;
  void reflect(Reflector& r);
};

enum class ConditionMode : int { Trigger, IfTrue, IfFalse };
ENGINE_ENUM_NAMES(ConditionMode, {"Trigger", 0}, {"IfTrue", 1}, {"IfFalse", 2})

struct TransitionCondition {
  std::string parameter;
  // Left out of a file: Trigger for a trigger, IfTrue for a bool.
  ConditionMode mode = ConditionMode::Trigger;
  void reflect(Reflector& r);
};

struct Transition {
  std::string from;  // a state, or "" / "Any" for any state
  std::string to;
  std::vector<TransitionCondition> conditions;  // all must hold
  // Also wait for the exit time. A transition without conditions always waits for it.
  bool hasExitTime = false;
  float exitTime = 1;  // fraction of the clip; a looping clip offers it once per lap
  // For an any-state transition: whether it may restart the state it would leave.
  bool canTransitionToSelf = true;
  void reflect(Reflector& r);
};

struct AnimatorState {
  std::string name;
  std::string clip;  // name of a clip in the controller; empty = no motion
  void reflect(Reflector& r);
};

struct AnimatorParameter {
  std::string name;
  bool isTrigger = false;  // written "type": "trigger" or "bool"
  bool defaultBool = false;
  void reflect(Reflector& r);
};

struct AnimatorController {
  static constexpr const char* kAssetKind = "controller";
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<Transition> transitions;
  std::map<std::string, AnimationClip> clips;
  // The name is the file's stem, not a field of it.
  void reflect(Reflector& r);

  const AnimatorState* findState(const std::string& n) const;
  const AnimatorParameter* findParameter(const std::string& n) const;
  const AnimationClip* clipOf(const AnimatorState* s) const;
};

// Length of a clip in seconds: its length, or the time of its last key or event.
float clipDuration(const AnimationClip& clip);

// Plays a controller on its object. Parameters keep their values until changed; a trigger
// stays set until a transition that names it fires (or resetTrigger). Each frame: the first
// transition due fires (any-state ones first, then the current state's, in list order; the
// earliest in time wins), the state plays on, and clip events in the time that passed call a
// published method by name on the behaviours of the animator's object. Disabled or inactive,
// it stands still and continues where it stopped when enabled again.
class Animator final : public Behaviour {
  ENGINE_COMPONENT(Animator)
 public:
  AssetRef<AnimatorController> controller;

  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool getTrigger(const std::string& name) const;  // set and not yet consumed
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  // Jumps to a state by name and plays it from the start.
  void play(const std::string& state);
  const std::string& currentState() const { return state_; }
  bool isInState(const std::string& state) const { return state_ == state; }
  float stateTime() const { return stateTime_; }
  // Time in the state as a fraction of its clip (laps count on for a looping clip).
  float normalizedTime() const;
  void reflect(Reflector& r) override;

  // Called by the animation system once a frame.
  void advance(float dt);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  bool bind();
  void enter(const std::string& state);
  const Transition* nextTransition(const AnimationClip* clip, float t0, float t1, float& leaveAt);
  bool conditionsHold(const Transition& tr) const;
  // Poses the clip at t1 and fires the events in (t0, t1]; false when an event interrupted
  // (the animator went away, was switched off or changed state).
  bool playSpan(const AnimationClip* clip, float t0, float t1);
  void apply(const AnimationClip& clip, float t);
  const AnimatorParameter* parameter(const std::string& name, bool trigger, const char* call);
  // Content faults are told once per animator, so a looping clip does not flood the log.
  void warnOnce(const std::string& text);
  std::string who() const;

  const AnimatorController* bound_ = nullptr;
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::string state_;
  float stateTime_ = 0;
  bool fresh_ = false;          // entered and not yet played: events at time 0 are still due
  unsigned long long entries_ = 0;  // counts state entries, so an event's play() is noticed
  std::set<std::string> warned_;
};

// A simple emitter: particles start at the object (within `radius`), fly in a cone around
// `direction` at `speed`, fall with `gravity`, grow from `size` to `endSize` and fade by
// `endTint` over their life. A cycle lasts `duration`: a burst at its start and `rate` a second
// through it. A looping system cycles until stopped; a non-looping one emits one cycle and
// stops playing when its last particle has died. Random draws come from a generator seeded from
// the world's random at each play, so runs repeat exactly under one world seed.
class ParticleSystem final : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  bool playOnAwake = false;  // plays each time it is enabled
  bool loop = true;
  float duration = 1;
  float rate = 10;  // particles per second
  int burst = 0;    // particles at the start of each cycle
  float lifetime = 1;
  float speed = 1;
  float direction = 90;  // degrees; 90 is up
  float spread = 360;    // width of the cone in degrees
  float radius = 0;
  float size = 0.1f, endSize = 0.1f;
  float gravity = 0;  // downward acceleration in units/s^2
  Color startColor = Color::white();
  Color endTint{1, 1, 1, 0};  // multiplies the start colour at the end of a particle's life
  int maxParticles = 200;
  bool worldSpace = false;  // false: particles move with the object
  AssetRef<Sprite> sprite;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Starts a cycle unless it is emitting already; nothing while switched off.
  void play();
  // Stops emitting; the particles in flight live out their lives.
  void stop();
  void clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  void reflect(Reflector& r) override;

  struct Particle {
    Vec2 position, velocity;  // in the object's space unless worldSpace
    float age, lifetime;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // What a front end paints for each particle, in world space, oldest first.
  struct View {
    Vec3 position;
    float size;
    Color color;
    float age, lifetime;
  };
  std::vector<View> views() const;

  // Called by the animation system once a frame.
  void advance(float dt);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void spawn(int count);
  bool playing_ = false, emitting_ = false, burstDue_ = false;
  float elapsed_ = 0, emitDebt_ = 0;
  std::vector<Particle> particles_;
  std::mt19937 rng_;
};

// Keeps the animators and particle systems that have woken and advances the enabled ones each
// frame, in the order they woke.
class AnimationSystem {
 public:
  explicit AnimationSystem(World& w) : world_(w) {}
  void add(Animator& a);
  void remove(Animator& a);
  void add(ParticleSystem& p);
  void remove(ParticleSystem& p);
  void advance(float dt);

 private:
  World& world_;
  std::vector<Animator*> animators_;
  std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
