/*
 * Each frame asks the advertising service for its in-game video and draws the overlay from the
 * answer. Progress comes from the video's own seconds, while the ball's hops and the sun's turning
 * follow the world's clock.
 */
#include "game/ads/UI_VideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/world.h"
#include "platform/ads.h"

namespace pawhouse {

UI_VideoOverlay::UI_VideoOverlay() { publishMethod("CloseVideo", [this] { CloseVideo(); }); }

void UI_VideoOverlay::CloseVideo() { platform::ads().closeVideoInGame(); }

// Acts only on a change; without this check the per-frame call would start the tune afresh each
// time.
void UI_VideoOverlay::show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  if (engine::GameObject* s = Screen.get()) s->setActive(on);
  if (engine::AudioSource* tune = Tune.get()) {
    if (on) tune->play();
    else tune->stop();
  }
}

void UI_VideoOverlay::update() {
  const platform::InGameVideo* video = platform::ads().videoInGame();
  show(video != nullptr);
  if (!video) return;
  // With 7.5 of 30 seconds left this gives 0.75, and the countdown rounds up to 8. A video without
  // a length counts as fully played, which avoids dividing by zero.
  const double played = video->length > 0 ? std::clamp(1 - video->secondsLeft / video->length, 0.0, 1.0) : 1.0;
  if (engine::Text* t = Countdown.get()) t->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0, video->secondsLeft))));
  if (engine::Image* bar = ProgressBar.get()) bar->fillAmount = static_cast<float>(played);
  const float time = static_cast<float>(world().time());
  if (engine::UIRect* ball = Ball.get()) {
    // The resting place is read once, before the first move, because later positions already
    // include travel and hop.
    if (!ballHomeKnown_) {
      ballHome_ = ball->anchoredPosition;
      ballHomeKnown_ = true;
    }
    const float hop = std::abs(std::sin(time * 4.0f)) * 120;
    ball->anchoredPosition = {ballHome_.x + ballTravel * static_cast<float>(played), ballHome_.y + hop};
  }
  if (engine::UIRect* sun = Sun.get()) {
    sun->transform().setLocalRotation(engine::Quat::fromDegrees(-time * 20));
  }
}

void UI_VideoOverlay::reflect(engine::Reflector& r) {
  r("Screen", Screen);
  r("Countdown", Countdown);
  r("ProgressBar", ProgressBar);
  r("Ball", Ball);
  r("Sun", Sun);
  r("Tune", Tune);
  r("ballTravel", ballTravel);
}

ENGINE_REGISTER_COMPONENT(UI_VideoOverlay)

}  // namespace pawhouse
