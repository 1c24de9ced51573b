// Touches: phases per frame, finger ids, movement, and the pointer callbacks of colliders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace engine;

namespace {

std::string describe(const Touch& t) {
  const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  auto num = [](float v) { return std::to_string(static_cast<int>(v)); };
  return std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + "@" + num(t.position.x) + "," +
         num(t.position.y) + "+" + num(t.deltaPosition.x) + "," + num(t.deltaPosition.y);
}

TEST(InputTest, EachFingerChangesPhaseAtMostOncePerFrame) {
  using Script = std::function<void(Input&)>;
  struct Case {
    const char* what;
    std::vector<Script> frames;  // events reported before each frame
    std::vector<std::string> seen;  // the touches of each frame, joined by spaces
  };
  auto down = [](int f, float x, float y) { return [=](Input& in) { in.touchDown(f, {x, y}); }; };
  auto none = [](Input&) {};
  const std::vector<Case> cases = {
      {"a quick tap",
       {[](Input& in) { in.touchDown(0, {10, 10}); in.touchUp(0, {10, 10}); }, none, none},
       {"0:Began@10,10+0,0", "0:Ended@10,10+0,0", ""}},
      {"held still", {down(0, 5, 5), none, none}, {"0:Began@5,5+0,0", "0:Stationary@5,5+0,0", "0:Stationary@5,5+0,0"}},
      {"moves within a frame fold into one",
       {down(2, 10, 10), [](Input& in) { in.touchMove(2, {20, 10}); in.touchMove(2, {30, 15}); },
        [](Input& in) { in.touchMove(2, {30, 15}); }, [](Input& in) { in.touchUp(2, {31, 15}); }},
       {"2:Began@10,10+0,0", "2:Moved@30,15+20,5", "2:Stationary@30,15+0,0", "2:Ended@31,15+1,0"}},
      {"down, move and up in one frame",
       {[](Input& in) { in.touchDown(0, {1, 1}); in.touchMove(0, {4, 1}); in.touchUp(0, {4, 1}); }, none, none},
       {"0:Began@1,1+0,0", "0:Moved@4,1+3,0", "0:Ended@4,1+0,0"}},
      {"a second down without an up ends the first touch",
       {down(0, 10, 10), down(0, 50, 50), none},
       {"0:Began@10,10+0,0", "0:Ended@10,10+0,0", "0:Began@50,50+0,0"}},
      {"moves and lifts of a finger that is not down say nothing",
       {[](Input& in) { in.touchMove(1, {5, 5}); in.touchUp(1, {5, 5}); in.touchDown(1, {7, 7}); }},
       {"1:Began@7,7+0,0"}},
      {"a cancelled touch", {down(0, 3, 3), [](Input& in) { in.cancelAll(); }, none},
       {"0:Began@3,3+0,0", "0:Canceled@3,3+0,0", ""}},
      {"finger ids outside 0 to 9 are ignored",
       {[](Input& in) { in.touchDown(-1, {1, 1}); in.touchDown(10, {1, 1}); in.touchDown(99, {1, 1});
                        in.touchMove(10, {2, 2}); in.touchUp(-1, {1, 1}); in.touchCancel(12); }},
       {""}},
      {"fingers are listed in finger order",
       {[](Input& in) { in.touchDown(7, {1, 1}); in.touchDown(0, {2, 2}); in.touchDown(9, {3, 3}); }},
       {"0:Began@2,2+0,0 7:Began@1,1+0,0 9:Began@3,3+0,0"}},
  };
  for (const Case& c : cases) {
    World w;
    std::vector<std::string> seen;
    for (const Script& s : c.frames) {
      s(w.input());
      w.tick(1.0 / 60);
      std::string line;
      for (const Touch& t : w.input().touches()) line += (line.empty() ? "" : " ") + describe(t);
      seen.push_back(line);
      EXPECT_EQ(w.input().touchCount(), static_cast<int>(w.input().touches().size()));
    }
    EXPECT_EQ(seen, c.seen) << c.what;
  }
}

TEST(InputTest, FingerDownFollowsTheTouchList) {
  World w;
  w.input().touchDown(4, {1, 1});
  w.input().touchUp(4, {1, 1});
  EXPECT_FALSE(w.input().fingerDown(4));  // nothing happens before the frame takes it
  w.tick(1.0 / 60);
  EXPECT_TRUE(w.input().fingerDown(4));
  w.tick(1.0 / 60);
  EXPECT_FALSE(w.input().fingerDown(4));
  EXPECT_FALSE(w.input().fingerDown(11));
}

// Records its pointer callbacks.
class PointerProbe : public Behaviour {
  ENGINE_COMPONENT(PointerProbe)
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void()> onDown;
  void onPointerDown() override {
    log->push_back(name() + ".down");
    if (auto f = onDown) f();
  }
  void onPointerDrag() override { log->push_back(name() + ".drag"); }
  void onPointerUp() override { log->push_back(name() + ".up"); }
};

class PointerTest : public ::testing::Test {
 protected:
  World w;
  std::vector<std::string> calls;
  void SetUp() override {
    GameObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0, 0, -50});
    cam.addComponent<Camera>();  // 1280 x 720, 10 units high: (640, 360) is the origin
    w.sortingLayers().setLayers({"Default", "Props"});
    w.assets().add<Sprite>("box");
  }
  PointerProbe& thing(const std::string& name, Vec2 at, int layer = 0, int order = 0) {
    GameObject& o = w.createObject(name);
    o.setLayer(layer);
    o.transform().setLocalPosition({at, 0});
    o.addComponent<BoxCollider2D>().setSize({2, 2});
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = w.assets().find<Sprite>("box");
    sr.sortingOrder = order;
    auto& p = o.addComponent<PointerProbe>();
    p.log = &calls;
    return p;
  }
  void frame() { w.tick(1.0 / 60); }
};

TEST_F(PointerTest, TheFirstFingerPressesDragsAndReleasesThePickedCollider) {
  thing("lamp", {0, 0});
  w.input().touchDown(0, {640, 360});
  frame();
  frame();  // held still: drag too
  w.input().touchMove(0, {1200, 700});  // off the collider: still its drag
  frame();
  w.input().touchUp(0, {1200, 700});  // lifted elsewhere: still its up
  frame();
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"lamp.down", "lamp.drag", "lamp.drag", "lamp.up"}));
}

TEST_F(PointerTest, OtherFingersLayerTwoAndTouchesOverTheUIGetNoPointerCalls) {
  thing("lamp", {0, 0});
  thing("ignored", {3, 0}, 2);
  w.input().touchDown(1, {640, 360});
  frame();
  w.input().touchUp(1, {640, 360});
  frame();
  w.input().touchDown(0, {640 + 3 * 72, 360});  // 72 pixels a unit
  frame();
  w.input().touchUp(0, {640 + 3 * 72, 360});
  frame();
  EXPECT_TRUE(calls.empty());

  GameObject& hud = w.createObject("HUD");
  hud.addComponent<Canvas>();
  GameObject& panel = w.createObject("panel", &hud.transform());
  panel.addComponent<UIRect>().sizeDelta = {200, 200};
  panel.addComponent<Image>();
  w.input().touchDown(0, {640, 360});
  frame();
  w.input().touchUp(0, {640, 360});
  frame();
  EXPECT_TRUE(calls.empty());
}

TEST_F(PointerTest, TheColliderDrawnInFrontIsPicked) {
  thing("behind", {0, 0}, 0, 5);
  thing("front", {0.5f, 0}, 0, 6);
  thing("under", {-0.5f, 0}, 0, 1);
  w.input().touchDown(0, {640, 360});
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"front.down"}));
}

TEST_F(PointerTest, ATargetDestroyedWhileHeldGetsNothingMore) {
  PointerProbe& p = thing("prop", {0, 0});
  p.onDown = [&] { w.destroy(p.gameObject()); };
  w.input().touchDown(0, {640, 360});
  frame();
  frame();
  w.input().touchUp(0, {640, 360});
  frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"prop.down"}));
}

}  // namespace
