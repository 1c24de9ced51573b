#pragma once
// The washing machine's drum: takes up to five props, remembers them in the shared store so that
// a new drum (the level loaded again) holds them still, and washes the outfits among them.
#include <array>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace pawhouse {

class MACHINE_Container : public engine::Behaviour {
  ENGINE_COMPONENT(MACHINE_Container)
 public:
  static constexpr int kSlots = 5;
  struct Slot {
    engine::Vec3 position;  // in the props root's space, for a drum standing at kReferenceDrum
    engine::Vec2 colliderShift;  // added to the drum's collider offset for the prop's collider
  };
  static const std::array<Slot, kSlots> kSlotTable;
  // Where the drum stands in the props root's space for the table as written; a drum elsewhere
  // moves its slots with it.
  static constexpr engine::Vec2 kReferenceDrum{66.6f, -1.8f};

  bool isTrolley = false;  // set up; not read
  bool containerIsFull = false;
  int slotsFilled = 0;
  engine::Ref<engine::GameObject> firstProp;
  engine::Ref<engine::GameObject> secondProp;
  engine::Ref<engine::GameObject> thirdProp;
  engine::Ref<engine::GameObject> fourthProp;
  engine::Ref<engine::GameObject> fifthProp;
  engine::Ref<engine::BoxCollider2D> myBoxCollider2D;
  engine::Ref<engine::Collider2D> myPropMask;  // set up; not used
  // The splash of a wash, played on the drum's own sound source; left empty, the wash is silent.
  engine::AssetRef<engine::AudioClip> washClip;

  void AddProp(engine::GameObject* GObeingAdded);
  void RemoveProp(engine::GameObject* GObeingRemoved);
  // Folds and cleans every outfit in the drum; other props stay as they are.
  void WashProps();

  // The prop in slot 1 ... kSlots.
  engine::Ref<engine::GameObject>& slot(int n);
  // Where slot n (1 ... kSlots) holds its prop, in the props root's space.
  engine::Vec3 slotPosition(int n) const;
  // The prop lies in a slot under the top one, where no finger may reach it.
  bool holdsBelowTop(const engine::GameObject& prop);

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
};

}  // namespace pawhouse
