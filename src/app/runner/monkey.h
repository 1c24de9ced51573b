#pragma once
// The monkey: seeded random play of a loaded level, as a restless child (or ten) would play it,
// that checks after every frame that nothing was lost. It drives the world the way a touch
// screen and the operating system do (fingers landing, sliding, lifting and being cancelled,
// the application paused, the screen changing shape) and the way the game does (level
// changes), and reports each broken rule once, with its frame, the seed and the object's path.
//
// What it does is a table of actions (MonkeyActions); later game code adds its own (drawer
// toggles, map visits, ad outcomes, deliveries, presents) from its own file. Where a prop may
// rightly be is a table too (kPropPlaces in monkey.cpp), in one place.
#include <array>
#include <functional>
#include <iosfwd>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

// The names of the rules the monkey checks, as reported and as `--monkey-waive` takes them.
namespace violation {
inline const std::string kCrash = "crash";                           // an error escaped the frame
inline const std::string kNoPropsRoot = "no-props-root";             // PERSIST_PROPS is gone
inline const std::string kPropDestroyed = "prop-destroyed";          // a registered prop no longer exists
inline const std::string kLostInPawAtLoad = "lost-in-paw-at-load";   // ... because a load took it from a paw
inline const std::string kPropLost = "prop-lost";                    // a prop is nowhere a prop may be
inline const std::string kBadPosition = "bad-position";              // NaN or out of the world, for more than a moment
inline const std::string kCharacterLost = "character-lost";          // a character neither in the house nor the drawer
inline const std::string kSelectedWithoutFinger = "selected-without-finger";
}  // namespace violation
const std::vector<std::string>& monkeyViolationNames();

struct MonkeyViolation {
  std::string name;
  unsigned long long frame = 0;
  std::string path;    // the object's path
  std::string detail;  // what was seen
};

class Monkey;

// One thing the monkey may do; before every frame each action fires with its chance.
struct MonkeyAction {
  std::string name;
  double chancePerFrame = 0;
  std::function<void(Monkey&)> run;
};

class MonkeyActions {
 public:
  static MonkeyActions& instance();  // holds the built-in actions from the start
  void add(MonkeyAction action);
  void remove(const std::string& name);
  const std::vector<MonkeyAction>& all() const { return actions_; }

 private:
  MonkeyActions();
  std::vector<MonkeyAction> actions_;
};

// The rewards' actions (reward_commands.cpp), part of the table from the start.
std::vector<MonkeyAction> rewardMonkeyActions();
// The Christmas dinner's actions (dinner_monkey.cpp), part of the table from the start.
std::vector<MonkeyAction> dinnerMonkeyActions();

struct MonkeyOptions {
  unsigned seed = 1;
  long long frames = 3600;
  std::set<std::string> waived;  // violation names counted but not reported
  int level = 1;                 // the level the monkey starts in; a level change goes to the other
};

// The screen shapes the monkey switches between (phones and tablets held sideways): 4:3, 16:10,
// 16:9, 18:9, 20:9.
struct ScreenShape {
  const char* name;
  int width, height;
};
extern const std::array<ScreenShape, 5> kMonkeyScreens;

class Monkey {
 public:
  static constexpr int kFingers = 10;
  static constexpr double kMaxFallSeconds = 3.0;
  static constexpr double kMomentSeconds = 0.5;  // how long a bad position may last

  Monkey(engine::World& world, MonkeyOptions options);
  ~Monkey();

  // Plays every frame; false once a frame threw (the run stops there).
  bool run();
  // One frame: the actions, the frame itself, the checks.
  bool frame();

  // The actions it plays with: the table's at construction; tests may change them.
  std::vector<MonkeyAction>& actions() { return actions_; }

  // ---- for actions
  engine::World& world() { return world_; }
  std::mt19937& random() { return rng_; }
  bool chance(double p);
  int randomFinger(bool down);  // -1 when there is none
  // A screen point: half the time on a prop or a character, else anywhere (a little past the
  // screen's edges too).
  engine::Vec2 aim();
  engine::Vec2 anywhere();
  void fingerDown(int finger, engine::Vec2 screen);
  void fingerMove(int finger, engine::Vec2 screen);
  void fingerUp(int finger);
  void fingerCancel(int finger);
  bool isDown(int finger) const { return fingers_[static_cast<size_t>(finger)].down; }
  engine::Vec2 fingerAt(int finger) const { return fingers_[static_cast<size_t>(finger)].at; }
  void liftAfter(int finger, int frames);  // a tap or a short press
  // A free finger taps a screen point, if the point lies on the screen and a finger is free.
  void tapAt(engine::Vec2 screen);
  void pause();
  void setScreen(const ScreenShape& shape);
  // Level 1 <-> level 2; from the map to the starting level.
  void changeLevel();
  void visitMap();
  void toggleDrawer();

  // ---- what it found
  const std::vector<MonkeyViolation>& violations() const { return violations_; }
  const std::map<std::string, long long>& waivedCounts() const { return waived_; }
  struct Counts {
    long long frames = 0, downs = 0, moves = 0, ups = 0, cancels = 0, pauses = 0, screens = 0, loads = 0,
              drawerToggles = 0;
    long long touchEvents() const { return downs + moves + ups + cancels; }
  };
  const Counts& counts() const { return counts_; }
  // The summary, every violation and what was waived; returns the exit code (0: none).
  int report(std::ostream& out) const;

  struct Box {
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool contains(engine::Vec3 p) const;
  };
  // The house: where a finger can carry things (the dispatcher's drag range) down to the room
  // floor's catch area; the world: the house with room around it, outside of which nothing
  // should ever be.
  struct Bounds {
    Box house, world;
  };

 private:
  static constexpr int kMapScene = 0;
  void load(int buildIndex);
  struct Finger {
    bool down = false;
    engine::Vec2 at{};
    int liftIn = -1;  // frames until a planned lift; -1: none
  };
  // What the checks remember of one object, by its creation order.
  struct Watched {
    unsigned long long fallingSince = 0, badSince = 0, selectedSince = 0;  // frame + 1; 0: not now
    unsigned long long seenIn = 0;
  };

  void check();
  void checkProps();
  void checkCharacters();
  size_t storedCharacterCount() const;
  void checkSelected();
  void checkPosition(const engine::GameObject& obj, Watched& w);
  void flag(const std::string& name, const std::string& path, const std::string& detail);
  bool heldByAFinger(const engine::GameObject& obj) const;

  engine::World& world_;
  MonkeyOptions options_;
  std::mt19937 rng_;
  std::vector<MonkeyAction> actions_;
  std::array<Finger, kFingers> fingers_{};
  std::vector<MonkeyViolation> violations_;
  std::set<std::pair<std::string, std::string>> reported_;  // (name, path): each once
  std::map<std::string, long long> waived_;
  Counts counts_;
  bool loadedThisFrame_ = false;
  bool hadPropsRoot_ = false;
  unsigned long long lastLoadFrame_ = 0;
  std::map<unsigned long long, Watched> watched_;
  // Read once at the start of each frame's checks.
  std::set<const engine::GameObject*> held_;  // objects a finger holds
  Bounds bounds_;
  // The props root's list as the last frame's checks saw it, entry by entry.
  std::vector<bool> lastAlive_;
  // Which object each entry named last frame, only to tell a shifted list from the same one.
  std::vector<const engine::GameObject*> lastObjects_;
  std::vector<std::string> lastPropPaths_;
  std::vector<bool> lastInPaw_;
  size_t charactersBeforeLoad_ = 0;
};

// `pawhouse --headless --monkey SEED --frames N`: plays the loaded scene, prints the report.
// A free finger taps a screen point; nothing when the point lies off the screen.
void monkeyTap(Monkey& m, engine::Vec2 at);

int runMonkey(engine::World& world, const MonkeyOptions& options, std::ostream& out);

}  // namespace app
