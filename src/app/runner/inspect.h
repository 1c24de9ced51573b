#pragma once
// What `expect` looks at: PATH[:Component[#N]].field[index].sub, or PATH.builtin, read from the
// live world as JSON (the way dumps write it) and compared with an expected value.
#include <optional>
#include <string>
#include <vector>

#include "engine/data/fields.h"

namespace engine {
class World;
}

namespace app {

struct FieldStep {
  bool isIndex = false;
  std::string name;  // a field name, or the index / map key as written
  long long index = 0;
};

struct Target {
  std::string text;        // as written
  std::string objectPath;  // without a leading '/'
  std::string component;   // empty: a built-in of the object
  int nth = 0;             // "Type#N": the N-th component of that type
  std::vector<FieldStep> steps;
};

// Throws ScriptError.
Target parseTarget(const std::string& text);

struct Inspected {
  engine::Json json;
  std::optional<engine::FieldKind> kind;  // for component fields
  bool angle = false;                     // degrees: compared around the circle
  int enumValue = 0;                      // for enum fields
  std::string where;                      // the object's path, for messages
};

// Throws CommandFailed when the object, the component or the field is not there.
Inspected inspect(engine::World& world, const Target& target);

// The value after `==` or `~=`: JSON when it reads as JSON, else the bare text as a string.
engine::Json parseExpected(const std::string& raw);

// Exact (tolerance < 0) or within a tolerance, component-wise for vectors; an expected array may
// leave out trailing components (z).
bool matches(const Inspected& actual, const engine::Json& expected, double tolerance);

}  // namespace app
