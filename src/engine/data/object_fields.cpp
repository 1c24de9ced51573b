/*
 * Keeps one constant table of object fields, each row joining a dump name, an optional file key
 * and a function that binds the field to a given object. The two lookups scan it by name or by
 * key, and the copy walks the rows that have a key. Nothing here stores object state: reads and
 * writes go through the object and its transform.
 */
#include "engine/data/object_fields.h"

#include "engine/data/fields.h"

namespace engine {

namespace {

// Collision layers are the 32 bits of the physics matrix.
constexpr Range kLayers = Range::between(0, 31);

// The setters keep a pointer: the field outlives the call that made it.
template <class Get, class Set>
FieldValue on(GameObject& o, Get get, Set set, Range range = {}) {
  GameObject* p = &o;
  return propertyField([p, get] { return get(*p); }, [p, set](auto v) { set(*p, v); }, range);
}
template <class Get>
FieldValue derived(GameObject& o, Get get) {
  return readOnlyField([&] { return get(o); });
}

// A name and a file key can be the same word for different rows: "position" as a name is the world
// position, but as a file key it is localPosition, because files store local values. Row order is
// also the order of dumps and copies.
const ObjectField kFields[] = {
    {"path", nullptr, true, 0, [](GameObject& o) { return derived(o, [](GameObject& g) { return "/" + g.path(); }); }},
    {"name", "name", true, 0,
     [](GameObject& o) {
       return on(o, [](GameObject& g) { return g.name(); }, [](GameObject& g, const std::string& v) { g.setName(v); });
     }},
    {"tag", "tag", true, 0,
     [](GameObject& o) {
       return on(o, [](GameObject& g) { return g.tag(); }, [](GameObject& g, const std::string& v) { g.setTag(v); });
     }},
    {"layer", "layer", true, 0,
     [](GameObject& o) {
       return on(o, [](GameObject& g) { return g.layer(); }, [](GameObject& g, int v) { g.setLayer(v); }, kLayers);
     }},
    {"active", "active", true, 0,
     [](GameObject& o) {
       return on(o, [](GameObject& g) { return g.activeSelf(); }, [](GameObject& g, bool v) { g.setActive(v); });
     }},
    {"activeInHierarchy", nullptr, true, 0,
     [](GameObject& o) { return derived(o, [](GameObject& g) { return g.activeInHierarchy(); }); }},
    {"position", nullptr, true, 0,
     [](GameObject& o) { return derived(o, [](GameObject& g) { return g.transform().position(); }); }},
    {"rotation", nullptr, true, 0,
     [](GameObject& o) { return derived(o, [](GameObject& g) { return g.transform().rotation(); }); }},
    {"scale", nullptr, true, 0,
     [](GameObject& o) { return derived(o, [](GameObject& g) { return g.transform().lossyScale(); }); }},
    {"localPosition", "position", true, 0,
     [](GameObject& o) {
       return on(o, [](GameObject& g) { return g.transform().localPosition(); },
                 [](GameObject& g, Vec3 v) { g.transform().setLocalPosition(v); });
     }},
    {"localRotation", "rotation", false, 0,
     [](GameObject& o) {
       return on(o, [](GameObject& g) { return g.transform().localRotation(); },
                 [](GameObject& g, Quat v) { g.transform().setLocalRotation(v); });
     }},
    {"localScale", "scale", false, 1,
     [](GameObject& o) {
       // The row's 1 fills a missing z, so a file's [2, 3] means (2, 3, 1); a z of 0 would flatten
       // the scale.
       return on(o, [](GameObject& g) { return g.transform().localScale(); },
                 [](GameObject& g, Vec3 v) { g.transform().setLocalScale(v); });
     }},
};


}  // namespace

std::span<const ObjectField> objectFields() { return kFields; }

const ObjectField* findObjectField(const std::string& name) {
  for (const ObjectField& f : kFields)
    if (name == f.name) return &f;
  return nullptr;
}

// Rows without a file key are skipped before the comparison, since comparing a string with a null
// pointer is undefined. An unknown key gives null.
const ObjectField* findObjectFileKey(const std::string& key) {
  for (const ObjectField& f : kFields)
    if (f.fileKey && key == f.fileKey) return &f;
  return nullptr;
}

void copyObjectFields(const GameObject& from, GameObject& to) {
  auto& src = const_cast<GameObject&>(from);  // read only: the getters run, never a setter
  // Derived rows have no key and are passed over, as their values follow from the stored ones and
  // the parents.
  for (const ObjectField& f : kFields)
    if (f.fileKey) copyField(f.value(to), f.value(src));
}

}  // namespace engine
