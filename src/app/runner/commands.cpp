// The built-in script commands. Each parser checks its words when the script is read and
// returns what the command does when it runs.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "app/runner/inspect.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "engine/data/dump.h"
#include "engine/input.h"
#include "engine/world.h"

namespace app {

// from_chars has to use up the whole word, so "1.5x" and "+3" are refused while "1e3" gives 1000.
// It also reads "inf" and "nan", which isfinite turns away, so later range checks see a finite
// value.
double ScriptNumber(const Word& w, const char* what) {
  double v = 0;
  const std::string& s = w.text;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
    throw ScriptError(std::string(what) + " must be a number, not \"" + s + "\"");
  return v;
}

namespace {

// words[0] is the command's own name, so min and max count only what follows it: "down 0 5 6" has
// four words and three arguments.
void argCount(const Line& l, size_t min, size_t max) {
  size_t n = l.words.size() - 1;
  if (n < min || n > max) throw ScriptError("wrong number of arguments");
}

double number(const Word& w, const char* what) { return ScriptNumber(w, what); }

// Both ends of the range are allowed. Integer from_chars stops at a point or an exponent, so "2.0"
// and "1e3" fail the end-of-word test, and a number too big for long long fails through res.ec.
long long whole(const Word& w, const char* what, long long min, long long max) {
  long long v = 0;
  const std::string& s = w.text;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || v < min || v > max)
    throw ScriptError(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", not \"" + s + "\"");
  return v;
}

constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;  // a day of game time

int finger(const Word& w) { return static_cast<int>(whole(w, "the finger", 0, engine::Input::kMaxFingers - 1)); }

// Reads "X Y [screen]" from word i on.
struct Point {
  engine::Vec2 p;
  bool screen = false;
};
// Needs words i and i + 1 to exist, which the callers make sure of by counting the words first;
// only the third word is optional.
Point point(const Line& l, size_t i) {
  Point pt;
  pt.p = {static_cast<float>(number(l.words[i], "X")), static_cast<float>(number(l.words[i + 1], "Y"))};
  if (i + 2 < l.words.size()) {
    if (l.words[i + 2].text != "screen") throw ScriptError("expected \"screen\" after the coordinates");
    pt.screen = true;
  }
  return pt;
}

// Checked before it becomes a frame count: a huge number of seconds would overflow the count
// and slip past a check made after it.
long long framesFor(double seconds, const char* what) {
  // Written as a negation so that NaN would fail too.
  if (!(seconds >= 0) || seconds > static_cast<double>(kMaxFrames) * Runner::kFrameTime)
    throw ScriptError(std::string(what) + " must be from 0 to a day");
  // Rounds to the nearest frame: under half a frame gives 0, which drag raises to 1.
  return std::llround(seconds / Runner::kFrameTime);
}

// Deeper values are refused when the script is read: comparing, copying and printing a value
// all recurse, and a value nested a hundred thousand deep would overflow the stack. Counted
// without recursion, for the same reason.
constexpr size_t kMaxValueDepth = 64;
// Walks the value with its own stack of nodes and depths. A plain number or string gives 0, [1]
// gives 1 and [[1]] gives 2. The result is exact only up to kMaxValueDepth: the walk stops at the
// first container beyond it, since the caller asks no more than whether the limit is passed.
size_t nestingDepth(const engine::Json& value) {
  size_t deepest = 0;
  std::vector<std::pair<const engine::Json*, size_t>> todo{{&value, 1}};
  while (!todo.empty()) {
    auto [j, depth] = todo.back();
    todo.pop_back();
    if (!j->is_structured()) continue;
    deepest = std::max(deepest, depth);
    if (depth > kMaxValueDepth) break;
    for (const engine::Json& e : *j) todo.push_back({&e, depth + 1});
  }
  return deepest;
}

engine::Json expectedValue(const std::string& text) {
  engine::Json j = parseExpected(text);
  if (nestingDepth(j) > kMaxValueDepth)
    throw ScriptError("the value nests deeper than " + std::to_string(kMaxValueDepth) + " levels");
  return j;
}

// Writing a picture replaces the file by renaming over it, so a path naming a device, a folder
// or anything else that is not a plain file (or whose temporary ".part" is one) is refused
// rather than replaced.
void refuseUnlessRegularOrMissing(const std::string& file) {
  for (const std::string& p : {file, file + ".part"}) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a symbolic link is refused even when it leads to
    // a regular file. A status that cannot be read gives neither accepted type and is refused as
    // well.
    const std::filesystem::file_status st = std::filesystem::symlink_status(p, ec);
    if (st.type() == std::filesystem::file_type::not_found || st.type() == std::filesystem::file_type::regular)
      continue;
    throw CommandFailed("screenshot " + file + " refused: " + p + " exists and is not a regular file");
  }
}

std::string fileArg(const Line& l) {
  argCount(l, 1, 1);
  if (l.words[1].text.empty()) throw ScriptError("the file name is empty");
  return l.words[1].text;
}

// What can be checked without a world is checked here; the returned action looks the target up
// when it runs and so compares the state of that moment. The value may span several words: in
// "expect /Door:Hinge.offset ~= [1, 2] 0.1" the last word is the tolerance and what stands between
// it and the operator is the value.
Action expectCommand(const Line& l) {
  if (l.words.size() < 4) throw ScriptError("wrong number of arguments");
  Target target = parseTarget(l.words[1].text);
  const std::string op = l.words[2].text;
  // Negative means exact comparison, both to matches and to the message below. A tolerance from
  // the script cannot collide with it, because negative ones are refused.
  double tolerance = -1;
  engine::Json expected;
  std::string shownValue;
  if (op == "==") {
    shownValue = l.from(3);
    expected = expectedValue(shownValue);
  } else if (op == "~=") {
    if (l.words.size() < 5) throw ScriptError("~= needs a value and a tolerance");
    tolerance = number(l.words.back(), "the tolerance");
    if (tolerance < 0) throw ScriptError("the tolerance must not be negative");
    shownValue = l.between(3, l.words.size() - 1);
    expected = expectedValue(shownValue);
    // Accepts one flat level only: [1, 2] passes, [] and [1, [2]] do not.
    auto numeric = [](const engine::Json& j) {
      if (j.is_number()) return true;
      if (!j.is_array() || j.empty()) return false;
      for (auto& e : j)
        if (!e.is_number()) return false;
      return true;
    };
    if (!numeric(expected)) throw ScriptError("~= compares numbers or arrays of numbers");
  } else {
    throw ScriptError("expected == or ~=, not \"" + op + "\"");
  }
  return [target, expected, tolerance](Runner& r) {
    Inspected found = inspect(r.world(), target);
    if (!matches(found, expected, tolerance))
      throw CommandFailed("expected " + target.text + (tolerance < 0 ? " == " : " ~= ") + expected.dump() +
                          (tolerance < 0 ? "" : " within " + engine::Json(tolerance).dump()) + ", found " +
                          found.json.dump() + " at " + found.where);
  };
}

// Searches every line the log holds when the command runs, not just those written since the
// previous command, for a plain case-sensitive substring. The mode is accepted only in all lower
// or all upper case.
Action logCommand(const Line& l) {
  argCount(l, 2, 2);
  const std::string mode = l.words[1].text;
  const std::string text = l.words[2].text;
  bool want;
  if (mode == "contains" || mode == "CONTAINS") want = true;
  else if (mode == "lacks" || mode == "LACKS") want = false;
  else throw ScriptError("expected log contains \"text\" or log lacks \"text\"");
  return [want, text](Runner& r) {
    const auto& lines = r.world().log().lines();
    const std::string* hit = nullptr;
    for (auto& line : lines)
      if (line.find(text) != std::string::npos) { hit = &line; break; }
    if (want && !hit) {
      std::string last = lines.empty() ? "the log is empty" : "the last line is \"" + lines.back() + "\"";
      throw CommandFailed("expected a debug line containing \"" + text + "\", found none (" + last + ")");
    }
    if (!want && hit) throw CommandFailed("expected no debug line containing \"" + text + "\", found \"" + *hit + "\"");
  };
}

}  // namespace

// Each parser turns its words into plain values and the action captures copies of them, so an
// action does not depend on the Line after parsing. Bad words raise ScriptError from the parser;
// what only the running game can show raises CommandFailed from the action.
void addBuiltinCommands(ScriptCommands& t) {
  t.add("frames", "frames N", [](const Line& l) -> Action {
    argCount(l, 1, 1);
    long long n = whole(l.words[1], "N", 0, kMaxFrames);
    return [n](Runner& r) { r.frames(n); };
  });
  t.add("seconds", "seconds S", [](const Line& l) -> Action {
    argCount(l, 1, 1);
    long long n = framesFor(number(l.words[1], "S"), "S");
    return [n](Runner& r) { r.frames(n); };
  });
  t.add("down", "down F X Y [screen]", [](const Line& l) -> Action {
    argCount(l, 3, 4);
    int f = finger(l.words[1]);
    Point pt = point(l, 2);
    return [f, pt](Runner& r) { r.down(f, r.toScreen(pt.p, pt.screen)); };
  });
  t.add("move", "move F X Y [screen]", [](const Line& l) -> Action {
    argCount(l, 3, 4);
    int f = finger(l.words[1]);
    Point pt = point(l, 2);
    return [f, pt](Runner& r) { r.move(f, r.toScreen(pt.p, pt.screen)); };
  });
  t.add("up", "up F [X Y] [screen]", [](const Line& l) -> Action {
    argCount(l, 1, 4);
    int f = finger(l.words[1]);
    if (l.words.size() == 2) return [f](Runner& r) { r.up(f, r.fingerPosition(f)); };  // where it is
    // Three words mean a lone X, or "screen" without a point. After this test four or five words
    // are left, enough for point.
    if (l.words.size() == 3) throw ScriptError("give both X and Y, or neither");
    Point pt = point(l, 2);
    return [f, pt](Runner& r) { r.up(f, r.toScreen(pt.p, pt.screen)); };
  });
  t.add("tap", "tap X Y [screen]", [](const Line& l) -> Action {
    argCount(l, 2, 3);
    Point pt = point(l, 1);
    return [pt](Runner& r) {
      // Converted once, so press and release hit the same screen position even if the view moves
      // in the frame between them.
      engine::Vec2 s = r.toScreen(pt.p, pt.screen);
      r.down(0, s);
      // Without this frame the finger would be down and up again before the world had a frame to
      // see it pressed.
      r.frames(1);
      r.up(0, s);
      r.frames(1);
    };
  });
  t.add("drag", "drag F X1 Y1 X2 Y2 SECONDS", [](const Line& l) -> Action {
    argCount(l, 6, 6);
    int f = finger(l.words[1]);
    engine::Vec2 a{static_cast<float>(number(l.words[2], "X1")), static_cast<float>(number(l.words[3], "Y1"))};
    engine::Vec2 b{static_cast<float>(number(l.words[4], "X2")), static_cast<float>(number(l.words[5], "Y2"))};
    // At least one step, so that the loop below runs and its last move lands on b; with 0 steps
    // the finger would be lifted at b without having moved there.
    long long n = std::max(1LL, framesFor(number(l.words[6], "SECONDS"), "SECONDS"));
    return [f, a, b, n](Runner& r) {
      r.down(f, r.toScreen(a, false));
      r.frames(1);
      for (long long i = 1; i <= n; ++i) {
        // With n = 4 the moves go to 0.25, 0.5, 0.75 and 1 of the way, and the drag takes six
        // frames counting the press and the release. Unlike in tap, each point is converted
        // afresh.
        r.move(f, r.toScreen(engine::lerp(a, b, static_cast<float>(i) / static_cast<float>(n)), false));
        r.frames(1);
      }
      r.up(f, r.toScreen(b, false));
      r.frames(1);
    };
  });
  t.add("load", "load N", [](const Line& l) -> Action {
    argCount(l, 1, 1);
    int n = static_cast<int>(whole(l.words[1], "N", 0, 9999));
    return [n](Runner& r) {
      // The number of scenes has to come from the running world; the parser's limit of 9999 merely
      // keeps the cast to int lossless.
      if (n >= r.world().sceneCount())
        throw CommandFailed("no scene with build index " + std::to_string(n) + " (the build list has " +
                            std::to_string(r.world().sceneCount()) + ")");
      r.world().loadScene(n);
      r.frames(1);
    };
  });
  t.add("dump", "dump FILE", [](const Line& l) -> Action {
    std::string file = fileArg(l);
    return [file](Runner& r) {
      // Opening truncates, so an earlier dump of the same name is lost even if the writing then
      // fails.
      std::ofstream out(file, std::ios::trunc);
      if (!out) throw CommandFailed("cannot write " + file);
      out << engine::dumpWorld(r.world()).dump(2) << "\n";
      if (!out) throw CommandFailed("cannot write " + file);
    };
  });
  t.add("screenshot", "screenshot FILE", [](const Line& l) -> Action {
    std::string file = fileArg(l);
    return [file](Runner& r) {
      // The parser accepts the command whether or not the hook is set; without it the script fails
      // only on getting here.
      if (!r.screenshot) throw CommandFailed("screenshots need the painter (this build has none)");
      refuseUnlessRegularOrMissing(file);
      std::string err;
      if (!r.screenshot(r.world(), file, r.screenWidth, r.screenHeight, &err))
        throw CommandFailed("screenshot " + file + " failed: " + err);
    };
  });
  t.add("expect", "expect PATH[:Component].field == VALUE | expect PATH[:Component].field ~= VALUE TOLERANCE",
        expectCommand);
  t.add("log", "log contains \"text\" | log lacks \"text\"", logCommand);
}

}  // namespace app
