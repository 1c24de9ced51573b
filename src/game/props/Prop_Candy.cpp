#include "game/props/Prop_Candy.h"

#include "engine/data/instantiate.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

void Prop_Candy::awake() {
  spawnLocation = transform().position();
  oneUse = true;
}

void Prop_Candy::start() {
  if (const engine::SortingGroup* group = getComponentInChildren<engine::SortingGroup>(true))
    restingLayer_ = group->sortingLayerName;
}

void Prop_Candy::OnSelect() {
  if (!oneUse) return;
  // The next candy waits where this one lay: hidden, with the jar's touch area. The pick-up has
  // already lifted this one, so the copy is put back at rest; it lives below the props root with
  // the other props, so the jar is still full after a level change.
  engine::Transform* propsRoot = transform().parent();
  engine::GameObject& next = engine::instantiate(world(), gameObject(), transform().position(), transform().rotation(), propsRoot);
  if (Prop_Controller* pc = next.getComponent<Prop_Controller>()) {
    pc->isSelected = false;
    next.transform().setLocalScale(pc->OriginalScale);
    if (engine::SortingGroup* group = pc->mySortingGroup.get(); group && !restingLayer_.empty())
      group->sortingLayerName = restingLayer_;
  }
  if (PERSIST_PROPS* props = PERSIST_PROPS::instance.get()) props->allProps.emplace_back(&next);
  if (engine::SpriteRenderer* sr = getComponentInChildren<engine::SpriteRenderer>(true)) sr->setEnabled(true);
  oneUse = false;
  if (engine::Collider2D* c = inUnitCollider.get()) c->setEnabled(false);
}

void Prop_Candy::reflect(engine::Reflector& r) {
  r("oneUse", oneUse);
  r("inUnitCollider", inUnitCollider);
  r("outOfUnitCollider", outOfUnitCollider);
  r("spawnLocation", spawnLocation);
}

}  // namespace pawhouse
