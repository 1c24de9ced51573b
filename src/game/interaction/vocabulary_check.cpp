// The content check's game vocabulary: every tag, collision layer and floor number that scenes
// and prefabs give must be one the game knows, and the kinds of object the touch dispatcher
// tells apart by layer must sit on their layer. (Sorting-layer names are checked by the engine
// against sorting-layers.json; that the list holds every layer the game sets is a unit test.)
#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/data/content_check.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/camera/Camera_Controller.h"
#include "game/characters/Doll_Controller.h"
#include "game/interaction/ENV_FloorCollider.h"
#include "game/interaction/SceneLabels.h"
#include "game/interaction/Tap_Controller.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {
namespace {

template <class List, class T>
bool contains(const List& list, const T& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

const char* floorKinds(FloorCollidesWith k) {
  switch (k) {
    case FloorCollidesWith::Doll: return "characters";
    case FloorCollidesWith::Prop: return "props";
    case FloorCollidesWith::Both: break;
  }
  return "characters and props";
}

bool validFloorFor(FloorCollidesWith k, int n) {
  const bool doll = DollSortingLayerForFloor(n) != SortingLayer::Invalid;
  const bool prop = PropSortingLayerForFloor(n) != SortingLayer::Invalid;
  switch (k) {
    case FloorCollidesWith::Doll: return doll;
    case FloorCollidesWith::Prop: return prop;
    case FloorCollidesWith::Both: break;
  }
  return doll && prop;
}

}  // namespace

ENGINE_CONTENT_CHECK(VocabularyTags) {
  for (engine::GameObject* o : ctx.allObjects())
    if (!contains(AllTags(), o->tag()))
      ctx.report(*o, "", "tag", "tag \"" + o->tag() + "\" is not one the game knows (tags are case-sensitive)");
}

ENGINE_CONTENT_CHECK(VocabularyLayers) {
  for (engine::GameObject* o : ctx.allObjects())
    // A layer outside 0..31 is the loader's finding already.
    if (o->layer() >= 0 && o->layer() < 32 && !contains(AllCollisionLayers(), o->layer()))
      ctx.report(*o, "", "layer", "collision layer " + std::to_string(o->layer()) + " is not one the game uses");
}

// The touch dispatcher recognises a character, a prop and a tappable fixture by its layer alone.
ENGINE_CONTENT_CHECK(VocabularyKindLayers) {
  auto expectLayer = [&](engine::GameObject& o, const char* component, int layer, const char* why) {
    if (o.layer() != layer)
      ctx.report(o, component, "layer",
                 "is on layer " + std::to_string(o.layer()) + ", needs layer " + std::to_string(layer) + " " + why);
  };
  for (engine::GameObject* o : ctx.allObjects()) {
    if (o->getComponent<Doll_Controller>()) expectLayer(*o, "Doll_Controller", Layer::Character, "to be picked up");
    if (o->getComponent<Prop_Controller>()) expectLayer(*o, "Prop_Controller", Layer::Prop, "to be picked up");
    if (o->getComponent<Tap_Controller>()) expectLayer(*o, "Tap_Controller", Layer::Tappable, "to be tapped");
    if (o->getComponent<ENV_FloorCollider>() && o->layer() != Layer::FloorSurface && o->layer() != Layer::PropSurface)
      ctx.report(*o, "ENV_FloorCollider", "layer",
                 "is on layer " + std::to_string(o->layer()) + ", needs the floor layer 10 or the prop-surface layer 9");
    if (auto* cam = o->getComponent<Camera_Controller>()) {
      if (!o->getComponent<engine::Camera>() || !o->compareTag(Tag::MainCamera))
        ctx.report(*o, "Camera_Controller", "", "must sit on the main camera (a Camera, tag \"MainCamera\")");
      auto edge = [&](const engine::Ref<engine::BoxCollider2D>& c, const char* field, const char* tag) {
        if (c && !c->compareTag(tag)) ctx.report(*o, "Camera_Controller", field, std::string("needs a collider tagged \"") + tag + "\"");
      };
      edge(cam->leftScreenCollider, "leftScreenCollider", Tag::LeftEdge);
      edge(cam->rightScreenCollider, "rightScreenCollider", Tag::RightEdge);
    }
  }
}

ENGINE_CONTENT_CHECK(VocabularyFloorNumbers) {
  for (engine::GameObject* o : ctx.allObjects())
    for (ENV_FloorCollider* floor : o->getComponents<ENV_FloorCollider>()) {
      if (!validFloorFor(floor->collidesWith, floor->floorColliderLevel))
        ctx.report(*o, "ENV_FloorCollider", "floorColliderLevel",
                   "floor number " + std::to_string(floor->floorColliderLevel) + " has no sorting layer for the " +
                       floorKinds(floor->collidesWith) + " it carries");
      if (o->layer() == Layer::PropSurface && floor->collidesWith == FloorCollidesWith::Doll)
        ctx.report(*o, "ENV_FloorCollider", "collidesWith",
                   "carries only characters, but characters stand on the floor layer 10, never on layer 9");
    }
}

}  // namespace pawhouse
