#pragma once
// The rule every cross-scene singleton follows: the first instance created is kept alive
// across scene loads and becomes `instance`; a later copy destroys its own scene object at
// once and does nothing more.
#include "engine/object.h"
#include "engine/world.h"

namespace pawhouse {

// Call on creation. Returns true when `self` is (now) the one instance.
template <class T>
bool ApplySingletonRule(T& self, engine::Ref<T>& instance) {
  if (!instance) {
    instance = &self;
    // Keeping an object alive keeps its whole root hierarchy alive, so a singleton placed
    // under a scene group (a rig with per-level siblings) first becomes a root of its own:
    // only it and its children outlive the level.
    engine::Transform& t = self.gameObject().transform();
    if (t.parent()) t.setParent(nullptr, true);
    self.world().dontDestroyOnLoad(self.gameObject());
    return true;
  }
  if (instance.get() != &self) {
    self.world().destroy(self.gameObject());
    return false;
  }
  return true;
}

}  // namespace pawhouse
