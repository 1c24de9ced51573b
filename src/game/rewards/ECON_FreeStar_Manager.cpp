#include "game/rewards/ECON_FreeStar_Manager.h"

#include <algorithm>

#include "engine/world.h"
#include "game/interaction/Singleton.h"
#include "game/rewards/ECON_StarPickup.h"

namespace pawhouse {

engine::Ref<ECON_FreeStar_Manager> ECON_FreeStar_Manager::instance;

ECON_FreeStar_Manager::ECON_FreeStar_Manager() {
  for (int k = 1; k <= kStars; ++k) StarAvailability[k] = true;
  publishRoutine("DisplayFreeStars", [this] { return DisplayFreeStars(StarsToActicate); });
}

void ECON_FreeStar_Manager::awake() {
  ApplySingletonRule(*this, instance);
}

void ECON_FreeStar_Manager::TakeSettings(const std::string& frequency, float interval) {
  FreeStarFrequency = frequency;
  FreeStarInterval = interval;
  // Once running, a missing interval must not reveal a star every frame.
  if (hasPlanned_ && FreeStarInterval == 0) FreeStarInterval = kDefaultInterval;
}

void ECON_FreeStar_Manager::start() {
  hasPlanned_ = true;
  planAndDisplay();
  // The first wait was made with the interval as it stood: a missing setting reveals the first
  // star on the next frame and every later one after ten seconds.
  if (FreeStarInterval == 0) FreeStarInterval = kDefaultInterval;
}

int ECON_FreeStar_Manager::TargetStars(const std::string& frequency, int counter) {
  static constexpr int kLow[] = {2, 2, 2, 2};
  static constexpr int kMedium[] = {4, 3, 3, 2};
  static constexpr int kHigh[] = {5, 4, 4, 3};
  const int column = std::clamp(counter, 0, 3);
  if (frequency == "Low") return kLow[column];
  if (frequency == "High") return kHigh[column];
  return kMedium[column];
}

void ECON_FreeStar_Manager::CalcuateNumberOfFreeStarsToActivate() {
  const int n = TargetStars(FreeStarFrequency, starMeterCounter);
  numberOfFreeStarsToDisplay = n - numberOfFreeStarsOnScreen;
  numberOfFreeStarsThisCycle = n;
}

void ECON_FreeStar_Manager::DetermineWhichFreeStarsToActivate() {
  std::vector<int> available;
  for (int k = 1; k <= static_cast<int>(StarAvailability.size()); ++k)
    if (StarAvailability[k]) available.push_back(k);
  StarsToActicate.assign(kStars, 0);
  engine::Random& random = world().random();
  for (int i = 0; i < numberOfFreeStarsToDisplay && !available.empty() && i < kStars; ++i) {
    // The upper bound leaves out the last star available while two or more are.
    const int r = random.range(0, static_cast<int>(available.size()) - 1);
    StarsToActicate[static_cast<size_t>(i)] = available[static_cast<size_t>(r)];
    available.erase(available.begin() + r);
  }
}

engine::Routine ECON_FreeStar_Manager::DisplayFreeStars(std::vector<int> starIndexes) {
  for (size_t i = 0; static_cast<int>(i) < numberOfFreeStarsToDisplay && i < starIndexes.size(); ++i) {
    co_await engine::seconds(FreeStarInterval);
    const int s = starIndexes[i];
    if (s >= 1 && s <= kStars) {
      if (ECON_StarPickup* st = star(s)) st->ActivateStar();
      StarAvailability[s] = false;
    }
    ++numberOfFreeStarsOnScreen;
  }
}

void ECON_FreeStar_Manager::planAndDisplay() {
  CalcuateNumberOfFreeStarsToActivate();
  DetermineWhichFreeStarsToActivate();
  // The cycle before may still be revealing. Left running, it would reveal stars the new plan
  // also reveals, or count stars it never showed, and the count of stars on show would stay too
  // high for good, until no cycle showed a star again. The new plan covers what it had left.
  stopRoutine(display_);
  display_ = startRoutine(DisplayFreeStars(StarsToActicate));
}

void ECON_FreeStar_Manager::UpdateFreeStarManager() {
  freeStarsSinceStarMeterFilled = 0;
  ++starMeterCounter;
  planAndDisplay();
}

ECON_StarPickup* ECON_FreeStar_Manager::star(int k) const {
  switch (k) {
    case 1: return Star01.get();
    case 2: return Star02.get();
    case 3: return Star03.get();
    case 4: return Star04.get();
    case 5: return Star05.get();
    case 6: return Star06.get();
    case 7: return Star07.get();
    default: return nullptr;
  }
}

void ECON_FreeStar_Manager::ActivateAllStars() {
  for (int k = 1; k <= kStars; ++k)
    if (ECON_StarPickup* s = star(k)) s->EnableMyCollider();
}

void ECON_FreeStar_Manager::DeactivateAllStars() {
  for (int k = 1; k <= kStars; ++k)
    if (ECON_StarPickup* s = star(k)) s->DisableMyCollider();
}

void ECON_FreeStar_Manager::ReturnStarToStarMeter(const std::string& starName) {
  --numberOfFreeStarsOnScreen;
  for (int k = 1; k <= kStars; ++k)
    if (starName == "Star_0" + std::to_string(k)) StarAvailability[k] = true;
}

void ECON_FreeStar_Manager::reflect(engine::Reflector& r) {
  r("FreeStarFrequency", FreeStarFrequency);
  r("FreeStarInterval", FreeStarInterval);
  r("Star01", Star01);
  r("Star02", Star02);
  r("Star03", Star03);
  r("Star04", Star04);
  r("Star05", Star05);
  r("Star06", Star06);
  r("Star07", Star07);
  r("nextStar", nextStar);
  r("currentStarsShown", currentStarsShown);
  r("totalFreeStarsActivated", totalFreeStarsActivated);
  r("starMeterCounter", starMeterCounter);
  r("freeStarsBeforeNextStarMeter", freeStarsBeforeNextStarMeter);
  r("freeStarsAvailable", freeStarsAvailable);
  r("freeStarsSinceStarMeterFilled", freeStarsSinceStarMeterFilled);
  r("randomInterval", randomInterval);
  r("StarAvailability", StarAvailability);
  r("StarsToActicate", StarsToActicate);
  r("numberOfFreeStarsToDisplay", numberOfFreeStarsToDisplay);
  r("numberOfFreeStarsThisCycle", numberOfFreeStarsThisCycle);
  r("numberOfFreeStarsOnScreen", numberOfFreeStarsOnScreen);
}

ENGINE_REGISTER_COMPONENT(ECON_FreeStar_Manager)

}  // namespace pawhouse
