// The UI layer: canvas scaling, rect layout, buttons, the "is over UI" test and drawing order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Stands in for a game behaviour that a button reaches by name: the constructor publishes
// "Clicked", the string that onClickCalls looks up. The log is optional; when set, it records when
// the data-wired call ran relative to other subscribers.
class Clicker : public Behaviour {
  ENGINE_COMPONENT(Clicker)
 public:
  std::vector<std::string>* log = nullptr;
  int clicks = 0;
  Clicker() {
    publishMethod("Clicked", [this] {
      ++clicks;
      if (log) log->push_back("data");
    });
  }
};

// Reads the UI test in the frame's update, after the UI had the touches.
class OverUIProbe : public Behaviour {
  ENGINE_COMPONENT(OverUIProbe)
 public:
  std::vector<bool> seen;
  void update() override { seen.push_back(world().input().isPointerOverUI(0)); }
};

// Compares in screen pixels with y growing upwards, so x and y are the lower-left corner: a bar 80
// high at the top of a 720 high screen has y 640.
void expectRect(const ScreenRect& r, float x, float y, float wd, float ht, const std::string& what = "") {
  EXPECT_NEAR(r.x, x, 1e-3) << what;
  EXPECT_NEAR(r.y, y, 1e-3) << what;
  EXPECT_NEAR(r.w, wd, 1e-3) << what;
  EXPECT_NEAR(r.h, ht, 1e-3) << what;
}

// Gives each test its own world with one canvas named HUD. The world must be declared first,
// because the canvas members are created from it in declaration order. Tests that set no screen
// size count on a 1280x720 screen at scale 1, whose centre is (640, 360).
class UITest : public ::testing::Test {
 protected:
  World w;
  GameObject& canvasObj = w.createObject("HUD");
  Canvas& canvas = canvasObj.addComponent<Canvas>();

  // A null parent puts the element directly under the canvas. Anchors and pivot keep their
  // defaults, which centre the element on its parent.
  UIRect& element(const std::string& name, Vec2 size, Transform* parent = nullptr) {
    GameObject& o = w.createObject(name, parent ? parent : &canvasObj.transform());
    UIRect& r = o.addComponent<UIRect>();
    r.sizeDelta = size;
    return r;
  }
  // The Image is what takes pointers over the button's area. The position is an offset from the
  // centre, so {-300, 0} lands at (340, 360).
  Button& button(const std::string& name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
    UIRect& r = element(name, size, parent);
    r.anchoredPosition = pos;
    r.gameObject().addComponent<Image>();
    return r.gameObject().addComponent<Button>();
  }
  // Runs a frame after the press, the move and the release, so the UI sees them as separate steps
  // and a finger can leave the button before it lifts.
  void tap(Vec2 down, Vec2 up, int finger = 0) {
    w.input().touchDown(finger, down);
    w.tick(1.0 / 60);
    w.input().touchMove(finger, up);
    w.tick(1.0 / 60);
    w.input().touchUp(finger, up);
    w.tick(1.0 / 60);
  }
};

TEST_F(UITest, TheCanvasScalesFromItsReferenceResolution) {
  struct Case {
    int w, h;
    float match, scale;
  };
  // The reference is 1280x720. Match 1 follows the height and match 0 the width: 1920x720 gives
  // 720 / 720 = 1 or 1920 / 1280 = 1.5. In between, the two ratios blend geometrically, so 2 and 1
  // at 0.5 give the square root of 2, not 1.5. An empty screen falls back to 1.
  for (Case c : {Case{1280, 720, 1, 1}, Case{2560, 1440, 1, 2}, Case{1920, 720, 1, 1}, Case{1920, 720, 0, 1.5f},
                 Case{2560, 720, 0.5f, std::sqrt(2.0f)}, Case{0, 0, 1, 1}}) {
    w.setScreenSize(c.w, c.h);
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
  }
}

TEST_F(UITest, RectsFollowTheirAnchorsPivotAndSizeOnEveryScreen) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    ScreenRect at720;
  };
  // With both anchors at one point, sizeDelta is the size; with anchors apart, it is added to the
  // span between them, so 1280 - 20 = 1260. The pivot is the point of the rect that sits at the
  // anchored position: a pivot of (0.25, 0.75) on a 100 square gives x = 640 - 25 = 615 and y =
  // 360 - 75 = 285.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
      {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1170, 610, 100, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
      {"offset pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {100, 100}, {615, 285, 100, 100}},
  };
  // At twice the reference size the whole layout doubles, offsets and sizes alike, so one table
  // serves both screens.
  for (int scale : {1, 2}) {
    World world;
    world.setScreenSize(1280 * scale, 720 * scale);
    GameObject& hud = world.createObject("HUD");
    hud.addComponent<Canvas>();
    for (const Case& c : cases) {
      UIRect& r = world.createObject(c.what, &hud.transform()).addComponent<UIRect>();
      r.anchorMin = c.anchorMin;
      r.anchorMax = c.anchorMax;
      r.pivot = c.pivot;
      r.anchoredPosition = c.pos;
      r.sizeDelta = c.size;
      layoutUI(world);
      const float s = static_cast<float>(scale);
      expectRect(r.screenRect(), c.at720.x * s, c.at720.y * s, c.at720.w * s, c.at720.h * s,
                 std::string(c.what) + " at scale " + std::to_string(scale));
    }
  }
}

TEST_F(UITest, ChildRectsLayOutInTheirParentAndFollowItsScale) {
  UIRect& panel = element("panel", {400, 200});
  UIRect& corner = element("corner", {50, 50}, &panel.transform());
  // Anchor and pivot are both the lower-right corner, so the element sits inside the panel's
  // corner. The panel spans x 440 to 840, which puts the left edge at 840 - 50 = 790.
  corner.anchorMin = corner.anchorMax = {1, 0};
  corner.pivot = {1, 0};
  layoutUI(w);
  expectRect(panel.screenRect(), 440, 260, 400, 200);
  expectRect(corner.screenRect(), 790, 260, 50, 50);

  // A bounce animation scales the panel about its pivot, and everything in it with it.
  panel.transform().setLocalScale({2, 2, 1});
  // No layout runs after the scaling, so screenRect must take the transform's current scale into
  // account. Around the pivot (640, 360) the panel grows to 800x400 and starts at 640 - 400 = 240;
  // the corner's right edge moves to 1040, so it starts at 940.
  expectRect(panel.screenRect(), 240, 160, 800, 400);
  expectRect(corner.screenRect(), 940, 160, 100, 100);
}

TEST_F(UITest, AnElementsWorldPositionIsItsScreenPositionAndMovingItMovesTheRect) {
  UIRect& star = element("star", {40, 40});
  star.anchorMin = star.anchorMax = {1, 1};
  star.anchoredPosition = {-100, -100};
  layoutUI(w);
  EXPECT_FLOAT_EQ(star.transform().position().x, 1180);
  EXPECT_FLOAT_EQ(star.transform().position().y, 620);

  // Code moves it by its transform, in screen pixels (a flying star): the layout keeps that.
  star.transform().setPosition({300, 200, 0});
  layoutUI(w);
  EXPECT_FLOAT_EQ(star.transform().position().x, 300);
  // The layout turns the moved transform back into an anchored position instead of overwriting it:
  // 300 - 1280 = -980 from the right edge.
  EXPECT_FLOAT_EQ(star.anchoredPosition.x, 300 - 1280);
  expectRect(star.screenRect(), 280, 180, 40, 40);

  // A new screen size keeps it at the same offset from its corner, in reference pixels.
  w.setScreenSize(2560, 1440);
  layoutUI(w);
  // The canvas scale is now 2, so the offset of -980 counts double: 2560 - 1960 = 600.
  EXPECT_FLOAT_EQ(star.transform().position().x, 2560 + 2 * star.anchoredPosition.x);
  EXPECT_FLOAT_EQ(star.transform().position().y, 1440 + 2 * star.anchoredPosition.y);
}

TEST_F(UITest, AnElementIsLaidOutFromItsRectWhenItWakes) {
  GameObject& copy = w.createObject("copy", &canvasObj.transform());
  // A stale position, as a copied object might carry. Adding the UIRect must replace it with the
  // centre at once, since neither a layout call nor a frame follows.
  copy.transform().setLocalPosition({999, 999, 0});
  copy.addComponent<UIRect>();
  EXPECT_FLOAT_EQ(copy.transform().position().x, 640);
  EXPECT_FLOAT_EQ(copy.transform().position().y, 360);
}

TEST_F(UITest, AButtonClicksWhenTheFingerComesUpOnIt) {
  Button& b = button("play", {0, 0}, {200, 100});
  int clicks = 0;
  b.onClick.add(this, [&] { ++clicks; });
  struct Case {
    const char* what;
    Vec2 down, up;
    int clicks;
  };
  // The button covers x 540 to 740 and y 310 to 410, so (700, 380) is still on it after the move.
  // Both ends of the touch must be on the button for a click.
  for (Case c : {Case{"down and up on it", {640, 360}, {700, 380}, 1}, Case{"up elsewhere", {640, 360}, {100, 100}, 0},
                 Case{"down elsewhere", {100, 100}, {640, 360}, 0}}) {
    clicks = 0;
    tap(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    // The pressed state must clear even when the finger lifted elsewhere, or the button would keep
    // its pressed look.
    EXPECT_FALSE(b.pressed());
  }

  // Off and back on again before lifting still clicks.
  clicks = 0;
  w.input().touchDown(0, {640, 360});
  w.tick(1.0 / 60);
  EXPECT_TRUE(b.pressed());
  w.input().touchMove(0, {10, 10});
  w.tick(1.0 / 60);
  w.input().touchMove(0, {650, 350});
  w.tick(1.0 / 60);
  w.input().touchUp(0, {650, 350});
  w.tick(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, ANonInteractableButtonTakesTheTouchButNeverClicks) {
  Button& b = button("play", {0, 0}, {200, 100});
  int clicks = 0;
  b.onClick.add(this, [&] { ++clicks; });
  b.interactable = false;
  tap({640, 360}, {640, 360});
  EXPECT_EQ(clicks, 0);

  // Interactable at the press but not at the release: no click either.
  b.interactable = true;
  w.input().touchDown(0, {640, 360});
  w.tick(1.0 / 60);
  // The release has to check interactable again; a check at the press alone would let this click
  // through.
  b.interactable = false;
  w.input().touchUp(0, {640, 360});
  w.tick(1.0 / 60);
  EXPECT_EQ(clicks, 0);
  // The answer still holds in the frame where the finger lifted, and a button that refuses clicks
  // still counts as UI, so the touch does not fall through to the game.
  EXPECT_TRUE(w.input().isPointerOverUI(0));

  // A cancelled touch does not click.
  b.interactable = true;
  w.input().touchDown(0, {640, 360});
  w.tick(1.0 / 60);
  // Cancelling ends the touch without a release on the button, so the press is dropped rather than
  // completed.
  w.input().cancelAll();
  w.tick(1.0 / 60);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b.pressed());
}

TEST_F(UITest, DataWiredCallsCallAPublishedMethodByNameBeforeCodeSubscribers) {
  std::vector<std::string> order;
  GameObject& tv = w.createObject("TV");
  auto& clicker = tv.addComponent<Clicker>();
  clicker.log = &order;
  Button& b = button("play", {0, 0}, {200, 100});
  // One good call, one with an unknown method and one without a target. The bad two are logged
  // with the button's path and must not stop the code subscriber that runs after them.
  b.onClickCalls = {{&tv, "Clicked"}, {&tv, "Missing"}, {nullptr, "Clicked"}};
  b.onClick.add(this, [&] { order.push_back("code"); });
  tap({640, 360}, {640, 360});
  EXPECT_EQ(clicker.clicks, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"data", "code"}));
  EXPECT_TRUE(w.log().contains("Button on 'HUD/play': no behaviour on 'TV' has a method 'Missing'"));
  EXPECT_TRUE(w.log().contains("Button on 'HUD/play': the call to 'Clicked' has no target"));
}

TEST_F(UITest, AButtonMayDestroyItselfWhenClicked) {
  Button& b = button("once", {0, 0}, {200, 100});
  int clicks = 0;
  // The handler destroys the button while its own click is still being delivered, so the click
  // code must not touch the button afterwards. The second tap shows that nothing is left there to
  // hit.
  b.onClick.add(this, [&] {
    ++clicks;
    w.destroyImmediate(b.gameObject());
  });
  tap({640, 360}, {640, 360});
  tap({640, 360}, {640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(w.findByPath("HUD/once"), nullptr);
}

TEST_F(UITest, EachFingerPressesItsOwnButton) {
  Button& left = button("left", {-300, 0}, {100, 100});
  Button& right = button("right", {300, 0}, {100, 100});
  int l = 0, r = 0;
  left.onClick.add(this, [&] { ++l; });
  right.onClick.add(this, [&] { ++r; });
  w.input().touchDown(0, {340, 360});
  // Finger ids need not be consecutive. Each press is tied to its id, so lifting finger 3 clicks
  // the right button and leaves the left one held by finger 0.
  w.input().touchDown(3, {940, 360});
  w.tick(1.0 / 60);
  EXPECT_TRUE(left.pressed());
  EXPECT_TRUE(right.pressed());
  w.input().touchUp(3, {940, 360});
  w.tick(1.0 / 60);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(l, 0);
  EXPECT_TRUE(left.pressed());
  w.input().touchUp(0, {340, 360});
  w.tick(1.0 / 60);
  EXPECT_EQ(l, 1);
}

TEST_F(UITest, IsPointerOverUIIsPerFingerAndOnlyForElementsThatTakePointers) {
  UIRect& panel = element("panel", {200, 200});
  Image& image = panel.gameObject().addComponent<Image>();
  UIRect& label = element("label", {200, 50});
  label.anchoredPosition = {0, -300};
  label.gameObject().addComponent<Text>().raycastTarget = false;

  // Reads the answer while the finger is down, then lifts it and runs a frame so the next probe
  // starts without a leftover touch.
  auto over = [&](Vec2 p, int finger = 0) {
    w.input().touchDown(finger, p);
    w.tick(1.0 / 60);
    bool result = w.input().isPointerOverUI(finger);
    w.input().touchUp(finger, p);
    w.tick(1.0 / 60);
    return result;
  };
  EXPECT_TRUE(over({640, 360}));
  EXPECT_TRUE(over({640, 360}, 9));
  EXPECT_FALSE(over({100, 100}));
  EXPECT_FALSE(over({640, 60}));  // text that lets pointers through
  // From here one thing at a time is switched off and then restored: the image's raycastTarget,
  // the panel object, the Canvas component and the canvas object. Any one of them is enough to
  // take the panel out of the hit test.
  image.raycastTarget = false;
  EXPECT_FALSE(over({640, 360}));
  image.raycastTarget = true;
  panel.gameObject().setActive(false);
  EXPECT_FALSE(over({640, 360}));
  panel.gameObject().setActive(true);
  canvas.setEnabled(false);
  EXPECT_FALSE(over({640, 360}));
  canvas.setEnabled(true);
  canvasObj.setActive(false);
  EXPECT_FALSE(over({640, 360}));

  // Two fingers, one over the UI, one not.
  canvasObj.setActive(true);
  w.input().touchDown(0, {640, 360});
  w.input().touchDown(1, {100, 100});
  w.tick(1.0 / 60);
  EXPECT_TRUE(w.input().isPointerOverUI(0));
  EXPECT_FALSE(w.input().isPointerOverUI(1));
  // A finger that never touched the screen is over nothing.
  EXPECT_FALSE(w.input().isPointerOverUI(10));
}

TEST_F(UITest, TheUIHasTheTouchBeforeBehavioursUpdate) {
  element("panel", {200, 200}).gameObject().addComponent<Image>();
  auto& probe = w.createObject("probe").addComponent<OverUIProbe>();
  w.tick(1.0 / 60);
  w.input().touchDown(0, {640, 360});
  w.tick(1.0 / 60);
  // The touch shows up in the very frame that first handles it. Were the UI to run after the
  // behaviours, the second entry would be false too.
  EXPECT_EQ(probe.seen, (std::vector<bool>{false, true}));
}

TEST_F(UITest, TheFrontMostElementWins) {
  Button& back = button("back", {0, 0}, {200, 200});    // x 540..740
  Button& front = button("front", {50, 0}, {200, 200});  // x 590..790, a later sibling: on top
  // A canvas made later but sorted below the HUD.
  GameObject& under = w.createObject("Under");
  under.addComponent<Canvas>().sortingOrder = -1;
  Button& far = button("far", {200, 0}, {200, 200}, &under.transform());  // x 740..940
  int b = 0, f = 0, u = 0;
  back.onClick.add(this, [&] { ++b; });
  front.onClick.add(this, [&] { ++f; });
  far.onClick.add(this, [&] { ++u; });

  tap({560, 360}, {560, 360});  // only the back one
  tap({700, 360}, {700, 360});  // back and front: the front one
  tap({760, 360}, {760, 360});  // front and far: the HUD is on top
  tap({900, 360}, {900, 360});  // only far
  EXPECT_EQ(b, 1);
  EXPECT_EQ(f, 2);
  EXPECT_EQ(u, 1);

  // A child draws over its parent; the click goes to the nearest button above what was hit.
  UIRect& icon = element("icon", {50, 50}, &back.transform());
  icon.gameObject().addComponent<Image>();
  // Puts the icon at x 555 to 605 inside the back button, so x 580 hits the icon but misses the
  // front button, which starts at 590. The icon has no Button of its own, so its parent gets the
  // click.
  icon.anchoredPosition = {-60, 0};
  tap({580, 360}, {580, 360});
  EXPECT_EQ(b, 2);
}

TEST_F(UITest, TheDrawListIsInDrawingOrderWithTheButtonLook) {
  Button& a = button("a", {0, 0}, {100, 100});
  UIRect& label = element("label", {100, 20}, &a.transform());
  label.gameObject().addComponent<Text>().text = "x";
  GameObject& top = w.createObject("Top");
  top.addComponent<Canvas>().sortingOrder = 1;
  element("b", {10, 10}, &top.transform()).gameObject().addComponent<Image>();
  GameObject& low = w.createObject("Low");
  low.addComponent<Canvas>().sortingOrder = -1;
  element("c", {10, 10}, &low.transform()).gameObject().addComponent<Image>();

  std::vector<std::string> names;
  // Top is created before Low, yet "c" comes first, so sortingOrder decides between canvases.
  // Within a canvas a parent comes before its children.
  for (auto& item : buildUIDrawList(w)) names.push_back(item.object->name() + (item.text ? ":text" : ""));
  EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "label:text", "b"}));

  a.interactable = false;
  // Index 1 is the image of "a", as "c" from the lower canvas comes first. Being non-interactable
  // shows as half opacity.
  EXPECT_FLOAT_EQ(buildUIDrawList(w)[1].color.a, 0.5f);
  a.interactable = true;
  w.input().touchDown(0, {600, 330});  // on the button, clear of its label and of "b"
  w.tick(1.0 / 60);
  EXPECT_TRUE(a.pressed());
  // A press darkens the colour but leaves the rect at its full 100x100.
  EXPECT_LT(buildUIDrawList(w)[1].color.r, 1);
  expectRect(buildUIDrawList(w)[1].rect, 590, 310, 100, 100);
}

}  // namespace
