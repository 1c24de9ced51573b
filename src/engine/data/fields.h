#pragma once
// Reflected fields to and from JSON. The loader, the dumps and the runner's checks share these,
// so a value reads back exactly as it was written.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect.h"

namespace engine {

using Json = nlohmann::ordered_json;

class Assets;

struct NamedField {
  std::string name;
  FieldValue value;
};
// Every component's switch, listed first among its fields: files, copies and dumps treat it as
// one more field, and it runs the enable and disable calls when it changes.
inline constexpr const char* kEnabledField = "enabled";
// A component's fields: "enabled", then the rest in the order its reflect() lists them.
std::vector<NamedField> reflectFields(Component& c);
// The fields of a struct-kind value.
std::vector<NamedField> structFields(const FieldValue& f);
const NamedField* findField(const std::vector<NamedField>& fields, const std::string& name);

// References are the caller's business: it turns a path, or a template reference, into the
// object meant (or throws ValueError). The reader then takes the transform or component asked for.
struct FieldReader {
  const Assets* assets = nullptr;
  std::function<GameObject*(const std::string& path)> resolvePath;
  std::function<GameObject*(const std::string& prefab, const std::string& subPath)> resolvePrefab;
  // Told of each field a struct's object leaves out (`owner` is the struct), for checks whose
  // rule turns on whether a key is given at all.
  std::function<void(const void* owner, const std::string& field)> leftOut;
};
// Throws ValueError. Refuses numbers outside the field's range, and colour channels outside 0-1.
void readField(const FieldValue& f, const Json& v, const FieldReader& reader);

struct CustomField {
  void (*read)(void* value, const Json& v, const FieldReader& reader);  // throws ValueError
  Json (*write)(const void* value);
  void (*copy)(void* dst, const void* src);
};

// Hands a written accessor field to its setter; does nothing for a plain member.
void commitField(const FieldValue& f);

// Copies a value of one field into the same field of another object; a reference to a key of
// `remap` is pointed at its value (the copy of the target), any other keeps its target.
using RefRemap = std::unordered_map<const Object*, Object*>;
void copyField(const FieldValue& dst, const FieldValue& src, const RefRemap& remap = {});

struct FieldWriter {
  // How a reference target (never null) is written: a path, a template reference...
  std::function<Json(const GameObject& target)> refToJson;
};
Json writeField(const FieldValue& f, const FieldWriter& writer);

// A float as the shortest decimal that reads back as the same float (0.3f writes as 0.3).
double tidyFloat(float f);

const char* fieldKindName(FieldKind k);

}  // namespace engine
