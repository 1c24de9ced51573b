// What the painter draws where, read back from headless screenshots: drawing order by layer,
// order, group and depth; sprite transforms and tints; particles; the UI; placeholders.
#ifdef PAWHOUSE_HAS_PAINTER
#include <cmath>

#include "engine/animation.h"
#include "engine/ui.h"
#include "painter_test_util.h"

namespace {

using namespace paintertest;
using engine::Vec3;

class PainterDraw : public testing::Test {
 protected:
  // Runs before each test body, so the drivers are chosen before a test creates a renderer or
  // takes a picture.
  void SetUp() override { useDummyDrivers(); }
};

// ---- drawing order

struct Layered {
  Rgb color;
  const char* layer;
  int order;
  // The smaller value is nearer to the viewer, so a sprite at -2 covers one at 3.
  float z;
};
struct OrderCase {
  const char* name;
  std::vector<Layered> sprites;  // in creation order, all over the origin
  // The colour expected at the centre pixel, where all the sprites of the row overlap.
  Rgb onTop;
};

// Each row pits one sorting key against a weaker one: Front at order 0 must beat Back at order
// 100, and order 1 must beat a nearer depth at order 0. Where red or blue is expected, that sprite
// is created first, so a painter that merely drew in creation order would fail those rows.
TEST_F(PainterDraw, OverlappingSpritesFollowLayerThenOrderThenDepth) {
  const OrderCase cases[] = {
      {"a later layer wins over a higher order", {{kRed, "Front", 0, 0}, {kGreen, "Back", 100, 0}}, kRed},
      {"a later layer wins over creation order", {{kRed, "Mid", 0, 0}, {kGreen, "Back", 0, 0}}, kRed},
      {"the higher order wins in a layer", {{kRed, "Mid", 5, 0}, {kGreen, "Mid", 2, 0}}, kRed},
      {"negative orders draw behind zero", {{kRed, "Mid", -1, 0}, {kGreen, "Mid", 0, 0}}, kGreen},
      {"smaller depth is in front", {{kRed, "Mid", 0, -2}, {kGreen, "Mid", 0, 3}}, kRed},
      {"order wins over depth", {{kRed, "Mid", 1, 5}, {kGreen, "Mid", 0, -5}}, kRed},
      {"an unknown layer draws like Default", {{kRed, "NoSuchLayer", 0, 0}, {kGreen, "Back", 0, 0}}, kGreen},
      {"creation order breaks a full tie", {{kRed, "Mid", 0, 0}, {kGreen, "Mid", 0, 0}}, kGreen},
      {"three layers", {{kBlue, "Front", 0, 0}, {kRed, "Back", 0, 0}, {kGreen, "Mid", 0, 0}}, kBlue},
  };
  for (const OrderCase& c : cases) {
    // A fresh world for each row keeps the sprites of the row before out of the picture.
    PaintWorld pw;
    for (size_t i = 0; i < c.sprites.size(); ++i) {
      const Layered& s = c.sprites[i];
      pw.sprite("s" + std::to_string(i), s.color, s.layer, s.order, {0, 0, s.z});
    }
    Picture pic = pw.shoot("order");
    ASSERT_TRUE(pic.ok()) << c.name;
    EXPECT_TRUE(pic.at(160, 90).near(c.onTop)) << c.name << ": found " << pic.at(160, 90);
  }
}

// Sprites are 2 units wide, so Under covers x -1 to 1, Over 0 to 2, Outside 1.5 to 3.5 and Behind
// -2.5 to -0.5. Each of the first three probes lies where exactly two of them overlap: 0.5 for
// Over on Under, 1.8 for Outside on Over, -0.8 for Under on Behind. The last, -2.2, lies on Behind
// alone and proves that it is drawn at all.
TEST_F(PainterDraw, SortingGroupDrawsItsMembersAsOneUnit) {
  PaintWorld pw;
  auto& group = pw.world.createObject("Group");
  auto& sg = group.addComponent<engine::SortingGroup>();
  sg.sortingLayerName = "Mid";
  sg.sortingOrder = 0;
  // Inside the group the members sort by their own layers: blue (Front) over red (Back).
  pw.sprite("Under", kRed, "Back", 0, {0, 0, 0}, &group.transform());
  // Its own layer and order would beat Outside if the two were compared directly. To the world
  // outside it counts only as the group's Mid, order 0, and so it must lose there.
  pw.sprite("Over", kBlue, "Front", 50, {1, 0, 0}, &group.transform());
  // Outside it, one order higher in the group's layer covers both, whatever their own layers.
  pw.sprite("Outside", kGreen, "Mid", 1, {2.5f, 0, 0});
  // And an outsider one order lower is covered by the whole group.
  pw.sprite("Behind", kYellow, "Mid", -1, {-1.5f, 0, 0});

  Picture pic = pw.shoot("group");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(PaintWorld::px(0.5f), 90).near(kBlue)) << pic.at(PaintWorld::px(0.5f), 90);
  EXPECT_TRUE(pic.at(PaintWorld::px(1.8f), 90).near(kGreen)) << pic.at(PaintWorld::px(1.8f), 90);
  EXPECT_TRUE(pic.at(PaintWorld::px(-0.8f), 90).near(kRed)) << pic.at(PaintWorld::px(-0.8f), 90);
  EXPECT_TRUE(pic.at(PaintWorld::px(-2.2f), 90).near(kYellow)) << pic.at(PaintWorld::px(-2.2f), 90);
}

// The far group's member has the later layer, the higher order and the later creation, so it would
// win any comparison of member with member. Red on top shows that the groups are ranked first, by
// depth -1 against 1.
TEST_F(PainterDraw, SortingGroupsOfOneRankSortByTheirDepth) {
  PaintWorld pw;
  auto makeGroup = [&](const char* name, float z) -> engine::GameObject& {
    auto& g = pw.world.createObject(name);
    g.transform().setPosition({0, 0, z});
    // Only the layer is set, so both groups keep the same default order and depth is left to
    // decide.
    g.addComponent<engine::SortingGroup>().sortingLayerName = "Mid";
    return g;
  };
  auto& nearGroup = makeGroup("Near", -1);
  auto& farGroup = makeGroup("Far", 1);
  pw.sprite("NearMember", kRed, "Back", 0, {0, 0, -1}, &nearGroup.transform());
  pw.sprite("FarMember", kGreen, "Front", 99, {0, 0, 1}, &farGroup.transform());
  Picture pic = pw.shoot("groupdepth");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(160, 90).near(kRed)) << pic.at(160, 90);
}

TEST_F(PainterDraw, ParticlesDrawInTheirSortingLayer) {
  PaintWorld pw;
  pw.sprite("Back", kRed, "Back", 0, {0, 0, 0});
  pw.sprite("Front", kBlue, "Front", 0, {1.2f, 0, 0});  // covers x from 0.2 to 2.2
  auto& fx = pw.world.createObject("Sparkles");
  auto& ps = fx.addComponent<engine::ParticleSystem>();
  ps.sortingLayerName = "Mid";
  ps.speed = 0;  // every particle stays where it was born: the origin
  // A high rate and a long lifetime make sure that particles exist after three short ticks and are
  // still alive when the pictures are taken.
  ps.rate = 600;
  ps.lifetime = 100;
  ps.size = 1;  // covers x from -0.5 to 0.5
  // Equal to the starting size, so a particle's width does not change with its age and the probes
  // below stay valid.
  ps.endSize = 1;
  ps.startColor = colorOf(kGreen);
  ps.play();
  for (int i = 0; i < 3; ++i) pw.world.tick(1.0 / 60);
  // Without this check the second picture would prove nothing: with no particles at all, red would
  // show there too.
  ASSERT_FALSE(ps.particles().empty());

  Picture pic = pw.shoot("particles");
  ASSERT_TRUE(pic.ok());
  // The particles cover both other probes' neighbourhoods only in part: -0.2 has green over the
  // red sprite, 0.35 lies under the blue one that starts at 0.2, and -0.8 is beyond the particles'
  // edge at -0.5, so the red sprite shows.
  EXPECT_TRUE(pic.at(PaintWorld::px(-0.2f), 90).near(kGreen, 8)) << pic.at(PaintWorld::px(-0.2f), 90);
  EXPECT_TRUE(pic.at(PaintWorld::px(0.35f), 90).near(kBlue)) << pic.at(PaintWorld::px(0.35f), 90);
  EXPECT_TRUE(pic.at(PaintWorld::px(-0.8f), 90).near(kRed)) << pic.at(PaintWorld::px(-0.8f), 90);

  // Now they share the red sprite's layer, one order below its 0. The test does not tick again, so
  // the sorting is all it changes between the two pictures.
  ps.sortingLayerName = "Back";
  ps.sortingOrder = -1;
  Picture behind = pw.shoot("particles_behind");
  EXPECT_TRUE(behind.at(PaintWorld::px(-0.2f), 90).near(kRed)) << behind.at(PaintWorld::px(-0.2f), 90);
}

// ---- one sprite: transform, flips, pivot, tint

struct Probe {
  float x, y;  // world point
  Rgb expect;
};
struct TransformCase {
  const char* name;
  // In degrees, counter-clockwise when positive.
  float rotation = 0;
  // At scale 2 with a centred pivot the drawing spans -1 to 1 both ways, so its top fifth is y 0.6
  // to 1 and a probe at 0.85 lands in the green band.
  engine::Vec3 scale{2, 2, 1};
  bool flipX = false, flipY = false;
  // A fraction of the drawing's size, with (0, 0) at the bottom-left. This point sits on the
  // object's position, and both turning and flipping go about it.
  engine::Vec2 pivot{0.5f, 0.5f};
  std::vector<Probe> probes;
};

// Take the corner pivot row: unturned, the drawing covers 0 to 2 both ways. A quarter turn sends
// (x, y) to (-y, x), so the red point (0.5, 0.5) lands at (-0.5, 0.5), the blue point (1.5, 1.5)
// at (-1.5, 1.5), and the spot at (0.5, 0.5) is left black. The black probes matter as much as the
// coloured ones, as they catch a drawing of the right colours in the wrong place.
TEST_F(PainterDraw, SpritesFollowRotationScaleFlipsAndPivot) {
  // The "halves" drawing: left half red, right half blue, a green band over the top fifth.
  const TransformCase cases[] = {
      {"upright", 0, {2, 2, 1}, false, false, {0.5f, 0.5f}, {{-0.5f, 0, kRed}, {0.5f, 0, kBlue}, {0, 0.85f, kGreen}}},
      {"flip x", 0, {2, 2, 1}, true, false, {0.5f, 0.5f}, {{-0.5f, 0, kBlue}, {0.5f, 0, kRed}}},
      {"negative x scale mirrors", 0, {-2, 2, 1}, false, false, {0.5f, 0.5f}, {{-0.5f, 0, kBlue}, {0.5f, 0, kRed}}},
      {"flip y", 0, {2, 2, 1}, false, true, {0.5f, 0.5f}, {{0, -0.85f, kGreen}, {-0.5f, 0.85f, kRed}}},
      {"a quarter turn counter-clockwise",
       90, {2, 2, 1}, false, false, {0.5f, 0.5f}, {{0, -0.5f, kRed}, {0, 0.5f, kBlue}, {-0.85f, 0, kGreen}}},
      {"half a turn", 180, {2, 2, 1}, false, false, {0.5f, 0.5f}, {{-0.5f, 0, kBlue}, {0.5f, 0, kRed}, {0, -0.85f, kGreen}}},
      {"wide scale", 0, {6, 2, 1}, false, false, {0.5f, 0.5f}, {{-2.5f, 0, kRed}, {2.5f, 0, kBlue}, {0, 1.5f, kBlack}}},
      {"pivot at the bottom-left", 0, {2, 2, 1}, false, false, {0, 0}, {{0.5f, 0.5f, kRed}, {1.5f, 0.5f, kBlue}, {-0.5f, -0.5f, kBlack}}},
      {"turning about a corner pivot",
       90, {2, 2, 1}, false, false, {0, 0}, {{-0.5f, 0.5f, kRed}, {0.5f, 0.5f, kBlack}, {-1.5f, 1.5f, kBlue}}},
      {"flip x mirrors about the pivot", 0, {2, 2, 1}, true, false, {0, 0}, {{-0.5f, 0.5f, kRed}, {-1.5f, 0.5f, kBlue}, {0.5f, 0.5f, kBlack}}},
      {"zero scale hides", 0, {0, 2, 1}, false, false, {0.5f, 0.5f}, {{0, 0, kBlack}}},
  };
  for (const TransformCase& c : cases) {
    PaintWorld pw;
    // The pivot belongs to the drawing asset, not to the sprite component, so it has to be changed
    // there, before the picture is taken. Every row sets it, the default included, so none relies
    // on a value left by another.
    auto* drawing = const_cast<engine::Sprite*>(pw.world.assets().find<engine::Sprite>("halves"));
    drawing->pivot = c.pivot;
    auto& sr = pw.sprite("S", kRed, "Mid", 0, {}, nullptr, "halves");
    // White leaves the drawing's own colours as they are. The red tint passed above would take the
    // blue and green out of it.
    sr.color = engine::Color::white();
    sr.flipX = c.flipX;
    sr.flipY = c.flipY;
    sr.transform().setLocalScale(c.scale);
    sr.transform().setLocalRotation(engine::Quat::fromDegrees(c.rotation));
    Picture pic = pw.shoot("transform");
    ASSERT_TRUE(pic.ok()) << c.name;
    for (const Probe& p : c.probes) {
      Rgb got = pic.at(PaintWorld::px(p.x), PaintWorld::py(p.y));
      EXPECT_TRUE(got.near(p.expect, 6)) << c.name << " at (" << p.x << ", " << p.y << "): found " << got;
    }
  }
}

// Red at alpha 0.5 over opaque blue gives 255 x 0.5 = 127.5 in both channels, hence 128 and 127.
// The opaque orange scales only the green channel, to about 128. The tolerance of 4 absorbs
// rounding.
TEST_F(PainterDraw, TintColoursAndBlendsBySpriteAlpha) {
  PaintWorld pw;
  pw.sprite("Blue", kBlue, "Back");
  auto& glass = pw.sprite("Glass", kRed, "Front");
  glass.color.a = 0.5f;
  // At x = 3 it covers 2 to 4, clear of the blended pair at the origin.
  auto& orange = pw.sprite("Orange", kRed, "Front", 0, {3, 0, 0});
  orange.color = {1, 0.5f, 0, 1};
  Picture pic = pw.shoot("tint");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(160, 90).near({128, 0, 127}, 4)) << pic.at(160, 90);
  EXPECT_TRUE(pic.at(PaintWorld::px(3), 90).near({255, 128, 0}, 4)) << pic.at(PaintWorld::px(3), 90);
}

// Every sprite sits at the centre and is hidden in a different way, so a single black pixel there
// checks them all. Any one that still drew would show its colour.
TEST_F(PainterDraw, HiddenThingsDrawNothing) {
  PaintWorld pw;
  pw.sprite("Disabled", kRed).setEnabled(false);
  pw.sprite("Inactive", kGreen).gameObject().setActive(false);
  pw.sprite("Clear", kBlue).color.a = 0;
  pw.sprite("NoSprite", kYellow).sprite = nullptr;
  auto& parent = pw.world.createObject("Off");
  pw.sprite("UnderInactiveParent", kYellow, "Front", 0, {}, &parent.transform());
  // Switched off after the child was made: the child itself stays active and must be hidden
  // through its parent.
  parent.setActive(false);
  Picture pic = pw.shoot("hidden");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(160, 90).near(kBlack)) << pic.at(160, 90);
}

// The channels times 255 give 51, 102 and 153. The corner pixel is used because nothing is drawn
// there.
TEST_F(PainterDraw, BackgroundIsTheMainCamerasColour) {
  PaintWorld pw;
  pw.camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  Picture pic = pw.shoot("background");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(3, 3).near({51, 102, 153}, 2)) << pic.at(3, 3);

  // The camera looks elsewhere: the sprite at the origin leaves the picture.
  pw.sprite("AtOrigin", kRed);
  pw.camera->transform().setPosition({20, 0, -10});
  Picture moved = pw.shoot("background_moved");
  // The centre pixel now stands for x = 20, far from the sprite's -1 to 1, so plain background
  // must show instead of red.
  EXPECT_TRUE(moved.at(160, 90).near({51, 102, 153}, 2)) << moved.at(160, 90);
}

TEST_F(PainterDraw, MissingOrBrokenArtDrawsACheckerOnceReported) {
  PaintWorld pw;
  pw.addDrawing("lost", "no_such_file.svg", 100, 100);
  pw.addDrawing("broken", "broken.svg", 100, 100);
  // White tints keep the checker's own colours, which the scan below looks for.
  pw.sprite("Lost", kRed, "Mid", 0, {-2, 0, 0}, nullptr, "lost").color = engine::Color::white();
  pw.sprite("Broken", kRed, "Mid", 0, {2, 0, 0}, nullptr, "broken").color = engine::Color::white();

  // The renderer is set up by hand so that one and the same painter can paint twice. Reporting on
  // each paint would log four lines instead of two.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, PaintWorld::kWidth, PaintWorld::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_TRUE(renderer) << SDL_GetError();
  {
    // This scope ends the painter before its renderer goes. SDL frees a renderer's textures along
    // with it, so the other order would leave the painter holding dead ones.
    app::Painter painter(renderer);
    painter.paint(pw.world);
    painter.paint(pw.world);
  }
  SDL_DestroyRenderer(renderer);
  // Freed last, because the software renderer draws into this surface.
  SDL_FreeSurface(target);
  // Counted before the next picture is taken, so that nothing logged by that one is included.
  size_t reports = 0;
  for (const std::string& line : pw.world.log().lines())
    if (line.find("placeholder") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 2u) << "one line per asset, however often it is drawn";

  Picture pic = pw.shoot("placeholder");
  ASSERT_TRUE(pic.ok());
  for (float x : {-2.0f, 2.0f}) {
    bool magenta = false, grey = false;
    // Samples every second pixel within 16 of the sprite's centre. Both colours have to turn up
    // somewhere, whichever square of the checker lies where.
    for (int dy = -16; dy <= 16; dy += 2)
      for (int dx = -16; dx <= 16; dx += 2) {
        Rgb c = pic.at(PaintWorld::px(x) + dx, 90 + dy);
        magenta = magenta || c.near({255, 0, 255}, 10);
        grey = grey || c.near({128, 128, 128}, 10);
      }
    EXPECT_TRUE(magenta && grey) << "checker at x = " << x;
  }
}

// Step n stands for a scale of 2 to the power n/2, and a density takes the nearest step: 1.1 is
// about 0.28 steps up and goes to 0, 1.3 about 0.76 and goes to 1. Zero, negative, NaN and
// infinite densities all give step 0, while finite extremes are held at the lowest and highest
// step.
TEST_F(PainterDraw, DensityStepsArePowersOfTheSquareRootOfTwo) {
  using app::SpriteTextures;
  const struct {
    float density;
    int step;
  } cases[] = {{1, 0}, {2, 2}, {std::sqrt(2.0f), 1}, {0.5f, -2}, {1.1f, 0}, {1.3f, 1}, {0, 0}, {-3, 0},
               {NAN, 0}, {INFINITY, 0}, {1e9f, SpriteTextures::kMaxStep}, {1e-9f, SpriteTextures::kMinStep}};
  for (const auto& c : cases) EXPECT_EQ(SpriteTextures::densityStep(c.density), c.step) << c.density;
  EXPECT_FLOAT_EQ(SpriteTextures::stepScale(2), 2.0f);
  EXPECT_FLOAT_EQ(SpriteTextures::stepScale(-2), 0.5f);
}

TEST_F(PainterDraw, NearbySizesShareOneTexture) {
  PaintWorld pw;
  auto& a = pw.sprite("A", kRed, "Mid", 0, {-3, 0, 0});
  auto& b = pw.sprite("B", kRed, "Mid", 0, {0, 0, 0});
  b.transform().setLocalScale({2.1f, 2.1f, 1});
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, PaintWorld::kWidth, PaintWorld::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    app::Painter painter(renderer);
    painter.paint(pw.world);
    // Both sprites use the same drawing at slightly different sizes, so they fall on one density
    // step and one texture serves them.
    EXPECT_EQ(painter.spriteTextures().textureCount(), 1u);
    a.transform().setLocalScale({8, 8, 1});
    painter.paint(pw.world);
    // The enlarged A needs a finer texture, while B still uses the first one.
    EXPECT_EQ(painter.spriteTextures().textureCount(), 2u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// ---- the UI

struct UiWorld : PaintWorld {
  // Not owned here: the world creates the object, and it is valid as long as that world.
  engine::GameObject* canvas = nullptr;
  UiWorld() {
    canvas = &world.createObject("Canvas");
    // A reference resolution equal to the picture's size makes one UI unit one pixel, so box sizes
    // and probe offsets can be compared directly.
    canvas->addComponent<engine::Canvas>().referenceResolution = {kWidth, kHeight};
  }
  // A box centred on the screen, w x h pixels.
  engine::GameObject& box(const std::string& name, float w, float h, engine::GameObject* parent = nullptr) {
    auto& go = world.createObject(name, parent ? &parent->transform() : &canvas->transform());
    auto& r = go.addComponent<engine::UIRect>();
    r.sizeDelta = {w, h};
    return go;
  }
  engine::Image& image(const std::string& name, Rgb color, float w = 100, float h = 100) {
    // No sprite is set, so the image draws as a plain rectangle of its colour.
    auto& im = box(name, w, h).addComponent<engine::Image>();
    im.color = colorOf(color);
    return im;
  }
};

TEST_F(PainterDraw, UiDrawsOverTheWorld) {
  UiWorld ui;
  ui.sprite("World", kRed, "Front");
  ui.image("Panel", kGreen, 20, 20);
  Picture pic = ui.shoot("ui_over");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(160, 90).near(kGreen)) << pic.at(160, 90);
  // 14 pixels from the centre is past the panel's half width of 10 but still on the sprite, which
  // shows that the world was drawn beneath the UI.
  EXPECT_TRUE(pic.at(160 + 14, 90).near(kRed)) << pic.at(174, 90);
}

struct FillCase {
  const char* name;
  engine::FillMethod method;
  // Its meaning depends on the method: 0 is left and 1 right for horizontal, 0 bottom and 1 top
  // for vertical, 0 bottom and 2 top for radial.
  int origin;
  bool clockwise;
  // The filled share of the image. Values beyond 0 to 1 act like the nearer end, as the rows with
  // 3 and -1 check.
  float fill;
  std::vector<std::pair<int, int>> filled, empty;  // pixel offsets from the box centre (y down)
};

// The radial row at 0.55 sweeps 198 degrees clockwise from the bottom: past the left side at 90,
// past the top at 180 and 18 further. The offset (5, -40) is about 7 degrees beyond the top and is
// filled, while (40, -5) is about 83 beyond it and stays empty.
TEST_F(PainterDraw, ImageFillAmountClipsTheImage) {
  using M = engine::FillMethod;
  const FillCase cases[] = {
      {"horizontal half", M::Horizontal, 0, true, 0.5f, {{-30, 0}, {-5, -40}}, {{30, 0}, {5, 40}}},
      {"horizontal half from the right", M::Horizontal, 1, true, 0.5f, {{30, 0}, {5, 40}}, {{-30, 0}, {-5, -40}}},
      {"vertical half", M::Vertical, 0, true, 0.5f, {{0, 30}, {40, 5}}, {{0, -30}, {-40, -5}}},
      {"vertical half from the top", M::Vertical, 1, true, 0.5f, {{0, -30}, {-40, -5}}, {{0, 30}, {40, 5}}},
      {"radial quarter from the bottom, clockwise", M::Radial360, 0, true, 0.25f, {{-30, 30}},
       {{30, 30}, {-30, -30}, {30, -30}}},
      {"radial quarter from the bottom, anticlockwise", M::Radial360, 0, false, 0.25f, {{30, 30}},
       {{-30, 30}, {-30, -30}, {30, -30}}},
      {"radial quarter from the top, clockwise", M::Radial360, 2, true, 0.25f, {{30, -30}},
       {{30, 30}, {-30, -30}, {-30, 30}}},
      {"radial three quarters", M::Radial360, 0, true, 0.75f, {{-30, 30}, {-30, -30}, {30, -30}}, {{30, 30}}},
      {"radial just over a half", M::Radial360, 0, true, 0.55f, {{-30, 30}, {-30, -30}, {5, -40}}, {{30, 30}, {40, -5}}},
      {"full", M::Radial360, 0, true, 1.0f, {{-30, 30}, {30, 30}, {-30, -30}, {30, -30}}, {}},
      {"over full", M::Horizontal, 0, true, 3.0f, {{-30, 0}, {30, 0}}, {}},
      {"empty", M::Vertical, 0, true, 0.0f, {}, {{0, 0}, {0, 30}}},
      {"negative", M::Radial360, 0, true, -1.0f, {}, {{-30, 30}}},
  };
  for (const FillCase& c : cases) {
    UiWorld ui;
    auto& im = ui.image("Meter", kYellow);
    im.fillMethod = c.method;
    im.fillOrigin = c.origin;
    im.fillClockwise = c.clockwise;
    im.fillAmount = c.fill;
    Picture pic = ui.shoot("fill");
    ASSERT_TRUE(pic.ok()) << c.name;
    for (auto [dx, dy] : c.filled)
      EXPECT_TRUE(pic.at(160 + dx, 90 + dy).near(kYellow)) << c.name << " filled at " << dx << "," << dy;
    for (auto [dx, dy] : c.empty)
      EXPECT_TRUE(pic.at(160 + dx, 90 + dy).near(kBlack)) << c.name << " empty at " << dx << "," << dy;
  }
}

// A picture that covers a phone's screen exactly, and one wider than it (the map's sky, a
// title picture): each draws whole, edge to edge. SDL's software triangles crashed on the first
// and tore the second.
TEST_F(PainterDraw, PicturesAsWideAsTheScreenOrWiderDrawWhole) {
  constexpr int kW = 2400, kH = 1080;
  // The second width is 3600, so that picture hangs over the screen by 600 pixels on each side.
  const std::pair<const char*, float> widths[] = {{"the screen's width", kW}, {"a screen and a half", 1.5f * kW}};
  for (const auto& [name, width] : widths) {
    SCOPED_TRACE(name);
    UiWorld ui;
    ui.world.setScreenSize(kW, kH);
    // Has to match the screen size set above. With the smaller resolution from the constructor,
    // the picture's width would no longer count in screen pixels.
    ui.canvas->getComponent<engine::Canvas>()->referenceResolution = {kW, kH};
    engine::Image& im = ui.image("Sky", kYellow, width, kH);
    im.sprite = ui.world.assets().find<engine::Sprite>("square");
    const std::string path = testsupport::scratchPath("painter_wide.png");
    std::string error;
    ASSERT_TRUE(app::saveScreenshot(ui.world, path, kW, kH, &error)) << error;
    Picture pic(path);
    ASSERT_TRUE(pic.ok());
    // The four corners are the outermost valid pixels, so a picture one pixel short at any edge
    // would fail.
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}, {kW / 2, kH / 2}, {kW - 100, 60}})
      EXPECT_TRUE(pic.at(x, y).near(kYellow)) << x << "," << y << ": " << pic.at(x, y);
  }
}

// The first picture shows full white, so the drop in the second comes from the flag alone: 255 x
// 0.78 x 0.5 is about 99. The probe, 20 pixels from the centre, lies inside the button's half
// width of 30.
TEST_F(PainterDraw, ButtonThatCannotBePressedIsDimmed) {
  UiWorld ui;
  auto& im = ui.image("Button", {255, 255, 255}, 60, 60);
  auto& button = im.gameObject().addComponent<engine::Button>();
  Picture bright = ui.shoot("button_on");
  ASSERT_TRUE(bright.ok());
  EXPECT_TRUE(bright.at(160 + 20, 90).near({255, 255, 255})) << bright.at(180, 90);

  button.interactable = false;
  Picture dim = ui.shoot("button_off");
  // 0.78 of the colour at half strength, over black.
  EXPECT_TRUE(dim.at(160 + 20, 90).near({99, 99, 99}, 4)) << dim.at(180, 90);
}

struct TextCase {
  engine::TextAnchor anchor;
  // Left and top are included, right and bottom are not.
  int left, right, top, bottom;  // where the letters may be, in pixels of the picture
};

// Each window is the word's largest extent pushed against its anchor: 150 pixels from the left
// edge give 60 to 210, centred on 160 they give 85 to 235, and up to the right edge 110 to 260.
// The heights follow in the same way, with a few pixels to spare.
TEST_F(PainterDraw, TextFollowsItsAlignmentInsideItsRect) {
  using A = engine::TextAnchor;
  // The rect spans x 60..260, y 40..140; the word is under 150 pixels wide and 50 tall.
  const TextCase cases[] = {
      {A::UpperLeft, 60, 210, 40, 92},
      {A::MiddleCenter, 85, 235, 60, 120},
      {A::LowerRight, 110, 260, 88, 140},
  };
  for (const TextCase& c : cases) {
    UiWorld ui;
    auto& go = ui.box("Label", 200, 100);
    auto& text = go.addComponent<engine::Text>();
    text.text = "HELLO";
    text.fontSize = 40;
    text.color = colorOf(kGreen);
    text.alignment = c.anchor;
    Picture pic = ui.shoot("text");
    ASSERT_TRUE(pic.ok());
    int green = 0, astray = 0;
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) {
        Rgb col = pic.at(x, y);
        // What remains is full green or a softened letter edge. Edges do not count as green, but
        // one outside the window still counts as astray.
        if (col.near(kBlack, 10)) continue;
        bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        if (col.near(kGreen, 10)) ++green;
        if (!inside) ++astray;
      }
    // Without a minimum of green, a picture with no letters would pass the astray check.
    EXPECT_GT(green, 100) << "alignment " << static_cast<int>(c.anchor) << ": the letters show in the text's colour";
    EXPECT_EQ(astray, 0) << "alignment " << static_cast<int>(c.anchor);
  }
}

TEST_F(PainterDraw, LaterCanvasOrderDrawsOnTop) {
  UiWorld ui;
  auto& top = ui.world.createObject("TopCanvas");
  top.addComponent<engine::Canvas>().sortingOrder = 5;
  auto& topBox = ui.world.createObject("TopBox", &top.transform());
  topBox.addComponent<engine::UIRect>().sizeDelta = {40, 40};
  topBox.addComponent<engine::Image>().color = colorOf(kBlue);
  ui.image("Below", kRed, 80, 80);  // made later, but on the canvas of order 0
  Picture pic = ui.shoot("canvases");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(160, 90).near(kBlue)) << pic.at(160, 90);
}

// The box covers x 100 to 220 and y 70 to 110. A drawing that kept its square shape would be only
// 40 wide, from 140 to 180, and the probes at 110 and 210 would find black.
TEST_F(PainterDraw, ImageSpriteIsStretchedToItsRect) {
  UiWorld ui;
  auto& im = ui.image("Halves", {255, 255, 255}, 120, 40);
  im.sprite = ui.world.assets().find<engine::Sprite>("halves");
  Picture pic = ui.shoot("ui_sprite");
  ASSERT_TRUE(pic.ok());
  // Row 95 is well below the green band, which fills the top fifth of the box, rows 70 to 78.
  EXPECT_TRUE(pic.at(160 - 50, 95).near(kRed, 6)) << pic.at(110, 95);
  EXPECT_TRUE(pic.at(160 + 50, 95).near(kBlue, 6)) << pic.at(210, 95);
  EXPECT_TRUE(pic.at(160 - 70, 95).near(kBlack)) << pic.at(90, 95);
}

// Turned about its centre, the 120 x 30 bar covers x 145 to 175 and y 30 to 150. The probes 50
// pixels above and below were outside it before the turn, and the one 50 to the left was inside.
TEST_F(PainterDraw, UiElementsTurnAboutTheirPivot) {
  UiWorld ui;
  auto& bar = ui.image("Bar", kBlue, 120, 30);
  bar.transform().setLocalRotation(engine::Quat::fromDegrees(90));
  auto& label = ui.box("Label", 200, 60).addComponent<engine::Text>();
  label.text = "I";
  label.fontSize = 50;
  label.color = colorOf(kGreen);
  label.transform().setLocalRotation(engine::Quat::fromDegrees(90));
  Picture pic = ui.shoot("ui_turned");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(160 + 8, 90 - 50).near(kBlue)) << "the bar stands upright now";
  EXPECT_TRUE(pic.at(160 + 8, 90 + 50).near(kBlue));
  EXPECT_TRUE(pic.at(160 - 50, 90).near(kBlack)) << "and no longer lies across";
  // The letter I, turned a quarter, lies across the middle.
  int across = 0, upright = 0;
  for (int d = -14; d <= 14; ++d) {
    across += pic.at(160 + d, 90).near(kGreen, 10);
    // The turned stroke has a thickness of its own, so green within 6 pixels of the middle is
    // expected and not counted.
    upright += pic.at(160, 90 + d).near(kGreen, 10) && std::abs(d) > 6;
  }
  EXPECT_GT(across, 12);
  EXPECT_EQ(upright, 0);
}

TEST_F(PainterDraw, EmptyTextDrawsNothing) {
  UiWorld ui;
  // Only the colour is set, not the words. Such a label must leave no mark and must not make the
  // screenshot fail.
  auto& text = ui.box("Label", 200, 60).addComponent<engine::Text>();
  text.color = colorOf(kGreen);
  Picture pic = ui.shoot("text_empty");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(160, 90).near(kBlack));
}

// Lacking an active camera is no error: the picture is still taken and the panel shows.
TEST_F(PainterDraw, WithoutACameraOnlyTheUiIsDrawn) {
  UiWorld ui;
  ui.sprite("World", kRed, "Front");
  ui.camera->gameObject().setActive(false);
  ui.image("Panel", kGreen, 20, 20);
  Picture pic = ui.shoot("nocamera");
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(pic.at(160, 90).near(kGreen));
  // Asks only that the sprite is gone, and leaves open which background colour is used without a
  // camera.
  EXPECT_FALSE(pic.at(160 + 14, 90).near(kRed));
}

// ---- screenshots

TEST_F(PainterDraw, ScreenshotReportsBadRequestsAndKeepsTheScreenSize) {
  PaintWorld pw;
  // Differs from every size requested below, so the checks at the end can tell a restored screen
  // size from one left over by a screenshot.
  pw.world.setScreenSize(1000, 500);
  std::string error;
  EXPECT_FALSE(app::saveScreenshot(pw.world, testsupport::scratchPath("x.png"), 0, 100, &error));
  EXPECT_NE(error.find("0x100"), std::string::npos) << error;
  // Cleared so that the next check reads only what the next call wrote.
  error.clear();
  EXPECT_FALSE(app::saveScreenshot(pw.world, "/no/such/folder/x.png", 64, 64, &error));
  EXPECT_NE(error.find("/no/such/folder/x.png"), std::string::npos) << error;
  // The error pointer is optional: with null, the return value alone tells of the failure.
  EXPECT_FALSE(app::saveScreenshot(pw.world, "", 64, 64, nullptr));

  std::string path = testsupport::scratchPath("painter_size.png");
  ASSERT_TRUE(app::saveScreenshot(pw.world, path, 64, 48, &error)) << error;
  Picture pic(path);
  EXPECT_EQ(pic.width(), 64);
  EXPECT_EQ(pic.height(), 48);
  EXPECT_EQ(pw.world.screenWidth(), 1000);
  EXPECT_EQ(pw.world.screenHeight(), 500);
  // A finished save must leave no ".part" file beside the picture. SDL returns null when the file
  // cannot be opened, which is the result wanted here.
  SDL_RWops* partial = SDL_RWFromFile((path + ".part").c_str(), "rb");
  EXPECT_EQ(partial, nullptr);
  if (partial) SDL_RWclose(partial);
}

}  // namespace

#endif  // PAWHOUSE_HAS_PAINTER
