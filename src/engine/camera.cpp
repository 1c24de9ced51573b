/*
 * Converts between screen pixels and world units for an orthographic view, and picks a world's
 * main camera. Enabled cameras of all worlds share one static list, kept by onEnable and
 * onDisable, so the search filters by world. The conversions scale by unitsPerPixel() and measure
 * from the middle of the screen, where the camera's position falls.
 */
#include "engine/camera.h"

#include <algorithm>
#include <vector>

#include "engine/world.h"

namespace engine {

namespace {
std::vector<Camera*>& enabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::onEnable() { enabledCameras().push_back(this); }
void Camera::onDisable() { std::erase(enabledCameras(), this); }

Camera* Camera::main(World& w) {
  Camera* best = nullptr;
  bool bestTagged = false;
  for (Camera* c : enabledCameras()) {
    // A camera waiting to be destroyed may still be listed, so it is passed over here.
    if (&c->world() != &w || !c->enabled() || c->gameObject().destroyPending()) continue;
    bool tagged = c->compareTag("MainCamera");
    // A camera tagged "MainCamera" wins; among equals, the one made first.
    if (!best || (tagged && !bestTagged) ||
        (tagged == bestTagged && c->gameObject().creationOrder() < best->gameObject().creationOrder())) {
      best = c;
      bestTagged = tagged;
    }
  }
  // Null when the world has no usable camera.
  return best;
}

Camera* Camera::main() { return main(World::current()); }

int Camera::pixelWidth() const { return std::max(0, world().screenWidth()); }
int Camera::pixelHeight() const { return std::max(0, world().screenHeight()); }

float Camera::aspect() const {
  return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

float Camera::unitsPerPixel() const {
  // The view is twice orthographicSize high: size 5 on a 1000 pixel screen gives 10 / 1000 = 0.01
  // units.
  return pixelHeight() > 0 ? 2.0f * orthographicSize / static_cast<float>(pixelHeight()) : 0.0f;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Vec3 cam = transform().position();
  const float upp = unitsPerPixel();
  // On a screen 1000 wide at 0.01 units per pixel, x = 700 is 200 pixels right of centre, so cam.x
  // + 2.
  return {cam.x + (screen.x - pixelWidth() * 0.5f) * upp, cam.y + (screen.y - pixelHeight() * 0.5f) * upp,
          cam.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const { return worldToScreenPoint(p, transform().position()); }

Vec3 Camera::drawnPosition(DrawPose pose) const {
  return pose == DrawPose::BetweenSteps ? world().stepMotion().drawnPosition(transform()) : transform().position();
}

Vec3 Camera::worldToScreenPoint(Vec3 p, Vec3 cam) const {
  const float upp = unitsPerPixel();
  // Returns before the divisions below, which a zero scale would spoil.
  if (upp == 0) return {pixelWidth() * 0.5f, pixelHeight() * 0.5f, p.z - cam.z};  // no screen: its centre
  return {(p.x - cam.x) / upp + pixelWidth() * 0.5f, (p.y - cam.y) / upp + pixelHeight() * 0.5f, p.z - cam.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  // A screen z of 0 puts the origin in the camera's own plane.
  return {screenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
}

void Camera::reflect(Reflector& r) {
  // Half the view's height; far past the house's size, the screen edges stop being numbers.
  r("orthographicSize", orthographicSize, Range::above(0).atMost(10000));
  r("backgroundColor", backgroundColor);
}

}  // namespace engine
