// Script commands and monkey actions of the rewards: a pending delivery on the reward meter, as
// a full star meter adds one, so that a script or the monkey can play deliveries at the front
// door without filling the stars.
#include "app/runner/monkey.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/rewards/UI_Reward_Meter.h"

namespace app {

namespace {

pawhouse::UI_Reward_Meter* rewardMeter() {
  pawhouse::PERSISTENCE* store = pawhouse::PERSISTENCE::instance.get();
  return store ? store->myRewardMeter.get() : nullptr;
}

}  // namespace

void addRewardCommands(ScriptCommands& t) {
  t.add("reward", "reward add", [](const Line& l) -> Action {
    if (l.words.size() != 2) throw ScriptError("wrong number of arguments");
    if (l.words[1].text != "add") throw ScriptError("reward takes \"add\", not \"" + l.words[1].text + "\"");
    return [](Runner& r) {
      pawhouse::UI_Reward_Meter* meter = rewardMeter();
      if (!meter) throw CommandFailed("no reward meter in play (it comes with level 1's shared store)");
      meter->UpdateRewardMeter(true);
      r.frames(1);
    };
  });
}

std::vector<MonkeyAction> rewardMonkeyActions() {
  // A star meter filled now and then, so that visitors come often enough to be played; the
  // parcel itself is tapped by the monkey's reward-tap, through the screen like a finger.
  return {{"delivery", 0.002, [](Monkey&) {
             if (pawhouse::UI_Reward_Meter* meter = rewardMeter()) meter->UpdateRewardMeter(true);
           }}};
}

}  // namespace app
