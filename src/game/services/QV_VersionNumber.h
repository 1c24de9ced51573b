#pragma once
// Reports the application's version once a run, before its first frame, and shows the version
// on a Text of its own object when it has one: a tiny label in a corner for a parent.
#include "engine/behaviour.h"

namespace pawhouse {

class QV_VersionNumber : public engine::Behaviour {
  ENGINE_COMPONENT(QV_VersionNumber)
 public:
  // Whether "Application_Version" was sent in this run (class-wide: a copy in every scene
  // that can come first, one report).
  static bool reported;

 protected:
  void start() override;
};

}  // namespace pawhouse
