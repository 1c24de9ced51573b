#pragma once
// A slide-to-surface-edge component. Nothing calls its entry points, so in the game it never
// moves anything; it slides its object to the recorded edge when told to.
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "game/interaction/ENV_SurfaceEdge.h"

namespace pawhouse {

class Lerp_Behaviour : public engine::Behaviour {
  ENGINE_COMPONENT(Lerp_Behaviour)
 public:
  engine::Vec2 edgeValue{};
  float timeTakenDuringLerp = 3;
  bool _isLerping = false;
  engine::Vec3 _startPosition{}, _endPosition{};
  float _timeStartedLerping = 0;
  float overSurfaceEdge = 0;
  Side surfaceEdgeSide = Side::Right;
  engine::Ref<engine::GameObject> GOonSurfaceEdgeCollider;

  void OnTouchEnded();
  void StartLerping();
  void ChildPropToPaw() { justBeenChilded = true; }
  void CalculateTheLerpSpeed();
  bool nothingInTheWay() const { return true; }
  bool hasJustBeenChilded() const { return justBeenChilded; }

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override { GOonSurfaceEdgeCollider = nullptr; }
  void fixedUpdate() override;

 private:
  float targetSpeed = -9.81f;
  bool justBeenChilded = false;
};

}  // namespace pawhouse
