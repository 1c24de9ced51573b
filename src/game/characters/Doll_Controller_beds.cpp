// The character side of seats and beds: sitting on a free chair, the slide into a free bed,
// sleeping, waking when picked up, and the sleeper laid back after a scene load.
#include <array>
#include <cmath>

#include "engine/render.h"
#include "engine/world.h"
#include "game/characters/Doll_Body.h"
#include "game/characters/Doll_Controller.h"
#include "game/characters/Doll_Face.h"
#include "game/characters/Doll_Head.h"
#include "game/characters/ENV_Seat.h"
#include "game/interaction/SceneLabels.h"
#include "game/persistence/PERSISTENCE.h"

namespace pawhouse {

namespace {

// How each species rests. Seats and beds are placed for a cat (`seatPosition`, `bedPosition`);
// a smaller character sits lower on the same seat and lies a little lower and further towards
// the pillow in the same bed, so that every species sits on the seat and rests its head on the
// pillow. Heights in world units: the root above the seat surface when sitting, above the
// mattress when lying (half the width of the drawing), and how far the head reaches beyond the
// root when lying.
struct RestPose {
  float seatHeight;
  float lyingHeight;
  float headReach;
};
constexpr std::array<RestPose, 4> kRestPoses{{
    {0.56f, 0.56f, 1.08f},  // cat
    {0.42f, 0.44f, 0.86f},  // kitten
    {0.56f, 0.56f, 1.08f},  // BunnyAdult: the cat's size until its own drawing says otherwise
    {0.42f, 0.44f, 0.86f},  // BunnyChild: the kitten's size likewise
}};
constexpr const RestPose& kCatPose = kRestPoses[0];

const RestPose& restPose(Doll_Controller::species s) {
  const auto i = static_cast<size_t>(s);
  return i < kRestPoses.size() ? kRestPoses[i] : kCatPose;
}

constexpr float kSeatedDepth = -10.0f;
constexpr float kInBedDepth = -10.0f;
constexpr float kSlideIntoBedSeconds = 0.2f;

// Lying angle: a bed facing right turns the sleeper clockwise (head to the right).
float lyingAngle(ENV_Bed::bedDirection d) { return d == ENV_Bed::bedDirection::right ? -90.0f : 90.0f; }

bool isKnownDirection(ENV_Bed::bedDirection d) {
  return d == ENV_Bed::bedDirection::left || d == ENV_Bed::bedDirection::right;
}

ENV_Seat* seatOn(engine::Transform* t) { return t ? t->gameObject().getComponent<ENV_Seat>() : nullptr; }
ENV_Bed* bedOn(engine::Transform* t) { return t ? t->gameObject().getComponent<ENV_Bed>() : nullptr; }

}  // namespace

Doll_Controller* Doll_Controller::StoredCharacter(int dollNumber) {
  if (dollNumber < kFirstStoredDoll || dollNumber > kLastStoredDoll) return nullptr;
  for (Doll_Controller* d : engine::world().findObjectsOfType<Doll_Controller>(true))
    if (!d->isShopDoll && d->dollID == dollNumber) return d;
  return nullptr;
}

bool Doll_Controller::isMySeatContact(const engine::Ref<engine::GameObject>& occupant) const {
  return dollsArse && occupant && occupant.get() == dollsArse.get();
}

bool Doll_Controller::restsOnSeatOrBed() const {
  const Doll_Body* body = myBody.get();
  return (body && body->isSitting) || dollIsSleeping || slideIntoBed_.running();
}

void Doll_Controller::touchFixture(std::vector<TouchedFixture>& list, engine::Transform& t) {
  std::erase_if(list, [](const TouchedFixture& f) { return !f.where; });
  for (TouchedFixture& f : list)
    if (f.where.get() == &t) {
      f.contacts.begin();
      return;
    }
  list.push_back({&t, {}});
  list.back().contacts.begin();
}

void Doll_Controller::leaveFixture(std::vector<TouchedFixture>& list, const engine::Transform& t) {
  std::erase_if(list, [&t](TouchedFixture& f) { return !f.where || (f.where.get() == &t && f.contacts.end()); });
}

namespace {

template <class Fixture, class Place>
engine::Transform* nearestOf(const auto& touched, engine::Vec2 from, Place place) {
  engine::Transform* best = nullptr;
  float bestDistance = 0;
  for (const auto& fixture : touched) {
    engine::Transform* t = fixture.where.get();
    const Fixture* f = t ? t->gameObject().getComponent<Fixture>() : nullptr;
    if (!f) continue;
    const engine::Vec2 d = place(*f) - from;
    const float distance = d.x * d.x + d.y * d.y;
    if (!best || distance < bestDistance) {
      best = t;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

engine::Transform* Doll_Controller::nearestTouchedChair() const {
  return nearestOf<ENV_Seat>(chairsTouched_, transform().position().xy(),
                             [](const ENV_Seat& s) { return s.seatPosition; });
}

engine::Transform* Doll_Controller::nearestTouchedBed() const {
  return nearestOf<ENV_Bed>(bedsTouched_, transform().position().xy(),
                            [](const ENV_Bed& b) { return b.bedPosition; });
}

// ---- seats

void Doll_Controller::CheckIfDollIsSeated(bool overChairCollider, engine::Transform* chairTransform) {
  ENV_Seat* seat = seatOn(chairTransform);
  if (!seat) return;
  const bool mine = isMySeatContact(seat->dollInChair);
  if (!overChairCollider) {
    if (mine) {
      seat->isOccupied = false;
      seat->dollInChair = nullptr;
    }
    return;
  }
  if (!mine && seat->isOccupied) return;  // someone else sits there: the floor placement stays
  makeKinematicAndStill();
  setSortingLayer(SortingLayer::Furniture);
  const float y = seat->seatPosition.y - kCatPose.seatHeight + restPose(thisDoll).seatHeight;
  transform().setPosition({seat->seatPosition.x, y, kSeatedDepth});
  seat->isOccupied = true;
  seat->dollInChair = dollsArse;
  if (Doll_Body* body = myBody.get()) body->DollHasBeenSeated(true);
}

// ---- beds

void Doll_Controller::CheckIfDollIsSleeping(bool overBedCollider, engine::Transform* bedTransform) {
  ENV_Bed* bed = bedOn(bedTransform);
  if (!bed) return;
  if (overBedCollider) {
    // An occupied bed refuses everyone, its own sleeper included while it still counts.
    if (!bed->isOccupied) PutDollToBed(true, bedTransform);
    return;
  }
  if (isMySeatContact(bed->dollInBed)) {
    bed->isOccupied = false;
    bed->dollInBed = nullptr;
  }
}

void Doll_Controller::PutDollToBed(bool putToBed, engine::Transform* bedTransform) {
  ENV_Bed* bed = bedOn(bedTransform);
  if (!bed) return;
  if (!putToBed) {
    bed->DisconnectDollFromBed();
    WakeUp();
    return;
  }
  makeKinematicAndStill();
  setSortingLayer(SortingLayer::HiddenDoll);
  myOrderInLayer = bed->OrderInBed;
  setSortingOrder(myOrderInLayer);
  dollSavedState.myOrderInLayer = myOrderInLayer;
  bed->isOccupied = true;
  bed->dollInBed = dollsArse;
  bed->ConnectDollWithBed(dollID);
  if (PERSISTENCE::HasBedSlot(bed->bedNumber)) {
    if (PERSISTENCE* store = PERSISTENCE::instance.get()) store->bedSlot(bed->bedNumber).dollInBed = dollID;
  } else {
    engine::debugLog("Problem inside Doll_Controller > PutDollToBed");
  }
  newBlanketColour = bed->thisBlanketColour;
  newBedDirection = bed->thisBedDirection;
  // An unknown direction leaves the character hidden where it was let go, with no slide.
  if (!isKnownDirection(newBedDirection)) return;
  const RestPose& pose = restPose(thisDoll);
  // Towards the pillow: the head end is the side the bed faces.
  const float towardsPillow = newBedDirection == ENV_Bed::bedDirection::right ? 1.0f : -1.0f;
  const engine::Vec3 target{bed->bedPosition.x + towardsPillow * (kCatPose.headReach - pose.headReach),
                            bed->bedPosition.y - kCatPose.lyingHeight + pose.lyingHeight, kInBedDepth};
  slideIntoBedTarget_ = target;
  slideIntoBedAngle_ = lyingAngle(newBedDirection);
  slideIntoBed_ = startRoutine(MoveAndRotateDoll(transform().position(), target, kSlideIntoBedSeconds, slideIntoBedAngle_));
}

void Doll_Controller::FinishSlideIntoBed() {
  if (!slideIntoBed_.running()) return;
  stopRoutine(slideIntoBed_);
  lieInBed(slideIntoBedTarget_, slideIntoBedAngle_);
}

void Doll_Controller::lieInBed(engine::Vec3 at, float angle) {
  transform().setPosition(at);
  transform().setRotation(engine::Quat::fromDegrees(angle));
  FallAsleep();
  if (engine::Collider2D* c = myCollider2D.get()) c->setEnabled(true);
}

void Doll_Controller::abandonSlideIntoBed() {
  stopRoutine(slideIntoBed_);
  transform().setRotation(engine::Quat::identity());
  if (engine::Collider2D* c = myCollider2D.get()) c->setEnabled(true);
  if (ENV_Bed* bed = bedOn(BedTransform.get()); bed && isMySeatContact(bed->dollInBed)) bed->DisconnectDollFromBed();
}

engine::Routine Doll_Controller::MoveAndRotateDoll(engine::Vec3 source, engine::Vec3 target, float overTime,
                                                   float targetRotation) {
  engine::World& w = world();
  const double startTime = w.time();
  const engine::Quat from = engine::Quat::identity();  // upright, whatever the turn was
  const engine::Quat to = engine::Quat::fromDegrees(targetRotation);
  if (engine::Collider2D* c = myCollider2D.get()) c->setEnabled(false);
  while (w.time() < startTime + overTime) {
    const float t = engine::clamp01(overTime > 0 ? static_cast<float>((w.time() - startTime) / overTime) : 1.0f);
    transform().setPosition(engine::lerp(source, target, t));
    transform().setRotation(engine::Quat::nlerp(from, to, t));
    co_await engine::nextFrame();
  }
  lieInBed(target, targetRotation);
  playSound(fallAsleepSound);
}

void Doll_Controller::FallAsleep() {
  if (engine::GameObject* blanket = myBlanket.get()) {
    blanket->setActive(true);
    if (auto* sr = blanket->getComponent<engine::SpriteRenderer>()) {
      sr->sprite = newBlanketColour == ENV_Bed::blanketColour::green ? greenBlanket : redBlanket;
      sr->flipY = newBedDirection == ENV_Bed::bedDirection::right;
    }
  }
  setBodyAndArmsActive(false);
  if (Doll_Head* head = myHead.get()) head->CloseEyes(true);
  dollIsSleeping = true;
  if (Doll_Face* face = myFace.get()) face->SleepyTime(true, newBedDirection);
  if (Doll_Head* head = myHead.get()) head->SleepyTime(true, newBedDirection);
}

void Doll_Controller::WakeUp() {
  // Undoes the bed's quarter turn relative to the current one.
  const float undo = newBedDirection == ENV_Bed::bedDirection::right ? 90.0f : -90.0f;
  transform().setRotation(engine::Quat::fromDegrees(undo) * transform().rotation());
  if (engine::GameObject* blanket = myBlanket.get()) blanket->setActive(false);
  setBodyAndArmsActive(true);
  if (Doll_Head* head = myHead.get()) head->CloseEyes(false);
  dollIsSleeping = false;
  if (Doll_Face* face = myFace.get()) face->SleepyTime(false, newBedDirection);
  if (Doll_Head* head = myHead.get()) head->SleepyTime(false, newBedDirection);
  playSound(wakeUpSound);
}

void Doll_Controller::setBodyAndArmsActive(bool on) {
  if (Doll_Body* body = myBody.get()) body->gameObject().setActive(on);
  for (engine::GameObject* arm : {myRightArm.get(), myLeftArm.get()})
    if (arm) arm->setActive(on);
}

void Doll_Controller::RemoveDollFromBed() {
  PERSISTENCE* store = PERSISTENCE::instance.get();
  if (!store) return;
  for (int n = PERSISTENCE::kFirstBed; n <= PERSISTENCE::kLastBed; ++n) {
    PERSISTENCE::BedSlot slot = store->bedSlot(n);
    if (slot.dollInBed != dollID) continue;
    slot.dollInBed = 0;
    slot.isOccupied = false;
    return;
  }
}

void Doll_Controller::ResetDollInBed() {
  makeKinematicAndStill();
  setSortingLayer(SortingLayer::HiddenDoll);
  PERSISTENCE* store = PERSISTENCE::instance.get();
  // Numbers outside 1 to 6 sleep in no slot; 0 would match every free one.
  if (store && dollID >= kFirstStoredDoll && dollID <= kLastStoredDoll) {
    for (int n = PERSISTENCE::kFirstBed; n <= PERSISTENCE::kLastBed; ++n) {
      PERSISTENCE::BedSlot slot = store->bedSlot(n);
      if (slot.dollInBed != dollID) continue;
      if (const ENV_Bed* bed = bedOn(slot.transformBed.get())) {
        myOrderInLayer = bed->OrderInBed;
        setSortingOrder(myOrderInLayer);
        dollSavedState.myOrderInLayer = myOrderInLayer;
      }
      break;
    }
  }
  transform().setRotation(engine::Quat::fromDegrees(lyingAngle(newBedDirection)));
  FallAsleep();
}

}  // namespace pawhouse
