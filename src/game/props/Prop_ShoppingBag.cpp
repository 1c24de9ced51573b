#include "game/props/Prop_ShoppingBag.h"

#include "engine/physics.h"
#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

engine::Ref<engine::GameObject>& Prop_ShoppingBag::item(int n) {
  switch (n) {
    case 1: return item01;
    case 2: return item02;
    case 3: return item03;
    case 4: return item04;
    default: return item05;
  }
}

void Prop_ShoppingBag::AddItemToBag(engine::GameObject* newProp) {
  if (itemCount < 0 || itemCount >= kItems) {
    engine::debugLog("Problem inside : Prop_ShoppingBag");
    return;
  }
  item(itemCount + 1) = newProp;
  ++itemCount;
}

namespace {
constexpr float kUnpackSpacing = 0.2f;  // close beside the bag: a bag opened at the end of the house keeps its things inside it
}  // namespace

void Prop_ShoppingBag::RemoveItemsFromBag() {
  const engine::Vec3 at = transform().position();
  const int level = world().activeSceneIndex();
  // A prop that lies in the bag itself comes out as it is: a copy would carry the bag's container
  // with it, and the original would go with the bag. Top first, as a container gives them up.
  for (int n = kItems; n >= 1; --n)
    if (engine::GameObject* inside = item(n).get(); inside && inside->transform().isChildOf(transform())) {
      // Side by side, so that each thing that comes out can be seen and taken.
      takeOut(*inside, {at.x + kUnpackSpacing * static_cast<float>(n - 3), at.y, at.z}, level);
      item(n) = nullptr;
    }
  for (int n = 1; n <= kItems; ++n) {
    const engine::GameObject* original = item(n).get();
    if (!original) continue;
    // Under the props root, not at the top of the scene: a new prop there would go with the level.
    engine::GameObject& copy = MakePropCopy(world(), *original, at, engine::Quat{});
    if (auto* pc = copy.getComponent<Prop_Controller>()) {
      pc->propIsOnLevel = level;
      // Out of the bag it drops to the floor below, like a prop let go.
      pc->hasBeenReleased = true;
      if (auto* body = copy.getComponent<engine::Rigidbody2D>()) body->setKinematic(false);
    }
  }
  gameObject().setActive(false);
}

void Prop_ShoppingBag::takeOut(engine::GameObject& prop, engine::Vec3 at, int level) {
  auto* pc = prop.getComponent<Prop_Controller>();
  if (!pc) return;
  engine::Transform* parent = prop.transform().parent();
  if (auto* container = parent ? parent->gameObject().getComponent<Prop_Container>() : nullptr)
    pc->LeaveContainer(*container);
  else
    pc->reparentToPropsRoot();
  prop.transform().setPosition({at.x, at.y, prop.transform().position().z});
  pc->propIsOnLevel = level;
  pc->DropFromHere();
}

void Prop_ShoppingBag::reflect(engine::Reflector& r) {
  r("itemCount", itemCount);
  r("item01", item01);
  r("item02", item02);
  r("item03", item03);
  r("item04", item04);
  r("item05", item05);
}

ENGINE_REGISTER_COMPONENT(Prop_ShoppingBag)

}  // namespace pawhouse
