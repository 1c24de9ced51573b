// Script commands for the free stars and the view (put the view somewhere in the house, wait
// for a star to come out, tap the first star on show: the stars come out at random places, so a
// script that collects them cannot name their coordinates), and the monkey's taps on the stars
// and the reward meter, which random taps would hardly ever find.
#include <algorithm>
#include <cmath>

#include "app/runner/monkey.h"
#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "engine/camera.h"
#include "engine/world.h"
#include "game/camera/Camera_Controller.h"
#include "game/rewards/ECON_FreeStar_Manager.h"
#include "game/rewards/ECON_StarPickup.h"
#include "game/rewards/UI_Reward_Meter.h"
#include "game/persistence/PERSISTENCE.h"

namespace app {

// Only x changes; the camera keeps its height and depth. When a camera controller exists, x is
// held to its limits first, so looking at 50 with limits -8 and 8 puts the view at 8.
void lookAt(float x) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) throw CommandFailed("no main camera to move");
  // std::clamp is undefined when its low bound lies above its high one, so crossed limits are
  // ignored and x is used as given.
  if (const pawhouse::Camera_Controller* c = pawhouse::Camera_Controller::instance.get();
      c && c->leftScreenLimit <= c->rightScreenLimit)
    x = std::clamp(x, c->leftScreenLimit, c->rightScreenLimit);
  engine::Vec3 p = cam->transform().position();
  cam->transform().setPosition({x, p.y, p.z});
}

void monkeyTap(Monkey& m, engine::Vec2 at) {
  const float w = static_cast<float>(m.world().screenWidth()), h = static_cast<float>(m.world().screenHeight());
  // Points on the edge still count as on screen. A point outside is dropped before a finger is
  // picked, so nothing gets pressed.
  if (at.x < 0 || at.y < 0 || at.x > w || at.y > h) return;
  if (int f = m.randomFinger(false); f >= 0) {
    m.fingerDown(f, at);
    m.liftAfter(f, 1);
  }
}

namespace {

// The lowest-numbered star fully grown on show, or null.
pawhouse::ECON_StarPickup* starOnShow() {
  const pawhouse::ECON_FreeStar_Manager* manager = pawhouse::ECON_FreeStar_Manager::instance.get();
  if (!manager) throw CommandFailed("there is no free-star manager");
  // Stars are numbered from 1 to kStars inclusive, not from 0.
  for (int k = 1; k <= pawhouse::ECON_FreeStar_Manager::kStars; ++k) {
    pawhouse::ECON_StarPickup* s = manager->star(k);
    const engine::SpriteRenderer* sprite = s ? s->mySpriteRenderer.get() : nullptr;
    // A star still growing, at scale 0.6 say, is passed over and the search goes on to the next
    // number.
    if (sprite && sprite->enabled() && s->transform().localScale().x >= 1) return s;
  }
  return nullptr;
}

// The constant exists for its initializer: running the lambda adds both actions during static
// initialization.
const bool kMonkeyActions = [] {
  MonkeyActions::instance().add({"star-tap", 0.01, [](Monkey& m) {
    const pawhouse::ECON_FreeStar_Manager* manager = pawhouse::ECON_FreeStar_Manager::instance.get();
    const engine::Camera* cam = engine::Camera::main(m.world());
    // A random run quietly does nothing here, whereas the script commands throw when the manager
    // or camera is missing.
    if (!manager || !cam) return;
    for (int k = 1; k <= pawhouse::ECON_FreeStar_Manager::kStars; ++k) {
      const pawhouse::ECON_StarPickup* s = manager->star(k);
      const engine::SpriteRenderer* sprite = s ? s->mySpriteRenderer.get() : nullptr;
      // There is no size test as in starOnShow, so a star still growing can be tapped too. The
      // return limits the action to one star.
      if (sprite && sprite->enabled()) return m.tapAt(cam->worldToScreenPoint(s->transform().position()).xy());
    }
  }});
  MonkeyActions::instance().add({"reward-tap", 0.004, [](Monkey& m) {
    const pawhouse::PERSISTENCE* store = pawhouse::PERSISTENCE::instance.get();
    const pawhouse::UI_Reward_Meter* meter = store ? store->myRewardMeter.get() : nullptr;
    const engine::Button* button = meter ? meter->myButton.get() : nullptr;
    const engine::UIRect* rect = button ? button->getComponent<engine::UIRect>() : nullptr;
    // Each pointer above comes from the one before it, so a non-null rect also proves that meter
    // can be read.
    if (!rect || !meter->rewardMeterVisible) return;
    const engine::ScreenRect r = rect->screenRect();
    m.tapAt({r.x + r.w / 2, r.y + r.h / 2});
  }});
  return true;
}();

}  // namespace

void addStarCommands(ScriptCommands& t) {
  t.add("look", "look X", [](const Line& l) -> Action {
    // The command's own name is counted among the words, hence 2 for one argument.
    if (l.words.size() != 2) throw ScriptError("wrong number of arguments");
    const float x = static_cast<float>(ScriptNumber(l.words[1], "X"));
    // The number is parsed when the line is read; the action only carries the result, so a bad
    // number fails before the move is tried.
    return [x](Runner&) { lookAt(x); };
  });
  t.add("wait-star", "wait-star SECONDS", [](const Line& l) -> Action {
    if (l.words.size() != 2) throw ScriptError("wrong number of arguments");
    const double s = ScriptNumber(l.words[1], "SECONDS");
    // Written as a negated comparison so that NaN is refused as well.
    if (!(s >= 0) || s > 3600) throw ScriptError("SECONDS must be from 0 to an hour");
    const long long most = std::llround(s / Runner::kFrameTime);
    return [most, s](Runner& r) {
      // The star is looked for before each frame, so one already out costs no time, and 0 seconds
      // checks once without running a frame.
      for (long long i = 0; i < most && !starOnShow(); ++i) r.frames(1);
      if (!starOnShow()) throw CommandFailed("no free star came out within " + std::to_string(s) + " s");
    };
  });
  t.add("tap-star", "tap-star", [](const Line& l) -> Action {
    if (l.words.size() != 1) throw ScriptError("wrong number of arguments");
    return [](Runner& r) {
      pawhouse::ECON_StarPickup* star = starOnShow();
      if (!star) throw CommandFailed("no free star is on show");
      const engine::Vec3 at = star->transform().position();
      // The camera must move before the conversion below, since the star's screen position depends
      // on the view.
      lookAt(at.x);
      const engine::Vec2 screen = r.toScreen({at.x, at.y}, false);
      r.down(0, screen);
      // Press and release each get a frame of their own, so the game runs once with the finger
      // down and once after it lifts.
      r.frames(1);
      r.up(0, screen);
      r.frames(1);
    };
  });
}

}  // namespace app
