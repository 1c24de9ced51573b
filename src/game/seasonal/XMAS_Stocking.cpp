/*
 * Enables the object's own SpriteRenderer when touched, or one from its children if it has none
 * itself.
 */
#include "game/seasonal/XMAS_Stocking.h"

#include "engine/reflect.h"
#include "engine/render.h"

namespace pawhouse {

void XMAS_Stocking::OnSelect() {
  auto* sr = getComponent<engine::SpriteRenderer>();
  if (!sr) sr = gameObject().getComponentInChildren<engine::SpriteRenderer>();
  if (sr) sr->setEnabled(true);
}

ENGINE_REGISTER_COMPONENT(XMAS_Stocking)

}  // namespace pawhouse
