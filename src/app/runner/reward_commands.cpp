// Script commands of the rewards: a pending delivery on the reward meter, as a full star meter
// adds one, so that a script can play a delivery at the front door without filling the stars.
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/rewards/UI_Reward_Meter.h"

namespace app {

void addRewardCommands(ScriptCommands& t) {
  t.add("reward", "reward add", [](const Line& l) -> Action {
    if (l.words.size() != 2) throw ScriptError("wrong number of arguments");
    if (l.words[1].text != "add") throw ScriptError("reward takes \"add\", not \"" + l.words[1].text + "\"");
    return [](Runner& r) {
      pawhouse::PERSISTENCE* store = pawhouse::PERSISTENCE::instance.get();
      pawhouse::UI_Reward_Meter* meter = store ? store->myRewardMeter.get() : nullptr;
      if (!meter) throw CommandFailed("no reward meter in play (it comes with level 1's shared store)");
      meter->UpdateRewardMeter(true);
      r.frames(1);
    };
  });
}

}  // namespace app
