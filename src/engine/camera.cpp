#include "engine/camera.h"

#include "engine/world.h"

namespace engine {

Camera* Camera::main() {
  World& w = World::current();
  Camera* first = nullptr;
  for (Camera* c : w.findObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  const World& w = world();
  return w.screenHeight() > 0 ? static_cast<float>(w.screenWidth()) / static_cast<float>(w.screenHeight()) : 1.0f;
}

float Camera::unitsPerPixel() const {
  int h = world().screenHeight();
  return h > 0 ? 2.0f * orthographicSize / static_cast<float>(h) : 0.0f;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const World& w = world();
  Vec3 cam = transform().position();
  float upp = unitsPerPixel();
  return {cam.x + (screen.x - w.screenWidth() * 0.5f) * upp, cam.y + (screen.y - w.screenHeight() * 0.5f) * upp,
          cam.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  const World& w = world();
  Vec3 cam = transform().position();
  float upp = unitsPerPixel();
  if (upp == 0) return {};
  return {(p.x - cam.x) / upp + w.screenWidth() * 0.5f, (p.y - cam.y) / upp + w.screenHeight() * 0.5f, p.z - cam.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  Vec3 o = screenToWorldPoint({screen.x, screen.y, 0});
  return {o, {0, 0, 1}};
}

void Camera::reflect(Reflector& r) {
  r("orthographicSize", orthographicSize);
  r("backgroundColor", backgroundColor);
}

}  // namespace engine
