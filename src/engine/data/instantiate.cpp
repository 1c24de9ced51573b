#include "engine/data/instantiate.h"

#include <stdexcept>

#include "engine/data/fields.h"
#include "engine/data/object_fields.h"
#include "engine/world.h"

namespace engine {

namespace {

struct Pair {
  Component* from;
  Component* to;
};

// Pass 1: objects and components in the original's order, so that every reference target
// exists before any field is copied.
GameObject& copyStructure(World& w, const GameObject& from, Transform* parent, RefRemap& remap, std::vector<Pair>& pairs) {
  const std::vector<Transform*> children = from.transform().children();  // before a copy may join them
  GameObject& to = w.createObject(from.name(), parent);
  remap[&from] = &to;
  remap[&from.transform()] = &to.transform();
  for (Component* c : from.getComponents<Component>()) {
    if (c == &from.transform()) continue;
    auto made = TypeRegistry::instance().create(c->typeName());
    if (!made) {
      w.log().debug(std::string("Instantiate: ") + c->typeName() + " on " + from.path() +
                    " is not a registered component type and was not copied");
      continue;
    }
    Component& copy = to.addComponent(std::move(made));
    remap[c] = &copy;
    pairs.push_back({c, &copy});
  }
  for (Transform* ch : children)
    if (!ch->gameObject().destroyPending()) copyStructure(w, ch->gameObject(), &to.transform(), remap, pairs);
  // Last, so that a copy made inactive never had its children see an active parent.
  copyObjectFields(from, to);
  return to;
}

}  // namespace

GameObject& instantiate(World& world, const GameObject& original, Transform* parent) {
  RefRemap remap;
  std::vector<Pair> pairs;
  world.beginBatch();
  GameObject& root = copyStructure(world, original, parent, remap, pairs);
  for (auto& [from, to] : pairs) {
    auto a = reflectFields(*to), b = reflectFields(*from);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) copyField(a[i].value, b[i].value, remap);
  }
  world.endBatch();
  return root;
}

GameObject& instantiate(World& world, const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  // Placed before it wakes, so that its awake already sees where it stands.
  world.beginBatch();
  GameObject& copy = instantiate(world, original, parent);
  copy.transform().setPosition(position);
  copy.transform().setRotation(rotation);
  world.endBatch();
  return copy;
}

}  // namespace engine
