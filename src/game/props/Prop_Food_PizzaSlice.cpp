/*
 * Keeps an open pizza box supplied with one takeable slice at a time. Taking a slice first makes
 * the box count down and clones the slice as its successor, then turns the taken one into an
 * ordinary visible prop. Once that slice has left, the box is asked whether it is finished.
 */
#include "game/props/Prop_Food_PizzaSlice.h"

#include "engine/data/instantiate.h"
#include "engine/render.h"
#include "engine/world.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/props/Prop_PizzaBox_Open.h"

namespace pawhouse {

namespace {

Prop_PizzaBox_Open* boxOf(const engine::Ref<engine::Transform>& box) {
  return box ? box->gameObject().getComponent<Prop_PizzaBox_Open>() : nullptr;
}

constexpr float kSliceDepthInBox = -2.0f;

}  // namespace

void Prop_Food_PizzaSlice::SelectPortion() {
  if (!inPizzaBox) return;
  // The clone must be made first: it copies this slice while inPizzaBox is still true and the
  // sprite not yet switched on, so the successor starts out as a slice in the box.
  ReplacePortion();
  if (PERSIST_PROPS* props = PERSIST_PROPS::instance.get()) props->allProps.emplace_back(&gameObject());
  if (engine::SpriteRenderer* sr = getComponentInChildren<engine::SpriteRenderer>(true)) sr->setEnabled(true);
  inPizzaBox = false;
  if (Prop_Controller* pc = getComponent<Prop_Controller>()) pc->boolFlag = false;
}

void Prop_Food_PizzaSlice::ReplacePortion() {
  Prop_PizzaBox_Open* box = boxOf(PizzaBox);
  if (!box || box->numberOfServings <= 0) return;
  box->RemovePortion();
  // Tested again after the count drops: going from 2 to 1 leaves a successor, going from 1 to 0
  // leaves none.
  if (box->numberOfServings <= 0) return;
  const engine::Vec3 here = transform().position();
  engine::GameObject& next = engine::instantiate(world(), gameObject(), {here.x, here.y, kSliceDepthInBox},
                                                 engine::Quat::identity(), PizzaBox.get());
  next.transform().setLocalPosition({0, 0, 0});
  clonedPortion = &next;
  if (Prop_Controller* pc = next.getComponent<Prop_Controller>()) pc->cupboardCount = 0;
}

void Prop_Food_PizzaSlice::CheckIfLastPortion() {
  // The box may destroy itself here, so the slice must no longer be its child.
  if (Prop_PizzaBox_Open* box = boxOf(PizzaBox)) box->CheckIfPizzaIsFinished();
}

// Contacts begun in the old scene are not reported again in the new one unless the collider
// starts over.
void Prop_Food_PizzaSlice::onEnable() {
  world().sceneLoaded.add(this, [this](int) {
    if (engine::BoxCollider2D* c = myBoxCollider2D.get()) {
      c->setEnabled(false);
      c->setEnabled(true);
    }
  });
}

void Prop_Food_PizzaSlice::onDisable() { world().sceneLoaded.remove(this); }

void Prop_Food_PizzaSlice::reflect(engine::Reflector& r) {
  r("PizzaBox", PizzaBox);
  r("inPizzaBox", inPizzaBox);
  r("servingCounter", servingCounter);
  r("clonedPortion", clonedPortion);
  r("myBoxCollider2D", myBoxCollider2D);
}

}  // namespace pawhouse
