#pragma once
// A container prop (toy box, basket): takes up to ten props let go over it, in a fixed
// arrangement of slots, and gives back only the one put in last, to the finger that picks it.
#include <array>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/reflect.h"

namespace pawhouse {

class Prop_Container : public engine::Behaviour {
  ENGINE_COMPONENT(Prop_Container)
 public:
  static constexpr int kSlots = 10;
  // Where each slot holds its prop, in the container's own space; the depth puts a later prop
  // in front of the earlier ones.
  static const std::array<engine::Vec3, kSlots> kSlotPositions;

  bool isTrolley = false;  // set up; not read
  bool containerIsFull = false;
  int slotsFilled = 0;  // slots fill and empty from the top
  engine::Ref<engine::GameObject> firstProp;
  engine::Ref<engine::GameObject> secondProp;
  engine::Ref<engine::GameObject> thirdProp;
  engine::Ref<engine::GameObject> fourthProp;
  engine::Ref<engine::GameObject> fifthProp;
  engine::Ref<engine::GameObject> sixthProp;
  engine::Ref<engine::GameObject> seventhProp;
  engine::Ref<engine::GameObject> eightProp;
  engine::Ref<engine::GameObject> ninthProp;
  engine::Ref<engine::GameObject> tenthProp;
  engine::Ref<engine::BoxCollider2D> myBoxCollider2D;
  // Set up: enabled exactly while the container is full, so that nothing settles on top of it.
  engine::Ref<engine::Collider2D> myPropMask;
  // The thud of a prop landing inside, played on the container's own sound source; left empty,
  // taking a prop in is silent.
  engine::AssetRef<engine::AudioClip> takeInClip;

  // Called by the release of a prop let go over the container; a full container, or a prop that
  // is itself a container, is refused and the prop falls.
  void AddProp(engine::GameObject* GObeingAdded);
  // Called by the pick-up of a prop that went into a container; only the top one leaves its slot.
  void RemoveProp(engine::GameObject* GObeingRemoved);

  // The prop in slot 1 ... kSlots.
  engine::Ref<engine::GameObject>& slot(int n);
  // The prop lies in a slot under the top one, where no finger may reach it.
  bool holdsBelowTop(const engine::GameObject& prop);

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
};

}  // namespace pawhouse
