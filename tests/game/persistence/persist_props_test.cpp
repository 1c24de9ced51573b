// The props root: kept alive once, and the level change it drives over its registry.
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/content.h"
#include "engine/data/loader.h"
#include "engine/world.h"
#include "game/camera/Camera_Controller.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/FSM.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "../props/prop_test_world.h"

using namespace pawhouse;
using namespace pawhouse::testing;
using engine::Vec3;

namespace {

// Level 1 brings the props root with one prop of each level; level 2 and the map bring nothing.
class PersistPropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.setSceneLoader(
        [this](engine::World& world, int index) {
          if (index != 1) return;
          ++levelOneLoads;
          engine::GameObject& root = world.createObject("PERSIST_PROPS");
          auto& store = root.addComponent<PERSIST_PROPS>();
          for (int level : {1, 2}) {
            engine::GameObject& prop = world.createObject("Prop" + std::to_string(level), &root.transform());
            prop.setLayer(17);
            prop.addComponent<engine::BoxCollider2D>().setTrigger(true);
            prop.addComponent<engine::Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
            prop.addComponent<Prop_Controller>().propIsOnLevel = level;
            store.allProps.emplace_back(&prop);
          }
        },
        3);
  }
  Prop_Controller* prop(int level) const {
    engine::GameObject* go = w.find("Prop" + std::to_string(level));
    return go ? go->getComponent<Prop_Controller>() : nullptr;
  }
  bool hidden(int level) const { return prop(level)->transform().localScale() == Vec3(0, 0, 0); }

  engine::World w;
  int levelOneLoads = 0;
};

TEST_F(PersistPropsTest, TheFirstLevelShowsItsPropsAndHidesTheOthers) {
  w.loadSceneNow(1);
  ASSERT_TRUE(PERSIST_PROPS::instance);
  EXPECT_TRUE(PERSIST_PROPS::instance->gameObject().keptAlive());
  EXPECT_FALSE(hidden(1));
  EXPECT_TRUE(hidden(2));
}

TEST_F(PersistPropsTest, TheMapShowsAndHidesNothingTheNextLevelDoes) {
  w.loadSceneNow(1);
  w.loadSceneNow(0);
  EXPECT_FALSE(hidden(1));
  EXPECT_TRUE(hidden(2));
  w.loadSceneNow(2);
  EXPECT_TRUE(hidden(1));
  EXPECT_FALSE(hidden(2));
}

TEST_F(PersistPropsTest, LoadingLevelOneAgainMakesNoSecondRootAndKeepsTheProps) {
  w.loadSceneNow(1);
  Prop_Controller* first = prop(1);
  PERSIST_PROPS* root = PERSIST_PROPS::instance.get();
  w.loadSceneNow(2);
  w.loadSceneNow(1);
  w.tick(1.0 / 60);  // the copy's own destroy takes effect at the end of the frame
  EXPECT_EQ(levelOneLoads, 2);
  EXPECT_EQ(PERSIST_PROPS::instance.get(), root);
  EXPECT_EQ(w.findObjectsOfType<PERSIST_PROPS>().size(), 1u);
  EXPECT_EQ(prop(1), first);
  EXPECT_EQ(w.findObjectsOfType<Prop_Controller>().size(), 2u);
  EXPECT_FALSE(hidden(1));
  EXPECT_TRUE(hidden(2));
}

TEST_F(PersistPropsTest, APropDestroyedWhileRegisteredIsSkipped) {
  w.loadSceneNow(1);
  w.destroy(prop(1)->gameObject());
  w.tick(1.0 / 60);
  ASSERT_EQ(PERSIST_PROPS::instance->allProps.size(), 2u);
  w.loadSceneNow(2);
  EXPECT_FALSE(hidden(2));
}

TEST_F(PersistPropsTest, PropsCreatedAtRunTimeTakePartOnceRegistered) {
  w.loadSceneNow(1);
  engine::GameObject& late = w.createObject("Late", &PERSIST_PROPS::instance->transform());
  late.addComponent<engine::BoxCollider2D>();
  auto& pc = late.addComponent<Prop_Controller>();
  pc.propIsOnLevel = 1;
  PERSIST_PROPS::instance->allProps.emplace_back(&late);
  w.loadSceneNow(2);
  EXPECT_EQ(late.transform().localScale(), Vec3(0, 0, 0));
}

// ---- level 1 of the real content, loaded twice

// The second load brings copies of the kept-alive singletons (the props root, the camera rig's
// camera, the FSM); each copy removes itself, and what hangs below it still counts itself
// before it goes, so the drawing orders handed out later stay above every earlier one.
TEST(Level1Reload, LoadingLevelOneTwiceCountsItsPropsAndCharactersTwiceAndKeepsTheFirstProps) {
  engine::World w;
  engine::ContentSettings content = engine::loadContent(w, std::string(PAWHOUSE_SOURCE_DIR) + "/content");
  engine::installSceneLoader(w, content, [](const engine::DataError& e) { ADD_FAILURE() << e.what(); });
  const int props0 = FSM::propCount, dolls0 = FSM::dollCount;

  w.loadSceneNow(1);
  w.tick(1.0 / 60);
  const int propsPerLoad = FSM::propCount - props0, dollsPerLoad = FSM::dollCount - dolls0;
  std::vector<Prop_Controller*> firstProps = w.findObjectsOfType<Prop_Controller>(true);
  ASSERT_GT(propsPerLoad, 0);
  ASSERT_GT(dollsPerLoad, 0);
  EXPECT_EQ(static_cast<size_t>(propsPerLoad), firstProps.size());
  std::vector<engine::Ref<Prop_Controller>> kept(firstProps.begin(), firstProps.end());
  PERSIST_PROPS* root = PERSIST_PROPS::instance.get();
  FSM* fsm = FSM::instance.get();
  Camera_Controller* camera = Camera_Controller::instance.get();

  w.loadSceneNow(1);
  w.tick(1.0 / 60);  // the copies' own destroys take effect at the end of the frame
  EXPECT_EQ(FSM::propCount - props0, 2 * propsPerLoad);
  EXPECT_EQ(FSM::dollCount - dolls0, 2 * dollsPerLoad);
  EXPECT_EQ(PERSIST_PROPS::instance.get(), root);
  EXPECT_EQ(FSM::instance.get(), fsm);
  EXPECT_EQ(Camera_Controller::instance.get(), camera);
  EXPECT_EQ(w.findObjectsOfType<PERSIST_PROPS>(true).size(), 1u);
  EXPECT_EQ(w.findObjectsOfType<FSM>(true).size(), 1u);
  EXPECT_EQ(w.findObjectsOfType<Camera_Controller>(true).size(), 1u);
  EXPECT_EQ(w.findObjectsOfType<Prop_Controller>(true), firstProps);  // the copies went with their root
  for (const auto& p : kept) EXPECT_TRUE(p) << "a prop of the first load is gone";
}

}  // namespace
