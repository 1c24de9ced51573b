// Script commands of the rewarded videos: a script decides whether a video can be shown and
// what becomes of the one on show, so that every outcome can be played and looked at.
#include <string>

#include "app/runner/monkey.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/ads/MON_Ads.h"
#include "game/persistence/PERSISTENCE.h"
#include "platform/ads.h"

namespace app {

namespace {

platform::ScriptedAds& scriptedAds() {
  auto* ads = dynamic_cast<platform::ScriptedAds*>(&platform::ads());
  if (!ads) throw CommandFailed("the advertising service in use takes no script commands");
  return *ads;
}

// The middle of a screen element on show, or nothing.
bool middleOf(const engine::GameObject* o, engine::Vec2& at) {
  const engine::UIRect* rect = o && o->activeInHierarchy() ? o->getComponent<engine::UIRect>() : nullptr;
  if (!rect) return false;
  const engine::ScreenRect r = rect->screenRect();
  at = {r.x + r.w / 2, r.y + r.h / 2};
  return true;
}

// The monkey's way to the videos, which random taps would seldom find in order: a tap on a
// lively TV, on the panel's play button or star, and on the cross of a video playing (a child
// who gives up), each now and then.
const bool kMonkeyActions = [] {
  MonkeyActions::instance().add({"tv-tap", 0.003, [](Monkey& m) {
    const engine::Camera* cam = engine::Camera::main(m.world());
    const pawhouse::MON_Ads* tv = m.world().findObjectOfType<pawhouse::MON_Ads>();
    const engine::BoxCollider2D* c = tv ? tv->myCollider.get() : nullptr;
    if (cam && c && c->enabled()) m.tapAt(cam->worldToScreenPoint(tv->transform().position()).xy());
  }});
  MonkeyActions::instance().add({"tv-panel-tap", 0.01, [](Monkey& m) {
    const pawhouse::PERSISTENCE* store = pawhouse::PERSISTENCE::instance.get();
    const engine::Button* play = store ? store->PlayAdButton.get() : nullptr;
    engine::Vec2 at;
    if (play && middleOf(&play->gameObject(), at)) return m.tapAt(at);
    const engine::GameObject* reward = store ? store->Screen02.get() : nullptr;
    if (reward && middleOf(reward, at)) m.tapAt(at);
  }});
  MonkeyActions::instance().add({"video-close", 0.002, [](Monkey& m) {
    if (!platform::ads().videoInGame()) return;
    engine::Vec2 at;
    if (middleOf(m.world().findByPath("PERSISTENCE/HUD/VideoOverlay/Screen/Close"), at)) m.tapAt(at);
  }});
  return true;
}();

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
