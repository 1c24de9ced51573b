// One frame of a busy level: 6 cats and 600 props standing on the floors of a house, while two
// fingers drag two props about through the touch dispatcher; once a second the second finger
// lets its prop go and, a third of a second later, picks it up again where it fell. The frame
// is the whole World::tick (touches, every-frame and every-step calls, routines, physics with
// its trigger calls). Targets on one core: at most 0.15 ms a frame on average and 0.3 ms in the
// worst frame, pick-ups and let-gos included ("worst_ms", "pick_worst_ms", "pick_mean_ms":
// thread CPU time, so that other programs on a shared machine count as little as they can).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/data/content.h"
#include "engine/data/instantiate.h"
#include "engine/data/loader.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/interaction/ENV_FloorCollider.h"
#include "game/interaction/FSM.h"
#include "game/interaction/SceneLabels.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"

#ifndef PAWHOUSE_SOURCE_DIR
#error "PAWHOUSE_SOURCE_DIR names the source tree (the content folder is read from it)"
#endif

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kProps = 600;
constexpr int kCats = 6;
constexpr int kRows = 6;                 // floors at six depths, 100 props on each
constexpr float kHouseLeft = -14.0f;     // the house spans x -14 ... 64
constexpr float kHouseWidth = 78.0f;
constexpr double kFrame = 1.0 / 60;
constexpr unsigned long long kLetGoEvery = 60, kPickAfter = 20;  // frames

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct House {
  std::unique_ptr<engine::World> world;
  pawhouse::Prop_Controller* dragged[2] = {nullptr, nullptr};
  const engine::Camera* camera = nullptr;
  unsigned long long frame = 0;
};

// Floor lines: three depths of the ground-floor room and three shelves higher up, far enough
// apart that the props of one row stand clear of the next.
float rowLine(int row) { return row < 3 ? -4.5f + 0.7f * static_cast<float>(row) : 0.7f * static_cast<float>(row - 3); }

void addFloor(engine::World& w, int row) {
  engine::GameObject& floor = w.createObject("Floor" + std::to_string(row));
  floor.setLayer(pawhouse::Layer::FloorSurface);
  floor.transform().setPosition({kHouseLeft + kHouseWidth / 2, rowLine(row), 0});
  auto& box = floor.addComponent<engine::BoxCollider2D>();
  box.setSize({kHouseWidth + 2, 0.3f});
  box.setOffset({0, -0.1f});
  box.setTrigger(true);
  floor.addComponent<pawhouse::ENV_FloorCollider>().floorColliderLevel = 3 + 3 * row;
}

// The fingers' screen points, through the main camera (looked up once: it stays put).
Vec2 screenOf(const engine::Camera& camera, Vec2 worldPoint) {
  const Vec3 s = camera.worldToScreenPoint({worldPoint.x, worldPoint.y, 0});
  return {s.x, s.y};
}

// Where finger f is after `frame` frames: two loops in view of the camera.
Vec2 fingerAt(int f, unsigned long long frame) {
  const float t = static_cast<float>(frame) * static_cast<float>(kFrame);
  if (f == 0) return {-5.0f + 4.0f * std::sin(t), -3.0f + 0.5f * std::cos(t)};
  return {3.0f + 3.0f * std::cos(0.7f * t), -1.0f + 1.5f * std::sin(0.7f * t)};
}

House buildHouse() {
  House h;
  h.world = std::make_unique<engine::World>();
  engine::World& w = *h.world;
  pawhouse::FSM::propCount = 0;
  pawhouse::FSM::dollCount = 0;
  const std::string content = std::string(PAWHOUSE_SOURCE_DIR) + "/content";
  engine::loadContent(w, content);

  engine::instantiate(w, engine::loadPrefab(w, "camera_rig"));
  for (int row = 0; row < kRows; ++row) addFloor(w, row);

  engine::GameObject& root = w.createObject("Props");
  auto& store = root.addComponent<pawhouse::PERSIST_PROPS>();
  const engine::GameObject& ball = engine::loadPrefab(w, "props/ball");
  const int perRow = kProps / kRows;
  for (int i = 0; i < kProps; ++i) {
    const int row = i % kRows, slot = i / kRows;
    const float x = kHouseLeft + 0.5f + kHouseWidth * static_cast<float>(slot) / static_cast<float>(perRow);
    engine::GameObject& p = engine::instantiate(w, ball, {x, rowLine(row) + 0.28f, -11}, engine::Quat::identity(),
                                                &root.transform());
    store.allProps.emplace_back(&p);
  }
  const engine::GameObject& cat = engine::loadPrefab(w, "characters/cat");
  for (int i = 0; i < kCats; ++i)
    engine::instantiate(w, cat, {kHouseLeft + 6.0f + 12.0f * static_cast<float>(i), rowLine(i % 3) + 0.9f, -14},
                        engine::Quat::identity());

  // Two props in view, picked by the two fingers.
  auto* near0 = static_cast<pawhouse::Prop_Controller*>(nullptr);
  auto* near1 = static_cast<pawhouse::Prop_Controller*>(nullptr);
  float best0 = 1e9f, best1 = 1e9f;
  for (auto* p : w.findObjectsOfType<pawhouse::Prop_Controller>()) {
    const Vec3 at = p->transform().position();
    const float d0 = std::abs(at.x - fingerAt(0, 0).x) + std::abs(at.y - rowLine(0));
    const float d1 = std::abs(at.x - fingerAt(1, 0).x) + std::abs(at.y - rowLine(2));
    if (d0 < best0) best0 = d0, near0 = p;
    if (d1 < best1 && p != near0) best1 = d1, near1 = p;
  }
  for (int i = 0; i < 30; ++i) w.tick(kFrame);  // everything has landed and started

  h.dragged[0] = near0;
  h.dragged[1] = near1;
  h.camera = engine::Camera::main();
  for (int f = 0; f < 2; ++f) {
    const Vec3 at = h.dragged[f]->transform().position();
    w.input().touchDown(f, screenOf(*h.camera, {at.x, at.y}));
  }
  w.tick(kFrame);
  return h;
}

void BM_PropsFrameWithTwoFingersDragging(benchmark::State& state) {
  House h = buildHouse();
  engine::World& w = *h.world;
  const unsigned long long steps0 = w.stepCount();
  double worst = 0, pickWorst = 0, pickSum = 0;
  int picks = 0, letGos = 0;
  bool down = true;
  for (auto _ : state) {
    const double t0 = threadMs();
    ++h.frame;
    const unsigned long long phase = h.frame % kLetGoEvery;
    w.input().touchMove(0, screenOf(*h.camera, fingerAt(0, h.frame)));
    if (phase == 0) {
      w.input().touchUp(1, screenOf(*h.camera, fingerAt(1, h.frame - 1)));
      down = false;
    } else if (phase == kPickAfter) {
      const Vec3 at = h.dragged[1]->transform().position();
      w.input().touchDown(1, screenOf(*h.camera, {at.x, at.y}));
      down = true;
    } else if (down) {
      w.input().touchMove(1, screenOf(*h.camera, fingerAt(1, h.frame)));
    }
    w.tick(kFrame);
    const double ms = threadMs() - t0;
    worst = std::max(worst, ms);
    if (phase == 0 || phase == kPickAfter) {
      pickWorst = std::max(pickWorst, ms);
      pickSum += ms;
    }
    if (phase == 0) letGos += !h.dragged[1]->isSelected;
    if (phase == kPickAfter) picks += h.dragged[1]->isSelected;
  }
  if (!h.dragged[0]->isSelected) state.SkipWithError("the first finger lost its prop");
  if (h.frame >= kLetGoEvery && (picks == 0 || letGos == 0))
    state.SkipWithError("the second finger never let go of its prop and picked it up again");
  state.counters["worst_ms"] = worst;
  state.counters["pick_worst_ms"] = pickWorst;
  state.counters["picks"] = picks;
  state.counters["pick_mean_ms"] = picks + letGos > 0 ? pickSum / (picks + letGos) : 0;
  state.counters["props"] = static_cast<double>(w.findObjectsOfType<pawhouse::Prop_Controller>().size());
  state.counters["colliders"] = static_cast<double>(w.physics().colliderCount());
  state.counters["contacts"] = static_cast<double>(w.physics().contactCount());
  state.counters["steps/frame"] =
      static_cast<double>(w.stepCount() - steps0) / static_cast<double>(std::max<unsigned long long>(1, h.frame));
}
BENCHMARK(BM_PropsFrameWithTwoFingersDragging)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
