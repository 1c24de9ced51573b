// The pawhouse program headless: options, scripts, checks, dumps, exit codes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/data/content.h"
#include "engine/input.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/world.h"
#include "scratch_dir.h"

namespace {

// Follows the finger that pressed on it; a stand-in for the game's drag handling.
class ScenarioFollower : public engine::Behaviour {
  ENGINE_COMPONENT(ScenarioFollower)
 public:
  bool dragging = false;
  int drops = 0;
  engine::Ref<engine::GameObject> home;
  // These names are what scripts and dumps use: `ScenarioFollower.drops` in an expect line reads
  // the field given here as "drops".
  void reflect(engine::Reflector& r) override {
    r("dragging", dragging);
    r("drops", drops);
    r("home", home);
  }
  void onPointerDown() override { dragging = true; }
  void onPointerDrag() override { follow(); }
  // Follows once more before letting go, so that the ball and the logged position match the
  // finger's last place if it is still among the touches.
  void onPointerUp() override {
    follow();
    dragging = false;
    ++drops;
    engine::Vec3 p = transform().position();
    // Gives every drop a log line, which the full-disk test below needs in order to have something
    // to write.
    engine::debugLog("ScenarioFollower dropped at " + std::to_string(p.x) + " " + std::to_string(p.y));
  }

 private:
  // Only finger 0 moves the ball; when it is not among the touches, the ball stays where it is.
  // The ball keeps its own z, because the z of the converted point belongs to the camera's
  // conversion and would change the ball's depth.
  void follow() {
    for (auto& t : world().input().touches())
      if (t.fingerId == 0) {
        engine::Vec3 w = engine::Camera::main()->screenToWorldPoint({t.position.x, t.position.y, 0});
        transform().setPosition({w.x, w.y, transform().position().z});
      }
  }
};
// No test adds this component in code: the drag scene names it, and the registration lets the
// loader find it.
ENGINE_REGISTER_COMPONENT(ScenarioFollower)

const std::string kSource = PAWHOUSE_SOURCE_DIR;

// What one run of the program left behind. Throughout these tests code 0 is a pass, 1 a check or
// command that failed while running, and 2 options or a script refused before the run.
struct Outcome {
  int code;
  std::string out, err;
};

struct RunnerTest : ::testing::Test {
  // Must stay above `dir`, which is initialised from it; members are built in the order they are
  // declared.
  testsupport::ScratchDir scratch{"runner"};
  const std::filesystem::path dir = scratch.dir();
  std::string path(const std::string& name) const { return (dir / name).string(); }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // is complete when the runner opens it. An existing file of that name is overwritten.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return path(name);
  }
  // argv holds pointers into the strings of `args`, so `args` must not change or go away until
  // runMain returns. The default `fe` is empty, which stands for a program built with neither a
  // window nor a painter.
  Outcome run(std::vector<std::string> args, app::FrontEnds fe = {}) {
    std::vector<const char*> argv{"pawhouse"};
    for (auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = app::runMain(static_cast<int>(argv.size()), argv.data(), fe, out, err);
    return {code, out.str(), err.str()};
  }
  // A headless run of a script over the drag scene, with the log in a file.
  Outcome script(const std::string& text, app::FrontEnds fe = {}) {
    // The script is always called s.txt, which is why the tests look for "s.txt:LINE:" in the
    // errors. A second call in the same test overwrites both the script and its arguments' file.
    return run({"--headless", "--content", kSource + "/content", "--scene-file", kSource + "/tests/scenarios/drag.json",
                "--log", path("log.txt"), "--script", write("s.txt", text)},
               fe);
  }
};

TEST_F(RunnerTest, ScenarioDragMovesTheBallAndTheDumpShowsIt) {
  std::string text;
  ASSERT_TRUE(engine::readTextFile(kSource + "/tests/scenarios/drag.txt", text));
  // The dump is appended to the scenario, so it records the state after the last command. The line
  // break in front keeps it a command of its own even if the file does not end with one.
  Outcome r = script(text + "\ndump " + path("dump.json") + "\n");
  EXPECT_EQ(r.code, 0) << r.err;
  engine::Json dump = engine::parseJsonFile(path("dump.json"));
  const engine::Json* ball = nullptr;
  for (auto& o : dump["objects"])
    if (o["path"] == "/Room/Ball") ball = &o;
  ASSERT_NE(ball, nullptr);
  EXPECT_NEAR((*ball)["position"][0].get<double>(), 2.5, 1e-3);
  EXPECT_NEAR((*ball)["position"][1].get<double>(), 1.5, 1e-3);
  // Index 2 relies on the order of the ball's components in drag.json; adding one before the
  // follower there breaks these two checks.
  EXPECT_EQ((*ball)["components"][2]["type"], "ScenarioFollower");
  EXPECT_EQ((*ball)["components"][2]["home"], "/Room/Basket");
}

TEST_F(RunnerTest, FailedChecksReportLineExpectedFoundAndWhereThenExitOne) {
  Outcome r = script(
      "frames 1\n"
      "expect /Room/Ball.position ~= [5, 5] 0.1   # wrong on purpose\n"
      "expect /Room/Ball:ScenarioFollower.drops == 0\n"
      "expect /Room/Nothing.active == true\n"
      "expect /Room/Ball:Rigidbody2D.simulated == true\n"
      "log contains \"never written\"\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("s.txt:2: expect /Room/Ball.position ~= [5, 5] 0.1"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("expected /Room/Ball.position ~= [5,5] within 0.1, found [-2.0,0.0,-11.0] at /Room/Ball"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("s.txt:3:"), std::string::npos) << "a check that holds says nothing";
  EXPECT_NE(r.err.find("s.txt:4:"), std::string::npos);
  EXPECT_NE(r.err.find("no object at /Room/Nothing"), std::string::npos);
  EXPECT_NE(r.err.find("/Room/Ball has no Rigidbody2D"), std::string::npos);
  EXPECT_NE(r.err.find("s.txt:6:"), std::string::npos);
  EXPECT_NE(r.err.find("4 failures"), std::string::npos);
}

// One faulty script line and a piece of the message it must give. The piece is searched for
// anywhere in the errors, so the wording around it may change.
struct ParseCase {
  const char* line;
  const char* message;
};
// An approximate check takes its last word as the tolerance, and words end at spaces. So `~= [1,
// 2]` leaves "[1," as the value and "2]" as the tolerance, which is the message expected for it
// below.
const ParseCase kParseCases[] = {
    {"frobnicate 1", "unknown command \"frobnicate\""},
    {"frames", "wrong number of arguments"},
    {"frames -1", "N must be a whole number"},
    {"frames 1.5", "N must be a whole number"},
    {"seconds x", "S must be a number"},
    {"down 10 0 0", "the finger must be a whole number from 0 to 9"},
    {"down 0 1", "wrong number of arguments"},
    {"move 0 1 2 world", "expected \"screen\""},
    {"up 0 1", "give both X and Y"},
    {"tap nan 1", "X must be a number"},
    {"drag 0 0 0 1 1", "wrong number of arguments"},
    {"drag 0 0 0 1 1 -1", "SECONDS must be from 0"},
    // Far past a day: the count of frames would overflow before a check made on it.
    {"seconds 1e300", "S must be from 0 to a day"},
    {"drag 0 0 0 1 1 1e300", "SECONDS must be from 0 to a day"},
    {"seconds 86401", "S must be from 0 to a day"},
    {"load x", "N must be a whole number"},
    {"dump", "wrong number of arguments"},
    {"expect /A.position", "wrong number of arguments"},
    {"expect /A.position != 1", "expected == or ~="},
    {"expect /A.position ~= [1, 2]", "the tolerance must be a number, not \"2]\""},
    {"expect /A.position ~= 1", "needs a value and a tolerance"},
    {"expect /A.position ~= \"x\" 0.1", "compares numbers"},
    {"expect /A.position ~= 1 -0.1", "the tolerance must not be negative"},
    {"expect /A.colour == 1", "\"colour\" is no object field"},
    {"expect /A:Camera == 1", "expected PATH:Component.field"},
    {"expect /A:Camera.slots[x] == 1", "is not a number"},
    {"expect .position == 1", "the object path is missing"},
    {"log contains \"open", "a quote is not closed"},
    {"log has \"x\"", "expected log contains"},
};

TEST_F(RunnerTest, ParseErrorsGiveLineNumbersAndStopBeforeAnythingRuns) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.line);
    // The bad line is the fourth: the comment and the blank line above it count too. The dump
    // after it is valid, so its file would appear if the runner carried out the good lines of a
    // faulty script.
    Outcome r = script(std::string("frames 1\n# a comment\n\n") + c.line + "\ndump " + path("never.json") + "\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("s.txt:4: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(path("never.json")));
  }
}

// Comparing, copying and printing a value recurse; a value nested a hundred thousand deep used
// to take the runner down while the script was read.
TEST_F(RunnerTest, AValueNestedTooDeepIsRefusedWhenTheScriptIsRead) {
  const size_t depth = 100000;
  Outcome deep = script("expect /Room/Ball.position == " + std::string(depth, '[') + "1" + std::string(depth, ']') +
                        "\ndump " + path("never.json") + "\n");
  EXPECT_EQ(deep.code, 2);
  EXPECT_NE(deep.err.find("s.txt:1: the value nests deeper than 64 levels"), std::string::npos) << deep.err.substr(0, 300);
  EXPECT_FALSE(std::filesystem::exists(path("never.json")));
  // As deep as allowed still reads and compares.
  Outcome ok = script("expect /Room/Ball.position == " + std::string(63, '[') + "[-2, 0]" + std::string(63, ']') + "\n");
  // 63 brackets around `[-2, 0]` make 64 levels, exactly the limit. Code 1 instead of 2 shows that
  // the value got through reading and failed only in the comparison.
  EXPECT_EQ(ok.code, 1) << "read, ran, and did not match";
  EXPECT_NE(ok.err.find("s.txt:1: expect"), std::string::npos) << ok.err.substr(0, 300);
}

TEST_F(RunnerTest, EveryParseProblemIsListed) {
  Outcome r = script("frames x\nframes 1\nnope\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("s.txt:1:"), std::string::npos);
  EXPECT_NE(r.err.find("s.txt:3:"), std::string::npos);
  EXPECT_EQ(r.err.find("s.txt:2:"), std::string::npos);
}

TEST_F(RunnerTest, BadOptionsPrintUsageAndExitTwo) {
  // Covers unknown options, missing values, malformed or negative numbers, and options that do not
  // go together: --scene with --scene-file, --script with --frames, --script without --headless,
  // and --fullscreen with it. `--scene 99` is a well-formed number and is refused all the same.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"--headless", "--scene"}, {"--headless", "--scene", "x"}, {"--headless", "--scene", "-1"},
      {"--headless", "--size", "100"}, {"--headless", "--size", "0x100"}, {"--headless", "--seed", "-3"},
      {"--headless", "--frames", "many"}, {"--headless", "--scene", "0", "--scene-file", "a.json"},
      {"--script", "x.txt"}, {"--headless", "--script", "x.txt", "--frames", "3"},
      {"--headless", "--scene", "99", "--log", "/dev/null"}, {"--headless", "--fullscreen"}};
  for (auto& args : cases) {
    SCOPED_TRACE(args.back());
    Outcome r = run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: pawhouse"), std::string::npos) << r.err;
  }
  // Help that was asked for is no error: it goes to the normal output and exits with 0, whereas
  // the cases above print the usage to the error stream.
  Outcome help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--scene-file PATH"), std::string::npos);
}

TEST_F(RunnerTest, WithoutADesktopTheProgramAsksForHeadless) {
  Outcome r = run({});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("run with --headless"), std::string::npos);
}

// Gives neither --content nor a scene, so the runner has to find both by its own defaults.
TEST_F(RunnerTest, HeadlessRunsFramesOfTheDefaultScene) {
  Outcome r = run({"--headless", "--frames", "3", "--log", path("log.txt")});
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(RunnerTest, ScreenshotsGoThroughThePainterWhenThereIsOne) {
  // The script itself is valid, so without a painter the command fails when it is carried out,
  // with code 1 and not 2.
  Outcome without = script("screenshot " + path("a.png") + "\n");
  EXPECT_EQ(without.code, 1);
  EXPECT_NE(without.err.find("screenshots need the painter"), std::string::npos);

  app::FrontEnds fe;
  std::string asked;
  // Only notes what it was asked for and writes no picture; the run below passes on its `true`
  // alone. The size was not given, so 1280x720 is the runner's default.
  fe.screenshot = [&](engine::World&, const std::string& png, int w, int h, std::string*) {
    asked = png + " " + std::to_string(w) + "x" + std::to_string(h);
    return true;
  };
  Outcome with = script("screenshot " + path("a.png") + "\n", fe);
  EXPECT_EQ(with.code, 0) << with.err;
  EXPECT_EQ(asked, path("a.png") + " 1280x720");
}

// A picture is written beside its file and renamed over it, which would replace whatever the
// name stands for: a device, a pipe, a link. Only a plain file (or no file) is written.
TEST_F(RunnerTest, ScreenshotsReplaceOnlyRegularFiles) {
  app::FrontEnds fe;
  int painted = 0;
  // Like the painter: a new file, renamed over the one asked for.
  fe.screenshot = [&](engine::World&, const std::string& png, int, int, std::string*) {
    ++painted;
    std::ofstream(path("painted.tmp")) << "png";
    // With an error code, a rename that fails is returned as false instead of throwing through the
    // runner.
    std::error_code ec;
    std::filesystem::rename(path("painted.tmp"), png, ec);
    return !ec;
  };
  struct Case {
    const char* what;
    // Called inside the loop, just before the run, so each case sets up its own file only when its
    // turn comes.
    std::function<std::string()> make;  // returns the FILE to give the command
    bool refused;
  };
  // The second case asks for t.png, which does not exist, but puts a pipe at t.png.part; the name
  // used for the temporary has to be checked as well as the final one. Opening a pipe for writing
  // waits for a reader, so a missed check here could hang the test instead of failing it.
  const std::vector<Case> cases = {
      {"a pipe", [&] { ::mkfifo(path("pipe.png").c_str(), 0600); return path("pipe.png"); }, true},
      {"a pipe as the temporary", [&] { ::mkfifo(path("t.png.part").c_str(), 0600); return path("t.png"); }, true},
      {"a link", [&] { std::filesystem::create_symlink("/dev/null", path("link.png")); return path("link.png"); }, true},
      {"a folder", [&] { std::filesystem::create_directory(path("dir.png")); return path("dir.png"); }, true},
      {"a plain file", [&] { std::ofstream(path("old.png")) << "old"; return path("old.png"); }, false},
      {"nothing yet", [&] { return path("new.png"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    painted = 0;
    const std::string file = c.make();
    // symlink_status looks at the link itself and not at /dev/null behind it, so a link replaced
    // by a picture would be noticed. For a name with nothing there it gives not_found, which must
    // still hold after a refused run.
    const auto before = std::filesystem::symlink_status(file).type();
    Outcome r = script("screenshot " + file + "\n", fe);
    if (c.refused) {
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(painted, 0);
      EXPECT_NE(r.err.find("exists and is not a regular file"), std::string::npos) << r.err;
      EXPECT_EQ(std::filesystem::symlink_status(file).type(), before) << "left as it was";
    } else {
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(painted, 1);
    }
  }
}

// A log that cannot be written (a full disk) is said once, and the run does not pass.
TEST_F(RunnerTest, ALogThatCannotBeWrittenFailsTheRunAndIsReportedOnce) {
  // /dev/full is a Linux device on which every write fails as if the disk were full; other systems
  // may not have it.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // Two taps log two drops, so there is more than one line that cannot be written. The expect line
  // holds, which leaves the log as the only reason for code 1.
  Outcome r = run({"--headless", "--content", kSource + "/content", "--scene-file", kSource + "/tests/scenarios/drag.json",
                   "--log", "/dev/full", "--script", write("s.txt", "tap -2 0\ntap -2 0\nexpect /Room/Ball:ScenarioFollower.drops == 2\n")});
  EXPECT_EQ(r.code, 1);
  const std::string said = "cannot write the log file /dev/full: No space left on device";
  const size_t first = r.err.find(said);
  EXPECT_NE(first, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(said, first + 1), std::string::npos) << "said more than once: " << r.err;

  // The same scene with a writable log passes, so the failure above comes from the log and not
  // from the scene.
  Outcome fine = run({"--headless", "--content", kSource + "/content", "--scene-file",
                      kSource + "/tests/scenarios/drag.json", "--log", path("log.txt"), "--script",
                      write("s.txt", "tap -2 0\n")});
  EXPECT_EQ(fine.code, 0) << fine.err;
}

// In pixels the ball starts at 640 - 2 * 72 = 496, 360, which is where finger 0 presses; the tap
// before it must therefore leave the ball in place. The move to 640, 432 is world (0, 1), as 432 -
// 360 is one unit up, and the ball keeps its z of -11.
TEST_F(RunnerTest, TapSecondsLoadAndScreenCoordinates) {
  // The ball is at world (-2, 0); the camera at 0,0 with half-height 5 on 1280x720: 72 px a unit.
  Outcome r = script(
      "tap -2 0\n"
      "expect /Room/Ball:ScenarioFollower.drops == 1\n"
      "down 0 496 360 screen\n"
      "seconds 0.5\n"
      "expect /Room/Ball:ScenarioFollower.dragging == true\n"
      "move 0 640 432 screen\n"
      "frames 1\n"
      "up 0\n"
      "frames 1\n"
      "expect /Room/Ball.position ~= [0, 1, -11] 0.001\n"
      "expect /Room/Ball.exists == true\n"
      "load 0\n"
      "expect /Room/Ball.exists == false\n"
      "load 7\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("s.txt:14:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no scene with build index 7"), std::string::npos);
  EXPECT_EQ(r.err.find("s.txt:13:"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("s.txt:10:"), std::string::npos) << r.err;
}

// The expected value may be written in several ways: a colour as hex or as a list, an asset by its
// name, an object by its path without the leading slash. The camera's path has a space in it, so
// the whole word needs quotes.
TEST_F(RunnerTest, ValuesCompareByKind) {
  Outcome r = script(
      "expect /Room/Ball:SpriteRenderer.color == \"#ffffff\"\n"
      "expect /Room/Ball:SpriteRenderer.color == [1, 1, 1, 1]\n"
      "expect /Room/Ball:SpriteRenderer.sprite == prop_ball\n"
      "expect /Room/Ball:SpriteRenderer.enabled == true\n"
      "expect /Room/Ball:ScenarioFollower.home == Room/Basket\n"
      "expect /Room/Ball:CircleCollider2D.radius == 0.3\n"
      "expect /Room/Ball:CircleCollider2D.offset == [0, 0]\n"
      "expect /Room/Ball.rotation ~= 360 0.01\n"
      "expect /Room/Ball.layer == 17\n"
      "expect \"/Main Camera.tag\" == MainCamera\n"
      "expect /Room/Ball.name == \"Ball\"\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

// After a second of falling the ball's speed is 9.81 downwards, one second of gravity. The car's
// check gives two numbers and leaves its z unchecked, and bodyType matches both by name and by
// number.
TEST_F(RunnerTest, BodiesMoveInTheTestRoomThroughTheRealContent) {
  Outcome r = run({"--headless", "--scene-file", kSource + "/content/scenes/test_room.json", "--log", path("log.txt"),
                   "--script", write("s.txt",
                                     "seconds 1\n"
                                     "expect /Ball.position ~= [-3, -3.003, -11.5] 0.01\n"
                                     "expect /Ball:Rigidbody2D.velocity ~= [0, -9.81] 0.001\n"
                                     "expect /Car.position ~= [1, -3.7] 0.001\n"
                                     "expect /Car:Rigidbody2D.bodyType == Kinematic\n"
                                     "expect /Car:Rigidbody2D.bodyType == 1\n")});
  EXPECT_EQ(r.code, 0) << r.err;
}

// A # inside quotes is text and only the one outside starts a comment. The words lose their quotes
// and escapes, while `text` keeps the line as it was typed, without the comment and the spaces
// before it.
TEST(ScriptWords, QuotesEscapesAndComments) {
  app::Line l = app::splitLine("expect \"/A B:C.d\" == \"x # \\\"y\\\"\"  # note", 3);
  ASSERT_EQ(l.words.size(), 4u);
  EXPECT_EQ(l.words[1].text, "/A B:C.d");
  EXPECT_EQ(l.words[3].text, "x # \"y\"");
  EXPECT_EQ(l.text, "expect \"/A B:C.d\" == \"x # \\\"y\\\"\"");
}

}  // namespace
