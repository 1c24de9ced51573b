/*
 * Loads a content folder into a throwaway world and collects the problems found there as a list of
 * DataErrors. Checks register by name in a shared table, and checkContent runs that table over the
 * root objects of each scene and prefab that loads, passing a CheckContext which writes into the
 * same list the loader uses. The settings and assets have to load first, because the files after
 * them are resolved against that world. Repeated messages are dropped at the end.
 */
#include "engine/data/content_check.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/animation.h"
#include "engine/data/loader.h"
#include "engine/render.h"
#include "engine/world.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// The table lives inside the function so that it is built on first use. ENGINE_CONTENT_CHECK
// registers from static initialisers in other files, and their order across files is not defined.
std::map<std::string, ContentCheck>& checks() {
  static std::map<std::string, ContentCheck> c;
  return c;
}

// Sorting layer names the engine's own components carry must be in sorting-layers.json.
ENGINE_CONTENT_CHECK(SortingLayerNames) {
  const SortingLayers& layers = ctx.world.sortingLayers();
  for (GameObject* o : ctx.allObjects()) {
    auto check = [&](const char* type, const std::string& name) {
      if (!layers.has(name)) ctx.report(*o, type, "sortingLayerName", "no sorting layer \"" + name + "\" in sorting-layers.json");
    };
    for (auto* c : o->getComponents<SpriteRenderer>()) check("SpriteRenderer", c->sortingLayerName);
    for (auto* c : o->getComponents<SortingGroup>()) check("SortingGroup", c->sortingLayerName);
    for (auto* c : o->getComponents<ParticleSystem>()) check("ParticleSystem", c->sortingLayerName);
  }
}

// A missing folder gives an empty list. Directory iteration has no fixed order, so the paths are
// sorted to keep the report the same from run to run.
std::vector<fs::path> jsonFilesBelow(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<GameObject*> CheckContext::allObjects() const {
  std::vector<GameObject*> out;
  std::vector<Transform*> stack;
  // Pushing in reverse makes the stack pop in file order. With roots A and B, where A has children
  // C and D, the result is A, C, D, B.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(&(*it)->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    out.push_back(&t->gameObject());
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

void CheckContext::report(const GameObject& obj, const std::string& component, const std::string& field,
                          const std::string& reason) {
  // Scene objects are reported with a leading slash, like "/House/Lamp", and prefab objects
  // without one.
  problems.emplace_back(file, scene ? "/" + obj.path() : obj.path(), component, field, reason);
}

void addContentCheck(const std::string& name, ContentCheck check) {
  std::string key = name;
  while (checks().count(key)) key += "+";  // two files choosing one name both run
  checks()[key] = std::move(check);
}

std::vector<DataError> checkContent(const std::string& contentDir) {
  std::vector<DataError> problems;
  World world;
  ContentSettings content;
  try {
    content = loadContent(world, contentDir);
  } catch (const DataError& e) {
    problems.push_back(e);
    return problems;  // without the assets every file would fail for the same reason
  }
  auto runChecks = [&](const std::string& file, bool scene, std::vector<GameObject*> roots) {
    CheckContext ctx{world, content, file, scene, std::move(roots), problems};
    for (auto& [name, check] : checks()) check(ctx);
  };

  const fs::path dir(contentDir);
  for (size_t i = 0; i < content.scenes.size(); ++i) {
    std::error_code ec;
    if (!fs::is_regular_file(dir / content.scenes[i], ec))
      problems.emplace_back((dir / "build.json").string(), "", "", "",
                            "scene " + std::to_string(i) + " \"" + content.scenes[i] + "\" does not exist");
  }

  LoadOptions opts;
  opts.asTemplates = true;
  opts.problems = &problems;
  for (const fs::path& p : jsonFilesBelow(dir / "scenes")) {
    auto roots = loadSceneFile(world, p.string(), opts);
    runChecks(p.string(), true, roots);
    for (GameObject* r : roots) world.destroyTemplate(*r);
  }
  for (const fs::path& p : jsonFilesBelow(dir / "prefabs")) {
    std::string name = fs::relative(p, dir / "prefabs").replace_extension().generic_string();
    if (!validPrefabName(name)) {
      problems.emplace_back(p.string(), "", "", "", "\"" + name + "\" is not a prefab name (letters, digits, _ and -)");
      continue;
    }
    // A failing prefab may already have added its problems to the list through opts. The exception
    // is added only when the list has not grown, so that one failure is not listed twice.
    size_t before = problems.size();
    try {
      GameObject& t = loadPrefab(world, name, opts);
      runChecks(p.string(), false, {&t});
    } catch (const DataError& e) {
      if (problems.size() == before) problems.push_back(e);
    }
  }
  // A prefab used in many places reports its own problem once.
  std::vector<DataError> unique;
  // Two problems count as the same when their whole formatted message matches. The first one keeps
  // its place in the order.
  for (auto& p : problems)
    if (std::none_of(unique.begin(), unique.end(), [&](const DataError& u) { return std::string(u.what()) == p.what(); }))
      unique.push_back(p);
  return unique;
}

}  // namespace engine
