// The desktop front end without a screen or a sound card: fingers and coordinates, the frame
// clock, the sandbox drag, SDL2_mixer sound and the window loop (SDL's dummy drivers).
#ifdef PAWHOUSE_HAS_PAINTER
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/desktop.h"
#include "app/desktop/mixer_audio.h"
#include "app/desktop/pointer_map.h"
#include "app/desktop/sandbox.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "painter_test_util.h"

namespace {

using namespace paintertest;
using app::FingerSlots;
using engine::Vec2;

// ---- fingers

TEST(PainterDesktopFingers, MouseIsFingerZeroAndTouchesTakeTheFirstFreeId) {
  // Ids are handed out from the lowest free slot: with the mouse on 0, touches 100 and 200 get 1
  // and 2, and once 100 lifts, touch 300 gets 1 rather than 3.
  FingerSlots f;
  EXPECT_EQ(f.pressMouse(), 0);
  EXPECT_EQ(f.pressTouch(100), 1);
  EXPECT_EQ(f.pressTouch(200), 2);
  EXPECT_EQ(f.releaseTouch(100), 1);
  EXPECT_EQ(f.pressTouch(300), 1) << "a lifted finger's id is free again";
  EXPECT_EQ(f.releaseMouse(), 0);
  EXPECT_EQ(f.pressTouch(400), 0) << "with the mouse up, a touch may take 0";
  // The mouse takes finger 0 or nothing. Slots from 3 up are free here, yet the press gives -1,
  // and the matching release must give -1 too, or it would lift the finger that belongs to touch
  // 400.
  EXPECT_EQ(f.pressMouse(), -1) << "the mouse waits while a touch holds 0";
  EXPECT_EQ(f.mouseFinger(), -1);
  EXPECT_EQ(f.releaseMouse(), -1);
  EXPECT_EQ(f.releaseTouch(400), 0);
  EXPECT_EQ(f.pressMouse(), 0);
}

TEST(PainterDesktopFingers, TenFingersAtMostAndOddEventsAreHarmless) {
  FingerSlots f;
  // With no mouse down the touches fill the slots from 0, so touch 1003 sits in slot 3; the checks
  // below count on that.
  for (int i = 0; i < FingerSlots::kSlots; ++i) EXPECT_EQ(f.pressTouch(1000 + i), i);
  EXPECT_EQ(f.pressTouch(5000), -1) << "an eleventh finger is ignored";
  EXPECT_EQ(f.touchFinger(5000), -1);
  EXPECT_EQ(f.releaseTouch(5000), -1) << "so is its lift";
  // Every slot is full at this point, so getting 3 back shows that the existing slot was found by
  // its touch id; a search for a free one would have given -1.
  EXPECT_EQ(f.pressTouch(1003), 3) << "a finger that lands again keeps its id";
  EXPECT_EQ(f.releaseTouch(1003), 3);
  EXPECT_EQ(f.releaseTouch(1003), -1) << "a second lift is ignored";
  // The refused finger was not remembered or queued: it gets a slot only by pressing again after
  // one has come free.
  EXPECT_EQ(f.pressTouch(5000), 3);
  EXPECT_EQ(f.used(), 10);
  f.releaseAll();
  EXPECT_EQ(f.used(), 0);
  EXPECT_EQ(f.touchFinger(1000), -1);
}

TEST(PainterDesktopFingers, PositionsBecomeDrawablePixelsFromTheBottomLeft) {
  // Input has its origin at the top left with y going down, while the expected pixels start at the
  // bottom left with y going up. With two pixels to a point, (25, 10) becomes x = 50 and y = 100 -
  // 20 = 80. Points outside the window are held to its edges, so (-10, 60) lands on (0, 0).
  struct Case {
    float x, y;
    Vec2 expect;
  };
  // A high-DPI window: 100 x 50 points, 200 x 100 pixels.
  const Case mouse[] = {{0, 0, {0, 100}}, {100, 50, {200, 0}}, {25, 10, {50, 80}}, {-10, 60, {0, 0}}, {500, -5, {200, 100}}};
  for (const Case& c : mouse) {
    Vec2 p = app::windowToScreen(c.x, c.y, 100, 50, 200, 100);
    EXPECT_FLOAT_EQ(p.x, c.expect.x) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p.y, c.expect.y) << c.x << "," << c.y;
  }
  // Scaling by a zero window size would divide by zero, so the origin is expected instead.
  EXPECT_EQ(app::windowToScreen(5, 5, 0, 0, 200, 100), Vec2{}) << "a window with no size yet";

  // Touches come as fractions of the window, again from the top: (0.5, 0.25) becomes x = 100 and y
  // = (1 - 0.25) * 100 = 75. Fractions beyond 0 to 1 stop at the edge.
  const Case touch[] = {{0.5f, 0.25f, {100, 75}}, {0, 1, {0, 0}}, {1, 0, {200, 100}}, {1.5f, -0.5f, {200, 100}}};
  for (const Case& c : touch) {
    Vec2 p = app::touchToScreen(c.x, c.y, 200, 100);
    EXPECT_FLOAT_EQ(p.x, c.expect.x) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p.y, c.expect.y) << c.x << "," << c.y;
  }
  // One bad coordinate discards the whole point: y alone would have been 50, but the result is (0,
  // 0).
  EXPECT_EQ(app::touchToScreen(NAN, 0.5f, 200, 100), Vec2{});
}

TEST(PainterDesktopClock, FrameTimeIsClampedToATenthOfASecond) {
  // The result stays within 0 to 0.1, so a stall of 30 seconds moves the game on by only a tenth
  // of a second and a clock that runs backwards does not move it at all. NaN needs its own case,
  // since it compares false with both limits.
  const struct {
    double in, out;
  } cases[] = {{1.0 / 60, 1.0 / 60}, {0.1, 0.1}, {0.25, 0.1}, {30, 0.1}, {0, 0}, {-1, 0}, {NAN, 0}, {INFINITY, 0.1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(app::clampFrameTime(c.in), c.out) << c.in;
}

TEST(PainterDesktopRenderer, OpenGlRasterisedOnTheCpuGivesWayToTheSoftwareRenderer) {
  // The decision rests on the driver's name alone. One of the hardware names also mentions LLVM,
  // so that word by itself must not count as a sign of CPU rendering.
  const struct {
    const char* glRenderer;
    bool onTheCpu;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"softpipe", true},
               {"Software Rasterizer", true},
               {"Mesa X11 SWRAST", true},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
               {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
               {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(app::isSoftwareGlRenderer(c.glRenderer), c.onTheCpu) << c.glRenderer;
}

// ---- the sandbox drag

struct DragWorld : PaintWorld {
  // Builds a toy that can be grabbed. The body is kinematic so that gravity does not move it, and
  // the position checks then see the drag's own moves.
  engine::GameObject& toy(const std::string& name, engine::Vec3 at) {
    auto& sr = sprite(name, kRed, "Mid", 0, at);
    auto& go = sr.gameObject();
    go.setLayer(17);
    go.addComponent<engine::Rigidbody2D>().setBodyType(engine::BodyType::Kinematic);
    auto& box = go.addComponent<engine::BoxCollider2D>();
    box.setTrigger(true);
    box.setSize({1, 1});  // 2 x 2 units under the object's scale
    go.addComponent<app::SandboxDrag>();
    return go;
  }
  // Goes through the world's own camera, so the tests can give finger positions in world units.
  Vec2 screenOf(float x, float y) { return camera->worldToScreenPoint({x, y, 0}).xy(); }
  // Touches are queued on the input and reach the components in a tick, so the tests run a frame
  // after queuing them before they look at the result.
  void frame() { world.tick(1.0 / 60); }
};

TEST(PainterDesktopSandboxDrag, AFingerDragsTheToyItLandsOnAndLetsGo) {
  DragWorld dw;
  auto& toy = dw.toy("Ball", {1, 1, -2});
  auto& sr = *toy.getComponent<engine::SpriteRenderer>();
  dw.frame();
  // The finger lands 0.5 right of and 0.2 above the toy's centre at (1, 1). Moved to (-1.5, 0.2),
  // it must leave the centre at (-2, 0); a toy that jumped to the finger would fail the checks
  // below.
  dw.world.input().touchDown(0, dw.screenOf(1.5f, 1.2f));  // off centre: the grab keeps the offset
  dw.frame();
  EXPECT_EQ(toy.getComponent<app::SandboxDrag>()->finger(), 0);
  EXPECT_EQ(sr.sortingLayerName, "Selected") << "held toys draw in front";
  dw.world.input().touchMove(0, dw.screenOf(-1.5f, 0.2f));
  dw.frame();
  EXPECT_NEAR(toy.transform().position().x, -2, 1e-4);
  EXPECT_NEAR(toy.transform().position().y, 0, 1e-4);
  EXPECT_FLOAT_EQ(toy.transform().position().z, -2) << "depth is kept";
  dw.world.input().touchUp(0, dw.screenOf(-1.5f, 0.2f));
  dw.frame();
  EXPECT_EQ(toy.getComponent<app::SandboxDrag>()->finger(), -1);
  EXPECT_EQ(sr.sortingLayerName, "Mid");
  // The toy now covers x from -3 to -1, so this finger lands well clear of it. Its later move must
  // not pick the toy up either.
  dw.world.input().touchDown(1, dw.screenOf(6, 3));  // elsewhere: nothing moves
  dw.frame();
  dw.world.input().touchMove(1, dw.screenOf(7, 4));
  dw.frame();
  EXPECT_NEAR(toy.transform().position().x, -2, 1e-4);
}

TEST(PainterDesktopSandboxDrag, TwoFingersDragTwoToysAndNoneLeavesTheView) {
  DragWorld dw;
  auto& a = dw.toy("A", {-4, 0, 0});
  auto& b = dw.toy("B", {4, 0, 0});
  dw.frame();
  // Ids 3 and 7 rather than 0 and 1 show that a toy follows its finger by id, not by its place in
  // the list of touches.
  dw.world.input().touchDown(3, dw.screenOf(-4, 0));
  dw.world.input().touchDown(7, dw.screenOf(4, 0));
  dw.frame();
  dw.world.input().touchMove(3, dw.screenOf(-3, 1));
  dw.world.input().touchMove(7, {100000, -100000});  // far outside the window
  dw.frame();
  EXPECT_NEAR(a.transform().position().x, -3, 1e-4);
  EXPECT_NEAR(a.transform().position().y, 1, 1e-4);
  // The view is 10 units high and 320/180 of that wide, centred on the origin.
  EXPECT_NEAR(b.transform().position().x, 5 * 320.0f / 180.0f, 1e-3);
  // The toy's centre is what stops at the edge of the view. It ends on the bottom right corner,
  // where a quarter of the 2 x 2 toy still shows and can be grabbed again.
  EXPECT_NEAR(b.transform().position().y, -5, 1e-3);
  // A cancelled touch has to release its toy just as a lifted one does, or the toy would stay tied
  // to a finger that is gone.
  dw.world.input().cancelAll();
  dw.frame();
  EXPECT_EQ(a.getComponent<app::SandboxDrag>()->finger(), -1);
  EXPECT_EQ(b.getComponent<app::SandboxDrag>()->finger(), -1);
}

TEST(PainterDesktopSandboxDrag, DisablingLetsGoAndRestoresTheLayer) {
  DragWorld dw;
  auto& toy = dw.toy("Ball", {0, 0, 0});
  dw.frame();
  dw.world.input().touchDown(0, dw.screenOf(0, 0));
  dw.frame();
  auto* drag = toy.getComponent<app::SandboxDrag>();
  ASSERT_EQ(drag->finger(), 0);
  // No frame runs between this and the checks, and the finger is still down. Letting go must
  // therefore happen in the disabling itself and cannot wait for the next update.
  drag->setEnabled(false);
  EXPECT_EQ(drag->finger(), -1);
  EXPECT_EQ(toy.getComponent<engine::SpriteRenderer>()->sortingLayerName, "Mid");
}

// ---- sound

// A short 16-bit mono sine written as a WAV file.
std::string writeTone(const std::string& name, double seconds) {
  const int rate = 22050;
  // Samples, not bytes: 5 seconds give 110250 samples, which take 220500 bytes in the file.
  const auto n = static_cast<uint32_t>(rate * seconds);
  std::vector<int16_t> samples(n);
  // A peak of 8000 is about a quarter of the 16-bit range, so the cast cannot overflow.
  for (uint32_t i = 0; i < n; ++i) samples[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
  std::string path = testsupport::scratchPath(name);
  std::ofstream out(path, std::ios::binary);
  // These write the value's bytes as they lie in memory. WAV fields are little-endian, so the
  // helper relies on a machine of that byte order.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header follow it, then the
  // samples.
  u32(36 + n * 2);
  out.write("WAVEfmt ", 8);
  // The format block is 16 bytes in a fixed order: PCM, one channel, sample rate, bytes per
  // second, bytes per sample frame, bits per sample. The rate is doubled because each mono sample
  // takes two bytes; a change to the sample type or channel count must change these fields
  // together.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(n * 2);
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(n * 2));
  // The stream is closed and flushed as the function returns, so the file is complete before a
  // clip loads it.
  return path;
}

// Runs the real SDL_mixer backend on a dummy audio driver, so the tests can compare what the
// backend says about a source with SDL_mixer's own channel counts. The world owns the backend and
// `mixer` only borrows it, which makes the order in SetUp and TearDown matter.
class PainterDesktopSound : public testing::Test {
 protected:
  void SetUp() override {
    // Must come before the audio subsystem starts, because SDL picks its driver at that moment.
    useDummyDrivers();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    std::string why;
    auto b = app::MixerBackend::open(&why);
    ASSERT_TRUE(b) << why;
    // Taken before the move below, which leaves `b` empty. The pointer is good until TearDown
    // replaces the backend.
    mixer = b.get();
    world.audio().setBackend(std::move(b));
    // Clip files are named relative to this folder, so it has to be the one writeTone writes into.
    world.assets().contentDir = testsupport::processScratch().dir().string();
    // Five seconds is far longer than a test needs, so no sound ends by itself while channels are
    // being counted.
    writeTone("painter_tone.wav", 5);
    auto& clip = world.assets().add<engine::AudioClip>("tone");
    clip.file = "painter_tone.wav";
    auto& lost = world.assets().add<engine::AudioClip>("lost");
    lost.file = "no_such_sound.wav";
    source = &world.createObject("Radio").addComponent<engine::AudioSource>();
    source->clip = world.assets().find<engine::AudioClip>("tone");
  }
  void TearDown() override {
    // The world outlives TearDown, so without this line the backend would be closed only after
    // SDL's audio had already shut down.
    world.audio().setBackend(nullptr);  // closes the mixer
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  engine::World world;
  app::MixerBackend* mixer = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(PainterDesktopSound, PlayPauseResumeStop) {
  source->play();
  EXPECT_TRUE(mixer->sounding(*source));
  EXPECT_EQ(Mix_Playing(-1), 1);
  source->pause();
  EXPECT_FALSE(mixer->sounding(*source));
  // SDL_mixer still counts a paused channel as playing, so a pause shows in Mix_Paused and not in
  // Mix_Playing.
  EXPECT_EQ(Mix_Paused(-1), 1);
  source->unPause();
  EXPECT_TRUE(mixer->sounding(*source));
  EXPECT_EQ(Mix_Paused(-1), 0);
  source->play();  // again: starts over on one channel
  EXPECT_EQ(Mix_Playing(-1), 1);
  source->setVolume(0.5f);
  // A volume of -1 only asks for the current one. Channel 0 is named outright, as the test expects
  // its single sound to be there.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  source->stop();
  EXPECT_FALSE(mixer->sounding(*source));
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(PainterDesktopSound, GlobalAndApplicationPausesSilenceEverythingTogether) {
  source->play();
  world.audio().setPaused(true);
  EXPECT_EQ(Mix_Paused(-1), 1);
  auto& other = world.createObject("Bell").addComponent<engine::AudioSource>();
  other.clip = source->clip;
  other.play();
  EXPECT_EQ(Mix_Paused(-1), 2) << "new sounds start held while the game's sound is paused";

  // From here two separate holds are in force, the game's own and the application's. Lifting the
  // game's hold on the next line must wake nothing; sound returns only when both are gone.
  mixer->setApplicationPaused(true);
  world.audio().setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 2) << "still in the background";
  mixer->setApplicationPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(mixer->sounding(other));

  // A third, per-source pause. The global pause and resume that follow must not wake this source,
  // so the backend has to tell a channel held by its source from one held by a global pause.
  other.pause();
  world.audio().setPaused(true);
  world.audio().setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 1) << "a source paused on its own stays paused";
  EXPECT_FALSE(mixer->sounding(other));
  EXPECT_TRUE(mixer->sounding(*source));
}

TEST_F(PainterDesktopSound, MissingClipsStaySilentAndAreReportedOnce) {
  source->clip = world.assets().find<engine::AudioClip>("lost");
  source->play();
  // The second play is the point of the test: it must fail as quietly as the first, without adding
  // another line to the log.
  source->play();
  EXPECT_FALSE(mixer->sounding(*source));
  EXPECT_EQ(Mix_Playing(-1), 0);
  size_t lines = 0;
  for (const std::string& l : world.log().lines()) lines += l.find("no_such_sound.wav") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

TEST_F(PainterDesktopSound, DestroyedSourceStopsItsSound) {
  // A looping sound never ends by itself, so only the destruction of its source can explain the
  // silent channel.
  source->loop = true;
  source->play();
  ASSERT_EQ(Mix_Playing(-1), 1);
  world.destroyImmediate(source->gameObject());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(PainterDesktopSound, ManySoundsAtOnceGetMoreChannels) {
  std::vector<engine::AudioSource*> sources;
  // SDL_mixer starts with eight channels, so 40 sounds force the backend to ask for more, and
  // doing so must not cut off those already playing.
  for (int i = 0; i < 40; ++i) {
    auto& s = world.createObject("S" + std::to_string(i)).addComponent<engine::AudioSource>();
    s.clip = source->clip;
    s.play();
    sources.push_back(&s);
  }
  EXPECT_EQ(Mix_Playing(-1), 40);
  for (auto* s : sources) EXPECT_TRUE(mixer->sounding(*s));
}

// ---- the window loop

// Writes down what reaches the world's behaviours.
class Recorder final : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder)
 public:
  // One entry per touch per frame, so a finger held for two frames appears twice, each time with
  // that frame's phase.
  std::vector<engine::Touch> touches;
  std::vector<bool> pauses;
  std::function<void()> afterFirstFrame;
  std::function<void(int)> everyFrame;
  void update() override {
    for (const auto& t : world().input().touches()) touches.push_back(t);
    // The hook is emptied before it is called, so it runs once however many frames follow.
    if (afterFirstFrame) std::exchange(afterFirstFrame, nullptr)();
    // Frames are numbered from 1, and counted only while this hook is set.
    if (everyFrame) everyFrame(++frames_);
  }
  std::atomic<bool> inBackground{false};  // read by another thread
  void onApplicationPause(bool p) override {
    pauses.push_back(p);
    inBackground = p;
  }

 private:
  int frames_ = 0;
};

// Runs the real window loop on SDL's dummy drivers. Events are pushed before runDesktop starts, or
// from the Recorder's hooks while it runs, and the Recorder shows what reached the world.
class PainterDesktopWindow : public testing::Test {
 protected:
  void SetUp() override {
    useDummyDrivers();
    // The event queue has to exist before the window does, so that tests can fill it ahead of the
    // loop.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // The queue belongs to the whole process; events left by an earlier test would otherwise be
    // played in this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    world.log().toNothing();
    recorder = &world.createObject("Recorder").addComponent<Recorder>();
    options.width = 320;
    options.height = 200;
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // After the first frame the focus goes; it comes back once the loop waits in the background
  // (not sooner: both events in one batch would cancel out). Join `comeBack` after the run.
  void loseFocusAfterFirstFrame(std::thread& comeBack) {
    // The caller's thread object is held by reference and filled during the run, so it must
    // outlive runDesktop.
    recorder->afterFirstFrame = [&comeBack, this] {
      SDL_Event lost{};
      lost.type = SDL_WINDOWEVENT;
      lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      push(lost);
      // `lost` is copied because the thread goes on after this hook, and its local variables, have
      // ended.
      comeBack = std::thread([lost, this] {
        // Waits at most 1000 x 10 ms, about ten seconds, then sends the event anyway, so a loop
        // that never reports the background makes the test fail and does not hang it.
        for (int i = 0; i < 1000 && !recorder->inBackground; ++i) SDL_Delay(10);
        SDL_Event gained = lost;
        gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&gained);
      });
    };
  }

  engine::World world;
  Recorder* recorder = nullptr;
  app::DesktopOptions options;
};

TEST_F(PainterDesktopWindow, RunsTheAskedFramesAtTheWindowSize) {
  EXPECT_EQ(app::runDesktop(world, options, 3), 0);
  EXPECT_EQ(world.frameCount(), 3u);
  EXPECT_EQ(world.screenWidth(), 320);
  EXPECT_EQ(world.screenHeight(), 200);
}

// The software renderer draws into the window's surface, which a resize replaces; the baked
// sprites blitted onto it must follow (the sanitizer build catches a blit onto the old one).
TEST_F(PainterDesktopWindow, AResizedWindowKeepsDrawingItsStillSprites) {
  PaintWorld pw;
  for (int i = 0; i < 6; ++i) pw.sprite("Toy" + std::to_string(i), kRed, "Mid", i, {i - 3.0f, 0, 0});
  auto& rec = pw.world.createObject("Recorder").addComponent<Recorder>();
  rec.everyFrame = [](int frame) {
    // Three frames come first so that the still sprites are already baked when the surface
    // changes, and six more are drawn after the resize.
    if (frame != 4) return;
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) SDL_SetWindowSize(w, 400, 300);
  };
  EXPECT_EQ(app::runDesktop(pw.world, options, 10), 0);
  EXPECT_EQ(pw.world.screenWidth(), 400);
  EXPECT_EQ(pw.world.screenHeight(), 300);
}

// The window's one SDL window (the dummy driver numbers them from 1).
SDL_Window* theWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// The drawable size of the window, in pixels.
std::pair<int, int> drawableSize() {
  int w = 0, h = 0;
  if (SDL_Window* win = theWindow()) SDL_GetWindowSizeInPixels(win, &w, &h);
  return {w, h};
}

// The world's screen size is the real drawable size in the first frame after any change of it.
TEST_F(PainterDesktopWindow, TheScreenSizeFollowsTheDrawableFromTheFirstFrameAfterAChange) {
  SDL_DisplayMode desktop{};
  // Needed to ask for the desktop size before any window exists. This share is held until the end
  // of the test, so the video subsystem stays up between the runs.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
  const std::pair<int, int> full{desktop.w, desktop.h}, windowed{320, 200};
  // If the desktop were as small as the window, going full screen would change nothing and the
  // test would prove nothing.
  ASSERT_NE(full, windowed);
  struct Change {
    const char* what;
    bool startFullscreen;
    std::function<void(SDL_Window*)> atFrame3;
    std::pair<int, int> before, after;
  };
  const Change changes[] = {
      {"started full screen", true, [](SDL_Window*) {}, full, full},
      {"resized", false, [](SDL_Window* w) { SDL_SetWindowSize(w, 400, 300); }, windowed, {400, 300}},
      {"gone full screen", false, [](SDL_Window* w) { SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP); },
       windowed, full},
      {"full screen, then resized", true,
       [](SDL_Window* w) {
         // Full screen is left first, so that the new size applies to an ordinary window.
         SDL_SetWindowFullscreen(w, 0);
         SDL_SetWindowSize(w, 500, 260);
       },
       full, {500, 260}},
  };
  for (const Change& c : changes) {
    // A new world for each case, so the recorder's frames start again from 1.
    engine::World w;
    w.log().toNothing();
    auto& rec = w.createObject("Recorder").addComponent<Recorder>();
    std::vector<std::pair<int, int>> seen, real;
    rec.everyFrame = [&](int frame) {
      seen.emplace_back(w.screenWidth(), w.screenHeight());
      real.push_back(drawableSize());
      // The change comes after this frame's sizes are noted, so frames 1 to 3 must show `before`
      // and frame 4 already `after`.
      if (frame == 3) c.atFrame3(theWindow());
    };
    app::DesktopOptions o = options;
    o.fullscreen = c.startFullscreen;
    ASSERT_EQ(app::runDesktop(w, o, 6), 0) << c.what;
    ASSERT_EQ(seen.size(), 6u) << c.what;
    for (size_t f = 0; f < 6; ++f) {
      // The first check ties the world to the real drawable; the second makes sure the drawable
      // itself changed as asked. Either one alone could pass with a change that never happened or
      // a size that was never passed on.
      EXPECT_EQ(seen[f], real[f]) << c.what << ", frame " << f + 1;
      EXPECT_EQ(seen[f], f < 3 ? c.before : c.after) << c.what << ", frame " << f + 1;
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The window draws between physics steps (what it draws is noted around each step); a
// screenshot draws the simulation as it stands and notes nothing.
TEST_F(PainterDesktopWindow, TheWindowDrawsBetweenStepsAndScreenshotsDoNot) {
  PaintWorld pw;
  pw.sprite("Toy", kRed).gameObject().addComponent<engine::Rigidbody2D>();
  // The screenshot has to come before the window run, which leaves watched objects behind and
  // would hide any that the screenshot had added.
  pw.shoot("between_steps");
  EXPECT_EQ(pw.world.stepMotion().watchedCount(), 0u);
  ASSERT_EQ(app::runDesktop(pw.world, options, 5), 0);
  EXPECT_EQ(pw.world.stepMotion().watchedCount(), 2u) << "the toy and the camera";
}

TEST_F(PainterDesktopWindow, EscapeOrClosingQuitsCleanly) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  for (const SDL_Event& e : {quit, esc}) {
    // The event is waiting before the loop starts, so the run ends before its first frame and the
    // world's count stays at 0. The limit of 1000 frames is never reached.
    push(e);
    EXPECT_EQ(app::runDesktop(world, options, 1000), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);  // runDesktop let go of its share
  }
  EXPECT_EQ(world.frameCount(), 0u);
}

TEST_F(PainterDesktopWindow, ATouchReachesTheWorldAsAFingerAndTheMouseWaitsForZero) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 77;
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.25f;
  push(down);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 10;
  click.button.y = 10;
  // Pushed after the touch, which has already taken finger 0, so the click gets no finger at all.
  push(click);
  ASSERT_EQ(app::runDesktop(world, options, 2), 0);
  ASSERT_FALSE(recorder->touches.empty());
  const engine::Touch& t = recorder->touches[0];
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, engine::TouchPhase::Began);
  // A quarter across the 320 pixel width is 80; a quarter down from the top of 200 is 150 from the
  // bottom.
  EXPECT_FLOAT_EQ(t.position.x, 80);
  EXPECT_FLOAT_EQ(t.position.y, 150);
  for (const auto& r : recorder->touches) EXPECT_EQ(r.fingerId, 0) << "no second finger from the mouse";

  // The window closed with the finger down: the next frame takes the touch away.
  recorder->touches.clear();
  world.tick(1.0 / 60);
  ASSERT_EQ(recorder->touches.size(), 1u);
  EXPECT_EQ(recorder->touches[0].phase, engine::TouchPhase::Canceled);
}

TEST_F(PainterDesktopWindow, TheMouseIsFingerZeroInDrawablePixels) {
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 160;
  click.button.y = 50;
  push(click);
  SDL_Event right = click;
  right.button.button = SDL_BUTTON_RIGHT;  // only the left button touches
  push(right);
  SDL_Event up = click;
  up.type = SDL_MOUSEBUTTONUP;
  push(up);  // lifts on the next frame: one phase change per frame
  ASSERT_EQ(app::runDesktop(world, options, 1), 0);
  // A single entry shows that the right button added no touch of its own. The click at 50 from the
  // top is expected at 200 - 50 = 150.
  ASSERT_EQ(recorder->touches.size(), 1u);
  EXPECT_EQ(recorder->touches[0].fingerId, 0);
  EXPECT_FLOAT_EQ(recorder->touches[0].position.x, 160);
  EXPECT_FLOAT_EQ(recorder->touches[0].position.y, 150);
}

TEST_F(PainterDesktopWindow, FocusLossPausesTheApplicationAndEndsTouches) {
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 5;
  down.tfinger.x = 0.5f;
  down.tfinger.y = 0.5f;
  push(down);
  std::thread comeBack;
  loseFocusAfterFirstFrame(comeBack);
  const int result = app::runDesktop(world, options, 3);
  // Joined before the assertion on `result`, which would return from the test on failure:
  // destroying a thread that is still joinable ends the whole process.
  if (comeBack.joinable()) comeBack.join();
  ASSERT_EQ(result, 0);
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
  ASSERT_GE(recorder->touches.size(), 2u);
  EXPECT_EQ(recorder->touches.front().phase, engine::TouchPhase::Began);
  bool taken = false;
  for (const auto& t : recorder->touches) taken = taken || t.phase == engine::TouchPhase::Canceled;
  EXPECT_TRUE(taken) << "a touch held when the focus went is taken away, not left hanging";
}

// As a settings service fetches at launch and when the app comes back: after the first frame,
// and once the focus is back after a loss.
TEST_F(PainterDesktopWindow, TheSettingsAreReadAgainAfterTheFirstFrameAndOnComingBack) {
  std::vector<std::string> happened;
  // Notes whether the recorder was in the background at the time of the call. The plain second
  // "refresh" expected below therefore also proves an order: the world hears that it is back
  // before the settings are read.
  options.refreshSettings = [&] { happened.push_back(recorder->inBackground ? "refresh away" : "refresh"); };
  std::thread comeBack;
  loseFocusAfterFirstFrame(comeBack);
  const int result = app::runDesktop(world, options, 3);
  if (comeBack.joinable()) comeBack.join();
  ASSERT_EQ(result, 0);
  EXPECT_EQ(happened, (std::vector<std::string>{"refresh", "refresh"}));
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
}

}  // namespace

#endif  // PAWHOUSE_HAS_PAINTER
