#include "game/persistence/PERSIST_PROPS.h"

#include "engine/data/instantiate.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/interaction/Singleton.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

engine::Ref<PERSIST_PROPS> PERSIST_PROPS::instance;

void PERSIST_PROPS::reflect(engine::Reflector& r) {
  r("allProps", allProps);
  r("DeliveryBox", DeliveryBox);
  r("pizzaBox", pizzaBox);
  r("groceryBag", groceryBag);
}

void PERSIST_PROPS::awake() { ApplySingletonRule(*this, instance); }

void PERSIST_PROPS::onEnable() {
  world().sceneLoaded.add(this, [this](int) { OnLevelFinishedLoading(); });
}

void PERSIST_PROPS::onDisable() { world().sceneLoaded.remove(this); }

void PERSIST_PROPS::OnLevelFinishedLoading() {
  const int scene = world().activeSceneIndex();
  if (scene != 1 && scene != 2) {
    HoldFallingProps();
    return;
  }
  for (const auto& entry : allProps) {
    engine::GameObject* obj = entry.get();
    if (!obj) continue;  // destroyed while still registered
    if (auto* prop = obj->getComponent<Prop_Controller>()) prop->SAMURAIkitty();
  }
  // Shown again, a prop knows at once what it lies in or on (the drawer, say), not one step later.
  world().physics().updateContacts();
}

engine::GameObject& MakePropCopy(engine::World& world, const engine::GameObject& original, engine::Vec3 at,
                                 engine::Quat rotation) {
  PERSIST_PROPS* root = PERSIST_PROPS::instance.get();
  engine::GameObject& copy =
      engine::instantiate(world, original, at, rotation, root ? &root->transform() : original.transform().parent());
  if (root) root->allProps.emplace_back(&copy);
  return copy;
}

// A scene without floors (the map) would let a prop that was falling, or was let go by the
// load, fall for ever. It hangs where it is instead; the next level load simulates the props of
// that level again, and it goes on falling onto that level's floor.
void PERSIST_PROPS::HoldFallingProps() {
  for (const auto& entry : allProps) {
    engine::GameObject* obj = entry.get();
    if (!obj) continue;
    if (auto* body = obj->getComponent<engine::Rigidbody2D>(); body && !body->isKinematic()) body->setSimulated(false);
  }
}

ENGINE_REGISTER_COMPONENT(PERSIST_PROPS)

}  // namespace pawhouse
