#include "engine/world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"

namespace engine {

namespace {
// Every live world, oldest first. Game code runs in the newest, except while a world runs its
// own frame, load or teardown: then that world is current. Lists rather than a saved
// "previous" pointer, so that worlds may be made and ended in any order.
std::vector<World*> gLiveWorlds;
std::vector<World*> gRunningWorlds;

// Makes a world current for the length of one of its own operations.
class RunningScope {
 public:
  explicit RunningScope(World* w) : world_(w) { gRunningWorlds.push_back(w); }
  ~RunningScope() {
    auto it = std::find(gRunningWorlds.rbegin(), gRunningWorlds.rend(), world_);
    if (it != gRunningWorlds.rend()) gRunningWorlds.erase(std::next(it).base());
  }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  World* world_;
};

// An object and everything below it, parents before children, children in order.
std::vector<GameObject*> hierarchyOf(GameObject& root) {
  std::vector<GameObject*> all;
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    all.push_back(&t->gameObject());
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return all;
}
constexpr double kTimeEpsilon = 1e-6;

// Counts a frame, load or pause call in progress: while one runs, lists are being walked.
class BusyScope {
 public:
  explicit BusyScope(int& depth) : depth_(depth) { ++depth_; }
  ~BusyScope() { --depth_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& depth_;
};
}  // namespace

// One pass over the routines: those whose owner is gone or whose object `going` names stop.
template <class Going>
void World::stopRoutinesWhere(Going going) {
  for (auto& e : routines_) {
    Behaviour* b = e->owner.get();
    if (!b || going(b->gameObject())) e->state->stopped = true;
  }
}

World::World()
    : physics_(std::make_unique<Physics2D>(*this)),
      input_(std::make_unique<Input>(*this)),
      sortingLayers_(std::make_unique<SortingLayers>()),
      assets_(std::make_unique<Assets>()),
      audio_(std::make_unique<AudioSystem>()),
      animation_(std::make_unique<AnimationSystem>(*this)),
      stepMotion_(std::make_unique<StepMotion>(*this)) {
  gLiveWorlds.push_back(this);
  registerEngineTypes();
}

World::~World() {
  // Everything goes with its calls, so class-wide subscriptions are gone with the world. Those
  // calls run in this world, whichever world is newest.
  RunningScope running(this);
  for (auto& e : routines_) e->state->stopped = true;
  routines_.clear();
  // Newest root first, each with everything below it, and one sweep for them all: a sweep per
  // root would make closing a big world quadratic. Calls made meanwhile may make objects; the
  // next round takes them.
  for (;;) {
    std::vector<Ref<GameObject>> roots;
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
      if ((*it)->alive() && !(*it)->transform().parent()) roots.emplace_back(it->get());
    if (roots.empty()) break;
    for (auto& ref : roots)
      if (GameObject* root = ref.get()) destroyNow(*root);
    sweep();
  }
  objects_.clear();
  templates_.clear();
  animation_.reset();
  physics_.reset();
  input_.reset();
  std::erase(gLiveWorlds, this);
}

World& World::current() {
  if (!gRunningWorlds.empty()) return *gRunningWorlds.back();
  if (gLiveWorlds.empty()) {
    std::fputs("pawhouse: game code asked for the current world while no world exists\n", stderr);
    std::abort();
  }
  return *gLiveWorlds.back();
}
bool World::hasCurrent() { return !gLiveWorlds.empty(); }

void debugLog(const std::string& line) {
  if (World::hasCurrent()) World::current().log().debug(line);
  else std::fprintf(stderr, "%s\n", line.c_str());  // no world to keep it: not lost all the same
}

// ---- objects

GameObject& World::makeObject(const std::string& name, Transform* parent, bool isTemplate) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this, name));
  GameObject& ref = *obj;
  ref.template_ = isTemplate;
  ref.sceneId_ = sceneId_;
  ref.serial_ = ++serial_;
  auto tr = std::make_unique<Transform>();
  tr->owner_ = &ref;
  ref.transform_ = tr.get();
  ref.components_.push_back(std::move(tr));
  if (parent) {
    ref.transform_->parent_ = parent;
    parent->children_.push_back(ref.transform_);
    ref.keptAlive_ = parent->gameObject().keptAlive_;
  }
  (isTemplate ? templates_ : objects_).push_back(std::move(obj));
  if (!isTemplate && batchDepth_ > 0) batch_.emplace_back(&ref);
  return ref;
}

GameObject& World::createObject(const std::string& name, Transform* parent) {
  return makeObject(name, parent, false);
}

GameObject& World::createTemplate(const std::string& name, Transform* parent) {
  return makeObject(name, parent, true);
}

void World::componentAdded(Component& c) {
  ++structureVersion_;
  physics_->componentAdded(c);
  c.createdFrame_ = frame_;
  if (Behaviour* b = c.asBehaviour()) behaviours_.push_back(b);
  if (batchDepth_ > 0) {  // woken when the batch closes
    touchedInBatch(c.gameObject());
    return;
  }
  refresh(c.gameObject());
}

void World::beginBatch() {
  if (batchDepth_++ == 0) batchStartSerial_ = serial_;
}

// Objects made inside the open batch wake with it; only older ones need to be remembered.
void World::touchedInBatch(GameObject& obj) {
  if (obj.serial_ <= batchStartSerial_) batchTouched_.emplace_back(&obj);
}

void World::endBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  auto batch = std::move(batch_);
  batch_.clear();
  auto touched = std::move(batchTouched_);
  batchTouched_.clear();
  ++batchWaking_;
  for (auto& ref : batch)
    if (GameObject* o = ref.get()) refresh(*o);
  if (--batchWaking_ == 0) destroyedWhileWaking_.clear();
  // Older objects whose components or activation changed during the batch catch up too.
  for (auto& ref : touched)
    if (GameObject* o = ref.get(); o && !o->destroyPending_) activationChanged(*o);
}

void World::wake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.awake();
}

void World::deliverEnable(Component& c, bool on) {
  if (c.enableDelivered_ == on) return;
  c.enableDelivered_ = on;
  if (on) c.onEnable();
  else c.onDisable();
}

// Brings one object's components in line with its activation (not its children).
void World::refresh(GameObject& obj) {
  if (obj.template_) return;
  const bool active = obj.activeInHierarchy() && !obj.destroyPending_;
  // Destroyed while its batch was waking (below a duplicate singleton, say): it still wakes,
  // but is never enabled and never starts.
  const bool wakes = active || (obj.activeInHierarchy() && destroyedWhileWaking_.count(&obj) != 0);
  // Index loop: a call may add components to this object.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (wakes && !c.awoken_) {
      wake(c);
      if (obj.destroyPending_ || c.destroyPending_) continue;  // e.g. a duplicate singleton
    }
    bool on = active && c.awoken_ && c.enabled_ && !c.destroyPending_ && !obj.destroyPending_;
    deliverEnable(c, on);
  }
}

void World::activationChanged(GameObject& root) {
  ++structureVersion_;
  if (batchDepth_ > 0) {
    touchedInBatch(root);
    return;
  }
  if (!root.activeInHierarchy())
    stopRoutinesWhere([](const GameObject& o) { return !o.activeInHierarchy(); });
  for (GameObject* o : hierarchyOf(root)) refresh(*o);
}

void World::componentEnabledChanged(Component& c) {
  if (batchDepth_ > 0) {
    touchedInBatch(c.gameObject());
    return;
  }
  refresh(c.gameObject());
}

void World::markDestroy(GameObject& obj) {
  if (obj.destroyPending_) return;
  obj.destroyPending_ = true;
  pendingObjects_.emplace_back(&obj);
  if (batchWaking_ > 0) destroyedWhileWaking_.insert(&obj);
  for (auto* ch : obj.transform().children()) markDestroy(ch->gameObject());
}

void World::destroy(GameObject& obj) {
  if (obj.template_) return;  // templates are data; they go with the world
  markDestroy(obj);
}

void World::destroy(Component& c) {
  if (dynamic_cast<Transform*>(&c) || c.destroyPending_) return;
  c.destroyPending_ = true;
  pendingComponents_.emplace_back(&c);
}

void World::destroyImmediate(GameObject& obj) {
  if (obj.template_) return;
  markDestroy(obj);
  destroyNow(obj);
  // Inside a frame or a load, lists being walked further up the stack must keep their entries.
  if (busy_ == 0) sweep();
}

void World::dontDestroyOnLoad(GameObject& obj) {
  for (GameObject* o : hierarchyOf(obj.transform().root().gameObject())) o->keptAlive_ = true;
}

void World::destroyTemplate(GameObject& obj) {
  if (!obj.template_) return;
  const std::vector<GameObject*> all = hierarchyOf(obj);
  if (Transform* p = obj.transform().parent()) std::erase(p->children_, &obj.transform());
  obj.transform().parent_ = nullptr;
  for (GameObject* o : all) {
    for (auto& c : o->components_) c->invalidate();
    o->invalidate();
  }
  std::erase_if(templates_, [&](const std::unique_ptr<GameObject>& p) {
    return std::find(all.begin(), all.end(), p.get()) != all.end();
  });
}

void World::destroyComponentNow(Component& c, bool routinesStopped) {
  if (!c.alive()) return;
  ++structureVersion_;
  c.destroyPending_ = true;
  if (!routinesStopped)
    if (Behaviour* b = c.asBehaviour()) stopRoutines(*b);
  deliverEnable(c, false);
  if (c.awoken_) c.onDestroy();
  c.invalidate();
  physics_->componentRemoved(c);
  sweepNeeded_ = true;
}

// Destroys an object and everything below it. Memory is freed by the next sweep, so that
// pointers held by a caller further up the stack stay valid until the frame step ends.
void World::destroyNow(GameObject& obj, bool routinesStopped) {
  if (!obj.alive()) return;
  obj.destroyPending_ = true;
  const std::vector<GameObject*> all = hierarchyOf(obj);
  for (GameObject* o : all) o->destroyPending_ = true;
  if (!routinesStopped) {
    const std::unordered_set<const GameObject*> going(all.begin(), all.end());
    stopRoutinesWhere([&](const GameObject& o) { return going.count(&o) != 0; });
  }
  for (GameObject* o : all)
    for (size_t i = 0; i < o->components_.size(); ++i) destroyComponentNow(*o->components_[i], true);
  // Those calls may have made objects below ones that go; they go too, or they would be left
  // hanging from freed parents.
  std::vector<GameObject*> late;
  for (GameObject* o : all)
    for (Transform* ch : o->transform().children())
      if (!ch->gameObject().destroyPending_) late.push_back(&ch->gameObject());
  for (GameObject* o : late) destroyNow(*o);
  if (Transform* p = obj.transform().parent()) std::erase(p->children_, &obj.transform());
  obj.transform().parent_ = nullptr;
  for (GameObject* o : all) o->invalidate();
  sweepNeeded_ = true;
}

void World::flushDestroys() {
  // Destroy calls made while destroying are taken in the same pass.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& ref : comps)
      if (Component* c = ref.get()) destroyComponentNow(*c);
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    // One pass over the routines for every object of this round (all are marked by now), not
    // one per object: unloading many objects stays linear.
    stopRoutinesWhere([](const GameObject& o) { return o.destroyPending_; });
    for (auto& ref : objs)
      if (GameObject* o = ref.get()) destroyNow(*o, true);
  }
  sweep();
}

// Frees what has been destroyed, in one pass over the lists.
void World::sweep() {
  if (!sweepNeeded_) return;
  sweepNeeded_ = false;
  std::erase_if(behaviours_, [](Behaviour* b) { return !b->alive(); });
  for (auto& o : objects_)
    if (o->alive()) std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

GameObject* World::find(const std::string& name) const {
  for (auto& o : objects_)
    if (o->name() == name && o->activeInHierarchy() && !o->destroyPending_) return o.get();
  return nullptr;
}

GameObject* World::findByPath(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->transform().parent() || o->name() != head || o->destroyPending_) continue;
    if (slash == std::string::npos) return o.get();
    if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyPending_) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyPending_ && !o->transform().parent()) out.push_back(o.get());
  return out;
}

bool World::receivesCalls(const Behaviour& b) const {
  return b.enableDelivered_ && !b.destroyPending_ && !b.gameObject().destroyPending_;
}

// ---- the frame

void World::tick(double frameTime) {
  RunningScope running(this);
  frameBegins.invoke(frameTime);
  {
    BusyScope busy(busy_);
    runFrame(frameTime);
  }
  if (requestedScene_ >= 0) {
    int index = requestedScene_;
    requestedScene_ = -1;
    loadSceneNow(index);
  }
}

// The frame's steps 1 to 7 up to the scene load (see world.h).
void World::runFrame(double frameTime) {
  ++frame_;
  deltaTime_ = frameTime;
  time_ += frameTime;

  fixedAccumulator_ += frameTime;
  while (fixedAccumulator_ + kTimeEpsilon >= kFixedDelta) {
    fixedAccumulator_ -= kFixedDelta;
    ++step_;
    inStep_ = true;
    stepMotion_->beforeStep();
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started_ && receivesCalls(*b)) b->fixedUpdate();
    }
    resumeRoutines(WaitKind::Step);
    physics_->step(static_cast<float>(kFixedDelta));
    stepMotion_->afterStep();
    inStep_ = false;
  }

  input_->processFrame();

  {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (!b || b->started_ || !receivesCalls(*b) || b->createdFrame_ >= frame_) continue;
      b->started_ = true;
      b->start();
    }
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started_ && receivesCalls(*b)) b->update();
    }
  }

  resumeRoutines(WaitKind::Frame);
  animation_->advance(static_cast<float>(frameTime));

  flushDestroys();
  pruneRoutines();
}

void World::applicationPause(bool paused) {
  RunningScope running(this);
  BusyScope busy(busy_);
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && receivesCalls(*b)) b->onApplicationPause(paused);
}

// ---- routines

RoutineHandle World::startRoutine(Behaviour& owner, Routine r, const std::string& name) {
  if (!r.valid()) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyPending_) {
    log_.debug("Coroutine couldn't be started because the game object '" + owner.name() + "' is inactive!");
    return {};
  }
  auto e = std::make_unique<RoutineEntry>();
  e->state = std::make_shared<RoutineState>();
  e->state->world = this;
  e->owner = &owner;
  e->name = name;
  e->root = std::move(r);
  e->root.handle().promise().state = e->state.get();
  e->state->leaf = e->root.handle();
  RoutineHandle h(e->state);
  RoutineEntry& ref = *e;
  routines_.push_back(std::move(e));
  resume(ref);
  return h;
}

void World::resume(RoutineEntry& e) {
  RoutineState& s = *e.state;
  if (s.done || s.stopped || s.running) return;
  s.wait = WaitKind::None;
  s.running = true;
  s.leaf.resume();
  s.running = false;
  if (auto err = e.root.handle().promise().error) {
    s.done = true;
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& ex) {
      log_.debug(std::string("routine stopped by an error: ") + ex.what());
    } catch (...) {
      log_.debug("routine stopped by an error");
    }
  }
}

void World::resumeRoutines(WaitKind kind) {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    RoutineState& s = *e.state;
    if (s.done || s.stopped || s.running) continue;
    bool due = false;
    if (kind == WaitKind::Step) due = s.wait == WaitKind::Step && s.wakeStep <= step_;
    else if (s.wait == WaitKind::Frame) due = s.wakeFrame <= frame_;
    else if (s.wait == WaitKind::Seconds) due = s.wakeTime <= time_ + kTimeEpsilon;
    if (!due) continue;
    Behaviour* owner = e.owner.get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      s.stopped = true;
      continue;
    }
    resume(e);
  }
}

void World::pruneRoutines() {
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
    return (e->state->done || e->state->stopped) && !e->state->running;
  });
}

void World::stopRoutine(const RoutineHandle& h) {
  if (auto s = h.state()) s->stopped = true;
}

void World::stopRoutines(Behaviour& owner, const std::string& name) {
  for (auto& e : routines_)
    if (e->owner.get() == &owner && (name.empty() || e->name == name)) e->state->stopped = true;
}


// ---- scenes

void World::setSceneLoader(SceneLoader loader, int sceneCount) {
  loader_ = std::move(loader);
  sceneCount_ = sceneCount;
}

void World::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount_) {
    log_.debug("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  requestedScene_ = buildIndex;
}

void World::unloadScene() {
  flushDestroys();
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->keptAlive_) roots.push_back(o.get());
  for (GameObject* r : roots) markDestroy(*r);
  flushDestroys();
}

void World::loadSceneNow(int buildIndex) {
  if (!loader_ || buildIndex < 0 || buildIndex >= sceneCount_) {
    log_.debug("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  // Asked for from a frame call or from inside another load, unloading now would free objects
  // that callers further up the stack are still walking: the load waits for the end of the
  // frame, as loadScene does.
  if (busy_ > 0) {
    requestedScene_ = buildIndex;
    return;
  }
  RunningScope running(this);
  BusyScope busy(busy_);
  unloadScene();
  ++sceneId_;
  activeScene_ = buildIndex;
  // A loader that throws still closes the batch, so the world never stays frozen.
  struct BatchGuard {
    World& w;
    ~BatchGuard() { w.endBatch(); }
  };
  {
    beginBatch();
    BatchGuard guard{*this};
    loader_(*this, buildIndex);
  }
  sceneLoaded.invoke(buildIndex);
}

// ---- Behaviour

RoutineHandle Behaviour::startRoutine(Routine r) { return world().startRoutine(*this, std::move(r)); }

RoutineHandle Behaviour::startRoutine(const std::string& name) {
  auto it = published_.find(name);
  if (it == published_.end()) {
    world().log().debug("Coroutine '" + name + "' couldn't be started: no such routine on " + typeName());
    return {};
  }
  return world().startRoutine(*this, it->second(), name);
}

void Behaviour::stopRoutine(const RoutineHandle& h) { world().stopRoutine(h); }
void Behaviour::stopRoutine(const std::string& name) { world().stopRoutines(*this, name); }
void Behaviour::stopAllRoutines() { world().stopRoutines(*this); }

// ---- awaitables

void WaitForFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
  auto* s = h.promise().state;
  s->leaf = h;
  s->wait = WaitKind::Frame;
  s->wakeFrame = s->world->frameCount() + 1;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
  auto* s = h.promise().state;
  s->leaf = h;
  s->wait = WaitKind::Seconds;
  s->wakeTime = s->world->time() + seconds;
}

void WaitForStep::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
  auto* s = h.promise().state;
  s->leaf = h;
  s->wait = WaitKind::Step;
  s->wakeStep = s->world->stepCount() + 1;
}

}  // namespace engine
