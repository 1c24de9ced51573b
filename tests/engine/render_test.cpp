// The drawing model: sorting layers, sorting groups and the draw list order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/world.h"

using namespace engine;

namespace {

TEST(SortingLayersTest, LayersRankInTheOrderOfTheirList) {
  SortingLayers layers;
  // Default is there before any layer is set, so a rank lookup has its fallback from the start.
  EXPECT_EQ(layers.names(), (std::vector<std::string>{"Default"}));
  layers.setLayers({"Background", "Default", "Props", "Selected"});
  EXPECT_EQ(layers.rank("Background"), 0);
  EXPECT_EQ(layers.rank("Selected"), 3);
  EXPECT_EQ(layers.rank("Nowhere"), layers.rank("Default"));  // unknown names draw like Default
  EXPECT_FALSE(layers.has("Nowhere"));

  // Default is missing here and Props is given twice. The result puts Default first and keeps one
  // Props, so the ranks become Default 0, Props 1 and Selected 2.
  layers.setLayers({"Props", "Selected", "Props"});
  EXPECT_EQ(layers.names(), (std::vector<std::string>{"Default", "Props", "Selected"}));
  EXPECT_EQ(layers.rank("Selected"), 2);
}

// Builds small scenes of sprites and sorting groups and reads the draw order back as object paths.
// The layers set in SetUp rank Background 0, Default 1, Floor1 2, Characters 3 and Selected 4, and
// the orders expected by the tests on this fixture rest on those ranks.
class DrawListTest : public ::testing::Test {
 protected:
  World w;
  // Initialised from w, so w must be declared first. The sprite only has to be non-null, because a
  // renderer without one is not drawn.
  const Sprite* art = &w.assets().add<Sprite>("art");
  void SetUp() override { w.sortingLayers().setLayers({"Background", "Default", "Floor1", "Characters", "Selected"}); }

  GameObject& sprite(const std::string& name, const std::string& layer, int order, float z = 0,
                     GameObject* parent = nullptr) {
    GameObject& o = w.createObject(name, parent ? &parent->transform() : nullptr);
    // The z is local: a child given 0 lies at its parent's depth, not at world depth 0.
    o.transform().setLocalPosition({0, 0, z});
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.sprite = art;
    sr.sortingLayerName = layer;
    sr.sortingOrder = order;
    return o;
  }
  GameObject& group(const std::string& name, const std::string& layer, int order, float z = 0,
                    GameObject* parent = nullptr) {
    GameObject& o = w.createObject(name, parent ? &parent->transform() : nullptr);
    o.transform().setLocalPosition({0, 0, z});
    // The group object gets no renderer of its own; its layer and order place its members as one
    // block.
    auto& g = o.addComponent<SortingGroup>();
    g.sortingLayerName = layer;
    g.sortingOrder = order;
    return o;
  }
  std::vector<std::string> order() {
    std::vector<std::string> out;
    // Paths rather than names tell kitten/body from cat/body. The first entry is drawn first and
    // so lies furthest back.
    for (const DrawItem& d : buildDrawList(w)) out.push_back(d.renderer->gameObject().path());
    return out;
  }
};

TEST_F(DrawListTest, ASceneOfOverlappingSpritesDrawsByLayerOrderGroupAndDepth) {
  // Made in a shuffled order, so that creation order cannot explain the result.
  GameObject& cat = group("cat", "Characters", 2, -12);
  sprite("head", "Default", 5, 0, &cat);
  sprite("held", "Selected", 0);
  sprite("arm", "Background", 9, 0, &cat);  // inside the group its own layer still counts
  sprite("lamp", "Floor1", 1, 0);
  GameObject& hat = group("hat", "Default", 1, 0, &cat);  // a group in a group
  sprite("brim", "Default", 10, 0, &hat);
  sprite("feather", "Default", 0, 0, &hat);
  sprite("body", "Default", 0, 0, &cat);
  sprite("sofa", "Floor1", 0, -11.5f);
  sprite("rug", "Floor1", 0, -11);  // further away than the sofa: smaller z is in front
  GameObject& kitten = group("kitten", "Characters", 1, -12);
  sprite("body", "Selected", 0, 0, &kitten);  // a group draws its members at its own place
  sprite("wall", "Background", 0, 50);
  sprite("tieA", "Default", 0);
  sprite("tieB", "Default", 0);  // a full tie: the later one is in front

  // Layer rank decides first, then order, then z. On Floor1 the rug and sofa share order 0, so z
  // puts -11 before -11.5, and the lamp follows with order 1 although its z of 0 is further away.
  // The hat, order 1, lands whole between body at 0 and head at 5: the brim's order 10 counts only
  // inside the hat.
  EXPECT_EQ(order(), (std::vector<std::string>{"wall", "tieA", "tieB", "rug", "sofa", "lamp", "kitten/body",
                                                "cat/arm", "cat/body", "cat/hat/feather", "cat/hat/brim",
                                                "cat/head", "held"}));
}

TEST_F(DrawListTest, OnlyEnabledSpritesWithArtOnActiveObjectsAreDrawn) {
  sprite("shown", "Default", 0);
  sprite("disabled", "Default", 0).getComponent<SpriteRenderer>()->setEnabled(false);
  sprite("blank", "Default", 0).getComponent<SpriteRenderer>()->sprite = nullptr;
  sprite("inactive", "Default", 0).setActive(false);
  GameObject& parent = w.createObject("parent");
  sprite("child", "Default", 0, 0, &parent);
  // Only the parent is switched off; the child goes undrawn through it.
  parent.setActive(false);
  EXPECT_EQ(order(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawListTest, ADisabledSortingGroupDoesNotGroup) {
  // While grouped, member takes the group's Selected rank, 4, and follows loose at Default, 1.
  // Once the group is disabled, its own Background rank, 0, counts against the whole scene and it
  // moves to the back.
  GameObject& g = group("g", "Selected", 0);
  sprite("member", "Background", 0, 0, &g);
  sprite("loose", "Default", 0);
  EXPECT_EQ(order(), (std::vector<std::string>{"loose", "g/member"}));
  g.getComponent<SortingGroup>()->setEnabled(false);
  EXPECT_EQ(order(), (std::vector<std::string>{"g/member", "loose"}));
}

TEST_F(DrawListTest, DrawKeysAgreeWithTheDrawList) {
  GameObject& cat = group("cat", "Characters", 0);
  GameObject& body = sprite("body", "Default", 0, 0, &cat);
  GameObject& rug = sprite("rug", "Floor1", 0);
  GameObject& floorTrigger = w.createObject("floorTrigger");  // draws nothing
  GameObject& paw = w.createObject("paw", &cat.transform());   // nor does this one

  // Keys compare two single objects without building the list. Asking both ways round catches a
  // comparison that answers true for any pair.
  EXPECT_TRUE(drawnInFront(drawKeyOf(body), drawKeyOf(rug)));
  EXPECT_FALSE(drawnInFront(drawKeyOf(rug), drawKeyOf(body)));
  EXPECT_TRUE(drawnInFront(drawKeyOf(rug), drawKeyOf(floorTrigger)));
  // Being inside a group is not enough: paw has neither art nor a group of its own.
  EXPECT_FALSE(drawKeyOf(paw).draws);
  // The group's own object draws as the group, behind its members.
  EXPECT_TRUE(drawKeyOf(cat).draws);
  EXPECT_TRUE(drawnInFront(drawKeyOf(cat), drawKeyOf(rug)));
  EXPECT_TRUE(drawnInFront(drawKeyOf(body), drawKeyOf(cat)));
}

}  // namespace
