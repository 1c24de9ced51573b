#include "engine/data/dump.h"

#include "engine/data/loader.h"
#include "engine/world.h"

namespace engine {

namespace {
Json vec3(Vec3 v) { return Json::array({tidyFloat(v.x), tidyFloat(v.y), tidyFloat(v.z)}); }
}  // namespace

Json referenceJson(const GameObject& target) {
  if (!target.isTemplate()) return "/" + target.path();
  const GameObject* root = &target.transform().root().gameObject();
  std::string prefab = prefabNameOf(*root);
  Json j = Json::object();
  if (prefab.empty()) j["template"] = root->name();
  else j["prefab"] = prefab;
  if (root != &target) j["path"] = target.path().substr(root->name().size() + 1);
  return j;
}

const FieldWriter& dumpWriter() {
  static const FieldWriter w{[](const GameObject& g) { return referenceJson(g); }};
  return w;
}

Json dumpComponent(Component& c) {
  Json j = Json::object();
  j["type"] = c.typeName();
  j["enabled"] = c.enabled();
  for (auto& f : reflectFields(c)) j[f.name] = writeField(f.value, dumpWriter());
  return j;
}

Json dumpObject(const GameObject& obj) {
  const Transform& t = obj.transform();
  Json j = Json::object();
  j["path"] = "/" + obj.path();
  j["name"] = obj.name();
  j["tag"] = obj.tag();
  j["layer"] = obj.layer();
  j["active"] = obj.activeSelf();
  j["activeInHierarchy"] = obj.activeInHierarchy();
  j["position"] = vec3(t.position());
  j["rotation"] = tidyFloat(t.rotation().eulerZ());
  j["scale"] = vec3(t.lossyScale());
  j["localPosition"] = vec3(t.localPosition());
  Json comps = Json::array();
  for (Component* c : obj.getComponents<Component>())
    if (c != &t) comps.push_back(dumpComponent(*c));
  j["components"] = std::move(comps);
  return j;
}

Json dumpWorld(World& world) {
  Json j = Json::object();
  j["frame"] = world.frameCount();
  j["time"] = world.time();
  j["scene"] = world.activeSceneIndex();
  Json objs = Json::array();
  for (GameObject* o : world.objects()) objs.push_back(dumpObject(*o));
  j["objects"] = std::move(objs);
  return j;
}

}  // namespace engine
