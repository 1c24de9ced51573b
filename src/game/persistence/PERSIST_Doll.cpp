#include "game/persistence/PERSIST_Doll.h"

#include <array>

#include "engine/physics.h"
#include "engine/world.h"
#include "game/characters/Doll_Body.h"
#include "game/characters/Doll_Controller.h"
#include "game/drawer/UI_CharacterDrawer_Slot.h"
#include "game/drawer/UI_CharacterDrawer_Tab.h"
#include "game/interaction/SceneLabels.h"
#include "game/interaction/Singleton.h"

namespace pawhouse {

engine::Ref<PERSIST_Doll_01> PERSIST_Doll_01::instance;
engine::Ref<PERSIST_Doll_02> PERSIST_Doll_02::instance;
engine::Ref<PERSIST_Doll_03> PERSIST_Doll_03::instance;
engine::Ref<PERSIST_Doll_04> PERSIST_Doll_04::instance;
engine::Ref<PERSIST_Doll_05> PERSIST_Doll_05::instance;
engine::Ref<PERSIST_Doll_06> PERSIST_Doll_06::instance;

void PERSIST_Doll_01::claimInstance() { ApplySingletonRule(*this, instance); }
void PERSIST_Doll_02::claimInstance() { ApplySingletonRule(*this, instance); }
void PERSIST_Doll_03::claimInstance() { ApplySingletonRule(*this, instance); }
void PERSIST_Doll_04::claimInstance() { ApplySingletonRule(*this, instance); }
void PERSIST_Doll_05::claimInstance() { ApplySingletonRule(*this, instance); }
void PERSIST_Doll_06::claimInstance() { ApplySingletonRule(*this, instance); }

namespace {

// Arriving on level 1 comes down the flight (x moves left), arriving on level 2 goes up it.
struct StaircaseRow {
  int scene, floorLayer;
  PERSIST_Doll::StaircaseArrival arrival;
};
constexpr std::array<StaircaseRow, 6> kStaircase{{
    {1, 56, {-9.05f, -1.53f}},
    {1, 55, {-8.42f, -0.39f}},
    {1, 54, {-7.82f, 0.56f}},
    {2, 56, {9.05f, -2.34f}},
    {2, 55, {8.42f, -1.86f}},
    {2, 54, {7.82f, -1.34f}},
}};

constexpr float kArrivalDepth = -3.0f;

bool isLevel(int s) { return s == 1 || s == 2; }

}  // namespace

const PERSIST_Doll::StaircaseArrival* PERSIST_Doll::StaircaseOffset(int sceneIndex, int floorLayer) {
  for (const StaircaseRow& row : kStaircase)
    if (row.scene == sceneIndex && row.floorLayer == floorLayer) return &row.arrival;
  return nullptr;
}

PERSIST_Doll* PERSIST_Doll::Store(int dollNumber) {
  switch (dollNumber) {
    case 1: return PERSIST_Doll_01::instance.get();
    case 2: return PERSIST_Doll_02::instance.get();
    case 3: return PERSIST_Doll_03::instance.get();
    case 4: return PERSIST_Doll_04::instance.get();
    case 5: return PERSIST_Doll_05::instance.get();
    case 6: return PERSIST_Doll_06::instance.get();
    default: return nullptr;
  }
}

void PERSIST_Doll::awake() {
  claimInstance();
  lastPosition = transform().position();
}

// Listening from being enabled to being destroyed, not only while enabled: a character waiting
// in the drawer is switched off whenever another tab is shown, and it must still hear the load
// of its own level to come back out.
void PERSIST_Doll::onEnable() {
  if (listening_) return;
  listening_ = true;
  world().sceneLoaded.add(this, [this](int) { OnLevelFinishedLoading(); });
}

void PERSIST_Doll::onDestroy() { world().sceneLoaded.remove(this); }

void PERSIST_Doll::OnLevelFinishedLoading() {
  Doll_Controller* c = MyDoll.get();
  if (!c) return;
  const int s = world().activeSceneIndex();
  const int L = c->currentLevel;
  c->FinishSlideIntoBed();
  // A scene without floors (the map) holds a falling character where it is; a level lets it
  // fall on.
  if (engine::Rigidbody2D* body = c->myRigidbody2D.get(); body && !body->isKinematic())
    body->setSimulated(isLevel(s));
  else if (body)
    body->setSimulated(true);
  dollIsOnLevel = L;
  engine::Transform& root = transform();
  const bool otherLevel = isLevel(s) && isLevel(L) && s != L;
  const bool ownLevel = isLevel(s) && s == L;
  const int cameFrom = levelLeft_;
  if (isLevel(s)) levelLeft_ = s;

  // Over the drawer is not in it: one pushed back out stands on the drawer's edge, and goes by
  // the rules for a character in the house (it would otherwise keep an old place to return to).
  const engine::GameObject* slot = c->myCharacterDrawerSlot.get();
  const bool inDrawer =
      c->overCharacterDrawer && ((slot && root.parent() == &slot->transform()) || c->drawerTrip_.running());
  if (inDrawer) {
    if (otherLevel) {
      // Already in the drawer: `lastPosition` keeps the place in the house it had when it went
      // in. Taking the slot's place instead would bring it back out under the house.
      c->DollInCDOnSceneChange();
    } else if (ownLevel && !c->isInCD) {
      // Put there by a level change: back to where it was when its level was left (and seen
      // again, if another tab hid it meanwhile).
      gameObject().setActive(true);
      root.setParent(nullptr, true);
      root.setPosition(lastPosition);
      root.setLocalScale({1, 1, 0});
      c->overCharacterDrawer = false;
      // Its cell is free again, or showing a tab would switch it off out in the house.
      UI_CharacterDrawer_Slot* slot = c->myCDSlot_Component.get();
      const UI_CharacterDrawer_Tab* tab = c->myCDTab_Component.get();
      if (slot && tab) slot->UpdateDollOccupancy(false, tab->tabNumber);
      if (c->OnChair)
        if (Doll_Body* body = c->myBody.get()) body->DollHasBeenSeated(true);
      if (c->OnBed) {
        if (s == 2) c->ResetDollInBed();
        c->setSortingLayer(SortingLayer::HiddenDoll);
      }
    }
    return;
  }

  if (c->isOnStaircase) {
    dollIsOnLevel = s;
    // Only a change of level takes it along: back from the map to the same level it stays on
    // its step.
    const StaircaseArrival* a = cameFrom != s ? StaircaseOffset(s, c->FloorLayer) : nullptr;
    if (a) {
      const engine::Vec3 p = root.position();
      root.setPosition({p.x + a->dx, a->y, kArrivalDepth});
    }
    return;
  }

  if (otherLevel) {
    lastPosition = root.position();
    c->DollInCDOnSceneChange();
  } else if (ownLevel) {
    // It never left this level (the map was visited, or the level was loaded again): it stays
    // where it is. `lastPosition` belongs to an earlier trip into the drawer and would pull it
    // back there.
    root.setLocalScale({1, 1, 0});
  }
}

void PERSIST_Doll::reflect(engine::Reflector& r) {
  r("dollIsOnLevel", dollIsOnLevel);
  r("lastPosition", lastPosition);
  r("hiddenPosition", hiddenPosition);
  r("MyDoll", MyDoll);
}

ENGINE_REGISTER_COMPONENT(PERSIST_Doll_01)
ENGINE_REGISTER_COMPONENT(PERSIST_Doll_02)
ENGINE_REGISTER_COMPONENT(PERSIST_Doll_03)
ENGINE_REGISTER_COMPONENT(PERSIST_Doll_04)
ENGINE_REGISTER_COMPONENT(PERSIST_Doll_05)
ENGINE_REGISTER_COMPONENT(PERSIST_Doll_06)

}  // namespace pawhouse
