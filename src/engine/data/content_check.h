#pragma once
// The content check: loads every scene and prefab under a content folder as inert templates and
// reports every problem — what the loader finds, plus the checks registered here. Game code adds
// its vocabulary checks (tags, layers, floor numbers) from its own files:
//
//   ENGINE_CONTENT_CHECK(FloorNumbers) {
//     for (engine::GameObject* o : ctx.allObjects()) ... ctx.report(*o, "ENV_FloorCollider", "floorColliderLevel", "...");
//   }
#include <functional>
#include <string>
#include <vector>

#include "engine/data/content.h"
#include "engine/data/error.h"

namespace engine {

class World;
class GameObject;

struct CheckContext {
  World& world;
  const ContentSettings& content;
  std::string file;                // the scene or prefab file being checked
  bool scene = false;
  std::vector<GameObject*> roots;  // its top-level objects (templates: nothing runs)
  std::vector<DataError>& problems;

  // Every object of the file, depth first.
  std::vector<GameObject*> allObjects() const;
  void report(const GameObject& obj, const std::string& component, const std::string& field, const std::string& reason);
};

using ContentCheck = std::function<void(CheckContext&)>;
void addContentCheck(const std::string& name, ContentCheck check);

// Every problem in the content folder; empty when all is well.
std::vector<DataError> checkContent(const std::string& contentDir);

}  // namespace engine

#define ENGINE_CONTENT_CHECK(Name)                                                                \
  static void Name(::engine::CheckContext& ctx);                                                  \
  [[maybe_unused]] static const bool kContentCheck##Name = (::engine::addContentCheck(#Name, Name), true); \
  static void Name([[maybe_unused]] ::engine::CheckContext& ctx)
