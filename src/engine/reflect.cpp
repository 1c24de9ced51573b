/*
 * Finds things by name at run time: a type name yields a new component, and a method name yields a
 * call on a behaviour. A message sent to an object visits its behaviours, and each one that may
 * receive calls and has the method runs it through invokeMethod. Component types must be added to
 * the registry before create can build them; an unknown name gives null.
 */
#include "engine/reflect.h"

#include <charconv>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace engine {

namespace {
std::string number(double v) {
  char buf[32];
  // Without a format, to_chars writes the shortest text that reads back as the same double, so
  // 31.0 becomes "31". It adds no terminator, hence the end pointer below.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
}  // namespace

std::string Range::text() const {
  const bool hasLow = low > -std::numeric_limits<double>::infinity();
  const bool hasHigh = high < std::numeric_limits<double>::infinity();
  // The dash form would hide an open low end, so above(0).atMost(10) falls through to "> 0 and <=
  // 10". With no limits the text is empty.
  if (hasLow && hasHigh && !lowOpen) return number(low) + "-" + number(high);
  std::string t;
  if (hasLow) t = (lowOpen ? "> " : ">= ") + number(low);
  if (hasHigh) t += (t.empty() ? "<= " : " and <= ") + number(high);
  return t;
}

TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry r;
  return r;
}

std::unique_ptr<Component> TypeRegistry::create(const std::string& typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : factories_) out.push_back(n);
  return out;
}

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = TypeRegistry::instance();
  r.add<Rigidbody2D>();
  r.add<BoxCollider2D>();
  r.add<CircleCollider2D>();
  r.add<CapsuleCollider2D>();
  r.add<SpriteRenderer>();
  r.add<SortingGroup>();
  r.add<Camera>();
  r.add<Animator>();
  r.add<ParticleSystem>();
  r.add<AudioSource>();
  r.add<Canvas>();
  r.add<UIRect>();
  r.add<Image>();
  r.add<Text>();
  r.add<Button>();
}

bool Behaviour::invokeMethod(const std::string& name) {
  auto it = methods_.find(name);
  if (it == methods_.end()) return invokeMethod(name, 0);
  // Calling a copy keeps the callable alive if the method changes the table.
  auto fn = it->second;
  fn();
  return true;
}

bool Behaviour::invokeMethod(const std::string& name, int argument) {
  auto it = intMethods_.find(name);
  // A plain method is also accepted here and the argument is dropped.
  if (it == intMethods_.end()) {
    auto plain = methods_.find(name);
    if (plain == methods_.end()) return false;
    auto fn = plain->second;
    fn();
    return true;
  }
  auto fn = it->second;
  fn(argument);
  return true;
}

bool sendMessage(GameObject& obj, const std::string& method) { return sendMessage(obj, method, 0); }

bool sendMessage(GameObject& obj, const std::string& method, int argument) {
  bool any = false;
  World& w = obj.world();
  for (Behaviour* b : obj.getComponents<Behaviour>()) {
    Ref<Behaviour> ref(b);
    if (!ref || !w.receivesCalls(*b) || !b->hasMethod(method)) continue;
    // The call stands left of || so that later behaviours still run after one has answered.
    any = b->invokeMethod(method, argument) || any;
  }
  return any;
}

}  // namespace engine
