#pragma once
// The free-star manager: in cycles it decides how many of the seven stars hidden in the house
// are to be on show, picks which, and reveals them one at a time. A cycle runs when the game
// starts and each time the star meter fills; the remote settings say how generous it is
// (QV_RemoteSettings_Controller hands them over).
// Kept alive across scene loads with its stars.
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/reflect.h"

namespace pawhouse {

class ECON_StarPickup;

class ECON_FreeStar_Manager : public engine::Behaviour {
  ENGINE_COMPONENT(ECON_FreeStar_Manager)
 public:
  static constexpr int kStars = 7;
  static constexpr float kDefaultInterval = 10;

  static engine::Ref<ECON_FreeStar_Manager> instance;

  std::string FreeStarFrequency;  // "Low", "Medium" or "High"; anything else is "Medium"
  float FreeStarInterval = 0;     // seconds before each reveal; 0 becomes 10 at start
  engine::Ref<ECON_StarPickup> Star01, Star02, Star03, Star04, Star05, Star06, Star07;
  int nextStar = 0;
  int currentStarsShown = 0;
  int totalFreeStarsActivated = 0;
  int starMeterCounter = 0;  // fills of the star meter so far
  int freeStarsBeforeNextStarMeter = 0;
  int freeStarsAvailable = 0;
  int freeStarsSinceStarMeterFilled = 0;
  float randomInterval = 0;
  std::map<int, bool> StarAvailability;  // star k is hidden and may be chosen
  std::vector<int> StarsToActicate;      // this cycle's stars in display order, 0 past the plan
  int numberOfFreeStarsToDisplay = 0;
  int numberOfFreeStarsThisCycle = 0;
  int numberOfFreeStarsOnScreen = 0;

  ECON_FreeStar_Manager();

  // The frequency and the interval from the remote settings. Before the first plan they stand
  // as given (a 0 interval becomes 10 only after the first wait was made); afterwards a 0
  // interval becomes 10 at once.
  void TakeSettings(const std::string& frequency, float interval);
  // The star meter has filled: a new cycle.
  void UpdateFreeStarManager();
  void CalcuateNumberOfFreeStarsToActivate();
  void DetermineWhichFreeStarsToActivate();
  engine::Routine DisplayFreeStars(std::vector<int> starIndexes);
  void ActivateAllStars();
  void DeactivateAllStars();
  // A star was collected: it may be chosen again.
  void ReturnStarToStarMeter(const std::string& starName);

  // Star k (1 to 7), or null.
  ECON_StarPickup* star(int k) const;
  // The target number of stars on show for a frequency and a fill count.
  static int TargetStars(const std::string& frequency, int starMeterCounter);

  void reflect(engine::Reflector& r) override;

 protected:
  void awake() override;
  void start() override;

 private:
  void planAndDisplay();
  engine::RoutineHandle display_;  // the cycle's display routine
  bool hasPlanned_ = false;         // the first cycle was planned
};

}  // namespace pawhouse
