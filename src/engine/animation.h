#pragma once
// Animators playing controller assets, and particle effects.
#include <map>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace engine {

class World;

// What a clip track drives on its target (the animator's object or a child by path).
enum class TrackProperty : int {
  PositionX, PositionY, PositionZ, ScaleX, ScaleY, RotationZ,
  ColorR, ColorG, ColorB, ColorA,  // the target's SpriteRenderer tint (or UI Image tint)
  Active,                          // the target object's active flag (0 or 1)
  Fill,                            // UI Image fill amount
  Sprite                           // sprite by name (string keys)
};

struct Keyframe {
  float time = 0;
  float value = 0;
  std::string sprite;  // for Sprite tracks
};

struct Track {
  std::string path;  // "" is the animator's own object; "a/b" a descendant
  TrackProperty property = TrackProperty::PositionX;
  std::vector<Keyframe> keys;  // sorted by time; values between keys are linear (sprites step)
};

struct ClipEvent {
  float time = 0;
  std::string method;  // a published method of a behaviour on the animator's object
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;
};

enum class ConditionMode : int { Trigger, IfTrue, IfFalse };

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::Trigger;
};

struct Transition {
  std::string from;  // "" or "Any" for any state
  std::string to;
  std::vector<TransitionCondition> conditions;  // all must hold; none means "at clip end"
  bool hasExitTime = false;  // also wait for the clip's end
};

struct AnimatorState {
  std::string name;
  std::string clip;  // name of a clip in the controller; empty = no motion
};

struct AnimatorParameter {
  std::string name;
  bool isTrigger = false;
  bool defaultBool = false;
};

struct AnimatorController {
  static constexpr const char* kAssetKind = "controller";
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string defaultState;
  std::vector<Transition> transitions;
  std::map<std::string, AnimationClip> clips;
};

class Animator final : public Behaviour {
  ENGINE_COMPONENT(Animator)
 public:
  AssetRef<AnimatorController> controller;

  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  // Jumps to a state by name and plays it from the start.
  void play(const std::string& state);
  const std::string& currentState() const { return state_; }
  float stateTime() const { return stateTime_; }
  void reflect(Reflector& r) override;

  // Called by the animation system once a frame.
  void advance(float dt);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void enter(const std::string& state);
  void apply(const AnimationClip& clip, float t);
  bool conditionsHold(const Transition& tr, bool atEnd) const;
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::string state_;
  float stateTime_ = 0;
  bool initialised_ = false;
};

class ParticleSystem final : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  // Emitter data a front end draws from.
  bool playOnAwake = false;
  bool loop = true;
  float duration = 1;
  float rate = 10;           // particles per second
  float lifetime = 1;
  float speed = 1;
  float size = 0.1f;
  float gravity = 0;
  Color startColor = Color::white();
  AssetRef<Sprite> sprite;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  void reflect(Reflector& r) override;

  struct Particle {
    Vec2 position, velocity;
    float age, lifetime;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  void advance(float dt);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  bool playing_ = false;
  float elapsed_ = 0, emitDebt_ = 0;
  std::vector<Particle> particles_;
};

// Keeps the live animators and particle systems and advances them each frame.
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
