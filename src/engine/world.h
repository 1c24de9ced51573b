#pragma once
// The world: owns every object, runs the frame, and holds the engine's services.
//
// One frame (tick):
//  1. game time advances by the frame time;
//  2. physics steps of 0.02 s while due: every-step calls, routines waiting for a step,
//     then the physics update with its trigger calls;
//  3. input: UI takes touches first, the rest reach the world (pointer callbacks);
//  4. start for components created before this frame, then every-frame calls in creation order;
//  5. routines waiting a frame, or whose wait has run out, resume;
//  6. animators and particle effects advance, animator events fire;
//  7. deferred destroys, then a requested scene load, take effect.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"

namespace engine {

class Physics2D;
class Input;
class SortingLayers;
class Assets;
class AudioSystem;
class AnimationSystem;
class StepMotion;

class World {
 public:
  static constexpr double kFixedDelta = 0.02;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that game code runs in: the one whose frame, scene load or teardown is running,
  // otherwise the most recently made one still alive, whatever order worlds end in. Asking
  // when no world exists is a programming error and stops the program with a message.
  static World& current();
  static bool hasCurrent();

  // ---- objects
  GameObject& createObject(const std::string& name, Transform* parent = nullptr);
  // An inert object for copying (prefab data); see GameObject::isTemplate.
  GameObject& createTemplate(const std::string& name, Transform* parent = nullptr);
  void destroy(GameObject& obj);
  void destroy(Component& c);
  // Destroys at once, with the same calls as a deferred destroy.
  void destroyImmediate(GameObject& obj);
  void dontDestroyOnLoad(GameObject& obj);
  // Drops a template and everything below it at once (a prefab whose load failed). Templates
  // never woke, so there are no calls; handles to them read null.
  void destroyTemplate(GameObject& obj);

  // While a batch is open, new objects wake only when it closes, in creation order; loaders
  // and copies use it so that references are in place before anything wakes.
  void beginBatch();
  void endBatch();

  template <class T> T* findObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* c = o->getComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto* c : o->getComponents<T>()) out.push_back(c);
    }
    return out;
  }
  // First active object of that name.
  GameObject* find(const std::string& name) const;
  // Object at "root/child/grandchild" (inactive ones included).
  GameObject* findByPath(const std::string& path) const;
  std::vector<GameObject*> objects() const;  // live objects in creation order
  std::vector<GameObject*> rootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& templates() const { return templates_; }

  // ---- the frame
  void tick(double frameTime);
  // Before each frame, with its length: services outside the engine that run on the game loop
  // (an advertising service's clock) deliver their news here, between frames.
  Event<double> frameBegins;
  double time() const { return time_; }
  float deltaTime() const { return static_cast<float>(deltaTime_); }
  float fixedDeltaTime() const { return static_cast<float>(kFixedDelta); }
  unsigned long long frameCount() const { return frame_; }
  unsigned long long stepCount() const { return step_; }
  bool inPhysicsStep() const { return inStep_; }
  // How far game time has run past the last physics step, in steps (0 to 1): where drawing
  // stands between the last two steps.
  double stepAlpha() const { return fixedAccumulator_ <= 0 ? 0 : fixedAccumulator_ >= kFixedDelta ? 1 : fixedAccumulator_ / kFixedDelta; }
  void applicationPause(bool paused);

  // ---- scenes
  using SceneLoader = std::function<void(World&, int buildIndex)>;
  void setSceneLoader(SceneLoader loader, int sceneCount);
  int sceneCount() const { return sceneCount_; }
  // Takes effect at the end of the current frame.
  void loadScene(int buildIndex);
  // Unloads and loads now (start-up, tests). Asked for during a frame, a load or a pause call,
  // it takes effect at the end of the frame, like loadScene.
  void loadSceneNow(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  // After the new scene's objects woke and before they start; carries the build index.
  Event<int> sceneLoaded;

  // ---- services
  Physics2D& physics() { return *physics_; }
  Input& input() { return *input_; }
  SortingLayers& sortingLayers() { return *sortingLayers_; }
  Assets& assets() { return *assets_; }
  AudioSystem& audio() { return *audio_; }
  AnimationSystem& animation() { return *animation_; }
  StepMotion& stepMotion() { return *stepMotion_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  // Screen size in pixels, set by the front end; cameras and the UI read it.
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  void setScreenSize(int w, int h) { screenW_ = w; screenH_ = h; }

  // ---- used by the engine's own parts
  void componentAdded(Component& c);
  void activationChanged(GameObject& root);
  void componentEnabledChanged(Component& c);
  RoutineHandle startRoutine(Behaviour& owner, Routine r, const std::string& name = {});
  void stopRoutine(const RoutineHandle& h);
  void stopRoutines(Behaviour& owner, const std::string& name = {});
  size_t routineCount() const { return routines_.size(); }
  // Each behaviour that is active and started, in creation order (for trigger and pointer calls).
  bool receivesCalls(const Behaviour& b) const;
  // Changes whenever an object gains or loses a component, or its parent, activation or
  // collision layer changes.
  unsigned long long structureVersion() const { return structureVersion_; }
  void structureChanged() { ++structureVersion_; }

 private:
  struct RoutineEntry {
    std::shared_ptr<RoutineState> state;
    Ref<Behaviour> owner;
    Routine root;
    std::string name;
  };

  void runFrame(double frameTime);
  GameObject& makeObject(const std::string& name, Transform* parent, bool isTemplate);
  void refresh(GameObject& obj);
  void touchedInBatch(GameObject& obj);
  void wake(Component& c);
  void deliverEnable(Component& c, bool on);
  template <class Going> void stopRoutinesWhere(Going going);
  void resumeRoutines(WaitKind kind);
  void resume(RoutineEntry& e);
  void pruneRoutines();
  void flushDestroys();
  // `routinesStopped`: the caller has already stopped the routines of what goes.
  void destroyNow(GameObject& obj, bool routinesStopped = false);
  void destroyComponentNow(Component& c, bool routinesStopped = false);
  void sweep();
  void markDestroy(GameObject& obj);
  void unloadScene();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  // Creation order. Destroyed entries stay until the sweep, which runs only between frames and
  // outside loads, so that a frame phase can walk the list by index.
  std::vector<Behaviour*> behaviours_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  unsigned long long structureVersion_ = 0;
  bool sweepNeeded_ = false;  // destroyed objects or components wait to be freed
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batch_;
  std::vector<Ref<GameObject>> batchTouched_;  // older objects changed while a batch was open
  unsigned long long batchStartSerial_ = 0;
  // While a closed batch wakes, objects destroyed meanwhile still wake with it: a duplicate
  // singleton that removes itself in awake takes the rest of its copy along, but every
  // component of that copy has run its awake (characters and props count themselves there).
  int batchWaking_ = 0;
  std::unordered_set<const GameObject*> destroyedWhileWaking_;

  double time_ = 0, deltaTime_ = 0, fixedAccumulator_ = 0;
  unsigned long long frame_ = 0, step_ = 0, serial_ = 0;
  bool inStep_ = false;
  // Frames, scene loads (their notification included) and pause calls in progress. While any
  // runs, lists are being walked: nothing is freed and immediate loads wait for the frame end.
  int busy_ = 0;
  int sceneId_ = 1;
  int activeScene_ = -1;
  int requestedScene_ = -1;
  int sceneCount_ = 0;
  SceneLoader loader_;
  int screenW_ = 1280, screenH_ = 720;

  Log log_;
  Random random_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SortingLayers> sortingLayers_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<StepMotion> stepMotion_;
};

// Shorthands for game code, which runs in the current world.
inline World& world() { return World::current(); }
// With no world alive the line goes to stderr.
void debugLog(const std::string& line);

}  // namespace engine
