#pragma once
// The pawhouse program run inside the test process as a fresh process would run it, and the
// scripts that paint the README's pictures, played without touching the committed pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/runner/runner.h"
#include "engine/data/content.h"
#include "game/ClassWideState.h"
#ifdef PAWHOUSE_HAS_PAINTER
#include "app/painter/painter.h"
#endif

namespace testsupport {

struct Outcome {
  int code;
  std::string err;
};

// A run stands for a fresh process: the class-wide counters start as a new game's, since the
// scripts' checks name depths that carry the orders they hand out.
inline Outcome runPawhouse(const std::vector<std::string>& args, const app::FrontEnds& fe = {}) {
  pawhouse::ResetClassWideState();
  std::vector<const char*> argv{"pawhouse"};
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  int code = app::runMain(static_cast<int>(argv.size()), argv.data(), fe, out, err);
  return {code, out.str() + err.str()};
}

// Plays tests/scenarios/SCRIPT headless with `args` (the scene, and any other options) and every
// "screenshot docs/NAME" sent to `dir` instead: each check in the script must hold and each of its pictures (at least
// `atLeast`) must be painted. Without the painter a stand-in writes a placeholder file.
inline void playPictureScript(const std::filesystem::path& dir, const std::string& script,
                              const std::vector<std::string>& args, size_t atLeast) {
  const std::string source = PAWHOUSE_SOURCE_DIR;
  std::string text;
  ASSERT_TRUE(engine::readTextFile(source + "/tests/scenarios/" + script, text)) << script;
  const std::string from = "screenshot docs/";
  std::vector<std::string> pictures;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    const size_t end = text.find('\n', at);
    pictures.push_back(text.substr(at + from.size(), end - at - from.size()));
    text.replace(at, from.size(), "screenshot " + dir.string() + "/");
    at = text.find('\n', at);
  }
  ASSERT_GE(pictures.size(), atLeast) << script << " paints the README's pictures into docs/";
  const std::string shots = (dir / ("shots-" + script)).string();
  std::ofstream(shots) << text;

  app::FrontEnds fe;
#ifdef PAWHOUSE_HAS_PAINTER
  fe.screenshot = app::saveScreenshot;
#else
  fe.screenshot = [](engine::World&, const std::string& png, int, int, std::string*) {
    return static_cast<bool>(std::ofstream(png) << "png");
  };
#endif
  std::vector<std::string> all = {"--headless", "--content", source + "/content"};
  all.insert(all.end(), args.begin(), args.end());
  for (const std::string& a : {std::string("--log"), (dir / "log.txt").string(), std::string("--script"), shots})
    all.push_back(a);
  Outcome r = runPawhouse(all, fe);
  EXPECT_EQ(r.code, 0) << r.err;
  for (const std::string& p : pictures) {
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(dir / p, ec), 0u) << p;
  }
}

}  // namespace testsupport
