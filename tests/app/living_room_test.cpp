// The living room of level 1: the scenario a child plays through, the README pictures, and the
// rules the room's layout must keep so that the view never runs out of house and nothing that is
// let go is lost.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "game/ClassWideState.h"
#include "app/runner/runner.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/camera/Camera_Controller.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/ENV_FloorCollider.h"
#include "game/interaction/FSM.h"
#include "game/interaction/Input_Controller.h"
#include "game/interaction/SceneLabels.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/fixtures/ENV_PaperRollHolder.h"
#include "game/props/PaperSheet.h"
#include "game/props/Prop_Controller.h"
#include "level1_world.h"
#include "scratch_dir.h"

namespace {

using namespace pawhouse;

const std::string kSource = PAWHOUSE_SOURCE_DIR;
constexpr int kLevel1 = 1;
const std::string kSceneryLayer = "Backdrop";  // wall, floor boards, windows, the house edge

using testsupport::Level1;
using testsupport::Outcome;
using testsupport::runPawhouse;

struct LivingRoomScripts : ::testing::Test {
  testsupport::ScratchDir scratch{"living_room"};
  const std::filesystem::path dir = scratch.dir();
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(LivingRoomScripts, AChildPlaysThroughTheRoomAndEveryCheckHolds) {
  Outcome r = runPawhouse({"--headless", "--content", kSource + "/content", "--scene", std::to_string(kLevel1),
                           "--log", path("log.txt"), "--script", kSource + "/tests/scenarios/living_room.txt"});
  EXPECT_EQ(r.code, 0) << r.err;
}

// The README's pictures come from scripts; they must keep working, but a test run must not
// rewrite the committed pictures.
void playPictureScript(const std::filesystem::path& dir, const std::string& script) {
  testsupport::playPictureScript(dir, script, {"--scene", std::to_string(kLevel1)}, 2);
}

TEST_F(LivingRoomScripts, TheScreenshotScriptPlaysAndPaintsEachPicture) {
  playPictureScript(dir, "living_room_screenshots.txt");
}

// The cat sits on the sofa with the teddy; cat and kitten go up the staircase to the bedroom,
// sleep in two beds, and the kitten is woken again.
TEST_F(LivingRoomScripts, TheSeatsAndBedsScriptPlaysAndPaintsEachPicture) {
  playPictureScript(dir, "seats_and_beds.txt");
}

// The cat walks up the stairs to level 2 and back down, while the kitten waits in the drawer;
// then the map and back.
TEST_F(LivingRoomScripts, TheStaircaseScriptTakesACharacterUpAndBackDown) {
  playPictureScript(dir, "levels.txt");
}

// All six characters into the drawer and out again, one tab hidden and shown.
TEST_F(LivingRoomScripts, TheDrawerScriptPutsAllSixAwayAndTakesThemOutAgain) {
  playPictureScript(dir, "drawer.txt");
}

// ---- the layout, loaded as the game loads it

// What a sprite covers in the world (scenery is neither turned nor scaled).
engine::Bounds2D spriteBounds(const engine::SpriteRenderer& sr) {
  const engine::Sprite* s = sr.sprite.get();
  const engine::Vec2 size = s->sizeInUnits();
  const engine::Vec3 p = sr.transform().position();
  engine::Vec2 min{p.x - s->pivot.x * size.x, p.y - s->pivot.y * size.y};
  return {min, min + size};
}

struct ScreenShape {
  const char* name;
  int width, height;
};

// At both ends of its panning range the camera must still show house: wall, floor boards or the
// house's outer edge under every point of the view, on every screen shape the limits know.
void expectTheHouseFillsTheViewAtBothPanningLimits(int level) {
  const ScreenShape shapes[] = {{"4:3", 1024, 768},  {"16:10", 1280, 800}, {"16:9", 1280, 720},
                                {"18:9", 1440, 720}, {"19.5:9", 2340, 1080}, {"20:9", 2400, 1080}};
  for (const ScreenShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Level1 room(shape.width, shape.height, level);  // each shape loads the level anew, as a device would
    room.frames(1);
    Camera_Controller* cam = Camera_Controller::instance.get();
    ASSERT_NE(cam, nullptr);
    const engine::Camera* view = engine::Camera::main(room.world);
    ASSERT_NE(view, nullptr);
    const float halfHeight = view->orthographicSize;
    const float halfWidth = halfHeight * static_cast<float>(shape.width) / static_cast<float>(shape.height);

    std::vector<engine::Bounds2D> scenery;
    for (engine::SpriteRenderer* sr : room.all<engine::SpriteRenderer>())
      if (sr->enabled() && sr->sprite && sr->sortingLayerName == kSceneryLayer)
        scenery.push_back(spriteBounds(*sr));

    for (float cameraX : {cam->leftScreenLimit, cam->rightScreenLimit}) {
      int uncovered = 0;
      engine::Vec2 first{};
      for (float x = cameraX - halfWidth; x <= cameraX + halfWidth; x += 0.05f)
        for (float y = -halfHeight; y <= halfHeight; y += 0.25f) {
          bool covered = false;
          for (const engine::Bounds2D& b : scenery) covered = covered || b.contains({x, y});
          if (!covered && uncovered++ == 0) first = {x, y};
        }
      EXPECT_EQ(uncovered, 0) << "the view at camera x " << cameraX << " shows no house at (" << first.x << ", "
                              << first.y << ")";
    }
  }
}

TEST(LivingRoomLayout, TheHouseFillsTheViewAtBothPanningLimitsOnEveryScreenShape) {
  expectTheHouseFillsTheViewAtBothPanningLimits(1);
}

TEST(UpstairsLayout, TheHouseFillsTheViewAtBothPanningLimitsOnEveryScreenShape) {
  expectTheHouseFillsTheViewAtBothPanningLimits(2);
}

// Whatever is let go anywhere a finger can drag it falls onto the room floor at the latest: the
// floor reaches across the drag range and below the lowest point a character can be dragged to.
TEST(LivingRoomLayout, TheRoomFloorCatchesEverythingLetGoWithinTheDragRange) {
  Level1 room;
  Input_Controller* input = room.world.findObjectOfType<Input_Controller>();
  ASSERT_NE(input, nullptr);
  // The room floor, and the shop's floor that carries on from its end on the same line.
  std::vector<engine::Bounds2D> floors;
  for (ENV_FloorCollider* f : room.all<ENV_FloorCollider>()) {
    const engine::BoxCollider2D* box = f->getComponent<engine::BoxCollider2D>();
    if (!box || f->gameObject().layer() != Layer::FloorSurface) continue;
    if (!ENV_FloorCollider::CarriesDolls(f->collidesWith)) continue;
    // A dragged character's root goes down to the lowest drag point; its feet reach 1.05 below it.
    if (box->bounds().min.y <= Input_Controller::kLowestDragY - 1.05f) floors.push_back(box->bounds());
  }
  std::sort(floors.begin(), floors.end(), [](const engine::Bounds2D& a, const engine::Bounds2D& b) { return a.min.x < b.min.x; });
  float reached = input->xScreenMin;
  for (const engine::Bounds2D& b : floors)
    if (b.min.x <= reached) reached = std::max(reached, b.max.x);
  EXPECT_GE(reached, input->xScreenMax) << "no floor for characters catches what is let go past x " << reached;
}

// A landing sensor that touches two surfaces at once sets the prop or character down on
// whichever it met last; surfaces a sensor can reach lie further apart than the sensor is tall
// (a prop's 0.08, a character's feet 0.3, which only meet floor-surface colliders).
void expectSurfacesLieApart(int level) {
  Level1 room(1280, 720, level);
  struct Surface {
    std::string path;
    int layer;
    engine::Bounds2D bounds;
    float line;  // the standing line: the object's height
  };
  std::vector<Surface> surfaces;
  for (engine::Collider2D* c : room.all<engine::Collider2D>()) {
    const engine::GameObject& o = c->gameObject();
    if (o.layer() == Layer::PropSurface || o.layer() == Layer::FloorSurface)
      surfaces.push_back({o.path(), o.layer(), c->bounds(), o.transform().position().y});
  }
  ASSERT_GE(surfaces.size(), 5u);
  for (size_t i = 0; i < surfaces.size(); ++i)
    for (size_t j = i + 1; j < surfaces.size(); ++j) {
      const Surface& a = surfaces[i];
      const Surface& b = surfaces[j];
      const bool bothForCharacters = a.layer == Layer::FloorSurface && b.layer == Layer::FloorSurface;
      // Two floors on one standing line may meet end to end (the room floor and the shop's):
      // at the seam either sets a character down at the same height.
      const bool endToEnd = a.line == b.line && (a.bounds.max.x <= b.bounds.min.x || b.bounds.max.x <= a.bounds.min.x);
      if (bothForCharacters && endToEnd) continue;
      const float gap = bothForCharacters ? 0.3f : 0.08f;
      engine::Bounds2D grown = a.bounds;
      grown.min.y -= gap;
      grown.max.y += gap;
      EXPECT_FALSE(grown.overlaps(b.bounds))
          << a.path << " and " << b.path << " lie less than " << gap << " apart";
    }
}

TEST(LivingRoomLayout, SurfacesLieApartSoThatEachLandingHasOneFloor) { expectSurfacesLieApart(1); }
TEST(UpstairsLayout, SurfacesLieApartSoThatEachLandingHasOneFloor) { expectSurfacesLieApart(2); }

// Every prop of the house is on the props root's list (a prop missing from it would never be
// hidden when the player changes level), and every one of the level in play rests on a surface
// from the start, drawn on the sorting layer of its floor: nothing falls or jumps when the level
// opens. Those of the other level wait hidden; the characters of the other level wait in the
// drawer.
void expectEverythingRestsWhereTheLevelPutsIt(int level) {
  Level1 room(1280, 720, level);
  PERSIST_PROPS* root = PERSIST_PROPS::instance.get();
  ASSERT_NE(root, nullptr);
  std::set<const engine::GameObject*> listed;
  for (const auto& ref : root->allProps) {
    ASSERT_TRUE(ref.get()) << "a dangling entry in allProps";
    EXPECT_TRUE(listed.insert(ref.get()).second) << ref.get()->path() << " is listed twice";
  }
  std::map<const engine::GameObject*, engine::Vec3> placed;
  for (engine::Transform* child : root->transform().children()) {
    const engine::GameObject& prop = child->gameObject();
    EXPECT_TRUE(prop.getComponent<Prop_Controller>()) << prop.path();
    EXPECT_EQ(listed.count(&prop), 1u) << prop.path() << " is not in allProps";
    placed[&prop] = child->position();
  }
  EXPECT_EQ(placed.size(), listed.size());
  EXPECT_GE(placed.size(), 12u);

  room.frames(30);
  int inPlay = 0;
  for (const auto& [prop, where] : placed) {
    SCOPED_TRACE(prop->path());
    const Prop_Controller* pc = prop->getComponent<Prop_Controller>();
    ASSERT_NE(pc, nullptr);
    if (pc->propIsOnLevel != level) {
      EXPECT_EQ(prop->transform().localScale().x, 0.0f) << "a prop of the other level is shown";
      continue;
    }
    ++inPlay;
    // A sheet of paper waiting in its roll holder hangs there, at the holder's pivot, on no floor.
    const auto* sheet = prop->getComponent<PaperSheet>();
    if (sheet && sheet->inHolder) {
      const ENV_PaperRollHolder* holder = sheet->holder();
      ASSERT_NE(holder, nullptr) << "a hanging sheet without its holder";
      EXPECT_NEAR(where.x, holder->transform().position().x, 1e-4);
      EXPECT_NEAR(where.y, holder->transform().position().y, 1e-4);
    } else {
      EXPECT_TRUE(pc->collidingWithFloor);
      EXPECT_EQ(pc->mySortingGroup->sortingLayerName, PropSortingLayerForFloor(pc->FloorLayer));
    }
    EXPECT_TRUE(pc->myRigidbody2D->isKinematic());
    const engine::Vec3 now = prop->transform().position();
    EXPECT_NEAR(now.x, where.x, 1e-4);
    EXPECT_NEAR(now.y, where.y, 1e-4);
    EXPECT_EQ(std::ceil(now.z), std::ceil(where.z)) << "left its floor's depth band";
  }
  EXPECT_GE(inPlay, 4);
  for (Doll_Controller* doll : room.all<Doll_Controller>()) {
    SCOPED_TRACE(doll->gameObject().path());
    if (doll->currentLevel != level) {
      EXPECT_TRUE(doll->overCharacterDrawer) << "a character of the other level is out of the drawer";
      EXPECT_EQ(doll->mySortingGroup->sortingLayerName, SortingLayer::CharacterDrawer);
      continue;
    }
    EXPECT_TRUE(doll->collidingWithFloor);
    EXPECT_EQ(doll->mySortingGroup->sortingLayerName, DollSortingLayerForFloor(doll->FloorLayer));
    EXPECT_TRUE(doll->myRigidbody2D->isKinematic());
  }
}

TEST(LivingRoomLayout, EveryPropIsRegisteredAndRestsWhereTheRoomPutsIt) { expectEverythingRestsWhereTheLevelPutsIt(1); }
TEST(UpstairsLayout, EveryPropIsRegisteredAndRestsWhereTheRoomPutsIt) { expectEverythingRestsWhereTheLevelPutsIt(2); }

// The fixtures are heard as well as seen: the lamp clicks, the lid springs open and clicks shut,
// and a prop thrown in lands with a plonk and a little burst of stars from the opening.
TEST(LivingRoomFixtures, TheLampAndTheBinSoundAndTheBinTakesAPropWithItsStars) {
  Level1 room;
  room.frames(3);
  room.tap({-5.5f, -2.5f});
  EXPECT_TRUE(room.played("lamp_click", "/House/Lamp"));

  room.tap({7.4f, -3.5f});
  EXPECT_TRUE(room.played("bin_open", "/House/Bin"));
  engine::GameObject* car = room.world.findByPath("Props/ToyCar");
  ASSERT_NE(car, nullptr);
  // Held, a prop floats one unit above the finger: the car goes over the bin's opening.
  room.drag({5.8f, -4.23f}, {7.4f, -4.23f});
  EXPECT_FALSE(car->activeSelf());
  EXPECT_TRUE(room.played("bin_drop", "/House/Bin/Opening"));
  engine::GameObject* opening = room.world.findByPath("House/Bin/Opening");
  ASSERT_NE(opening, nullptr);
  const engine::ParticleSystem* stars = opening->getComponent<engine::ParticleSystem>();
  ASSERT_NE(stars, nullptr);
  EXPECT_TRUE(stars->isAlive());

  room.world.audio().clearPlayed();
  room.tap({7.4f, -3.5f});
  EXPECT_TRUE(room.played("lamp_click", "/House/Bin"));
}

}  // namespace
