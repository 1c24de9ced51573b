#pragma once
// What a toilet roll and a kitchen roll share: a holder tells the roll when it is over it and
// whether it is empty; let go over an empty holder, the roll goes into it for good.
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

// `overEmpty` and `holderReference` are the roll's own fields.
inline void RecordHolder(bool& overEmpty, engine::Ref<engine::GameObject>& holderReference, bool over,
                         engine::Collider2D* holderCollider, bool holderIsEmpty) {
  holderReference = holderCollider ? &holderCollider->gameObject() : nullptr;
  overEmpty = over && holderIsEmpty;
}

// The roll switches itself off and the holder is refilled, if the holder is still empty when
// the roll is let go: a second roll let go over it after the first filled it falls.
template <class Holder>
bool PutRollInHolder(engine::Behaviour& roll, bool overEmpty, engine::GameObject* holderObject,
                     void (Holder::*refill)()) {
  Holder* holder = overEmpty && holderObject ? holderObject->getComponent<Holder>() : nullptr;
  if (!holder || !holder->empty) return false;
  if (auto* prop = roll.getComponentInParent<Prop_Controller>()) prop->propSavedState.isDisabled = true;
  roll.gameObject().setActive(false);
  (holder->*refill)();
  return true;
}

}  // namespace pawhouse
