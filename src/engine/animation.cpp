/*
 * Advances state-machine animators and particle emitters by one frame's time, and lists the
 * controller parts' fields for reading. An animator takes up its controller in bind, then loops:
 * nextTransition picks the earliest transition due, playSpan poses the clip up to that moment and
 * fires its events, and enter starts the next state with the time left over. fresh_ marks a state
 * not yet played, and entries_ lets playSpan notice that an event changed the state. Emitters
 * move, cull and then spawn. The system walks both lists by index and drops removed entries only
 * afterwards.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace engine {

namespace {
// Frame times add up in floats; a key or exit point this close counts as reached, so that
// thirty frames of 1/60 s reach a key at 0.5 s on the thirtieth frame.
constexpr float kTimeEpsilon = 1e-5f;
bool reached(float at, float t) { return at <= t + kTimeEpsilon; }
// Transitions one frame may take in a row: enough for chains of instant states, and a bound
// for controllers whose states hand over to each other at once forever.
constexpr int kMaxTransitionsPerFrame = 8;
// Laps of a looping clip whose events one frame fires, however long the frame.
constexpr long kMaxLapsPerFrame = 64;

bool isAnyState(const std::string& from) { return from.empty() || from == "Any"; }
// A clip of zero length counts as not looping, which protects the fmod and the divisions by clip
// length further down.
bool loops(const AnimationClip* c) { return c && c->loop && clipDuration(*c) > 0; }

float sample(const Track& t, float time) {
  // Robust to keys out of order: the nearest key at or before the time, and the one after.
  const Keyframe* before = nullptr;
  const Keyframe* after = nullptr;
  for (const Keyframe& k : t.keys) {
    if (k.time <= time) {
      // With several keys at one time, the last listed wins here, while the search for the next
      // key keeps the first listed. Two keys at the same time therefore make a jump: values run
      // towards the first and continue from the second.
      if (!before || k.time >= before->time) before = &k;
    } else if (!after || k.time < after->time) {
      after = &k;
    }
  }
  // Outside the keys the nearest end value holds: with keys at 0.2 and 0.5, time 0.1 gives the
  // first value and 0.9 the last. A track without keys gives 0.
  if (!before) return after ? after->value : 0;
  if (!after) return before->value;
  float span = after->time - before->time;
  // The span is above zero because before is at or ahead of the time and after is strictly later.
  // Keys (0, 0) and (0.5, 10) at time 0.2 give 0 + 10 * 0.4 = 4.
  return before->value + (after->value - before->value) * ((time - before->time) / span);
}

const Keyframe* stepKey(const Track& t, float time) {
  const Keyframe* cur = nullptr;
  const Keyframe* first = nullptr;
  for (const Keyframe& k : t.keys) {
    if (!first || k.time < first->time) first = &k;
    // The tolerance matters for stepped values: without it, rounding in the summed time could show
    // the new sprite a frame late.
    if (reached(k.time, time) && (!cur || k.time >= cur->time)) cur = &k;
  }
  // Ahead of the first key the earliest one already applies; the result is null only for a track
  // without keys.
  return cur ? cur : first;
}

void setChannel(Color& c, TrackProperty p, float v) {
  switch (p) {
    case TrackProperty::ColorR: c.r = v; break;
    case TrackProperty::ColorG: c.g = v; break;
    case TrackProperty::ColorB: c.b = v; break;
    default: c.a = v; break;
  }
}
}  // namespace

// ---- AnimatorController

namespace {
enum class ParameterType : int { Trigger, Bool };
ENGINE_ENUM_NAMES(ParameterType, {"trigger", 0}, {"bool", 1})
}  // namespace

void Track::reflect(Reflector& r) {
  r("path", path);
  r.required("property", property);
  r.required("keys", keys);
}

void ClipEvent::reflect(Reflector& r) {
  r.required("time", time, Range::atLeast(0));
  r.required("method", method);
}

void AnimationClip::reflect(Reflector& r) {
  r("length", length, Range::atLeast(0));
  r("loop", loop);
  r("tracks", tracks);
  r("events", events);
}

void TransitionCondition::reflect(Reflector& r) {
  r.required("parameter", parameter);
  r("mode", mode);
}

void Transition::reflect(Reflector& r) {
  r("from", from);
  r.required("to", to);
  r("conditions", conditions);
  r("hasExitTime", hasExitTime);
  r("exitTime", exitTime, Range::atLeast(0));
  r("canTransitionToSelf", canTransitionToSelf);
}

void AnimatorState::reflect(Reflector& r) {
  r.required("name", name);
  r("clip", clip);
}

void AnimatorParameter::reflect(Reflector& r) {
  r.required("name", name);
  // The type is text in the file but a bool in memory, so a getter and setter pair converts
  // between them.
  r.visit("type", requiredField(propertyField(
                      [this] { return isTrigger ? ParameterType::Trigger : ParameterType::Bool; },
                      [this](ParameterType t) { isTrigger = t == ParameterType::Trigger; })));
  r("default", defaultBool);
}

void AnimatorController::reflect(Reflector& r) {
  r("parameters", parameters);
  r("defaultState", defaultState);
  r("states", states);
  r("transitions", transitions);
  r("clips", clips);
}

const AnimatorState* AnimatorController::findState(const std::string& n) const {
  for (const AnimatorState& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::findParameter(const std::string& n) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == n) return &p;
  return nullptr;
}

const AnimationClip* AnimatorController::clipOf(const AnimatorState* s) const {
  // Null stands for a state without motion: it still accepts transitions, but playSpan has nothing
  // to pose or fire.
  if (!s || s->clip.empty()) return nullptr;
  auto it = clips.find(s->clip);
  return it == clips.end() ? nullptr : &it->second;
}

float clipDuration(const AnimationClip& clip) {
  // A set length wins even when keys or events lie beyond it. With length 0, a last key at 0.5 and
  // an event at 0.8 give 0.8.
  if (clip.length > 0) return clip.length;
  float end = 0;
  for (const Track& t : clip.tracks)
    for (const Keyframe& k : t.keys) end = std::max(end, k.time);
  for (const ClipEvent& e : clip.events) end = std::max(end, e.time);
  return end;
}

// ---- Animator

void Animator::reflect(Reflector& r) { r("controller", controller); }

void Animator::awake() {
  world().animation().add(*this);
  // The default state is entered here but not played; its events at time 0 wait for the first
  // advance.
  bind();
}

void Animator::onDestroy() { world().animation().remove(*this); }

std::string Animator::who() const { return "Animator on '" + gameObject().path() + "'"; }

void Animator::warnOnce(const std::string& text) {
  // insert reports true only for a text not seen before. bind empties the set, so a swapped-in
  // controller can warn afresh.
  if (warned_.insert(text).second) world().log().debug(who() + ": " + text);
}

// Takes up the controller the first time it is seen (and again when it is swapped): parameters
// at their defaults, the default state about to play from its start.
bool Animator::bind() {
  const AnimatorController* c = controller.get();
  // Comparing pointers makes repeated calls cheap, so the setters, play and advance all bind first
  // and work right after a controller swap.
  if (c == bound_) return c != nullptr;
  bound_ = c;
  bools_.clear();
  triggers_.clear();
  warned_.clear();
  // If no state is entered below, the name stays empty and advance does nothing until play names a
  // valid state.
  state_.clear();
  stateTime_ = 0;
  fresh_ = false;
  if (!c) return false;
  for (const AnimatorParameter& p : c->parameters) {
    if (p.isTrigger) triggers_[p.name] = false;
    else bools_[p.name] = p.defaultBool;
  }
  std::string first = c->defaultState;
  // Without a named default, the first state in the list is used.
  if (first.empty() && !c->states.empty()) first = c->states.front().name;
  if (c->findState(first)) enter(first);
  else if (!first.empty()) warnOnce("controller '" + c->name + "' has no state '" + first + "'");
  return true;
}

// Returns null for an unknown name or the wrong kind, so the setters never add an entry the
// controller does not declare.
const AnimatorParameter* Animator::parameter(const std::string& name, bool trigger, const char* call) {
  if (!bind()) return nullptr;
  const AnimatorParameter* p = bound_->findParameter(name);
  if (!p) {
    warnOnce(std::string(call) + ": controller '" + bound_->name + "' has no parameter '" + name + "'");
    return nullptr;
  }
  if (p->isTrigger != trigger) {
    warnOnce(std::string(call) + ": parameter '" + name + "' is a " + (p->isTrigger ? "trigger" : "bool"));
    return nullptr;
  }
  return p;
}

void Animator::setTrigger(const std::string& name) {
  if (parameter(name, true, "setTrigger")) triggers_[name] = true;
}
void Animator::resetTrigger(const std::string& name) {
  if (parameter(name, true, "resetTrigger")) triggers_[name] = false;
}
bool Animator::getTrigger(const std::string& name) const {
  // Reading neither binds nor warns; a name that is not in the map reads as false.
  auto it = triggers_.find(name);
  return it != triggers_.end() && it->second;
}
void Animator::setBool(const std::string& name, bool v) {
  if (parameter(name, false, "setBool")) bools_[name] = v;
}
bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::play(const std::string& state) {
  if (!bind()) return;
  if (!bound_->findState(state)) {
    // Logged directly instead of through warnOnce, so each failed call leaves a line.
    world().log().debug(who() + ": play: controller '" + bound_->name + "' has no state '" + state + "'");
    return;
  }
  enter(state);
}

float Animator::normalizedTime() const {
  if (!bound_) return 0;
  const AnimationClip* clip = bound_->clipOf(bound_->findState(state_));
  float len = clip ? clipDuration(*clip) : 0;
  // A state without a clip, or with one of zero length, reports 1, as if finished. Otherwise the
  // value may pass 1 even without looping, because the state time is not capped: 1.25 s in a 0.5 s
  // clip gives 2.5.
  return len > 0 ? stateTime_ / len : 1;
}

void Animator::enter(const std::string& state) {
  state_ = state;
  stateTime_ = 0;
  fresh_ = true;
  // Counts re-entering the same state too, which comparing state names would miss.
  ++entries_;
}

bool Animator::conditionsHold(const Transition& tr) const {
  // An empty list holds. A parameter that was never declared reads as false, so IfFalse holds for
  // it and the other two modes do not.
  for (const TransitionCondition& c : tr.conditions) {
    switch (c.mode) {
      case ConditionMode::Trigger:
        if (!getTrigger(c.parameter)) return false;
        break;
      case ConditionMode::IfTrue:
        if (!getBool(c.parameter)) return false;
        break;
      case ConditionMode::IfFalse:
        if (getBool(c.parameter)) return false;
        break;
    }
  }
  return true;
}

// The transition due in the state's time (t0, t1], and the time it leaves at.
const Transition* Animator::nextTransition(const AnimationClip* clip, float t0, float t1, float& leaveAt) {
  const float len = clip ? clipDuration(*clip) : 0;
  const Transition* best = nullptr;
  auto consider = [&](const Transition& tr, bool fromAny) {
    if (fromAny && tr.to == state_ && !tr.canTransitionToSelf) return;
    if (!bound_->findState(tr.to)) {
      warnOnce("controller '" + bound_->name + "': transition to unknown state '" + tr.to + "'");
      return;
    }
    if (!conditionsHold(tr)) return;
    // With conditions and no exit time the state is left at once, before any of this frame's time
    // is spent in it.
    float at = t0;
    if (tr.hasExitTime || tr.conditions.empty()) {
      const float exit = std::max(tr.exitTime, 0.0f);
      if (!loops(clip)) {
        // Once the exit time has come, the transition stays open.
        const float p = exit * len;
        // In a 2 s clip with exit fraction 0.75, p is 1.5. A frame from 1.4 to 1.6 leaves at 1.5,
        // while a trigger set at 3 s leaves at the start of the frame that sees it.
        if (!reached(p, t1)) return;
        at = std::clamp(p, t0, t1);
      } else {
        // Offered once a lap at the exit fraction (only the first lap for a fraction >= 1).
        float p = exit * len;
        if (exit < 1) {
          // k is the first lap whose exit point is not before t0. With a 2 s clip and exit 0.25,
          // t0 = 2.4 gives ceil(0.95) = 1 and p = 2.5.
          const float k = std::max(0.0f, std::ceil((t0 - p) / len));
          p += k * len;
          // An exit point exactly at t0 belonged to the span before, so the next lap's is taken.
          // For exit 0 this makes the end of the first lap the first offer.
          if (reached(p, t0)) p += len;
        }
        if (reached(p, t0) || !reached(p, t1)) return;
        // The tolerance can accept a point just past t1; the cap keeps the leaving time inside the
        // span.
        at = std::min(p, t1);
      }
    }
    // Only a strictly earlier time replaces the choice, so on a tie the transition considered
    // first stays.
    if (!best || at < leaveAt) {
      best = &tr;
      leaveAt = at;
    }
  };
  for (const Transition& tr : bound_->transitions)
    if (isAnyState(tr.from)) consider(tr, true);
  for (const Transition& tr : bound_->transitions)
    if (!isAnyState(tr.from) && tr.from == state_) consider(tr, false);
  return best;
}

void Animator::advance(float dt) {
  if (!bind() || state_.empty()) return;
  // Negative and NaN steps become 0. A zero step still has work to do: conditions are checked, and
  // a fresh state is posed and fires its events at time 0.
  if (!(dt > 0)) dt = 0;
  float remaining = dt;
  for (int hops = 0;; ++hops) {
    const AnimationClip* clip = bound_->clipOf(bound_->findState(state_));
    const float t0 = stateTime_, t1 = t0 + remaining;
    float leaveAt = t1;
    // After eight transitions no more are looked for, and the ninth pass just plays the remaining
    // time in the state reached.
    const Transition* tr = hops < kMaxTransitionsPerFrame ? nextTransition(clip, t0, t1, leaveAt) : nullptr;
    // The old state is played up to the leaving point first, so its events fire before the next
    // state begins. False means an event changed the state or controller or stopped the animator,
    // so tr must not be followed.
    if (!playSpan(clip, t0, tr ? leaveAt : t1)) return;
    if (!tr) return;
    // Only the triggers this transition names are used up; others stay set for later ones.
    for (const TransitionCondition& c : tr->conditions)
      if (c.mode == ConditionMode::Trigger) triggers_[c.parameter] = false;
    enter(tr->to);
    // Time after the leaving point carries into the new state: from 0.4 to 0.5 with a leave at
    // 0.45, it plays 0.05 s in this same frame.
    remaining = std::max(0.0f, t1 - leaveAt);
  }
}

bool Animator::playSpan(const AnimationClip* clip, float t0, float t1) {
  const bool fresh = fresh_;
  // Cleared before the events run, because an event that calls play sets it again for the new
  // state.
  fresh_ = false;
  // Stored before the events as well, so the zero that enter writes from within an event is not
  // overwritten.
  stateTime_ = t1;
  if (!clip || (!fresh && t1 <= t0)) return true;
  const float len = clipDuration(*clip);
  const bool loop = loops(clip);
  // A looping clip wraps and any other holds its last pose: at 2.25 s a 1 s clip is sampled at
  // 0.25 or at 1.
  apply(*clip, loop ? std::fmod(t1, len) : std::min(t1, len));

  // Events in the span, in time order; each lap of a looping clip fires its events again.
  std::vector<std::pair<float, size_t>> due;
  // The start is excluded and the end included, so an event on the border of two frames fires
  // once. A fresh state includes its start, or events at time 0 would be lost.
  auto inSpan = [&](float at) { return reached(at, t1) && (fresh ? at >= t0 - kTimeEpsilon : !reached(at, t0)); };
  if (loop) {
    // One spare lap at each end absorbs rounding; inSpan does the exact choice. For a 1 s clip
    // from 2.9 to 3.1, laps 1 to 4 are tried, and an event at 0 fires through lap 3 at 3.0.
    long first = std::max(0L, static_cast<long>(std::floor(t0 / len)) - 1);
    long last = static_cast<long>(std::floor(t1 / len)) + 1;
    first = std::max(first, last - kMaxLapsPerFrame);
    for (long lap = first; lap <= last; ++lap)
      for (size_t i = 0; i < clip->events.size(); ++i) {
        // An event written past the clip's length fires at the end of the lap.
        float at = static_cast<float>(lap) * len + std::min(clip->events[i].time, len);
        if (inSpan(at)) due.push_back({at, i});
      }
  } else {
    for (size_t i = 0; i < clip->events.size(); ++i)
      if (inSpan(clip->events[i].time)) due.push_back({clip->events[i].time, i});
  }
  // Stable, so events at the same time fire in the order the clip lists them.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });

  // An event may destroy this animator, so a reference that can report it and copies of the entry
  // count and controller are held in locals.
  Ref<Animator> self(this);
  const unsigned long long entry = entries_;
  const AnimatorController* c = bound_;
  for (auto& [at, i] : due) {
    const std::string method = clip->events[i].method;  // the event may swap the controller
    if (!sendMessage(gameObject(), method)) warnOnce("event '" + method + "' has no receiver");
    // self must be tested first, since the other tests read members. Leaving on a swapped
    // controller also keeps the loop from touching clip again.
    if (!self || !isActiveAndEnabled() || gameObject().destroyPending() || entries_ != entry ||
        controller.get() != c)
      return false;
  }
  return true;
}

void Animator::apply(const AnimationClip& clip, float time) {
  for (const Track& tr : clip.tracks) {
    Transform* target = tr.path.empty() ? &transform() : transform().find(tr.path);
    if (!target) {
      // Only this track is skipped; the clip's others still apply.
      warnOnce("clip '" + clip.name + "': no object at '" + tr.path + "'");
      continue;
    }
    GameObject& go = target->gameObject();
    const float v = sample(tr, time);
    switch (tr.property) {
      case TrackProperty::PositionX:
      case TrackProperty::PositionY:
      case TrackProperty::PositionZ: {
        UIRect* ui = go.getComponent<UIRect>();
        // On a UI element x and y go to the anchored position, while z falls through to the
        // transform like any other object's.
        if (ui && tr.property != TrackProperty::PositionZ) {
          (tr.property == TrackProperty::PositionX ? ui->anchoredPosition.x : ui->anchoredPosition.y) = v;
          break;
        }
        // The whole vector is read and written back with one axis changed, so tracks for the other
        // axes are not disturbed.
        Vec3 p = target->localPosition();
        (tr.property == TrackProperty::PositionX ? p.x : tr.property == TrackProperty::PositionY ? p.y : p.z) = v;
        target->setLocalPosition(p);
        break;
      }
      case TrackProperty::ScaleX:
      case TrackProperty::ScaleY: {
        Vec3 s = target->localScale();
        (tr.property == TrackProperty::ScaleX ? s.x : s.y) = v;
        target->setLocalScale(s);
        break;
      }
      case TrackProperty::RotationZ:
        target->setLocalRotation(Quat::fromDegrees(v));
        break;
      case TrackProperty::ColorR:
      case TrackProperty::ColorG:
      case TrackProperty::ColorB:
      case TrackProperty::ColorA:
        if (auto* sr = go.getComponent<SpriteRenderer>()) setChannel(sr->color, tr.property, v);
        else if (auto* im = go.getComponent<Image>()) setChannel(im->color, tr.property, v);
        else if (auto* tx = go.getComponent<Text>()) setChannel(tx->color, tr.property, v);
        break;
      case TrackProperty::Active:
        // Switching its own object off would freeze the animator on that very key.
        if (target != &transform()) go.setActive(v >= 0.5f);
        break;
      case TrackProperty::Fill:
        if (auto* im = go.getComponent<Image>()) im->fillAmount = clamp01(v);
        break;
      case TrackProperty::Sprite:
        if (const Keyframe* k = stepKey(tr, time)) {
          const Sprite* s = world().assets().find<Sprite>(k->sprite);
          // An empty name is a valid key that shows no sprite. An unknown name warns, and the null
          // is still assigned below, so the old sprite does not linger.
          if (!s && !k->sprite.empty()) warnOnce("clip '" + clip.name + "': no sprite named '" + k->sprite + "'");
          if (auto* sr = go.getComponent<SpriteRenderer>()) sr->sprite = s;
          else if (auto* im = go.getComponent<Image>()) im->sprite = s;
        }
        break;
    }
  }
}

// ---- ParticleSystem

void ParticleSystem::reflect(Reflector& r) {
  r("playOnAwake", playOnAwake);
  r("loop", loop);
  r("duration", duration);
  r("rate", rate);
  r("burst", burst);
  r("lifetime", lifetime);
  r("speed", speed);
  r("direction", direction);
  r("spread", spread);
  r("radius", radius);
  r("size", size);
  r("endSize", endSize);
  r("gravity", gravity);
  r("startColor", startColor);
  r("endTint", endTint);
  r("maxParticles", maxParticles);
  r("worldSpace", worldSpace);
  r("sprite", sprite);
  r("sortingLayerName", sortingLayerName);
  r("sortingOrder", sortingOrder);
}

void ParticleSystem::awake() { world().animation().add(*this); }
void ParticleSystem::onDestroy() { world().animation().remove(*this); }

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

// A hidden effect does not hang in the air to resume later.
void ParticleSystem::onDisable() {
  stop();
  clear();
}

// While emitting, a second call changes nothing. Once a single cycle has ended, it starts another
// even if old particles are still in flight, and keeps them.
void ParticleSystem::play() {
  // Switched off it could never advance; it plays when enabled again only by playOnAwake.
  if (emitting_ || !isActiveAndEnabled()) return;
  playing_ = emitting_ = burstDue_ = true;
  elapsed_ = emitDebt_ = 0;
  rng_.seed(static_cast<uint32_t>(world().random().range(0, 0x7fffffff)));
}

// playing_ drops at once here, even with particles in flight; a cycle that runs out by itself
// keeps it until the last one dies.
void ParticleSystem::stop() { playing_ = emitting_ = burstDue_ = false; }

// Directions spread evenly around the middle: direction 90 with spread 60 gives angles from 60 to
// 120 degrees.
void ParticleSystem::spawn(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // World-space particles store where the object was at their birth. Others start around zero, and
  // views applies the object's transform.
  const Vec2 origin = worldSpace ? transform().position().xy() : Vec2{};
  for (int i = 0; i < count; ++i) {
    // Always draw the same numbers per particle, so a full system does not shift the sequence.
    const float a = (direction + (unit(rng_) - 0.5f) * spread) * kDegToRad;
    // The square root spreads starts evenly over the disc; a plain random radius would crowd them
    // at the centre.
    const float ra = unit(rng_) * 2 * kPi, rr = radius * std::sqrt(unit(rng_));
    if (static_cast<int>(particles_.size()) >= maxParticles) continue;
    particles_.push_back({origin + Vec2{std::cos(ra), std::sin(ra)} * rr, Vec2{std::cos(a), std::sin(a)} * speed, 0,
                          std::max(lifetime, 0.0f)});
  }
}

void ParticleSystem::advance(float dt) {
  if (!(dt > 0)) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Dead particles go before anything spawns, freeing their places under maxParticles. New ones
  // are added after the ageing, so they start at age 0.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    // The floor keeps the cycle count below from dividing by zero.
    const float d = std::max(duration, 0.01f);
    const float from = elapsed_;
    // A single cycle emits only up to its end: with duration 1, elapsed 0.95 and a 0.1 s step,
    // just 0.05 s counts towards the rate.
    const float to = loop ? elapsed_ + dt : std::min(elapsed_ + dt, d);
    if (burstDue_) spawn(burst);
    burstDue_ = false;
    if (loop) {
      // Counts the cycle starts crossed in this step: from 0.95 to 1.05 with duration 1 gives 1 -
      // 0 = 1 burst. At most four are spawned, however long the step.
      long cycles = static_cast<long>(std::floor(to / d)) - static_cast<long>(std::floor(from / d));
      for (long i = 0; i < std::min(cycles, 4L); ++i) spawn(burst);
    }
    // Fractions of a particle carry over between frames: a rate of 10 at 1/60 s adds about 0.17 a
    // frame, so one appears roughly every sixth frame.
    emitDebt_ += std::max(rate, 0.0f) * (to - from);
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    // The cap bounds the work after a very long step, as spawn draws numbers even for particles
    // that find no room.
    spawn(std::min(n, std::max(maxParticles, 0)));
    elapsed_ += dt;
    if (!loop && elapsed_ >= d) emitting_ = false;
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

std::vector<ParticleSystem::View> ParticleSystem::views() const {
  std::vector<View> out;
  out.reserve(particles_.size());
  const float z = transform().position().z;
  for (const Particle& p : particles_) {
    // A lifetime of 0 counts as the end of life, avoiding a division by zero.
    const float t = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1;
    const Color tint = lerp(Color::white(), endTint, t);
    // Local particles go through the transform now, so they follow the object as it moves;
    // world-space ones take only its current z.
    const Vec3 pos = worldSpace ? Vec3{p.position, z} : transform().transformPoint({p.position, 0});
    out.push_back({pos, size + (endSize - size) * t,
                   {startColor.r * tint.r, startColor.g * tint.g, startColor.b * tint.b, startColor.a * tint.a},
                   p.age, p.lifetime});
  }
  return out;
}

// ---- AnimationSystem

void AnimationSystem::add(Animator& a) {
  // Adding the same animator twice has no effect, so it cannot advance twice in a frame.
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}
void AnimationSystem::remove(Animator& a) {
  // The entry is nulled, not erased, so removal from within an event does not shift the indices
  // advance is walking.
  std::replace(animators_.begin(), animators_.end(), &a, static_cast<Animator*>(nullptr));
}
void AnimationSystem::add(ParticleSystem& p) {
  if (std::find(particles_.begin(), particles_.end(), &p) == particles_.end()) particles_.push_back(&p);
}
void AnimationSystem::remove(ParticleSystem& p) {
  std::replace(particles_.begin(), particles_.end(), &p, static_cast<ParticleSystem*>(nullptr));
}

void AnimationSystem::advance(float dt) {
  (void)world_;
  // Index loops over the count at the start: events may wake new animators, which wait a frame.
  const size_t na = animators_.size();
  for (size_t i = 0; i < na; ++i)
    if (Animator* a = animators_[i]; a && a->isActiveAndEnabled() && !a->gameObject().destroyPending())
      a->advance(dt);
  const size_t np = particles_.size();
  for (size_t i = 0; i < np; ++i)
    if (ParticleSystem* p = particles_[i]; p && p->isActiveAndEnabled() && !p->gameObject().destroyPending())
      p->advance(dt);
  // Nulls are dropped only once both walks are over; the rest keep their order.
  std::erase(animators_, nullptr);
  std::erase(particles_, nullptr);
}

}  // namespace engine
