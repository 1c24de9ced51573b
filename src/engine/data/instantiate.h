#pragma once
// Copies of live objects and templates, through the reflected fields.
#include "engine/math.h"

namespace engine {

class World;
class GameObject;
class Transform;

// Copies an object with everything below it. References that point inside the copied hierarchy
// point to the copies; references outside keep their target. The copy keeps the original's
// name and local position, rotation and scale (under `parent` when given), is never a template,
// wakes at once after every field is set (at the end of the open batch, if one is open) and
// starts in the next frame.
GameObject& instantiate(World& world, const GameObject& original, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject& instantiate(World& world, const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);

}  // namespace engine
