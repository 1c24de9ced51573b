// The vocabulary checks of the content check, on a scratch content folder, and the real
// sorting-layer list against the layers the game sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/content.h"
#include "engine/data/content_check.h"
#include "engine/world.h"
#include "game/interaction/SceneLabels.h"
#include "scratch_dir.h"

namespace pawhouse {
namespace {

namespace fs = std::filesystem;

// Runs the engine's content check over a small content folder written for the test, and looks for
// the expected messages in its report. The set-up writes the supporting files, the test adds a
// scene that mixes faulty and correct objects, and problems() joins the findings into one text to
// search. The last test needs no scratch folder: it reads the game's own sorting-layer list and
// compares it with the names the code can set.
class VocabularyCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The build list names scenes/house.json, but the set-up does not write it; a test does that
    // before it calls problems().
    write("build.json", R"({ "scenes": [ "scenes/house.json" ] })");
    write("sorting-layers.json", R"({ "layers": [ "Default", "Floor01" ] })");
    write("physics.json", R"({})");
    write("art/sprites.json", R"({})");
  }
  void write(const std::string& rel, const std::string& text) {
    // An output stream does not create missing folders, so they are made first. Opening the file
    // replaces earlier content, and the temporary stream closes at the end of the statement, so
    // the check reads a complete file.
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel) << text;
  }
  std::string problems() {
    std::string all;
    for (auto& p : engine::checkContent(dir.string())) all += std::string(p.what()) + "\n";
    return all;
  }
  // Members are initialised in the order of declaration, so scratch has to stay above dir, which
  // takes its path from it.
  testsupport::ScratchDir scratch{"vocab"};
  const fs::path dir = scratch.dir();
};

TEST_F(VocabularyCheckTest, UnknownLabelsAndKindsOnTheWrongLayerAreEachReported) {
  // The first three objects are correct and sit on the limits: 54 is a floor for dolls only, -3
  // for props only. Landing leaves collidesWith at its default, which carries both kinds, so 51 is
  // reported: dolls would get Staircase01 but props have no layer.
  write("scenes/house.json", R"({ "objects": [
    { "name": "Clean", "tag": "Bin", "layer": 8,
      "components": [ { "type": "Tap_Controller", "triggerBin": true }, { "type": "ENV_Bin" } ] },
    { "name": "Stairs", "tag": "Staircase", "layer": 10,
      "components": [ { "type": "ENV_FloorCollider", "collidesWith": "Doll", "floorColliderLevel": 54 } ] },
    { "name": "Shelf", "layer": 9,
      "components": [ { "type": "ENV_FloorCollider", "collidesWith": "Prop", "floorColliderLevel": -3 } ] },
    { "name": "Typo", "tag": "doll" },
    { "name": "Odd", "layer": 13 },
    { "name": "Ball", "layer": 0, "components": [ { "type": "Prop_Controller" } ] },
    { "name": "Door", "layer": 0, "components": [ { "type": "Tap_Controller" } ] },
    { "name": "High", "layer": 10,
      "components": [ { "type": "ENV_FloorCollider", "collidesWith": "Prop", "floorColliderLevel": 26 } ] },
    { "name": "Landing", "layer": 10,
      "components": [ { "type": "ENV_FloorCollider", "floorColliderLevel": 51 } ] },
    { "name": "Counter", "layer": 9, "components": [ { "type": "ENV_FloorCollider", "collidesWith": "Doll" } ] },
    { "name": "Rug", "layer": 0, "components": [ { "type": "ENV_FloorCollider" } ] },
    { "name": "Camera", "components": [ { "type": "Camera_Controller" } ] }
  ] })");
  const std::string all = problems();
  const char* expected[] = {
      "object \"/Typo\", field \"tag\": tag \"doll\" is not one the game knows",
      "object \"/Odd\", field \"layer\": collision layer 13 is not one the game uses",
      "object \"/Ball\", component Prop_Controller, field \"layer\": is on layer 0, needs layer 17",
      "object \"/Door\", component Tap_Controller, field \"layer\": is on layer 0, needs layer 8",
      "object \"/High\", component ENV_FloorCollider, field \"floorColliderLevel\": floor number 26 has no sorting "
      "layer for the props",
      "object \"/Landing\", component ENV_FloorCollider, field \"floorColliderLevel\": floor number 51 has no sorting "
      "layer for the characters and props",
      "object \"/Counter\", component ENV_FloorCollider, field \"collidesWith\": carries only characters",
      "object \"/Rug\", component ENV_FloorCollider, field \"layer\": is on layer 0",
      "object \"/Camera\", component Camera_Controller",
  };
  // The expected texts are parts of messages, some only the opening words, so find() is used and
  // the full report is printed on a failure.
  for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << "missing: " << e << "\nin:\n" << all;
  for (const char* clean : {"\"/Clean\"", "\"/Stairs\"", "\"/Shelf\""})
    EXPECT_EQ(all.find(clean), std::string::npos) << clean << " is clean\n" << all;
}

TEST(SortingLayerListTest, TheRealListHoldsEverySortingLayerTheGameSets) {
  engine::World w;
  // The comparison goes one way: each name the game sets must be in the file, while extra names in
  // the file pass.
  const auto names = engine::readSortingLayers(w, std::string(PAWHOUSE_SOURCE_DIR) + "/content/sorting-layers.json");
  for (const std::string& n : AllSortingLayers())
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

}  // namespace
}  // namespace pawhouse
