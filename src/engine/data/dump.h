#pragma once
// The live world as JSON (docs/DATA.md, "Dumps"): what tests, scripts and reviews look at.
#include "engine/data/fields.h"

namespace engine {

class World;
class GameObject;

Json dumpWorld(World& world);
Json dumpObject(const GameObject& obj);
Json dumpComponent(Component& c);
// "/House/Lamp" for a live object; {"prefab": ...} for a template.
Json referenceJson(const GameObject& target);
// The writer dumps use: references as above.
const FieldWriter& dumpWriter();

}  // namespace engine
