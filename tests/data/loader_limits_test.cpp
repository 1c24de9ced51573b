// What the loader does with files far outside what content looks like: very deep trees, huge
// words, thousands of problems, many roots to roll back, and a world made after another one.
#include <gtest/gtest.h>

#include <memory>

#include "data_fixture.h"
#include "engine/data/content.h"
#include "engine/data/error.h"
#include "engine/data/loader.h"

using namespace engine;
using namespace datatest;

namespace {

// A scene of one chain of objects, `levels` deep.
std::string chainScene(int levels) {
  // Builds the openings and the closings separately, then joins them, so the nesting matches at
  // any depth without recursion. For two levels the join ends in an innermost object with an empty
  // "children" list.
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += R"({ "name": "L", "children": [)";
    close += "] }";
  }
  // The innermost entry closes its own list: swap its "children" for no children.
  std::string s = open + close;
  // Only the innermost list is empty, so the last match is the right one. The 16 is the exact
  // length of the text removed, which leaves the 15 characters of a plain entry named L;
  // InstancesCountTowardsTheDepth searches for that very text.
  return R"({ "objects": [ )" + s.replace(s.rfind(R"(, "children": [])"), 16, "") + " ] }";
}

struct LimitsTest : DataTest {};

// Tries the last depth that loads, the first that fails, and one far beyond. The far case must end
// in the same ordinary DataError as 101 does.
TEST_F(LimitsTest, DeepTreesLoadUpToTheLimitAndFailClearlyPastIt) {
  struct Case {
    int levels;
    bool loads;
  } cases[] = {{100, true}, {101, false}, {9000, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.levels);
    // Taken anew for each case, so the checks count only what this load added.
    const size_t before = w.objects().size();
    try {
      auto roots = loadSceneText(w, chainScene(c.levels), "deep.json");
      EXPECT_TRUE(c.loads);
      ASSERT_EQ(roots.size(), 1u);
      EXPECT_EQ(w.objects().size() - before, static_cast<size_t>(c.levels));
      // Removes the whole chain, so the next case starts from the same world.
      w.destroyImmediate(*roots[0]);
    } catch (const DataError& e) {
      EXPECT_FALSE(c.loads) << e.what();
      EXPECT_EQ(e.file, "deep.json");
      EXPECT_EQ(e.field, "children");
      EXPECT_EQ(e.reason, "objects nest more than 100 levels deep");
      // Each level adds the two characters "/L", so the hundredth object's path is 200 long. The
      // error names that object, whose "children" would go too deep, and not the child itself.
      EXPECT_EQ(e.objectPath.size(), 100u * 2) << "the path of the deepest object allowed: " << e.objectPath;
      EXPECT_EQ(w.objects().size(), before) << "nothing stays";
    }
  }
}

TEST_F(LimitsTest, InstancesCountTowardsTheDepth) {
  // 60 levels in the prefab under 60 in the scene.
  std::string prefab = chainScene(60);
  // Cuts away the scene's wrapper, from the first '[' to the last ']', because a prefab file holds
  // one object where a scene holds a list.
  prefab = prefab.substr(prefab.find('[') + 1);
  prefab = prefab.substr(0, prefab.rfind(']'));
  write("prefabs/tall.json", prefab);
  std::string scene = chainScene(60);
  // Turns the innermost scene entry into the instance, so the prefab's root sits at depth 60 and
  // the limit is crossed partway down the prefab. That is why the error names tall.json as the
  // file, and the scene only through e.via.
  scene.replace(scene.find(R"({ "name": "L" })"), 15, R"({ "prefab": "tall" })");
  write("scenes/s.json", scene);
  try {
    loadSceneFile(w, file("scenes/s.json"));
    ADD_FAILURE() << "loaded 120 levels";
  } catch (const DataError& e) {
    EXPECT_NE(e.file.find("tall.json"), std::string::npos) << e.what();
    EXPECT_EQ(e.reason, "objects nest more than 100 levels deep");
    EXPECT_NE(e.via.find("in prefab \"tall\" placed at"), std::string::npos) << e.what();
  }
}

TEST_F(LimitsTest, HugeWordsAreCutAndOddBytesEscaped) {
  const std::string huge(10'000'000, 'k');
  struct Case {
    std::string key;
    // A long word is shown as its first 80 characters and an ellipsis, which is the three bytes E2
    // 80 A6 in UTF-8.
    std::string shownAs;  // how the message starts to show it
  } cases[] = {
      {huge, "\"" + std::string(80, 'k') + "\xE2\x80\xA6\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"tab\there", "\"tab\\there\""},
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},  // good UTF-8 stays as it is
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.shownAs);
    Json scene = {{"objects", Json::array({Json{{"name", "A"}, {c.key, 1}}})}};
    try {
      loadSceneJson(w, scene, "s.json");
      ADD_FAILURE();
    } catch (const DataError& e) {
      std::string msg = e.what();
      // Prints only the start of the message on failure, so that a missing cut does not flood the
      // test output with ten million characters.
      EXPECT_NE(msg.find("unknown key " + c.shownAs), std::string::npos) << msg.substr(0, 300);
      EXPECT_LT(msg.size(), 300u);
    }
  }
  // A broken file's own bytes in the parser's message.
  try {
    // Here the word stands unquoted, so the parser itself fails and the text passes through its
    // message instead of the loader's unknown-key one. The bound is looser than above but still
    // far below the input's size.
    loadSceneText(w, "{ \"objects\": [ " + huge + " ] }", "s.json");
    ADD_FAILURE();
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("bad JSON"), std::string::npos);
    EXPECT_LT(std::string(e.what()).size(), 1000u);
  }
}

TEST_F(LimitsTest, CollectingStopsListingAfterAFewAndCountsTheRest) {
  Json objs = Json::array();
  // Layers run from 0 to 31, so each entry brings exactly one problem, 10,000 in all.
  for (int i = 0; i < 10'000; ++i) objs.push_back(Json{{"name", "A"}, {"layer", 40}});
  std::vector<DataError> problems;
  LoadOptions opts;
  opts.asTemplates = true;
  opts.problems = &problems;
  loadSceneJson(w, Json{{"objects", objs}}, "many.json", opts);
  // The extra entry is the summary. With 9980 left over from 10,000, the listed ones number 20, so
  // a change to the default of maxProblems also changes the text expected below.
  ASSERT_EQ(problems.size(), opts.maxProblems + 1);
  EXPECT_EQ(problems[0].field, "layer");
  EXPECT_EQ(problems.back().file, "many.json");
  EXPECT_EQ(problems.back().reason, "and 9980 more problems");
}

TEST_F(LimitsTest, OneBadEntryAmongManyRootsLeavesTheWorldAsItWas) {
  Json objs = Json::array();
  // Each root has a child, so 40,000 objects come before the bad entry, which is last in the list.
  for (int i = 0; i < 20'000; ++i) objs.push_back(Json{{"name", "R"}, {"children", Json::array({Json{{"name", "C"}}})}});
  objs.push_back(Json{{"name", "Bad"}, {"layer", -1}});
  w.createObject("Existing");
  EXPECT_THROW(loadSceneJson(w, Json{{"objects", objs}}, "s.json"), DataError);
  ASSERT_EQ(w.objects().size(), 1u);
  EXPECT_EQ(w.objects()[0]->name(), "Existing");
  // A tick must not bring back or finish off anything from the failed load.
  w.tick(1.0 / 60);
  EXPECT_EQ(w.objects().size(), 1u);

  // Templates roll back the same way.
  write("prefabs/p.json", R"({ "components": [ { "type": "DataProbe", "spawn": { "prefab": "q" } } ] })");
  write("prefabs/q.json", R"({ "children": [ { "name": "K" }, { "name": "K", "layer": 99 } ] })");
  EXPECT_THROW(loadPrefab(w, "p"), DataError);
  EXPECT_TRUE(w.templates().empty());
}

TEST_F(LimitsTest, TheLibraryBelongsToItsWorld) {
  write("prefabs/ball.json", R"({ "components": [ { "type": "DataPeer", "value": 1 } ] })");
  GameObject& mine = loadPrefab(w, "ball");
  // The library is keyed by the prefab's name and holds the very object that loadPrefab returned.
  EXPECT_EQ(w.assets().prefabs().at("ball").get(), &mine);
  for (int round = 0; round < 3; ++round) {
    // This world is destroyed at the end of each round, and the next may be placed at the same
    // address. Templates kept outside the world, or found by its address, would show up here as a
    // library that is not empty.
    auto other = std::make_unique<World>();
    other->assets().contentDir = dir.string();
    EXPECT_TRUE(other->assets().prefabs().empty()) << "a new world starts with no templates";
    GameObject& theirs = loadPrefab(*other, "ball");
    EXPECT_EQ(&theirs.world(), other.get());
    EXPECT_NE(&theirs, &mine);
    EXPECT_EQ(prefabNameOf(theirs), "ball");
  }
  EXPECT_EQ(&loadPrefab(w, "ball"), &mine) << "the first world keeps its own";
}

}  // namespace
