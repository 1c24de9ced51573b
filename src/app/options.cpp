/*
 * Turns the command line into options or an error text. One pass over the arguments converts and
 * range-checks each value as it is met, and the first failure ends it. Rules between options are
 * tested only after that pass, so they hold in whatever order the options were given. The help
 * text and the choice of the default content folder are here as well.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>

#include "app/runner/monkey.h"

namespace app {

namespace {

// Succeeds only when from_chars uses up the whole text and the value lies within min and max, so
// "12x", " 5", "+5" and an empty string all fail. out is written on success only.
template <class T>
bool parseNumber(const std::string& s, T& out, T min, T max) {
  T v{};
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}

// Splits at the first lower-case x: "1280x720" gives 1280 and 720, "1280X720" has no separator,
// and "1280x720x2" fails because "720x2" is no number. The width is stored before the height is
// checked, so w may have changed when this returns false.
bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(s.substr(0, x), w, 16, 16384) && parseNumber(s.substr(x + 1), h, 16, 16384);
}

}  // namespace

// The defaults are written out as plain text, so a changed default must be changed here too.
std::string usage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --headless          no window: fixed 1/60 s frames, for scripts, dumps and screenshots\n"
         "  --scene N           start in the scene with build index N (default 3, the title picture\n"
         "                      that leads into level 1)\n"
         "  --scene-file PATH   start in this scene file instead\n"
         "  --content DIR       the content folder (default: the source tree's content/)\n"
         "  --size WxH          screen size in pixels (default 1280x720)\n"
         "  --seed N            seed of the game's random numbers (default 1)\n"
         "  --script FILE       headless: run this script (docs/SCRIPTING.md)\n"
         "  --frames N          run N frames, then quit (headless default 1; a window runs until closed)\n"
         "  --log FILE          write the debug log to FILE (default: standard error)\n"
         "  --analytics FILE    append the analytics events to FILE, one JSON object a line (default: none)\n"
         "  --settings FILE     read the remote settings from FILE, a JSON object of keys (default: none,\n"
         "                      every setting its default); a window reads it again after its first\n"
         "                      frame and whenever it comes back from the background\n"
         "  --ads MODE          the pretend rewarded videos: ready (a video a moment after start, the\n"
         "                      default), none (never a video), fail (every video fails to show)\n"
         "  --monkey SEED       headless: seeded random play of the scene for --frames frames (default\n"
         "                      3600), checking every frame that nothing is lost; exits 1 on a violation\n"
         "  --monkey-waive NAME count the monkey violation NAME without failing on it (repeatable)\n"
         "  --fullscreen        desktop: start full screen\n"
         "  --help              this text\n";
}

// When an option is repeated the last value wins, except for --monkey-waive, whose names add up.
// --help only sets a flag, so a wrong option after it is still reported.
ParseResult parseOptions(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of r, which keeps the options read before the error.
  auto fail = [&](const std::string& e) {
    r.error = e;
    return r;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read a value as an option.
    // Whatever follows is taken, even a word that starts with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--scene") {
      int n = 0;
      if (!value(v) || !parseNumber(v, n, 0, 9999)) return fail("--scene needs a build index, a number from 0");
      o.scene = n;
    } else if (a == "--scene-file") {
      if (!value(v) || v.empty()) return fail("--scene-file needs a path");
      o.sceneFile = v;
    } else if (a == "--content") {
      if (!value(v) || v.empty()) return fail("--content needs a folder");
      o.contentDir = v;
    } else if (a == "--size") {
      if (!value(v) || !parseSize(v, o.width, o.height)) return fail("--size needs WxH, each 16 to 16384 (1280x720)");
      o.sizeGiven = true;
    } else if (a == "--seed") {
      // The bounds must have exactly the type of o.seed, since parseNumber deduces one T from all
      // three.
      if (!value(v) || !parseNumber(v, o.seed, 0u, std::numeric_limits<unsigned>::max()))
        return fail("--seed needs a number from 0 to 4294967295");
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return fail("--script needs a file");
      o.script = v;
    } else if (a == "--log") {
      if (!value(v) || v.empty()) return fail("--log needs a file");
      o.logFile = v;
    } else if (a == "--analytics") {
      if (!value(v) || v.empty()) return fail("--analytics needs a file");
      o.analyticsFile = v;
    } else if (a == "--settings") {
      if (!value(v) || v.empty()) return fail("--settings needs a file");
      o.settingsFile = v;
    } else if (a == "--ads") {
      if (!value(v) || !platform::parseAdsMode(v, o.adsMode)) return fail("--ads needs ready, none or fail");
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v) || !parseNumber(v, n, 0LL, 100000000LL)) return fail("--frames needs a number from 0");
      o.frames = n;
    } else if (a == "--monkey") {
      unsigned seed = 0;
      if (!value(v) || !parseNumber(v, seed, 0u, std::numeric_limits<unsigned>::max()))
        return fail("--monkey needs a seed, a number from 0 to 4294967295");
      o.monkey = seed;
    } else if (a == "--monkey-waive") {
      const auto& names = monkeyViolationNames();
      // Checked against the monkey's own list, so a misspelt name stops the run here and the
      // message shows the accepted ones.
      if (!value(v) || std::find(names.begin(), names.end(), v) == names.end()) {
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
        return fail("--monkey-waive needs the name of a monkey violation: " + known);
      }
      o.monkeyWaive.insert(v);
    } else {
      return fail("unknown option " + a);
    }
  }
  // An empty sceneFile or script means the option was not given, which is why the loop refuses
  // empty values for them.
  if (o.scene && !o.sceneFile.empty()) return fail("--scene and --scene-file exclude each other");
  if (!o.headless && !o.script.empty()) return fail("--script needs --headless");
  if (!o.script.empty() && o.frames) return fail("--frames is for runs without a script; use `frames N` in the script");
  if (o.headless && o.fullscreen) return fail("--fullscreen is for the desktop window");
  if (o.monkey && !o.headless) return fail("--monkey needs --headless");
  if (o.monkey && !o.script.empty()) return fail("--monkey and --script exclude each other");
  if (!o.monkeyWaive.empty() && !o.monkey) return fail("--monkey-waive is for --monkey runs");
  return r;
}

std::string defaultContentDir() {
#ifdef PAWHOUSE_SOURCE_DIR
  // With an error_code, is_directory answers false on a failure instead of throwing, and the
  // fallback below is used.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::path(PAWHOUSE_SOURCE_DIR) / "content";
  if (std::filesystem::is_directory(p, ec)) return p.string();
#endif
  // A relative path, so it depends on the folder the program is started from.
  return "content";
}

}  // namespace app
