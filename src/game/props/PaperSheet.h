#pragma once
// A sheet of paper that hangs, hidden, in a paper-roll holder until a child pulls it: picking it
// up counts a sheet off the roll, hangs the next one in its place and shows this one. The
// toilet-paper and kitchen-paper sheets differ only in their holder.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace pawhouse {

class ENV_PaperRollHolder;

class PaperSheet : public engine::Behaviour {
 public:
  bool inHolder = true;  // still hanging in its holder, not drawn
  engine::Vec3 spawnLocation{};  // kept for the scenes; nothing reads it

  // Pick-up hook. From a holder that still has paper, the sheet comes out and shows; a sheet
  // left in an empty holder stays hidden.
  void OnSelect();
  // The holder the sheet comes from (its set-up reference), or null.
  virtual ENV_PaperRollHolder* holder() const = 0;

 protected:
  void awake() override { inHolder = true; }
};

}  // namespace pawhouse
