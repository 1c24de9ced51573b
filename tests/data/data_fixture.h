/*
 * Gives each test a fresh world pointed at a scratch folder, where the test writes its own JSON
 * for the loader to read back. The reflect methods tie each probe field to the key that files and
 * dumps use, so a new field needs an entry there as well. DataProbe also notes what it saw in
 * awake and start; those notes are not reflected. SetUp has to run before anything is loaded,
 * because it sets the content folder and registers the component types, sprites and sorting layers
 * that the files name.
 */
#pragma once
// A world with a scratch content folder and two probe components that carry every field kind.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/render.h"
#include "engine/world.h"
#include "scratch_dir.h"

namespace datatest {

// The values leave a gap on purpose of use: 2 lies between valid numbers yet has no name, so a
// file holding it must be refused.
enum class Mood : int { Calm = 0, Happy = 1, Sleepy = 5 };
ENGINE_ENUM_NAMES(Mood, {"Calm", 0}, {"Happy", 1}, {"Sleepy", 5})

struct Slot {
  engine::Ref<engine::GameObject> who;
  int count = 0;
  void reflect(engine::Reflector& r) {
    r("who", who);
    r("count", count);
  }
};

class DataPeer : public engine::Behaviour {
  ENGINE_COMPONENT(DataPeer)
 public:
  int value = 0;
  void reflect(engine::Reflector& r) override { r("value", value); }
};

class DataProbe : public engine::Behaviour {
  ENGINE_COMPONENT(DataProbe)
 public:
  bool flag = false;
  int number = 0;
  float amount = 0;
  std::string label;
  engine::Vec2 v2;
  engine::Vec3 v3;
  engine::Quat turn;
  engine::Color tint;
  Mood mood = Mood::Calm;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<DataPeer> peer;
  engine::AssetRef<engine::Sprite> sprite;
  std::vector<engine::Ref<engine::GameObject>> items;
  std::array<int, 3> triple{};
  std::map<int, int> history;
  std::vector<Slot> slots;
  engine::Ref<engine::GameObject> spawn;

  // What awake and start saw, for the lifecycle checks.
  bool targetSetAtAwake = false;
  int awakeCalls = 0, startCalls = 0;
  unsigned long long startFrame = 0;

  void reflect(engine::Reflector& r) override {
    r("flag", flag);
    r("number", number);
    r("amount", amount);
    r("label", label);
    r("v2", v2);
    r("v3", v3);
    r("turn", turn);
    r("tint", tint);
    r("mood", mood);
    r("target", target);
    r("anchor", anchor);
    r("peer", peer);
    r("sprite", sprite);
    r("items", items);
    r("triple", triple);
    r("history", history);
    r("slots", slots);
    r("spawn", spawn);
  }
  void awake() override {
    ++awakeCalls;
    // Taken once, at awake, so a target assigned afterwards leaves this false.
    targetSetAtAwake = target.get() != nullptr;
  }
  void start() override {
    ++startCalls;
    startFrame = world().frameCount();
  }
};

struct DataTest : ::testing::Test {
  engine::World w;
  testsupport::ScratchDir scratch{"data"};
  // Must stay below scratch, since members initialise in declaration order and this one reads it.
  const std::filesystem::path dir = scratch.dir();

  void SetUp() override {
    std::filesystem::create_directories(dir / "prefabs");
    w.assets().contentDir = dir.string();
    auto& reg = engine::TypeRegistry::instance();
    reg.add<DataProbe>();
    reg.add<DataPeer>();
    w.assets().add<engine::Sprite>("ball");
    w.assets().add<engine::Sprite>("paw");
    std::vector<std::string> layers{"Default", "Floor01", "Selected"};
    w.sortingLayers().setLayers(layers);
  }
  void write(const std::string& rel, const std::string& text) {
    auto p = dir / rel;
    // Lets a test name a nested file such as prefabs/characters/cat.json without making the
    // folders first.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::string file(const std::string& rel) const { return (dir / rel).string(); }
};

}  // namespace datatest
