/*
 * Lets a finger drag an object about, and plays particles and a sound through a published method.
 * Each frame the drag first checks that its finger is still down, then walks the frame's touches:
 * a free object may be taken by a touch that begins on it, and a held one follows its finger or
 * lets it go. Every letting go runs through release(), which also deals with the sorting layer.
 */
#include "app/desktop/sandbox.h"

#include <algorithm>
#include <cstdint>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/world.h"

namespace app {

namespace {
constexpr uint32_t kSkipIgnoreRaycast = 1u << 2;
}

void SandboxDrag::reflect(engine::Reflector& r) { r("heldSortingLayer", heldSortingLayer); }

void SandboxDrag::update() {
  engine::World& w = world();
  engine::Camera* cam = engine::Camera::main(w);
  if (!cam) return;
  engine::Input& input = w.input();
  if (finger_ >= 0 && !input.fingerDown(finger_)) {
    // A lifted finger may still have a touch in this frame's list; the loop below then sees its
    // end.
    bool endsNow = std::any_of(input.touches().begin(), input.touches().end(),
                               [&](const engine::Touch& t) { return t.fingerId == finger_; });
    if (!endsNow) release();  // the finger went away without an end this object saw
  }
  for (const engine::Touch& t : input.touches()) {
    const engine::Vec3 p = cam->screenToWorldPoint({t.position.x, t.position.y, 0});
    if (finger_ < 0) {
      // Only a touch that begins this frame, off the UI, can grab, so a finger sliding onto the
      // object later does not pick it up.
      if (t.phase != engine::TouchPhase::Began || input.isPointerOverUI(t.fingerId)) continue;
      engine::Collider2D* hit = w.physics().pick(p.xy(), kSkipIgnoreRaycast);
      if (!hit || !hit->transform().isChildOf(transform())) continue;
      finger_ = t.fingerId;
      // Keeps the grabbed point under the finger: an object at (2, 1) grabbed at (2.5, 1) stores
      // (-0.5, 0), and a finger at (4, 3) then puts it at (3.5, 3).
      grabOffset_ = transform().position().xy() - p.xy();
      if (auto* sr = getComponent<engine::SpriteRenderer>()) {
        restingLayer_ = sr->sortingLayerName;
        sr->sortingLayerName = heldSortingLayer;
      }
      continue;
    }
    if (t.fingerId != finger_) continue;
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
      release();
      continue;
    }
    // Inside the camera's view, so a toy is never dragged out of reach.
    const engine::Vec3 lo = cam->screenToWorldPoint({0, 0, 0});
    const engine::Vec3 hi =
        cam->screenToWorldPoint({static_cast<float>(w.screenWidth()), static_cast<float>(w.screenHeight()), 0});
    engine::Vec2 to = p.xy() + grabOffset_;
    // clamp needs its low bound first, so the corners are ordered whichever way the camera maps
    // them.
    to.x = std::clamp(to.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
    to.y = std::clamp(to.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y));
    transform().setPosition({to.x, to.y, transform().position().z});
  }
}

void SandboxDrag::onDisable() { release(); }

void SandboxDrag::release() {
  // With no finger held this does nothing, so onDisable can call it at any time. The layer is
  // restored only while it is still the held one, which leaves a change made during the drag
  // alone.
  if (finger_ < 0) return;
  finger_ = -1;
  if (auto* sr = getComponent<engine::SpriteRenderer>(); sr && sr->sortingLayerName == heldSortingLayer)
    sr->sortingLayerName = restingLayer_;
}

SandboxCheer::SandboxCheer() { publishMethod("Cheer", [this] { Cheer(); }); }

void SandboxCheer::reflect(engine::Reflector& r) {
  r("sparkles", sparkles);
  r("sound", sound);
}

void SandboxCheer::Cheer() {
  if (engine::ParticleSystem* p = sparkles.get()) p->play();
  if (engine::AudioSource* s = sound.get()) s->play();
}

}  // namespace app

using app::SandboxCheer;
using app::SandboxDrag;
ENGINE_REGISTER_COMPONENT(SandboxDrag)
ENGINE_REGISTER_COMPONENT(SandboxCheer)

// Named by the painter library's link options, so that this file (and the registrations above)
// reaches every program, though no code calls into it.
extern "C" {
int pawhouse_sandbox_linked = 1;
}
