// The sandbox scene with the real content: it loads, every drawing in it exists, its toys can
// be dragged and its button cheers, in a headless world and in the (dummy) window.
#ifdef PAWHOUSE_HAS_PAINTER
#include <SDL.h>

#include "app/desktop/desktop.h"
#include "app/desktop/sandbox.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "painter_test_util.h"

namespace {

using namespace paintertest;

// Loads the sandbox scene from the real content into a fresh world for each test, on a 1280x720
// screen, and runs one frame before the test begins. Two tests then work headless, one inspecting
// the toys and painting a picture, the other feeding touches into world.input() and ticking by
// hand. The last sends SDL finger events through runDesktop instead. That test divides by 1280 and
// 720, so the screen size in SetUp and those numbers must change together.
class PainterSandbox : public testing::Test {
 protected:
  void SetUp() override {
    useDummyDrivers();
    // Only the output is silenced: the lines are still kept, and two tests search them through
    // log().lines().
    world.log().toNothing();
    world.setScreenSize(1280, 720);
    auto content = engine::loadContent(world, std::string(PAWHOUSE_SOURCE_DIR) + "/content");
    engine::loadSceneFile(world, engine::joinPath(content.dir, "scenes/sandbox.json"));
    world.tick(1.0 / 60);
  }
  engine::Vec2 screenOf(const engine::GameObject& go) {
    return engine::Camera::main(world)->worldToScreenPoint(go.transform().position()).xy();
  }
  engine::World world;
};

TEST_F(PainterSandbox, ToysAreDraggablePropsAndEveryDrawingExists) {
  for (const char* name : {"Ball", "Teddy", "Duck"}) {
    engine::GameObject* toy = world.find(name);
    ASSERT_TRUE(toy) << name;
    EXPECT_EQ(toy->layer(), 17) << name;
    auto* body = toy->getComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(body) << name;
    EXPECT_TRUE(body->isKinematic()) << name;
    EXPECT_TRUE(toy->getComponent<engine::Collider2D>()) << name;
    EXPECT_TRUE(toy->getComponent<app::SandboxDrag>()) << name;
  }
  std::string error;
  ASSERT_TRUE(app::saveScreenshot(world, testsupport::scratchPath("painter_sandbox.png"), 640, 360, &error)) << error;
  // Searched after the screenshot, so that lines logged while painting count too.
  for (const std::string& line : world.log().lines()) EXPECT_EQ(line.find("placeholder"), std::string::npos) << line;
}

TEST_F(PainterSandbox, AFingerCarriesTheBallAndTheButtonCheers) {
  engine::GameObject& ball = *world.find("Ball");
  const engine::Vec3 start = ball.transform().position();
  const engine::Vec2 from = screenOf(ball);
  // Press, move and release each get their own tick, so that the drag is seen as three separate
  // frames.
  world.input().touchDown(0, from);
  world.tick(1.0 / 60);
  world.input().touchMove(0, from + engine::Vec2{200, 150});
  world.tick(1.0 / 60);
  world.input().touchUp(0, from + engine::Vec2{200, 150});
  world.tick(1.0 / 60);
  // The press lands on the ball's own position, so the ball must move by exactly the finger's
  // path: 200 pixels right and 150 up, turned into world units.
  const float unitsPerPixel = engine::Camera::main(world)->unitsPerPixel();
  EXPECT_NEAR(ball.transform().position().x, start.x + 200 * unitsPerPixel, 1e-3);
  EXPECT_NEAR(ball.transform().position().y, start.y + 150 * unitsPerPixel, 1e-3);
  EXPECT_EQ(ball.getComponent<engine::SpriteRenderer>()->sortingLayerName, "Floor01") << "back on its layer";

  engine::GameObject& button = *world.find("StarButton");
  const engine::ScreenRect r = button.getComponent<engine::UIRect>()->screenRect();
  const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  world.input().touchDown(3, centre);
  world.tick(1.0 / 60);
  world.input().touchUp(3, centre);
  world.tick(1.0 / 60);
  auto* sparkles = world.find("Sparkles")->getComponent<engine::ParticleSystem>();
  EXPECT_TRUE(sparkles->isAlive());
  ASSERT_FALSE(world.audio().played().empty());
  EXPECT_EQ(world.audio().played().back().clip, "sparkle");
}

TEST_F(PainterSandbox, RunsInTheWindowAndAFingerDragsTheBall) {
  const engine::Vec2 ball = screenOf(*world.find("Ball"));
  // SDL gives finger positions as fractions from the top-left, while the engine's screen y grows
  // upwards, hence the flip: y 180 of 720 becomes 0.75.
  auto finger = [](Uint32 type, engine::Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 42;
    e.tfinger.x = screen.x / 1280.0f;
    e.tfinger.y = 1.0f - screen.y / 720.0f;
    return e;
  };
  // Events must be running before anything can be pushed, and the flush drops whatever was queued
  // earlier, so the window starts with just these two.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event down = finger(SDL_FINGERDOWN, ball), move = finger(SDL_FINGERMOTION, ball + engine::Vec2{100, 0});
  SDL_PushEvent(&down);
  SDL_PushEvent(&move);
  app::DesktopOptions options;
  EXPECT_EQ(app::runDesktop(world, options, 30), 0);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  // The finger moves 100 pixels and is never lifted; half that distance is enough to show that the
  // ball followed.
  EXPECT_GT(screenOf(*world.find("Ball")).x, ball.x + 50) << "the ball followed the finger";
  bool windowLine = false;
  for (const std::string& line : world.log().lines()) windowLine = windowLine || line.rfind("Window: renderer", 0) == 0;
  EXPECT_TRUE(windowLine);
}

}  // namespace

#endif  // PAWHOUSE_HAS_PAINTER
