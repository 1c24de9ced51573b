// One physics step of the benchmark house, in our engine and, as the yardstick, in Box2D.
//
// The house (docs: "The benchmark house"): world box x ∈ [−15, 66], y ∈ [−6, 6]; every collider
// a trigger; 60 static floor strips, 120 static fixture triggers, 6 characters of 10 boxes on
// one body, and N props of a root box and a foot box on one body each, all still but two that
// are dragged every step. N = 880 gives 2,000 colliders, N = 8,800 gives 17,840.
//
// Beside the two sizes, sweeps of ours: resting colliders at two movers (2k ... 16k colliders:
// the 2,000-collider house repeated side by side, so that the movers' surroundings stay the
// same and only what rests elsewhere grows; and, for comparison, the same counts packed into
// the one box, where the movers also touch more), and movers at 2,000 colliders (2 ... 512).
// They show that a step costs what moves, not what rests.
//
//   physics_bench                      both engines at both sizes, the sweeps, then a summary
//   physics_bench --benchmark_filter=Ours
//   physics_bench --results_csv=FILE --commit=ID   also appends "commit,benchmark,value" rows
//                                                  (CPU µs a step); bench/record_results.sh
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/world.h"

#ifdef PAWHOUSE_BENCH_BOX2D
#include <box2d/box2d.h>
#endif

namespace {

// ---- the layout, shared by both engines

struct Box {
  float w, h, ox, oy;  // full width × height @ offset from the body
};
struct Thing {
  float x, y;
  std::vector<Box> boxes;
  bool foot = false;  // props: a 0.5 × 0.1 foot box 0.3 below, on a child object here
};
struct House {
  std::vector<Thing> statics;  // floors and fixtures: no body
  std::vector<Thing> characters;
  std::vector<Thing> props;
  size_t colliders() const {
    size_t n = statics.size();
    for (const Thing& c : characters) n += c.boxes.size();
    for (const Thing& p : props) n += p.boxes.size() + (p.foot ? 1 : 0);
    return n;
  }
};

constexpr float kMinX = -15, kMaxX = 66, kMinY = -6, kMaxY = 6;
constexpr float kStep = 0.02f;

House makeHouse(int props) {
  std::mt19937 rng(20240611);  // the sequence of mt19937 is fixed by the standard
  auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng() / 4294967296.0); };
  auto randomPoint = [&](Thing t) {
    t.x = uniform(kMinX, kMaxX);
    t.y = uniform(kMinY, kMaxY);
    return t;
  };
  House h;
  for (int i = 0; i < 60; ++i) h.statics.push_back({-15 + 1.4f * i, -6 + 2.5f * (i % 5), {{8, 0.2f, 0, 0}}});
  for (int i = 0; i < 120; ++i) h.statics.push_back(randomPoint({0, 0, {{1.2f, 1.2f, 0, 0}}}));
  const std::vector<Box> character = {{1, 2, 0, 0},       {0.8f, 0.2f, 0, -1}, {0.4f, 0.8f, -0.5f, 0}, {0.4f, 0.8f, 0.5f, 0},
                                      {0.8f, 0.8f, 0, 1}, {0.6f, 0.4f, 0, 0.9f}, {0.2f, 0.2f, 0, 0.7f}, {0.6f, 0.6f, 0, 0},
                                      {1.2f, 2.4f, 0, 0}, {1, 3.8f, 0, 0}};
  for (int i = 0; i < 6; ++i) h.characters.push_back(randomPoint({0, 0, character}));
  for (int i = 0; i < props; ++i) {
    Thing p = randomPoint({0, 0, {{0.6f, 0.6f, 0, 0}}});
    p.foot = true;
    h.props.push_back(p);
  }
  return h;
}

constexpr Box kFoot{0.5f, 0.1f, 0, -0.3f};

// Where the two dragged props are at step n.
void dragTargets(long long n, float& x0, float& y0, float& x1, float& y1) {
  const float t = kStep * static_cast<float>(n);
  x0 = -10 + 30 * (0.5f + 0.5f * std::sin(t));
  y0 = 0;
  x1 = 20 + 20 * std::cos(t);
  y1 = 2;
}

// Where dragged prop i is at step n, for the movers sweep: props 0 and 1 as above, the others
// on the same two paths, each a little ahead and at a height of its own.
engine::Vec2 moverTarget(size_t i, long long n) {
  float x0, y0, x1, y1;
  dragTargets(n + static_cast<long long>(i / 2) * 37, x0, y0, x1, y1);
  if (i < 2) return i == 0 ? engine::Vec2{x0, y0} : engine::Vec2{x1, y1};
  const float y = kMinY + (kMaxY - kMinY) * static_cast<float>((i * 61) % 97) / 97.0f;
  return i % 2 == 0 ? engine::Vec2{x0, y} : engine::Vec2{x1, y};
}

// Props for a house of about `colliders` colliders (180 statics, 60 character boxes, 2 a prop).
int propsFor(int colliders) { return (colliders - 240) / 2; }

// The house repeated `copies` times side by side, each copy one house width to the right.
House sideBySide(const House& h, int copies) {
  House out = h;
  for (int c = 1; c < copies; ++c) {
    const float dx = (kMaxX - kMinX) * static_cast<float>(c);
    auto shifted = [dx](std::vector<Thing> things) {
      for (Thing& t : things) t.x += dx;
      return things;
    };
    for (std::vector<Thing> House::*part : {&House::statics, &House::characters, &House::props}) {
      const std::vector<Thing> more = shifted(h.*part);
      (out.*part).insert((out.*part).end(), more.begin(), more.end());
    }
  }
  return out;
}

// Per-step times in microseconds, by benchmark name, for the summary.
std::map<std::string, double> gTimes;

// ---- our engine

struct OurHouse {
  engine::World world;
  std::vector<engine::Transform*> dragged;

  explicit OurHouse(const House& h, size_t movers = 2) {
    using namespace engine;
    auto addBox = [](GameObject& o, const Box& b) {
      auto& c = o.addComponent<BoxCollider2D>();
      c.setSize({b.w, b.h});
      c.setOffset({b.ox, b.oy});
      c.setTrigger(true);
    };
    auto kinematicBody = [](GameObject& o) { o.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic); };
    for (const Thing& s : h.statics) {
      GameObject& o = world.createObject("Static");
      o.transform().setPosition({s.x, s.y, 0});
      addBox(o, s.boxes[0]);
    }
    for (const Thing& c : h.characters) {
      GameObject& o = world.createObject("Character");
      o.transform().setPosition({c.x, c.y, 0});
      kinematicBody(o);
      for (const Box& b : c.boxes) addBox(o, b);
    }
    // Props live under the props root, their foot sensor on a child, as in the game.
    GameObject& root = world.createObject("Props");
    for (const Thing& p : h.props) {
      GameObject& o = world.createObject("Prop", &root.transform());
      o.transform().setPosition({p.x, p.y, 0});
      kinematicBody(o);
      addBox(o, p.boxes[0]);
      GameObject& foot = world.createObject("Foot", &o.transform());
      foot.transform().setLocalPosition({kFoot.ox, kFoot.oy, 0});
      addBox(foot, {kFoot.w, kFoot.h, 0, 0});
    }
    for (Transform* t : root.transform().children()) {
      if (dragged.size() == movers) break;
      dragged.push_back(t);
    }
  }

  void step(long long n) {
    for (size_t i = 0; i < dragged.size(); ++i) {
      const engine::Vec2 at = moverTarget(i, n);
      dragged[i]->setPosition({at.x, at.y, 0});
    }
    world.physics().step(kStep);
  }
  size_t contacts() const { return const_cast<engine::World&>(world).physics().contactCount(); }
};

void BM_Ours(benchmark::State& state) {
  const House house = makeHouse(static_cast<int>(state.range(0)));
  OurHouse ours(house);
  long long n = 0;
  ours.step(n++);  // the first step finds every contact of the house at once
  for (auto _ : state) ours.step(n++);
  state.counters["colliders"] = static_cast<double>(ours.world.physics().colliderCount());
  state.counters["contacts"] = static_cast<double>(ours.contacts());
}
BENCHMARK(BM_Ours)->Name("House/Ours")->Arg(880)->Arg(8800)->Unit(benchmark::kMicrosecond);

// Resting colliders at two movers: the cost should stay flat.
void BM_OursResting(benchmark::State& state) {
  const House house = sideBySide(makeHouse(880), static_cast<int>(state.range(0) / 2000));
  OurHouse ours(house);
  long long n = 0;
  ours.step(n++);
  for (auto _ : state) ours.step(n++);
  state.counters["colliders"] = static_cast<double>(ours.world.physics().colliderCount());
}
BENCHMARK(BM_OursResting)
    ->Name("Sweep/RestingColliders")
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMicrosecond);

// The same counts in the one box: denser, so the two movers touch more as it grows.
void BM_OursPacked(benchmark::State& state) {
  const House house = makeHouse(propsFor(static_cast<int>(state.range(0))));
  OurHouse ours(house);
  long long n = 0;
  ours.step(n++);
  for (auto _ : state) ours.step(n++);
  state.counters["colliders"] = static_cast<double>(ours.world.physics().colliderCount());
  state.counters["contacts"] = static_cast<double>(ours.contacts());
}
BENCHMARK(BM_OursPacked)
    ->Name("Sweep/PackedColliders")
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMicrosecond);

// Movers at 2,000 colliders: the cost should follow them.
void BM_OursMovers(benchmark::State& state) {
  const House house = makeHouse(880);
  OurHouse ours(house, static_cast<size_t>(state.range(0)));
  long long n = 0;
  ours.step(n++);
  for (auto _ : state) ours.step(n++);
  state.counters["contacts"] = static_cast<double>(ours.contacts());
}
BENCHMARK(BM_OursMovers)->Name("Sweep/Movers")->Arg(2)->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

// A step after the hierarchy changed, as on a pick-up: one prop is re-parented (to the props
// root and back, alternately); only that prop's nodes are brought up to date.
void BM_OursAfterReparent(benchmark::State& state) {
  const House house = makeHouse(static_cast<int>(state.range(0)));
  OurHouse ours(house);
  engine::Transform* root = ours.dragged[0]->parent();
  engine::Transform* moved = root->child(2);
  long long n = 0;
  ours.step(n++);
  for (auto _ : state) {
    moved->setParent(n % 2 ? root : nullptr);
    ours.step(n++);
  }
}
BENCHMARK(BM_OursAfterReparent)->Name("House/OursAfterReparent")->Arg(880)->Arg(8800)->Unit(benchmark::kMicrosecond);

// ---- Box2D 2.4.1: every body dynamic with gravity scale 0, since 2.4 reports no sensor
// contact between kinematic and static bodies; floors and fixtures on static bodies.

#ifdef PAWHOUSE_BENCH_BOX2D
struct Box2DHouse {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> dragged;

  Box2DHouse(const House& h, bool sleep) {
    world.SetAllowSleeping(sleep);
    auto body = [&](const Thing& t, b2BodyType type) {
      b2BodyDef bd;
      bd.type = type;
      bd.position.Set(t.x, t.y);
      bd.gravityScale = 0;
      return world.CreateBody(&bd);
    };
    auto addBox = [](b2Body* b, const Box& box) {
      b2PolygonShape shape;
      shape.SetAsBox(box.w * 0.5f, box.h * 0.5f, b2Vec2(box.ox, box.oy), 0);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = true;
      fd.density = 1;
      b->CreateFixture(&fd);
    };
    for (const Thing& s : h.statics) addBox(body(s, b2_staticBody), s.boxes[0]);
    for (const Thing& c : h.characters) {
      b2Body* b = body(c, b2_dynamicBody);
      for (const Box& box : c.boxes) addBox(b, box);
    }
    for (const Thing& p : h.props) {
      b2Body* b = body(p, b2_dynamicBody);
      addBox(b, p.boxes[0]);
      addBox(b, kFoot);
      if (dragged.size() < 2) {
        b->SetSleepingAllowed(false);  // a sleeping body's sensor contacts are never updated
        dragged.push_back(b);
      }
    }
  }

  void step(long long n) {
    float x0, y0, x1, y1;
    dragTargets(n, x0, y0, x1, y1);
    dragged[0]->SetTransform(b2Vec2(x0, y0), 0);
    dragged[1]->SetTransform(b2Vec2(x1, y1), 0);
    world.Step(kStep, 8, 3);
  }
  size_t contacts() {
    size_t n = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
    return n;
  }
};

// Box2D as it comes: still bodies fall asleep after half a second and cost little from then on,
// so it is timed only after a warm-up of well over that (50 steps are a second). "Awake":
// sleeping off, so that every body is stepped as ours are.
constexpr int kBox2DWarmUp = 120;

void BM_Box2D(benchmark::State& state, bool sleep) {
  const House house = makeHouse(static_cast<int>(state.range(0)));
  Box2DHouse b2(house, sleep);
  long long n = 0;
  while (n < kBox2DWarmUp) b2.step(n++);
  for (auto _ : state) b2.step(n++);
  state.counters["colliders"] = static_cast<double>(house.colliders());
  state.counters["contacts"] = static_cast<double>(b2.contacts());
}
BENCHMARK_CAPTURE(BM_Box2D, sleeping, true)->Name("House/Box2D")->Arg(880)->Arg(8800)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Box2D, awake, false)
    ->Name("House/Box2DAwake")
    ->Arg(880)
    ->Arg(8800)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);  // 100 ms a step at 17,840
#endif

// Prints the runs as usual and keeps their CPU times for the summary (the median, when the
// runs are repeated). CPU time, since on a shared machine wall time also counts other programs.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      double us = r.GetAdjustedCPUTime();
      if (r.time_unit == benchmark::kMillisecond) us *= 1e3;
      else if (r.time_unit == benchmark::kNanosecond) us *= 1e-3;
      else if (r.time_unit == benchmark::kSecond) us *= 1e6;
      std::string name = r.run_name.function_name + "/" + r.run_name.args;
      if (median || !gTimes.count(name)) gTimes[name] = us;
    }
  }
};

void printSummary() {
  auto time = [](const char* name) {
    auto it = gTimes.find(name);
    return it == gTimes.end() ? -1.0 : it->second;
  };
  const double ours1 = time("House/Ours/880"), ours10 = time("House/Ours/8800");
  const double box1 = time("House/Box2D/880"), box10 = time("House/Box2D/8800");
  const double awake1 = time("House/Box2DAwake/880"), awake10 = time("House/Box2DAwake/8800");
  std::printf("\nOne step of the benchmark house (CPU microseconds; ratio = Box2D time / ours):\n");
  std::printf("  %-26s %10s %12s %7s %12s %7s\n", "", "ours", "Box2D", "ratio", "Box2D awake", "ratio");
  auto cell = [](double v, double ref) {
    if (v < 0) std::printf(" %12s %7s", "-", "-");
    else if (ref > 0) std::printf(" %12.1f %6.1fx", v, v / ref);
    else std::printf(" %12.1f %7s", v, "-");
  };
  auto row = [&](const char* label, double o, double b, double a) {
    if (o < 0 && b < 0 && a < 0) return;
    std::printf("  %-26s %10.1f", label, o);
    cell(b, o);
    cell(a, o);
    std::printf("\n");
  };
  row("2,000 colliders (880)", ours1, box1, awake1);
  row("17,840 colliders (8,800)", ours10, box10, awake10);
  auto growth = [](const char* who, double t1, double t10) {
    if (t1 > 0 && t10 > 0) std::printf("  10x the colliders costs %s %.1fx the time\n", who, t10 / t1);
  };
  growth("ours", ours1, ours10);
  growth("Box2D", box1, box10);
  growth("Box2D awake", awake1, awake10);
  auto sweep = [&](const char* title, const char* name, std::initializer_list<int> args) {
    std::printf("  %s:", title);
    double lo = -1, hi = -1;
    for (int a : args) {
      const double t = time((std::string(name) + "/" + std::to_string(a)).c_str());
      if (t < 0) continue;
      std::printf("  %d: %.2f", a, t);
      lo = lo < 0 ? t : std::min(lo, t);
      hi = std::max(hi, t);
    }
    if (lo > 0) std::printf("   (slowest / fastest %.2fx)", hi / lo);
    std::printf("\n");
  };
  sweep("resting colliders, 2 movers", "Sweep/RestingColliders", {2000, 4000, 8000, 16000});
  sweep("packed into one box", "Sweep/PackedColliders", {2000, 4000, 8000, 16000});
  sweep("movers, 2,000 colliders", "Sweep/Movers", {2, 8, 32, 128, 512});
}

// Appends one row per benchmark: commit, benchmark, CPU microseconds a step.
bool appendResults(const std::string& path, const std::string& commit) {
  const bool fresh = !std::ifstream(path).good();
  std::ofstream out(path, std::ios::app);
  if (!out) {
    std::fprintf(stderr, "physics_bench: cannot write %s\n", path.c_str());
    return false;
  }
  if (fresh) out << "commit,benchmark,cpu_us_per_step\n";
  for (const auto& [name, us] : gTimes) out << commit << ',' << name << ',' << us << '\n';
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string csv, commit = "unknown";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--results_csv=", 14) == 0) csv = argv[i] + 14;
    else if (std::strncmp(argv[i], "--commit=", 9) == 0) commit = argv[i] + 9;
    else argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  printSummary();
  if (!csv.empty() && !appendResults(csv, commit)) return 1;
  return 0;
}
