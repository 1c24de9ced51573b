#pragma once
// Level 1 as the tests of its rooms load and play it: the headless program run as a fresh
// process would run it, and the level loaded by its build index into a world of the test's own,
// with a finger that taps and drags at world points.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/input.h"
#include "engine/world.h"
#include "game/ClassWideState.h"
#include "run_pawhouse.h"

namespace testsupport {

// Level 1 loaded by its build index, so that it gets its scene-loaded notification as in play;
// for `level` 2 the game then goes upstairs, as a child would (level 1 brings the characters and
// the props of both levels).
struct Level1 {
  engine::World world;

  explicit Level1(int width = 1280, int height = 720, int level = 1) {
    pawhouse::ResetClassWideState();
    world.setScreenSize(width, height);
    engine::ContentSettings content = engine::loadContent(world, std::string(PAWHOUSE_SOURCE_DIR) + "/content");
    engine::installSceneLoader(world, content, [](const engine::DataError& e) { ADD_FAILURE() << e.what(); });
    world.loadSceneNow(1);
    if (level != 1) {
      frames(1);
      world.loadSceneNow(level);
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(1.0 / 60);
  }
  template <class T>
  std::vector<T*> all() {
    return world.findObjectsOfType<T>();
  }
  // A finger on a world point, as the touch screen would give it.
  engine::Vec2 screenOf(engine::Vec2 p) {
    engine::Vec3 s = engine::Camera::main(world)->worldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y};
  }
  void tap(engine::Vec2 p) {
    world.input().touchDown(0, screenOf(p));
    frames(1);
    world.input().touchUp(0, screenOf(p));
    frames(1);
  }
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 20) {
    world.input().touchDown(0, screenOf(from));
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      world.input().touchMove(0, screenOf(engine::lerp(from, to, t)));
      frames(1);
    }
    world.input().touchUp(0, screenOf(to));
    frames(1);
  }
  // Drags the wall near the top of the view by `dx` in one quick move, from half of it right of
  // the view's middle to half of it left (|dx| up to 13 stays on a 4:3 screen): the view moves
  // by `dx`, as far as the house lets it.
  void panBy(float dx) {
    const float middle = engine::Camera::main(world)->transform().position().x;
    const engine::Vec2 from{middle + dx / 2, 3}, to{middle - dx / 2, 3};
    world.input().touchDown(0, screenOf(from));
    frames(1);
    world.input().touchMove(0, screenOf(to));
    frames(1);
    world.input().touchUp(0, screenOf(to));
    frames(1);
  }
  // Whether `clip` has been played from the object at `path`.
  bool played(const std::string& clip, const std::string& path) {
    bool found = false;
    for (const engine::PlayRecord& r : world.audio().played())
      found = found || (r.clip == clip && (r.object == path || "/" + r.object == path));
    return found;
  }
};

}  // namespace testsupport
