// Script commands of the rewarded videos: a script decides whether a video can be shown and
// what becomes of the one on show, so that every outcome can be played and looked at.
#include <string>

#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "platform/ads.h"

namespace app {

namespace {

platform::ScriptedAds& scriptedAds() {
  auto* ads = dynamic_cast<platform::ScriptedAds*>(&platform::ads());
  if (!ads) throw CommandFailed("the advertising service in use takes no script commands");
  return *ads;
}

}  // namespace

void addAdCommands(ScriptCommands& t) {
  t.add("video", "video available|unavailable|complete|close|fail", [](const Line& l) -> Action {
    if (l.words.size() != 2) throw ScriptError("wrong number of arguments");
    const std::string what = l.words[1].text;
    if (what == "available" || what == "unavailable")
      return [on = what == "available"](Runner& r) {
        scriptedAds().available = on;
        r.frames(1);
      };
    if (what == "complete" || what == "close" || what == "fail")
      return [what](Runner& r) {
        platform::ScriptedAds& ads = scriptedAds();
        const bool done = what == "complete" ? ads.completeShown() : what == "close" ? ads.closeShown() : ads.failShown();
        if (!done) throw CommandFailed("no video is on show to " + what);
        r.frames(1);
      };
    throw ScriptError("video takes available, unavailable, complete, close or fail, not \"" + what + "\"");
  });
}

}  // namespace app
