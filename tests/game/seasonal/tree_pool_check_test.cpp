// The content check of the Christmas tree's gift pool, on a scratch content folder: a short
// pool and a template that is not a prop are reported with the tree's object and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/content_check.h"
#include "scratch_dir.h"

namespace pawhouse {
namespace {

namespace fs = std::filesystem;

TEST(TreePoolCheck, AShortPoolAndATemplateThatIsNotAPropAreReported) {
  testsupport::ScratchDir scratch{"tree-pool"};
  const fs::path dir = scratch.dir();
  const auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // on disk before the check reads it.
    std::ofstream(dir / rel) << text;
  };
  write("build.json", R"({ "scenes": [ "scenes/room.json" ] })");
  write("sorting-layers.json", R"({ "layers": [ "Default" ] })");
  write("physics.json", R"({})");
  write("art/sprites.json", R"({})");
  write("prefabs/toy.json", R"({ "name": "Toy", "layer": 17, "components": [
    { "type": "Rigidbody2D", "bodyType": "Kinematic" }, { "type": "Prop_Controller" } ] })");
  // This template has no Prop_Controller, unlike the toy, and that makes it the wrong kind for a
  // gift pool.
  write("prefabs/picture.json", R"({ "name": "Picture" })");
  // Tree has both faults at once: three templates, the third of them a picture. FullTree holds
  // exactly seven toys, the smallest accepted pool: the last is never drawn, which leaves six, and
  // with five barred as recent one can still come out.
  write("scenes/room.json", R"({ "objects": [
    { "name": "Tree", "components": [ { "type": "XMAS_Controller", "PresentList": [
      { "prefab": "toy" }, { "prefab": "toy" }, { "prefab": "picture" } ] } ] },
    { "name": "FullTree", "components": [ { "type": "XMAS_Controller", "PresentList": [
      { "prefab": "toy" }, { "prefab": "toy" }, { "prefab": "toy" }, { "prefab": "toy" },
      { "prefab": "toy" }, { "prefab": "toy" }, { "prefab": "toy" } ] } ] }
  ] })");
  // The reports are joined into one text, so the checks depend neither on their order nor on their
  // number.
  std::string all;
  for (auto& p : engine::checkContent(dir.string())) all += std::string(p.what()) + "\n";
  EXPECT_NE(all.find("XMAS_Controller"), std::string::npos) << all;
  EXPECT_NE(all.find("holds 3 templates; a pool needs at least 7"), std::string::npos) << all;
  // Entries count from 0, so the third one, the picture, is number 2.
  EXPECT_NE(all.find("PresentList[2]"), std::string::npos) << all;
  EXPECT_NE(all.find("\"Picture\" is not a prop"), std::string::npos) << all;
  // A pool right at the minimum must pass, even though it repeats one template seven times.
  EXPECT_EQ(all.find("FullTree"), std::string::npos) << all;
}

}  // namespace
}  // namespace pawhouse
