#pragma once
// The command line of the `pawhouse` program.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/ads.h"

namespace app {

// What the desktop window needs to open.
struct DesktopOptions {
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  long long frames = 0;  // quit after this many frames; 0: run until closed
  // Called after the first frame and each time the app comes back from a pause (focus lost,
  // minimised, in the background); empty: nothing.
  std::function<void()> refreshSettings;
};

// The game opens on the seasonal title picture, which leads into level 1 (the living room).
constexpr int kDefaultScene = 3;

struct Options {
  bool headless = false;
  bool help = false;
  std::optional<int> scene;        // build index; default: kDefaultScene
  std::string sceneFile;           // a scene file instead of a build index
  std::string contentDir;          // default: defaultContentDir()
  int width = 1280, height = 720;  // screen size in pixels
  bool sizeGiven = false;
  unsigned seed = 1;
  std::string script;
  std::string logFile;
  std::string analyticsFile;  // JSON lines of the analytics events; empty: none are kept
  std::string settingsFile;   // the remote settings, a JSON object; empty: every setting its default
  platform::LocalAds::Mode adsMode = platform::LocalAds::Mode::Ready;  // the pretend advertising service
  bool fullscreen = false;
  std::optional<long long> frames;  // frames to run, then quit (no script)
  std::optional<unsigned> monkey;   // headless: seeded random play with checks (the monkey)
  std::set<std::string> monkeyWaive;  // monkey violations counted but not failed on

  DesktopOptions desktop() const { return {fullscreen, width, height, frames.value_or(0), {}}; }
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was good
};

ParseResult parseOptions(int argc, const char* const* argv);
std::string usage(const std::string& program);
// The content folder of the source tree this program was built from, when it exists; else
// "content" in the working directory.
std::string defaultContentDir();

}  // namespace app
