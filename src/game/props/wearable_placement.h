#pragma once
// Where worn hats and accessories sit: the offsets per species, turned with a sleeper, and the
// sizes that suit each head.
#include "engine/math.h"
#include "engine/object.h"
#include "game/characters/Doll_Controller.h"
#include "game/props/bedDirection.h"

namespace pawhouse {

inline constexpr float kCrownHeight = 0.35f;  // from a head's pivot (the neck) up to its crown
inline constexpr float kWornDepth = 2.0f;     // worn items draw this much in front of the head

inline bool isBunny(Doll_Controller::species s) {
  return s == Doll_Controller::species::BunnyAdult || s == Doll_Controller::species::BunnyChild;
}

// An offset measured up the wearer's head, in world axes: as it is while awake, turned a quarter
// with the head of a sleeper (clockwise lying right, anticlockwise lying left). Both sides keep
// the whole offset, so an item off-centre on the head stays so on either pillow.
inline engine::Vec2 placeOnSleeper(engine::Vec2 o, bool asleep, bedDirection d) {
  if (!asleep) return o;
  return d == bedDirection::right ? engine::Vec2{o.y, -o.x} : engine::Vec2{-o.y, o.x};
}

// A quarter turn with a sleeper, undone by the pick-up.
inline void turnWithSleeper(engine::Transform& t, bedDirection d, bool& isRotated) {
  t.setLocalRotation(engine::Quat::fromDegrees(d == bedDirection::right ? -90.0f : 90.0f) * t.localRotation());
  isRotated = true;
}

inline float hatScale(Doll_Controller::species s) {
  switch (s) {
    case Doll_Controller::species::cat: return 1.0f;
    case Doll_Controller::species::kitten: return 0.8f;
    case Doll_Controller::species::BunnyAdult: return 0.8f;
    case Doll_Controller::species::BunnyChild: return 0.7f;
  }
  return 1.0f;
}

// Glasses and beards: grown-ups full size, children smaller.
inline float accessoryScale(Doll_Controller::species s) {
  return s == Doll_Controller::species::kitten || s == Doll_Controller::species::BunnyChild ? 0.8f : 1.0f;
}

}  // namespace pawhouse
