/*
 * Turns the target's world position into canvas units and places the rect there, leaving it where
 * it was if a needed part is missing.
 */
#include "game/ads/UI_WorldAnchor.h"

#include "engine/camera.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace pawhouse {

void UI_WorldAnchor::follow() {
  const engine::Transform* t = target.get();
  engine::UIRect* rect = getComponent<engine::UIRect>();
  const engine::Canvas* canvas = gameObject().getComponentInParent<engine::Canvas>();
  const engine::Camera* camera = engine::Camera::main(world());
  if (!t || !rect || !canvas || !camera) return;
  const engine::Vec3 at = t->position() + engine::Vec3{worldOffset.x, worldOffset.y, 0};
  const engine::Vec3 screen = camera->worldToScreenPoint(at);
  const float scale = canvas->scaleFactor();
  if (scale <= 0) return;
  rect->anchorMin = rect->anchorMax = {0, 0};
  // Screen pixels are divided by the canvas scale: at scale 2, pixel 960 becomes 480. A scale of
  // zero or less has already returned.
  rect->anchoredPosition = {screen.x / scale, screen.y / scale};
}

void UI_WorldAnchor::reflect(engine::Reflector& r) {
  r("target", target);
  r("worldOffset", worldOffset);
}

ENGINE_REGISTER_COMPONENT(UI_WorldAnchor)

}  // namespace pawhouse
