#include "app/desktop/desktop.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/desktop/mixer_audio.h"
#include "app/desktop/pointer_map.h"
#include "app/painter/painter.h"
#include "engine/input.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr double kTargetFrameTime = 1.0 / 60.0;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The renderer's OpenGL driver name when it draws through OpenGL; empty otherwise.
std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0 ||
      !SDL_GL_GetCurrentContext())
    return {};
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Hardware with vsync when there is one; SDL's software renderer when there is none, or when
// the "hardware" is OpenGL rasterised on the CPU. SDL_RENDER_DRIVER, when set, decides alone.
SDL_Renderer* makeRenderer(SDL_Window* window, engine::Log& log) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked && *asked) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC)) return r;
    log.debug(std::string("The renderer asked for (") + asked + ") cannot start (" + SDL_GetError() +
              "); drawing in software");
  } else if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
    const std::string gl = glRendererName(r);
    if (!isSoftwareGlRenderer(gl)) return r;
    log.debug("OpenGL draws on the CPU here (" + gl + "); SDL's software renderer is faster");
    SDL_DestroyRenderer(r);
    // Nor may the window's own surface be shown through that OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    log.debug(std::string("No hardware renderer (") + SDL_GetError() + "); drawing in software");
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Everything the event loop tracks between frames.
class Session {
 public:
  Session(engine::World& world, SDL_Window* window, SDL_Renderer* renderer, MixerBackend* mixer)
      : world_(world), window_(window), renderer_(renderer), mixer_(mixer) {}

  bool running() const { return running_; }
  bool paused() const { return minimised_ || unfocused_ || background_; }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: running_ = false; break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) running_ = false;
        break;
      case SDL_WINDOWEVENT: window(e.window); break;
      case SDL_APP_WILLENTERBACKGROUND: background_ = true; break;
      case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          if (int f = fingers_.pressMouse(); f >= 0) world_.input().touchDown(f, mouse(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          if (int f = fingers_.mouseFinger(); f >= 0) world_.input().touchMove(f, mouse(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          if (int f = fingers_.releaseMouse(); f >= 0) world_.input().touchUp(f, mouse(e.button.x, e.button.y));
        break;
      case SDL_FINGERDOWN:
        if (int f = fingers_.pressTouch(e.tfinger.fingerId); f >= 0)
          world_.input().touchDown(f, touch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (int f = fingers_.touchFinger(e.tfinger.fingerId); f >= 0)
          world_.input().touchMove(f, touch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (int f = fingers_.releaseTouch(e.tfinger.fingerId); f >= 0)
          world_.input().touchUp(f, touch(e.tfinger.x, e.tfinger.y));
        break;
      default: break;
    }
  }

  // Tells the world when the application went to the background or came back. Called once
  // the frame's events are in, so that a window hidden and shown again at once (as when it is
  // made) pauses nothing.
  // Returns whether the application has just come back.
  bool updatePause() {
    bool now = paused();
    if (now == reportedPause_) return false;
    reportedPause_ = now;
    if (now) {
      // Lifts that happen while away never arrive: end every touch so nothing stays held.
      fingers_.releaseAll();
      world_.input().cancelAll();
    }
    if (mixer_) mixer_->setApplicationPaused(now);
    world_.applicationPause(now);
    return !now;
  }

  // Read every frame rather than on events alone: going full screen, a resize and a move to a
  // display of another pixel density all change the drawable, some without an event of their own.
  void updateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (w == world_.screenWidth() && h == world_.screenHeight()) return;
    world_.setScreenSize(w, h);
    world_.log().debug("Screen size " + std::to_string(w) + "x" + std::to_string(h));
  }

 private:
  void window(const SDL_WindowEvent& e) {
    switch (e.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
      case SDL_WINDOWEVENT_CLOSE: running_ = false; break;
      default: break;
    }
  }

  engine::Vec2 mouse(int x, int y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    return windowToScreen(static_cast<float>(x), static_cast<float>(y), ww, wh, dw, dh);
  }
  engine::Vec2 touch(float nx, float ny) const {
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    return touchToScreen(nx, ny, dw, dh);
  }

  engine::World& world_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  MixerBackend* mixer_;
  FingerSlots fingers_;
  bool running_ = true;
  bool minimised_ = false, unfocused_ = false, background_ = false;
  bool reportedPause_ = false;
};

double secondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool isSoftwareGlRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "software", "swrast"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

int runDesktop(engine::World& world, const DesktopOptions& opts) { return runDesktop(world, opts, opts.frames); }

int runDesktop(engine::World& world, const DesktopOptions& opts, long long maxFrames) {
  // Touches arrive as touches only, never also as a pretend mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "pawhouse: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  int result = 0;
  {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = opts.width > 0 ? opts.width : 1280, h = opts.height > 0 ? opts.height : 720;
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow("Pawhouse", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(window ? makeRenderer(window.get(), world.log()) : nullptr);
    if (!window || !renderer) {
      std::fprintf(stderr, "pawhouse: cannot open a window: %s\n", SDL_GetError());
      result = 1;
    } else {
      SDL_SetWindowMinimumSize(window.get(), 320, 200);
      MixerBackend* mixer = nullptr;
      std::string why = "no audio device";
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (auto b = MixerBackend::open(&why)) {
          mixer = b.get();
          world.audio().setBackend(std::move(b));
        }
      } else {
        why = SDL_GetError();
      }
      if (!mixer) world.log().debug("Sound is off: " + why);
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer.get(), &info);
      world.log().debug(std::string("Window: renderer ") + (info.name ? info.name : "?") +
                        ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : " without vsync") +
                        (mixer ? ", sound on" : ", sound off"));

      // A software renderer draws into the window's surface; the painter may blit onto it too.
      // The surface changes when the window is resized, so it is asked for again every frame.
      const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
      auto surface = [&]() -> SDL_Surface* { return software ? SDL_GetWindowSurface(window.get()) : nullptr; };
      {
        Painter painter(renderer.get());
        Session session(world, window.get(), renderer.get(), mixer);
        Uint64 last = SDL_GetPerformanceCounter();
        long long frames = 0;
        while (session.running()) {
          const Uint64 frameStart = SDL_GetPerformanceCounter();
          SDL_Event e;
          while (SDL_PollEvent(&e)) session.handle(e);
          if (!session.running()) break;
          if (session.updatePause() && opts.refreshSettings) opts.refreshSettings();
          session.updateScreenSize();
          if (session.paused()) {
            // In the background the world stands still; it resumes without a jump.
            painter.paint(world, surface(), engine::DrawPose::BetweenSteps);
            SDL_RenderPresent(renderer.get());
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
          }
          const double dt = clampFrameTime(secondsSince(last));
          last = SDL_GetPerformanceCounter();
          world.tick(dt);
          painter.paint(world, surface(), engine::DrawPose::BetweenSteps);
          SDL_RenderPresent(renderer.get());
          ++frames;
          if (frames == 1 && opts.refreshSettings) opts.refreshSettings();
          if (maxFrames > 0 && frames >= maxFrames) break;
          // Without vsync (software, some drivers) nothing else holds the loop to 60 a second.
          const double spare = kTargetFrameTime - secondsSince(frameStart);
          if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000.0));
        }
        world.input().cancelAll();
      }  // the painter's textures go before the renderer
      // The world outlives the window; it goes back to silence before the mixer closes.
      if (mixer) world.audio().setBackend(nullptr);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return result;
}

}  // namespace app
