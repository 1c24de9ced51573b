/*
 * Turns a live world into JSON by walking from the world to its objects and on to their
 * components. Values go through writeField with one shared FieldWriter, whose only job is to say
 * how a reference to an object is spelled.
 */
#include "engine/data/dump.h"

#include "engine/data/loader.h"
#include "engine/data/object_fields.h"
#include "engine/world.h"

namespace engine {

Json referenceJson(const GameObject& target) {
  if (!target.isTemplate()) return "/" + target.path();
  const GameObject* root = &target.transform().root().gameObject();
  std::string prefab = prefabNameOf(*root);
  Json j = Json::object();
  if (prefab.empty()) j["template"] = root->name();
  else j["prefab"] = prefab;
  // Cuts the root's name and the slash after it from the path: "Ball/Foot" under root "Ball" drops
  // five characters and leaves "Foot". A reference to the root itself carries no path.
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
  for (auto& f : reflectFields(c)) j[f.name] = writeField(f.value, dumpWriter());
  return j;
}

Json dumpObject(const GameObject& obj) {
  const Transform& t = obj.transform();
  auto& o = const_cast<GameObject&>(obj);  // read only: getters run, never a setter
  Json j = Json::object();
  for (const ObjectField& f : objectFields())
    if (f.dumped) j[f.name] = writeField(f.value(o), dumpWriter());
  Json comps = Json::array();
  // The Transform is a component too, but is kept out of this list.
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
