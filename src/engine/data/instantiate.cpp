#include "engine/data/instantiate.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/data/fields.h"
#include "engine/world.h"

namespace engine {

namespace {

using Remap = std::unordered_map<const Object*, Object*>;

void copyValue(const FieldValue& dst, const FieldValue& src, const Remap& remap) {
  switch (src.kind) {
    case FieldKind::Bool: *static_cast<bool*>(dst.ptr) = *static_cast<bool*>(src.ptr); return;
    case FieldKind::Int:
    case FieldKind::Enum: *static_cast<int*>(dst.ptr) = *static_cast<int*>(src.ptr); return;
    case FieldKind::Float: *static_cast<float*>(dst.ptr) = *static_cast<float*>(src.ptr); return;
    case FieldKind::String: *static_cast<std::string*>(dst.ptr) = *static_cast<std::string*>(src.ptr); return;
    case FieldKind::Vec2: *static_cast<Vec2*>(dst.ptr) = *static_cast<Vec2*>(src.ptr); return;
    case FieldKind::Vec3: *static_cast<Vec3*>(dst.ptr) = *static_cast<Vec3*>(src.ptr); return;
    case FieldKind::Quat: *static_cast<Quat*>(dst.ptr) = *static_cast<Quat*>(src.ptr); return;
    case FieldKind::Color: *static_cast<Color*>(dst.ptr) = *static_cast<Color*>(src.ptr); return;
    case FieldKind::Ref: {
      auto* from = static_cast<RefBase*>(src.ptr);
      auto* to = static_cast<RefBase*>(dst.ptr);
      Object* target = from->object();
      if (!target) {
        to->reset();
        return;
      }
      auto it = remap.find(target);
      to->setObject(it == remap.end() ? target : it->second);
      return;
    }
    case FieldKind::Asset: {
      auto* from = static_cast<AssetRefBase*>(src.ptr);
      static_cast<AssetRefBase*>(dst.ptr)->setRaw(from->name(), from->raw());
      return;
    }
    case FieldKind::List: {
      size_t n = src.list->size(src.ptr);
      dst.list->resize(dst.ptr, n);
      n = std::min(n, dst.list->size(dst.ptr));
      for (size_t i = 0; i < n; ++i) copyValue(dst.list->at(dst.ptr, i), src.list->at(src.ptr, i), remap);
      return;
    }
    case FieldKind::IntMap: {
      dst.map->clear(dst.ptr);
      for (int k : src.map->keys(src.ptr)) copyValue(dst.map->at(dst.ptr, k), src.map->at(src.ptr, k), remap);
      return;
    }
    case FieldKind::Struct: {
      auto a = structFields(dst), b = structFields(src);
      for (size_t i = 0; i < a.size() && i < b.size(); ++i) copyValue(a[i].value, b[i].value, remap);
      return;
    }
  }
}

struct Pair {
  Component* from;
  Component* to;
};

// Pass 1: objects and components in the original's order, so that every reference target
// exists before any field is copied.
GameObject& copyStructure(World& w, const GameObject& from, Transform* parent, Remap& remap, std::vector<Pair>& pairs) {
  const std::vector<Transform*> children = from.transform().children();  // before a copy may join them
  GameObject& to = w.createObject(from.name(), parent);
  to.setTag(from.tag());
  to.setLayer(from.layer());
  to.transform().setLocalPosition(from.transform().localPosition());
  to.transform().setLocalRotation(from.transform().localRotation());
  to.transform().setLocalScale(from.transform().localScale());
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
    copy.setEnabled(c->enabled());
    remap[c] = &copy;
    pairs.push_back({c, &copy});
  }
  for (Transform* ch : children)
    if (!ch->gameObject().destroyPending()) copyStructure(w, ch->gameObject(), &to.transform(), remap, pairs);
  // Last, so that a copy made inactive never had its children see an active parent.
  to.setActive(from.activeSelf());
  return to;
}

}  // namespace

GameObject& instantiate(World& world, const GameObject& original, Transform* parent) {
  Remap remap;
  std::vector<Pair> pairs;
  world.beginBatch();
  GameObject& root = copyStructure(world, original, parent, remap, pairs);
  for (auto& [from, to] : pairs) {
    auto a = reflectFields(*to), b = reflectFields(*from);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) copyValue(a[i].value, b[i].value, remap);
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
