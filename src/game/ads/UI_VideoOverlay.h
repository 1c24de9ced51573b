#pragma once
// The screen of a video that the advertising service plays inside the game: it covers the
// house (no touch reaches it), plays a little cartoon with a tune, counts the seconds down and
// fills a bar, and has a close button; closed early, nothing is earned. It shows whatever the
// service has on show, so it never needs to know who asked.
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "engine/ui.h"

namespace pawhouse {

class UI_VideoOverlay : public engine::Behaviour {
  ENGINE_COMPONENT(UI_VideoOverlay)
 public:
  engine::Ref<engine::GameObject> Screen;      // shown while a video is on show
  engine::Ref<engine::Text> Countdown;         // whole seconds left
  engine::Ref<engine::Image> ProgressBar;      // fills as the video plays
  engine::Ref<engine::UIRect> Ball;            // the cartoon's bouncing ball
  engine::Ref<engine::UIRect> Sun;             // turns slowly
  engine::Ref<engine::AudioSource> Tune;       // loops while the video plays
  float ballTravel = 700;  // reference pixels the ball crosses in one video

  UI_VideoOverlay();
  void CloseVideo();
  void reflect(engine::Reflector& r) override;

 protected:
  void update() override;

 private:
  void show(bool on);
  bool shown_ = false;
  engine::Vec2 ballHome_{};
  bool ballHomeKnown_ = false;
};

}  // namespace pawhouse
