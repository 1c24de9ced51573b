#include "app/runner/runner.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/runner/monkey.h"
#include "engine/camera.h"
#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/input.h"
#include "engine/world.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/remote_settings.h"

namespace app {

Runner::Runner(engine::World& world, std::ostream& err) : world_(world), err_(err) {}

int Runner::run(const Script& script) {
  file_ = script.file;
  for (const Command& c : script.commands) {
    current_ = &c;
    try {
      c.run(*this);
    } catch (const CommandFailed& e) {
      fail(e.what());
    }
  }
  current_ = nullptr;
  if (failures_) err_ << file_ << ": " << failures_ << (failures_ == 1 ? " failure" : " failures") << "\n";
  return failures_ ? 1 : 0;
}

void Runner::frames(long long n) {
  for (long long i = 0; i < n; ++i) world_.tick(kFrameTime);
}

engine::Vec2 Runner::toScreen(engine::Vec2 p, bool screen) const {
  if (screen) return p;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) throw CommandFailed("no main camera to turn world coordinates into screen pixels (add \"screen\")");
  return cam->worldToScreenPoint({p.x, p.y, 0}).xy();
}

void Runner::down(int finger, engine::Vec2 screen) {
  fingers_[static_cast<size_t>(finger)] = screen;
  world_.input().touchDown(finger, screen);
}
void Runner::move(int finger, engine::Vec2 screen) {
  fingers_[static_cast<size_t>(finger)] = screen;
  world_.input().touchMove(finger, screen);
}
void Runner::up(int finger, engine::Vec2 screen) {
  fingers_[static_cast<size_t>(finger)] = screen;
  world_.input().touchUp(finger, screen);
}
engine::Vec2 Runner::fingerPosition(int finger) const { return fingers_[static_cast<size_t>(finger)]; }

void Runner::fail(const std::string& message) {
  ++failures_;
  if (current_)
    err_ << file_ << ":" << current_->line.number << ": " << current_->line.text << "\n  " << message << " (frame "
         << world_.frameCount() << ")\n";
  else
    err_ << "pawhouse: " << message << " (frame " << world_.frameCount() << ")\n";
}

namespace {

int usageError(std::ostream& err, const std::string& program, const std::string& message) {
  err << program << ": " << message << "\n" << usage(program);
  return 2;
}

}  // namespace

int runMain(int argc, const char* const* argv, const FrontEnds& frontEnds, std::ostream& out, std::ostream& err) {
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "pawhouse";
  ParseResult parsed = parseOptions(argc, argv);
  if (!parsed.error.empty()) return usageError(err, program, parsed.error);
  const Options& o = parsed.options;
  if (o.help) {
    out << usage(program);
    return 0;
  }
  if (!o.headless && !frontEnds.desktop)
    return usageError(err, program, "this build has no desktop window; run with --headless");

  // The whole script is read before anything runs, so a mistake stops it before the first frame.
  Script script;
  if (!o.script.empty()) {
    std::string text;
    if (!engine::readTextFile(o.script, text)) {
      err << program << ": cannot read the script " << o.script << "\n";
      return 2;
    }
    std::vector<ParseProblem> problems;
    if (!parseScript(text, o.script, script, problems)) {
      for (auto& p : problems) err << o.script << ":" << p.line << ": " << p.message << "\n";
      return 2;
    }
  }

  try {
    // Made before the world and gone after it: the world's components let go of their notices
    // when the world closes.
    platform::JsonFileRemoteSettings settings;
    platform::LocalAds ads(o.adsMode);
    const platform::ScopedAds activeAds(&ads);
    engine::World world;
    if (!o.logFile.empty()) {
      if (!world.log().toFile(o.logFile)) {
        err << program << ": cannot write the log file " << o.logFile << "\n";
        return 2;
      }
    } else {
      world.log().toStderr();
    }
    if (!o.headless) world.log().setLineLimit(10000);  // hours of play; the sink keeps every line
    world.random().seed(o.seed);
    // Events are sent only to a file asked for; the service lives as long as this run.
    std::unique_ptr<platform::JsonLinesAnalytics> analytics;
    if (!o.analyticsFile.empty()) {
      analytics = std::make_unique<platform::JsonLinesAnalytics>(o.analyticsFile);
      if (!analytics->isOpen()) {
        err << program << ": cannot write the analytics file " << o.analyticsFile << "\n";
        return 2;
      }
    }
    const platform::ScopedAnalytics activeAnalytics(analytics.get());
    // Settings that cannot be read are reported and the game starts with every default: a
    // broken file must not keep a child from playing.
    // Without a file every setting takes its default; scripts may still set keys.
    if (!o.settingsFile.empty())
      if (const std::string why = settings.load(o.settingsFile); !why.empty())
        err << program << ": the remote settings are not used, every setting takes its default: " << why << "\n";
    const platform::ScopedRemoteSettings activeSettings(&settings);
    // The pretend advertising service runs on the game loop: its clock advances before each frame.
    world.frameBegins.add(&ads, [&ads](double frameTime) { ads.advance(frameTime); });
    world.setScreenSize(o.width, o.height);

    engine::ContentSettings content;
    try {
      content = engine::loadContent(world, o.contentDir.empty() ? defaultContentDir() : o.contentDir);
    } catch (const engine::DataError& e) {
      err << program << ": " << e.what() << "\n";
      return 1;
    }

    Runner runner(world, err);
    runner.screenshot = frontEnds.screenshot;
    runner.screenWidth = o.width;
    runner.screenHeight = o.height;
    runner.settings = &settings;
    engine::installSceneLoader(world, content,
                               [&](const engine::DataError& e) { runner.fail(std::string("scene load failed: ") + e.what()); });

    if (!o.sceneFile.empty()) {
      try {
        engine::loadSceneFile(world, o.sceneFile);
      } catch (const engine::DataError& e) {
        err << program << ": " << e.what() << "\n";
        return 1;
      }
    } else {
      int index = o.scene.value_or(kDefaultScene);
      if (index >= world.sceneCount())
        return usageError(err, program,
                          "no scene with build index " + std::to_string(index) + " (the build list has " +
                              std::to_string(world.sceneCount()) + ")");
      // The game opens on level 1, which brings the characters and every prop; the monkey
      // plays another scene as a child reaches it, after level 1. (A script or a plain run
      // opens exactly the scene asked for.)
      constexpr int kLevel1 = 1;
      if (o.monkey && index != kLevel1 && index < world.sceneCount() && kLevel1 < world.sceneCount()) {
        world.loadSceneNow(kLevel1);
        world.tick(Runner::kFrameTime);
      }
      world.loadSceneNow(index);
      if (runner.failures()) return 1;
    }

    int code = 0;
    if (!o.headless) {
      DesktopOptions d = o.desktop();
      // As a settings service that fetches at launch and when the app comes back: the file is
      // read again and the game hears of it.
      d.refreshSettings = [&settings, &err, &program] {
        if (const std::string why = settings.reload(); !why.empty())
          err << program << ": the remote settings could not be read again, every setting takes its default: " << why << "\n";
      };
      code = frontEnds.desktop(world, d);
    }
    else if (!o.script.empty()) code = runner.run(script);
    else if (o.monkey) {
      MonkeyOptions m;
      m.seed = *o.monkey;
      m.frames = o.frames.value_or(m.frames);
      m.waived = o.monkeyWaive;
      if (world.activeSceneIndex() >= 0) m.level = world.activeSceneIndex();
      code = std::max(runMonkey(world, m, err), runner.failures() ? 1 : 0);
    } else {
      runner.frames(o.frames.value_or(1));
      code = runner.failures() ? 1 : 0;
    }
    // A log that could not be written is a failed run, even when every check held.
    if (const std::string& why = world.log().writeError(); !why.empty()) {
      err << program << ": " << why << "\n";
      code = std::max(code, 1);
    }
    return code;
  } catch (const std::exception& e) {
    err << program << ": stopped by an error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
