/*
 * Shows a plate as clean or dirty and records the food and plates that touch it, sorting contacts
 * by tag.
 */
#include "game/props/Prop_Plate.h"

#include "game/interaction/SceneLabels.h"
#include "game/props/Prop_Controller.h"

namespace pawhouse {

void Prop_Plate::awake() {
  // The sprite is picked once, on waking; changing plateIsClean afterwards does not redraw the
  // plate.
  if (engine::SpriteRenderer* sr = mySpriteRenderer.get()) sr->sprite = plateIsClean ? CleanPlate : DirtyPlate;
  myPropController = getComponentInParent<Prop_Controller>();
}

void Prop_Plate::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& obj = other.gameObject();
  if (obj.compareTag(Tag::Food)) {
    if (foodOnThisPlate) return;
    const engine::SpriteRenderer* sr = mySpriteRenderer.get();
    // A plate on the Selected layer, as while dragged, does not note food it brushes past; one
    // without a renderer does.
    if (!sr || sr->sortingLayerName != SortingLayer::Selected) foodReference = &obj;
  } else if (obj.compareTag(Tag::Plate)) {
    isOverPlate = true;
    plateReference = &obj;
  }
}

void Prop_Plate::onTriggerExit2D(engine::Collider2D& other) {
  const engine::GameObject& obj = other.gameObject();
  if (obj.compareTag(Tag::Food)) {
    if (foodOnThisPlate) foodOnThisPlate = false;
  } else if (obj.compareTag(Tag::Plate)) {
    // Only the flag is cleared: plateReference still names the last plate touched, so read it
    // together with isOverPlate.
    isOverPlate = false;
  }
}

void Prop_Plate::reflect(engine::Reflector& r) {
  r("plateIsClean", plateIsClean);
  r("foodOnThisPlate", foodOnThisPlate);
  r("plateOnThisPlate", plateOnThisPlate);
  r("isOverPlate", isOverPlate);
  r("foodReference", foodReference);
  r("plateReference", plateReference);
  r("mySpriteRenderer", mySpriteRenderer);
  r("CleanPlate", CleanPlate);
  r("DirtyPlate", DirtyPlate);
  r("myPropController", myPropController);
}

}  // namespace pawhouse
