#pragma once
// The headless runner: runs a parsed script against a world, one fixed 1/60 s frame at a time,
// and the `pawhouse` program's start-up (content, first scene, then headless or desktop).
#include <array>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "app/options.h"
#include "app/runner/script.h"
#include "engine/math.h"

namespace engine {
class World;
}

namespace platform {
class JsonFileRemoteSettings;
}

namespace app {

// A command that could not do its work while the script ran; the run goes on and exits 1.
class CommandFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Puts the main camera at x, within the panning limits of the level, as a child dragging the
// wall would (the `look` command); throws CommandFailed without a main camera.
void lookAt(float x);

using ScreenshotFn = std::function<bool(engine::World&, const std::string& png, int w, int h, std::string* error)>;

class Runner {
 public:
  static constexpr double kFrameTime = 1.0 / 60;

  Runner(engine::World& world, std::ostream& err);
  engine::World& world() { return world_; }

  // Runs every command; returns 0 when every check held, 1 otherwise.
  int run(const Script& script);
  void frames(long long n);
  // Screen pixels of a point: world coordinates go through the main camera.
  engine::Vec2 toScreen(engine::Vec2 p, bool screen) const;
  // Finger events in screen pixels; the runner remembers where each finger is.
  void down(int finger, engine::Vec2 screen);
  void move(int finger, engine::Vec2 screen);
  void up(int finger, engine::Vec2 screen);
  engine::Vec2 fingerPosition(int finger) const;
  // A failure outside a command (a scene that did not load): reported like a failed check.
  void fail(const std::string& message);
  int failures() const { return failures_; }

  ScreenshotFn screenshot;  // empty: built without the painter
  platform::JsonFileRemoteSettings* settings = nullptr;  // the run's remote settings service
  int screenWidth = 1280, screenHeight = 720;

 private:
  engine::World& world_;
  std::ostream& err_;
  std::string file_;
  const Command* current_ = nullptr;
  int failures_ = 0;
  std::array<engine::Vec2, 10> fingers_{};
};

// The front ends main() may have; both empty in a build without SDL.
struct FrontEnds {
  ScreenshotFn screenshot;
  std::function<int(engine::World&, const DesktopOptions&)> desktop;
};

// The whole program: returns the exit code (0 fine, 1 a failed run or check, 2 a bad command
// line or script).
int runMain(int argc, const char* const* argv, const FrontEnds& frontEnds, std::ostream& out, std::ostream& err);

}  // namespace app
