#pragma once
// A GameObject's own fields and its transform's, listed once. Prefab and scene files, copies,
// world dumps and the runner's checks all go through this table, so a field added here loads,
// copies, dumps and can be checked at once.
#include <span>
#include <string>

#include "engine/reflect.h"

namespace engine {

struct ObjectField {
  const char* name;     // in dumps and the runner's checks
  const char* fileKey;  // in prefab and scene files; null for a value derived from the others
  bool dumped;          // written in world dumps
  float zLeftOut;       // a vector written [x, y] in a file takes this z
  // The value on obj; writes go through the object's and transform's own setters.
  FieldValue (*value)(GameObject& obj);
};

// In dump order; the stored fields (those with a file key) are what a copy takes over.
std::span<const ObjectField> objectFields();
const ObjectField* findObjectField(const std::string& name);
const ObjectField* findObjectFileKey(const std::string& key);

// Copies every stored field (name, tag, layer, active flag, local transform).
void copyObjectFields(const GameObject& from, GameObject& to);

}  // namespace engine
