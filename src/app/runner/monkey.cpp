#include "app/runner/monkey.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <ostream>
#include <sstream>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/camera/Camera_Controller.h"
#include "game/characters/Doll_Arm.h"
#include "game/characters/Doll_Controller.h"
#include "game/characters/Doll_Face.h"
#include "game/characters/Doll_Head.h"
#include "game/interaction/Input_Controller.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_Stackable.h"

namespace app {

const std::vector<std::string>& monkeyViolationNames() {
  static const std::vector<std::string> names = {
      violation::kCrash,        violation::kNoPropsRoot,   violation::kPropDestroyed,
      violation::kLostInPawAtLoad, violation::kPropLost, violation::kBadPosition,
      violation::kCharacterLost, violation::kSelectedWithoutFinger};
  return names;
}

const std::array<ScreenShape, 5> kMonkeyScreens = {{
    {"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1280, 720}, {"18:9", 1440, 720}, {"20:9", 1600, 720}}};

// ---- the actions

namespace {

constexpr double kFrameTime = 1.0 / 60;

// A finger down lifts with this chance each frame (held about half a second on average), and a
// free one lands with about three times that: three fingers at once on average, now and then
// all ten.
constexpr double kLiftChance = 0.03;
constexpr double kLandChance = 0.1;

std::vector<MonkeyAction> builtinActions() {
  return {
      {"finger-down", kLandChance,
       [](Monkey& m) {
         if (int f = m.randomFinger(false); f >= 0) m.fingerDown(f, m.aim());
       }},
      {"finger-move", 1.0,
       [](Monkey& m) {
         for (int f = 0; f < Monkey::kFingers; ++f) {
           if (!m.isDown(f) || !m.chance(0.6)) continue;
           const int roll = static_cast<int>(m.random()() % 100);
           if (roll < 5) m.fingerMove(f, m.anywhere());  // a jump across the screen
           else if (roll < 12) m.fingerMove(f, m.aim());  // onto a toy or a character
           else {
             std::uniform_real_distribution<float> step(-30, 30);
             const engine::Vec2 at = m.fingerAt(f);
             m.fingerMove(f, {at.x + step(m.random()), at.y + step(m.random())});
           }
         }
       }},
      {"finger-up", 1.0,
       [](Monkey& m) {
         for (int f = 0; f < Monkey::kFingers; ++f)
           if (m.isDown(f) && m.chance(kLiftChance)) m.fingerUp(f);
       }},
      {"tap", 0.02,
       [](Monkey& m) {
         if (int f = m.randomFinger(false); f >= 0) {
           m.fingerDown(f, m.aim());
           m.liftAfter(f, 1);
         }
       }},
      {"palm", 0.001,  // every free finger lands at once
       [](Monkey& m) {
         for (int f = 0; f < Monkey::kFingers; ++f)
           if (!m.isDown(f)) m.fingerDown(f, m.aim());
       }},
      {"cancel", 0.004,
       [](Monkey& m) {
         if (int f = m.randomFinger(true); f >= 0) m.fingerCancel(f);
       }},
      {"pause", 0.002, [](Monkey& m) { m.pause(); }},
      {"screen-size", 0.002,
       [](Monkey& m) { m.setScreen(kMonkeyScreens[m.random()() % kMonkeyScreens.size()]); }},
      {"level-change", 0.0015, [](Monkey& m) { m.changeLevel(); }},
      {"map-visit", 0.0008, [](Monkey& m) { m.visitMap(); }},
      {"drawer-toggle", 0.003, [](Monkey& m) { m.toggleDrawer(); }},
  };
}

}  // namespace

MonkeyActions::MonkeyActions() : actions_(builtinActions()) {
  for (MonkeyAction& a : rewardMonkeyActions()) actions_.push_back(std::move(a));
  for (MonkeyAction& a : dinnerMonkeyActions()) actions_.push_back(std::move(a));
}

MonkeyActions& MonkeyActions::instance() {
  static MonkeyActions table;
  return table;
}

void MonkeyActions::add(MonkeyAction action) { actions_.push_back(std::move(action)); }

void MonkeyActions::remove(const std::string& name) {
  std::erase_if(actions_, [&](const MonkeyAction& a) { return a.name == name; });
}

// ---- where things may be

namespace {

using pawhouse::Doll_Controller;
using pawhouse::Input_Controller;
using pawhouse::PERSIST_PROPS;
using pawhouse::Prop_Controller;

bool finite(engine::Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

std::string where(engine::Vec3 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}

using Box = Monkey::Box;
using Bounds = Monkey::Bounds;

Bounds boundsOf(engine::World& w) {
  constexpr float kOpen = 1e4f;
  const Input_Controller* input = w.findObjectOfType<Input_Controller>();
  if (!input) return {{-kOpen, kOpen, -kOpen, kOpen}, {-kOpen, kOpen, -kOpen, kOpen}};
  const Box house{input->xScreenMin - 0.5f, input->xScreenMax + 0.5f, -7.6f, input->yScreenMax + 1.0f};
  const Box world{input->xScreenMin - 10, input->xScreenMax + 10, -25.0f, input->yScreenMax + 10};
  return {house, world};
}

constexpr float kDrawerTop = -6.0f, kDrawerBottom = -12.0f;  // the drawer's area below the house

bool kinematic(const Prop_Controller& pc) {
  const engine::Rigidbody2D* body = pc.myRigidbody2D.get();
  return !body || body->isKinematic();
}

// Everything the whereabouts rules read about one prop.
struct PropView {
  const engine::GameObject& obj;
  const Prop_Controller& pc;
  bool heldByFinger;
  int activeLevel;
  const Bounds& bounds;
};

bool parentHas(const engine::GameObject& obj, auto pred) {
  const engine::Transform* parent = obj.transform().parent();
  return parent && pred(parent->gameObject());
}

// Every place a prop may rightly be, in the order they are tried. A kind of prop that lands
// later (deliveries opened, food eaten, presents) adds its place here.
struct PropPlace {
  const char* name;
  bool (*holds)(const PropView&);
};

const PropPlace kPropPlaces[] = {
    // Bin, toilet, eating and opening all switch the prop itself off for good. A prop hidden with
    // the paw of a character asleep in bed is not gone: it is still in that paw.
    {"gone", [](const PropView& v) { return !v.obj.activeSelf(); }},
    {"held by a finger", [](const PropView& v) { return v.pc.isSelected && v.heldByFinger; }},
    // Held and worn props stay kinematic: one that falls while still under a paw is lost to it.
    {"in a paw",
     [](const PropView& v) {
       return v.pc.isChildedToDoll && kinematic(v.pc) &&
              parentHas(v.obj, [](const engine::GameObject& p) { return p.getComponent<pawhouse::Doll_Arm>() != nullptr; });
     }},
    {"worn",
     [](const PropView& v) {
       return v.pc.isChildedToDoll && kinematic(v.pc) && parentHas(v.obj, [](const engine::GameObject& p) {
                return p.getComponent<pawhouse::Doll_Head>() != nullptr || p.getComponent<pawhouse::Doll_Face>() != nullptr;
              });
     }},
    {"pushed",
     [](const PropView& v) {
       return v.pc.isChildedToDoll && kinematic(v.pc) && parentHas(v.obj, [](const engine::GameObject& p) {
                const auto* doll = p.getComponent<Doll_Controller>();
                return doll && doll->isPushingTrolley;
              });
     }},
    // A prop keeps inContainer after it is taken out: only the container's own children count.
    {"in a container or the machine",
     [](const PropView& v) {
       return v.pc.inMachine || (v.pc.inContainer && parentHas(v.obj, [](const engine::GameObject& p) {
                                   return p.getComponent<pawhouse::Prop_Container>() != nullptr;
                                 }));
     }},
    // Lying on another prop, which is itself checked where it is.
    {"on a stack",
     [](const PropView& v) {
       const auto* s = v.obj.getComponentInChildren<pawhouse::Prop_Stackable>();
       return s && s->isStacked && kinematic(v.pc) &&
              parentHas(v.obj, [](const engine::GameObject& p) { return p.getComponent<pawhouse::Prop_Controller>() != nullptr; });
     }},
    {"on a plate", [](const PropView& v) { return v.pc.onPlate; }},
    {"in the drawer",
     [](const PropView& v) {
       const engine::Vec3 p = v.obj.transform().position();
       return v.pc.overCD && kinematic(v.pc) && p.y <= kDrawerTop && p.y >= kDrawerBottom;
     }},
    {"hidden on the other level",
     [](const PropView& v) {
       return v.pc.propIsOnLevel != v.activeLevel && v.obj.transform().localScale().x == 0.0f;
     }},
    // On a scene without floors (the map) a falling prop hangs still until the next level.
    {"held still off the levels",
     [](const PropView& v) {
       const engine::Rigidbody2D* body = v.pc.myRigidbody2D.get();
       return v.activeLevel != 1 && v.activeLevel != 2 && body && !body->simulated();
     }},
    // Time-limited: how long it has been falling is checked apart.
    {"falling", [](const PropView& v) { return !kinematic(v.pc) && v.pc.isOnPropsRoot(); }},
    {"resting",
     [](const PropView& v) {
       return kinematic(v.pc) && !v.pc.isSelected && v.pc.isOnPropsRoot() &&
              v.bounds.house.contains(v.obj.transform().position());
     }},
};

const char* placeOf(const PropView& v) {
  for (const PropPlace& place : kPropPlaces)
    if (place.holds(v)) return place.name;
  return nullptr;
}

bool travelsWithItsCharacter(const char* place) {
  return place && (std::string(place) == "in a paw" || std::string(place) == "worn" || std::string(place) == "pushed");
}

std::string describe(const PropView& v) {
  std::ostringstream s;
  s << "at " << where(v.obj.transform().position()) << (kinematic(v.pc) ? ", kinematic" : ", falling")
    << (v.pc.isSelected ? ", selected" : "") << (v.pc.isChildedToDoll ? ", childed to a character" : "");
  if (const engine::Transform* parent = v.obj.transform().parent()) s << ", under " << parent->gameObject().path();
  else s << ", at the top";
  return s.str();
}

}  // namespace

// ---- the monkey

bool Monkey::Box::contains(engine::Vec3 p) const {
  return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
}

Monkey::Monkey(engine::World& world, MonkeyOptions options)
    : world_(world), options_(std::move(options)), rng_(options_.seed), actions_(MonkeyActions::instance().all()) {}

Monkey::~Monkey() = default;

bool Monkey::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

int Monkey::randomFinger(bool down) {
  int candidates[kFingers];
  int n = 0;
  for (int f = 0; f < kFingers; ++f)
    if (isDown(f) == down) candidates[n++] = f;
  return n ? candidates[rng_() % static_cast<unsigned>(n)] : -1;
}

engine::Vec2 Monkey::anywhere() {
  std::uniform_real_distribution<float> x(-40, static_cast<float>(world_.screenWidth()) + 40);
  std::uniform_real_distribution<float> y(-40, static_cast<float>(world_.screenHeight()) + 40);
  return {x(rng_), y(rng_)};
}

engine::Vec2 Monkey::aim() {
  std::vector<const engine::GameObject*> targets;
  if (const PERSIST_PROPS* root = PERSIST_PROPS::instance.get())
    for (const auto& ref : root->allProps)
      if (const engine::GameObject* o = ref.get(); o && o->activeInHierarchy()) targets.push_back(o);
  for (const Doll_Controller* doll : world_.findObjectsOfType<Doll_Controller>()) targets.push_back(&doll->gameObject());
  const engine::Camera* cam = engine::Camera::main(world_);
  if (targets.empty() || !cam || rng_() % 2) return anywhere();
  const engine::Vec3 p = targets[rng_() % targets.size()]->transform().position();
  return cam->worldToScreenPoint({p.x, p.y + 0.1f, 0}).xy();
}

void Monkey::fingerDown(int f, engine::Vec2 screen) {
  fingers_[static_cast<size_t>(f)] = {true, screen, -1};
  world_.input().touchDown(f, screen);
  ++counts_.downs;
}

void Monkey::fingerMove(int f, engine::Vec2 screen) {
  fingers_[static_cast<size_t>(f)].at = screen;
  world_.input().touchMove(f, screen);
  ++counts_.moves;
}

void Monkey::fingerUp(int f) {
  Finger& finger = fingers_[static_cast<size_t>(f)];
  world_.input().touchUp(f, finger.at);
  finger.down = false;
  finger.liftIn = -1;
  ++counts_.ups;
}

void Monkey::fingerCancel(int f) {
  Finger& finger = fingers_[static_cast<size_t>(f)];
  world_.input().touchCancel(f);
  finger.down = false;
  finger.liftIn = -1;
  ++counts_.cancels;
}

void Monkey::liftAfter(int f, int frames) { fingers_[static_cast<size_t>(f)].liftIn = frames; }

// As the platform does when the game goes to the background: the touches are taken away (their
// lifts would never arrive), then the pause and, on coming back, the end of it.
void Monkey::pause() {
  for (int f = 0; f < kFingers; ++f)
    if (isDown(f)) {
      fingers_[static_cast<size_t>(f)] = {};
      ++counts_.cancels;
    }
  world_.input().cancelAll();
  world_.applicationPause(true);
  world_.applicationPause(false);
  ++counts_.pauses;
}

void Monkey::setScreen(const ScreenShape& shape) {
  world_.setScreenSize(shape.width, shape.height);
  ++counts_.screens;
}

// Between two frames, which is where a load the game asks for takes effect (at the end of its
// frame): the checks of the last frame saw the world exactly as the load found it.
void Monkey::changeLevel() {
  // From a level to the other one; from the map (or any other scene) to the level it started in.
  const int now = world_.activeSceneIndex();
  load(now == 1 ? 2 : now == 2 ? 1 : options_.level);
}

void Monkey::visitMap() { load(kMapScene); }

void Monkey::toggleDrawer() {
  // The drawer button's press, as the scene binds it.
  if (pawhouse::Camera_Controller* camera = pawhouse::Camera_Controller::instance.get()) {
    camera->OpenCharacterDrawer();
    ++counts_.drawerToggles;
  }
}

void Monkey::load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= world_.sceneCount()) return;
  charactersBeforeLoad_ = storedCharacterCount();
  world_.loadSceneNow(buildIndex);
  loadedThisFrame_ = true;
  lastLoadFrame_ = world_.frameCount();
  ++counts_.loads;
}

bool Monkey::run() {
  for (long long i = 0; i < options_.frames; ++i)
    if (!frame()) return false;
  return true;
}

bool Monkey::frame() {
  try {
    for (int f = 0; f < kFingers; ++f) {
      Finger& finger = fingers_[static_cast<size_t>(f)];
      if (finger.down && finger.liftIn >= 0 && finger.liftIn-- == 0) fingerUp(f);
    }
    for (const MonkeyAction& a : actions_)
      if (chance(a.chancePerFrame)) a.run(*this);
    world_.tick(kFrameTime);
  } catch (const std::exception& e) {
    flag(violation::kCrash, "", e.what());
    return false;
  }
  ++counts_.frames;
  check();
  return true;
}

void Monkey::flag(const std::string& name, const std::string& path, const std::string& detail) {
  if (!reported_.insert({name, path}).second) return;  // each broken rule once per object
  if (options_.waived.count(name)) {
    ++waived_[name];
    return;
  }
  violations_.push_back({name, world_.frameCount(), path, detail});
}

void Monkey::tapAt(engine::Vec2 at) {
  const float w = static_cast<float>(world_.screenWidth()), h = static_cast<float>(world_.screenHeight());
  if (at.x < 0 || at.y < 0 || at.x > w || at.y > h) return;
  if (int f = randomFinger(false); f >= 0) {
    fingerDown(f, at);
    liftAfter(f, 1);
  }
}

bool Monkey::heldByAFinger(const engine::GameObject& obj) const { return held_.count(&obj) > 0; }

void Monkey::check() {
  // What every rule reads, once a frame.
  held_.clear();
  for (const Input_Controller* input : world_.findObjectsOfType<Input_Controller>())
    for (const auto& held : input->touchedObjects)
      if (const engine::GameObject* o = held.get()) held_.insert(o);
  bounds_ = boundsOf(world_);
  checkProps();
  checkCharacters();
  checkSelected();
  loadedThisFrame_ = false;
  // Forget what is no longer there.
  for (auto it = watched_.begin(); it != watched_.end();)
    it = it->second.seenIn == world_.frameCount() ? std::next(it) : watched_.erase(it);
}

void Monkey::checkPosition(const engine::GameObject& obj, Watched& w) {
  const engine::Vec3 p = obj.transform().position();
  const unsigned long long now = world_.frameCount();
  if (finite(p) && bounds_.world.contains(p)) {
    w.badSince = 0;
    return;
  }
  if (!w.badSince) w.badSince = now + 1;
  if (static_cast<double>(now + 1 - w.badSince) * kFrameTime > kMomentSeconds)
    flag(violation::kBadPosition, obj.path(), (finite(p) ? "outside the world at " : "not a number: ") + where(p));
}

void Monkey::checkProps() {
  const PERSIST_PROPS* root = PERSIST_PROPS::instance.get();
  if (!root) {
    // A scene without one (the map, a test scene) has no props to keep; one that had it must keep it.
    if (hadPropsRoot_) flag(violation::kNoPropsRoot, "", "the props root is gone, and every prop with it");
    return;
  }
  hadPropsRoot_ = true;
  const unsigned long long now = world_.frameCount();
  const auto& props = root->allProps;
  // The list only grows, except that an emptied box takes itself off before it goes; when it
  // shrank, entries cannot be matched to the last frame's and this frame only resyncs. A box
  // taken off in the frame that adds its last slice leaves the length as it was, so the entries
  // still alive must also name what they named last frame (a dead entry never lives again).
  bool comparable = props.size() >= lastAlive_.size();
  for (size_t i = 0; comparable && i < lastObjects_.size(); ++i)
    if (const engine::GameObject* obj = props[i].get(); obj && (!lastAlive_[i] || obj != lastObjects_[i]))
      comparable = false;
  std::vector<bool> inPaw(props.size(), false);
  for (size_t i = 0; i < props.size(); ++i) {
    const engine::GameObject* obj = props[i].get();
    if (!obj) {
      if (comparable && i < lastAlive_.size() && lastAlive_[i])
        flag(loadedThisFrame_ && lastInPaw_[i] ? violation::kLostInPawAtLoad : violation::kPropDestroyed,
             lastPropPaths_[i],
             loadedThisFrame_ && lastInPaw_[i] ? "destroyed with the character that held it, by a level load"
                                               : "destroyed while still registered in allProps");
      continue;
    }
    const Prop_Controller* pc = obj->getComponent<Prop_Controller>();
    if (!pc) continue;  // not a prop: the content check's business
    Watched& w = watched_[obj->creationOrder()];
    w.seenIn = now;
    const PropView view{*obj, *pc, pc->isSelected && heldByAFinger(*obj), world_.activeSceneIndex(), bounds_};
    const char* place = placeOf(view);
    inPaw[i] = travelsWithItsCharacter(place);
    // A prop drawn as picked up with no finger on it is its own rule (checkSelected).
    if (!place && !pc->isSelected) flag(violation::kPropLost, obj->path(), "nowhere a prop may be: " + describe(view));
    if (place && std::string(place) == "falling") {
      if (!w.fallingSince) w.fallingSince = now + 1;
      if (static_cast<double>(now + 1 - w.fallingSince) * kFrameTime > kMaxFallSeconds)
        flag(violation::kPropLost, obj->path(), "falling for more than 3 s: " + describe(view));
    } else {
      w.fallingSince = 0;
    }
    // A prop hidden on the other level keeps that level's place, which may lie past this one's;
    // so does one in a box, on a stack or in a paw of something hidden there (its scale is 0).
    const bool hidden = (place && std::string(place) == "hidden on the other level") ||
                        obj->transform().lossyScale().x == 0.0f;
    if (obj->activeInHierarchy() && !hidden) checkPosition(*obj, w);
  }
  lastInPaw_ = std::move(inPaw);
  lastAlive_.assign(props.size(), false);
  lastObjects_.assign(props.size(), nullptr);
  lastPropPaths_.resize(props.size());
  for (size_t i = 0; i < props.size(); ++i)
    if (const engine::GameObject* obj = props[i].get()) {
      lastAlive_[i] = true;
      lastObjects_[i] = obj;
      lastPropPaths_[i] = obj->path();
    }
}

// A shop character lives with its level; only the house's own characters must outlive a load.
size_t Monkey::storedCharacterCount() const {
  size_t n = 0;
  for (const Doll_Controller* doll : world_.findObjectsOfType<Doll_Controller>(true))
    if (!doll->isShopDoll) ++n;
  return n;
}

void Monkey::checkCharacters() {
  const unsigned long long now = world_.frameCount();
  const std::vector<Doll_Controller*> dolls = world_.findObjectsOfType<Doll_Controller>(true);
  if (const size_t stored = storedCharacterCount(); loadedThisFrame_ && stored < charactersBeforeLoad_)
    flag(violation::kCharacterLost, "", std::to_string(charactersBeforeLoad_) + " characters before a level load, " +
                                            std::to_string(stored) + " after");
  for (const Doll_Controller* doll : dolls) {
    const engine::GameObject& obj = doll->gameObject();
    Watched& w = watched_[obj.creationOrder()];
    w.seenIn = now;
    const engine::Vec3 p = obj.transform().position();
    // In the drawer: put there by hand, or by a level change that left it on the other level.
    const bool inDrawer = doll->isInCD || doll->overCharacterDrawer;
    if (!obj.activeInHierarchy()) {
      // A stored character whose tab is not shown is switched off in its slot.
      if (!inDrawer)
        flag(violation::kCharacterLost, obj.path(), "switched off, and not in the drawer");
      continue;
    }
    const engine::Rigidbody2D* body = doll->myRigidbody2D.get();
    const bool falling = body && !body->isKinematic() && body->simulated();
    if (falling) {
      if (!w.fallingSince) w.fallingSince = now + 1;
      if (static_cast<double>(now + 1 - w.fallingSince) * kFrameTime > kMaxFallSeconds)
        flag(violation::kCharacterLost, obj.path(),
             std::string("falling for more than 3 s") + (doll->isInCD ? " (let go over the drawer)" : "") + ", at " +
                 where(p));
    } else {
      w.fallingSince = 0;
      // The drawer lies below the house.
      if (!doll->isSelected && !inDrawer && !bounds_.house.contains(p))
        flag(violation::kCharacterLost, obj.path(), "outside the house at " + where(p));
    }
    checkPosition(obj, w);
  }
}

// A prop or a character drawn as picked up must have a finger on it. One frame of grace: a
// touch's end reaches the object in the frame after the finger lifted.
void Monkey::checkSelected() {
  const unsigned long long now = world_.frameCount();
  auto checkOne = [&](const engine::GameObject& obj, bool selected) {
    Watched& w = watched_[obj.creationOrder()];
    w.seenIn = now;
    if (!selected || heldByAFinger(obj)) {
      w.selectedSince = 0;
      return;
    }
    if (!w.selectedSince) w.selectedSince = now + 1;
    if (now + 1 - w.selectedSince >= 2)
      flag(violation::kSelectedWithoutFinger, obj.path(),
           "drawn as picked up, but no finger holds it" +
               (lastLoadFrame_ ? " (the last level load was " + std::to_string(now - lastLoadFrame_) + " frames before)"
                               : std::string()));
  };
  if (const PERSIST_PROPS* root = PERSIST_PROPS::instance.get())
    for (const auto& ref : root->allProps)
      if (const engine::GameObject* obj = ref.get(); obj && obj->activeInHierarchy())
        if (const Prop_Controller* pc = obj->getComponent<Prop_Controller>()) checkOne(*obj, pc->isSelected);
  for (const Doll_Controller* doll : world_.findObjectsOfType<Doll_Controller>())
    checkOne(doll->gameObject(), doll->isSelected);
}

int Monkey::report(std::ostream& out) const {
  out << "monkey: seed " << options_.seed << ", " << counts_.frames << " frames, " << counts_.touchEvents()
      << " touch events (" << counts_.downs << " down, " << counts_.moves << " moves, " << counts_.ups << " up, "
      << counts_.cancels << " cancelled), " << counts_.pauses << " pauses, " << counts_.screens
      << " screen changes, " << counts_.loads << " level loads, " << counts_.drawerToggles << " drawer toggles\n";
  for (const MonkeyViolation& v : violations_)
    out << "monkey: " << v.name << " at frame " << v.frame << " (seed " << options_.seed << ")"
        << (v.path.empty() ? "" : ": " + v.path) << ": " << v.detail << "\n";
  for (const auto& [name, n] : waived_) out << "monkey: waived " << n << " " << name << "\n";
  if (violations_.empty()) out << "monkey: no violations\n";
  else out << "monkey: " << violations_.size() << (violations_.size() == 1 ? " violation\n" : " violations\n");
  return violations_.empty() ? 0 : 1;
}

int runMonkey(engine::World& world, const MonkeyOptions& options, std::ostream& out) {
  Monkey monkey(world, options);
  monkey.run();
  return monkey.report(out);
}

}  // namespace app
