#pragma once
// The store of one of the six characters, on the character's root: it keeps the character
// alive across scene loads and, on every load of a level, puts it in order for that level.
// One of the other level goes into its drawer cell, one of this level comes back to where it
// was, and one standing on the upper staircase steps comes along to the other level's
// staircase. Six classes, one per character number (PERSIST_Doll_01 ... _06), share this one
// implementation and differ only in their class-wide `instance`.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace pawhouse {

class Doll_Controller;

class PERSIST_Doll : public engine::Behaviour {
 public:
  static constexpr int kFirstStore = 1;
  static constexpr int kLastStore = 6;

  int dollIsOnLevel = 0;
  engine::Vec3 lastPosition{};
  engine::Vec3 hiddenPosition{};  // kept for the scenes; nothing uses it
  engine::Ref<Doll_Controller> MyDoll;

  // Where a character standing on an upper staircase step arrives on the other level: x moves
  // by dx, y is the step's height there. Null for a scene or floor number without a step.
  struct StaircaseArrival {
    float dx, y;
  };
  static const StaircaseArrival* StaircaseOffset(int sceneIndex, int floorLayer);

  // The live store of character number n (1 to 6), or null.
  static PERSIST_Doll* Store(int dollNumber);

  // Scene-loaded handling; reads the active scene's build index, not the notification's.
  void OnLevelFinishedLoading();

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  // The singleton rule with the class's own `instance`.
  virtual void claimInstance() = 0;

 private:
  int levelLeft_ = 0;
  bool listening_ = false;  // the level loaded before this load (1 or 2), 0 before any
};

#define PAWHOUSE_DECLARE_PERSIST_DOLL(Type)                                  \
  class Type final : public PERSIST_Doll {                                   \
    ENGINE_COMPONENT(Type)                                                   \
   public:                                                                   \
    static engine::Ref<Type> instance;                                       \
                                                                             \
   protected:                                                                \
    void claimInstance() override;                                           \
  };

PAWHOUSE_DECLARE_PERSIST_DOLL(PERSIST_Doll_01)
PAWHOUSE_DECLARE_PERSIST_DOLL(PERSIST_Doll_02)
PAWHOUSE_DECLARE_PERSIST_DOLL(PERSIST_Doll_03)
PAWHOUSE_DECLARE_PERSIST_DOLL(PERSIST_Doll_04)
PAWHOUSE_DECLARE_PERSIST_DOLL(PERSIST_Doll_05)
PAWHOUSE_DECLARE_PERSIST_DOLL(PERSIST_Doll_06)

#undef PAWHOUSE_DECLARE_PERSIST_DOLL

}  // namespace pawhouse
