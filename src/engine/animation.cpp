#include "engine/animation.h"

#include <algorithm>

#include "engine/render.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace engine {

// ---- Animator

void Animator::reflect(Reflector& r) { r("controller", controller); }

void Animator::awake() {
  if (!controller) return;
  for (auto& p : controller->parameters) {
    if (p.isTrigger) triggers_[p.name] = false;
    else bools_[p.name] = p.defaultBool;
  }
}

void Animator::onEnable() {
  world().animation().add(*this);
  if (!initialised_ && controller) {
    initialised_ = true;
    enter(controller->defaultState);
  }
}

void Animator::onDisable() { world().animation().remove(*this); }

void Animator::setTrigger(const std::string& name) { triggers_[name] = true; }
void Animator::resetTrigger(const std::string& name) { triggers_[name] = false; }
void Animator::setBool(const std::string& name, bool v) { bools_[name] = v; }
bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::play(const std::string& state) { enter(state); }

void Animator::enter(const std::string& state) {
  state_ = state;
  stateTime_ = 0;
  if (!controller) return;
  for (auto& s : controller->states)
    if (s.name == state) {
      auto it = controller->clips.find(s.clip);
      if (it != controller->clips.end()) apply(it->second, 0);
    }
}

bool Animator::conditionsHold(const Transition& tr, bool atEnd) const {
  if (tr.conditions.empty()) return atEnd;
  if (tr.hasExitTime && !atEnd) return false;
  for (auto& c : tr.conditions) {
    switch (c.mode) {
      case ConditionMode::Trigger: {
        auto it = triggers_.find(c.parameter);
        if (it == triggers_.end() || !it->second) return false;
        break;
      }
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

namespace {
float sample(const Track& t, float time) {
  const auto& k = t.keys;
  if (k.empty()) return 0;
  if (time <= k.front().time) return k.front().value;
  if (time >= k.back().time) return k.back().value;
  for (size_t i = 1; i < k.size(); ++i)
    if (time <= k[i].time) {
      float span = k[i].time - k[i - 1].time;
      float u = span > 0 ? (time - k[i - 1].time) / span : 1;
      return k[i - 1].value + (k[i].value - k[i - 1].value) * u;
    }
  return k.back().value;
}
const Keyframe* stepKey(const Track& t, float time) {
  const Keyframe* cur = t.keys.empty() ? nullptr : &t.keys.front();
  for (auto& k : t.keys)
    if (k.time <= time) cur = &k;
  return cur;
}
}  // namespace

void Animator::apply(const AnimationClip& clip, float time) {
  for (const Track& tr : clip.tracks) {
    Transform* target = tr.path.empty() ? &transform() : transform().find(tr.path);
    if (!target) continue;
    GameObject& go = target->gameObject();
    float v = sample(tr, time);
    Vec3 p = target->localPosition(), s = target->localScale();
    auto tint = [&](int ch) {
      auto set = [&](Color& c) { (&c.r)[ch] = v; };
      if (auto* sr = go.getComponent<SpriteRenderer>()) set(sr->color);
      else if (auto* im = go.getComponent<Image>()) set(im->color);
    };
    switch (tr.property) {
      case TrackProperty::PositionX: p.x = v; target->setLocalPosition(p); break;
      case TrackProperty::PositionY: p.y = v; target->setLocalPosition(p); break;
      case TrackProperty::PositionZ: p.z = v; target->setLocalPosition(p); break;
      case TrackProperty::ScaleX: s.x = v; target->setLocalScale(s); break;
      case TrackProperty::ScaleY: s.y = v; target->setLocalScale(s); break;
      case TrackProperty::RotationZ: target->setLocalRotation(Quat::fromDegrees(v)); break;
      case TrackProperty::ColorR: tint(0); break;
      case TrackProperty::ColorG: tint(1); break;
      case TrackProperty::ColorB: tint(2); break;
      case TrackProperty::ColorA: tint(3); break;
      case TrackProperty::Active:
        if (target != &transform()) go.setActive(v >= 0.5f);
        break;
      case TrackProperty::Fill:
        if (auto* im = go.getComponent<Image>()) im->fillAmount = v;
        break;
      case TrackProperty::Sprite:
        if (const Keyframe* k = stepKey(tr, time))
          if (auto* sr = go.getComponent<SpriteRenderer>()) sr->sprite = world().assets().find<Sprite>(k->sprite);
        break;
    }
  }
}

void Animator::advance(float dt) {
  if (!controller) return;
  const AnimationClip* clip = nullptr;
  for (auto& s : controller->states)
    if (s.name == state_) {
      auto it = controller->clips.find(s.clip);
      if (it != controller->clips.end()) clip = &it->second;
    }
  float before = stateTime_;
  stateTime_ += dt;
  bool atEnd = !clip || stateTime_ >= clip->length;
  if (clip) {
    float t = clip->loop && clip->length > 0 ? std::fmod(stateTime_, clip->length) : std::min(stateTime_, clip->length);
    apply(*clip, t);
    // Events between the last time and now, in order; a looping clip fires each lap.
    Ref<Animator> self(this);
    for (const ClipEvent& e : clip->events) {
      bool fire = false;
      if (clip->loop && clip->length > 0) {
        float a = std::fmod(before, clip->length), b = std::fmod(stateTime_, clip->length);
        fire = (b >= a) ? (e.time > a && e.time <= b) : (e.time > a || e.time <= b);
        if (before == 0 && e.time == 0) fire = true;
      } else {
        fire = (e.time > before || (before == 0 && e.time == 0)) && e.time <= stateTime_;
      }
      if (fire) sendMessage(gameObject(), e.method);
      if (!self) return;
    }
  }
  for (const Transition& tr : controller->transitions) {
    if (!(tr.from.empty() || tr.from == "Any" || tr.from == state_) || tr.to == state_) continue;
    if (!conditionsHold(tr, atEnd)) continue;
    for (auto& c : tr.conditions)
      if (c.mode == ConditionMode::Trigger) triggers_[c.parameter] = false;
    enter(tr.to);
    break;
  }
}

// ---- ParticleSystem

void ParticleSystem::reflect(Reflector& r) {
  r("playOnAwake", playOnAwake);
  r("loop", loop);
  r("duration", duration);
  r("rate", rate);
  r("lifetime", lifetime);
  r("speed", speed);
  r("size", size);
  r("gravity", gravity);
  r("startColor", startColor);
  r("sprite", sprite);
  r("sortingLayerName", sortingLayerName);
  r("sortingOrder", sortingOrder);
}

void ParticleSystem::awake() {
  if (playOnAwake) play();
}
void ParticleSystem::onEnable() { world().animation().add(*this); }
void ParticleSystem::onDisable() { world().animation().remove(*this); }

void ParticleSystem::play() {
  playing_ = true;
  elapsed_ = 0;
}
void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::advance(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  elapsed_ += dt;
  if (!loop && elapsed_ >= duration) {
    playing_ = false;
    return;
  }
  emitDebt_ += rate * dt;
  Random& rnd = world().random();
  Vec2 origin = transform().position().xy();
  while (emitDebt_ >= 1) {
    emitDebt_ -= 1;
    float ang = rnd.range(0.0f, 2 * kPi);
    particles_.push_back({origin, Vec2{std::cos(ang), std::sin(ang)} * speed, 0, lifetime});
  }
}

// ---- AnimationSystem

void AnimationSystem::add(Animator& a) {
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}
void AnimationSystem::remove(Animator& a) { std::replace(animators_.begin(), animators_.end(), &a, static_cast<Animator*>(nullptr)); }
void AnimationSystem::add(ParticleSystem& p) {
  if (std::find(particles_.begin(), particles_.end(), &p) == particles_.end()) particles_.push_back(&p);
}
void AnimationSystem::remove(ParticleSystem& p) {
  std::replace(particles_.begin(), particles_.end(), &p, static_cast<ParticleSystem*>(nullptr));
}

void AnimationSystem::advance(float dt) {
  (void)world_;
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]) a->advance(dt);
  for (size_t i = 0; i < particles_.size(); ++i)
    if (ParticleSystem* p = particles_[i]) p->advance(dt);
  std::erase(animators_, nullptr);
  std::erase(particles_, nullptr);
}

}  // namespace engine
