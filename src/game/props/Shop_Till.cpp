#include "game/props/Shop_Till.h"

#include <cmath>

#include "engine/object.h"
#include "engine/world.h"
#include "game/interaction/SceneLabels.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Container.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Shop_Bag.h"

namespace pawhouse {

namespace {

float distance2D(engine::Vec3 a, engine::Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

bool isHeld(const engine::GameObject& object) {
  const auto* prop = object.getComponent<Prop_Controller>();
  return prop && prop->isSelected;
}

}  // namespace

// The bags live under the props root, which outlives the level: the till made with a level
// loaded again takes the bag already standing at its place instead of putting out another.
// The scene's own bag reference may name the copy that a level load brings along with a second
// props root, which goes at the end of the load's frame.
void Shop_Till::start() {
  if (!bagAtTill || !isKept(*bagAtTill)) bagAtTill = findBagAtPlace(bagPlaceReach);
  if (!bagAtTill) putOutNewBag();
}

void Shop_Till::update() {
  Shop_Bag* bag = bagAtTill.get();
  if (!bag || !bag->gameObject().activeInHierarchy()) {
    bagAtTill = findBagAtPlace(bagPlaceReach);
    if (!bagAtTill) putOutNewBag();
    return;
  }
  if (isHeld(bag->gameObject())) return;
  const float away = distance2D(bag->transform().position(), bagPlace);
  if (away <= bagPlaceReach) payForGoodsIn(*bag);
  else if (away > bagGoneDistance) putOutNewBag();
}

void Shop_Till::payForGoodsIn(Shop_Bag& bag) {
  Prop_Container* container = bag.myContainer.get();
  if (!container) return;
  for (int n = 1; n <= container->slotsFilled && n <= Prop_Container::kSlots; ++n) {
    engine::GameObject* good = container->slot(n).get();
    if (!good || !good->compareTag(Tag::Unpurchased)) continue;
    good->setTag(Tag::Untagged);
    bag.increaseContentCount();
    if (bag.itemCount == 1) {
      bag.BagIsFull();
      bag.EnableAdView();
    }
    if (engine::AudioSource* ring = myAudioSource.get()) ring->play();
  }
}

Shop_Bag* Shop_Till::findBagAtPlace(float within) const {
  for (Shop_Bag* bag : world().findObjectsOfType<Shop_Bag>())
    if (isKept(*bag) && distance2D(bag->transform().position(), bagPlace) <= within) return bag;
  return nullptr;
}

bool Shop_Till::isKept(const Shop_Bag& bag) {
  const PERSIST_PROPS* root = PERSIST_PROPS::instance.get();
  return root && !bag.gameObject().destroyPending() && bag.transform().isChildOf(root->transform());
}

void Shop_Till::putOutNewBag() {
  bagAtTill = nullptr;
  const engine::GameObject* original = bagTemplate.get();
  if (!original) return;
  engine::GameObject& bag = MakePropCopy(world(), *original, bagPlace, engine::Quat{});
  if (auto* pc = bag.getComponent<Prop_Controller>()) pc->propIsOnLevel = world().activeSceneIndex();
  bagAtTill = bag.getComponent<Shop_Bag>();
}

void Shop_Till::reflect(engine::Reflector& r) {
  r("bagAtTill", bagAtTill);
  r("bagTemplate", bagTemplate);
  r("bagPlace", bagPlace);
  r("bagPlaceReach", bagPlaceReach, engine::Range::atLeast(0));
  r("bagGoneDistance", bagGoneDistance, engine::Range::atLeast(0));
  r("myAudioSource", myAudioSource);
}

ENGINE_REGISTER_COMPONENT(Shop_Till)

}  // namespace pawhouse
