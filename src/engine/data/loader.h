#pragma once
// Prefabs and scenes from JSON (docs/DATA.md). Loading is strict: the first problem throws a
// DataError naming the file, the object, the component, the field and the reason (and, inside a
// prefab, how the scene reached it), and nothing of the file stays in the world. Objects load in one batch, so every field and reference is set
// before the first awake.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/error.h"
#include "engine/data/fields.h"

namespace engine {

class World;
class GameObject;
struct ContentSettings;

struct LoadOptions {
  // Build inert templates instead of live objects: nothing wakes (the content check).
  bool asTemplates = false;
  // Collect every problem here and keep going, skipping what is broken, instead of failing at
  // the first one; nothing is rolled back.
  std::vector<DataError>* problems = nullptr;
  // At most this many problems of one load are kept; one more line counts the rest.
  size_t maxProblems = 20;
};

// A scene file; returns its top-level objects.
std::vector<GameObject*> loadSceneFile(World& world, const std::string& file, const LoadOptions& opts = {});
std::vector<GameObject*> loadSceneText(World& world, const std::string& text, const std::string& fileLabel,
                                       const LoadOptions& opts = {});
std::vector<GameObject*> loadSceneJson(World& world, const Json& doc, const std::string& fileLabel,
                                       const LoadOptions& opts = {});

// The template of a prefab by name ("props/ball" is content/prefabs/props/ball.json), loaded
// once per world and shared; the world's asset store keeps the library, so it ends with it.
GameObject& loadPrefab(World& world, const std::string& name, const LoadOptions& opts = {});
// The prefab a template root was loaded from; empty for anything else.
std::string prefabNameOf(const GameObject& obj);
// Letters, digits, '_', '-' and '/' between names; no "..", no leading or trailing '/'.
bool validPrefabName(const std::string& name);
std::string prefabFile(const World& world, const std::string& name);

// Makes the build list the world's scene loader. A scene that fails to load stays empty: the
// error goes to the debug log ("Scene load failed: ...") and to onError.
void installSceneLoader(World& world, const ContentSettings& content,
                        std::function<void(const DataError&)> onError = {});

}  // namespace engine
