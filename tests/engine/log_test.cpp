// The debug log: what memory keeps, and what the sink receives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "engine/log.h"
#include "engine/world.h"
#include "scratch_dir.h"

using namespace engine;

namespace {

// Copies the kept lines into a vector, so that they compare with a literal list whatever container
// the log holds them in.
std::vector<std::string> kept(const Log& log) { return {log.lines().begin(), log.lines().end()}; }

TEST(Log, ByDefaultEveryLineIsKept) {
  Log log;
  for (int i = 0; i < 20000; ++i) log.debug("line " + std::to_string(i));
  ASSERT_EQ(log.lines().size(), 20000u);
  EXPECT_EQ(log.lines().front(), "line 0");
  EXPECT_TRUE(log.contains("line 19999"));
}

TEST(Log, WithALimitMemoryKeepsTheMostRecentLinesAndTheSinkGetsThemAll) {
  testsupport::ScratchDir scratch{"log"};
  const std::string file = scratch.path("log.txt");
  Log log;
  ASSERT_TRUE(log.toFile(file));
  log.setLineLimit(3);
  for (const char* line : {"a", "b", "c", "d", "e"}) log.debug(line);
  EXPECT_EQ(kept(log), (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_FALSE(log.contains("a"));
  EXPECT_EQ(log.count("e"), 1u);
  // The log is still open here and nothing has flushed it, so the comparison also needs each line
  // to have reached the file by the time debug returns.
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(), "a\nb\nc\nd\ne\n");
}

TEST(Log, ALowerLimitDropsTheOldestAtOnceAndZeroKeepsEverythingAgain) {
  Log log;
  for (const char* line : {"a", "b", "c", "d"}) log.debug(line);
  // Trimming needs no further debug call: four lines become c and d as soon as the limit is set.
  log.setLineLimit(2);
  EXPECT_EQ(kept(log), (std::vector<std::string>{"c", "d"}));
  log.setLineLimit(0);
  for (const char* line : {"e", "f"}) log.debug(line);
  EXPECT_EQ(kept(log), (std::vector<std::string>{"c", "d", "e", "f"}));
}

// A desktop session runs for hours: its log keeps a bounded ring; the file keeps every line.
TEST(Log, ADesktopSessionKeepsABoundedRingWhileItsFileGetsEveryLine) {
  testsupport::ScratchDir scratch{"desktop_log"};
  const std::string file = scratch.path("log.txt");
  const std::string source = PAWHOUSE_SOURCE_DIR;
  std::vector<std::string> args{"pawhouse",   "--content", source + "/content", "--scene-file",
                                source + "/tests/scenarios/drag.json", "--log", file};
  std::vector<const char*> argv;
  // The pointers refer into the strings of args, so args must not grow or change until runMain has
  // returned.
  for (auto& a : args) argv.push_back(a.c_str());
  size_t limit = 0, keptAfter = 0;
  app::FrontEnds fe;
  fe.desktop = [&](World& w, const app::DesktopOptions&) {
    limit = w.log().lineLimit();
    // Twice the limit plus ten overruns the ring whatever size the session chose.
    for (size_t i = 0; i < 2 * limit + 10; ++i) w.log().debug("played " + std::to_string(i));
    keptAfter = w.log().lines().size();
    return 0;
  };
  std::ostringstream out, err;
  ASSERT_EQ(app::runMain(static_cast<int>(argv.size()), argv.data(), fe, out, err), 0) << err.str();
  // Both numbers start at zero, so without this check the next one would also pass if the desktop
  // hook had never run.
  EXPECT_GT(limit, 0u);
  EXPECT_EQ(keptAfter, limit);
  std::ifstream in(file);
  size_t written = 0;
  // Counts lines that start with the prefix; whatever else the session logs is left out.
  for (std::string line; std::getline(in, line);) written += line.rfind("played ", 0) == 0;
  EXPECT_EQ(written, 2 * limit + 10);
}

}  // namespace
