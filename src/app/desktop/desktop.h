#pragma once
// The desktop front end: an SDL2 window that runs the world until it is closed.
#include <string_view>

#include "app/options.h"

namespace engine {
class World;
}

namespace app {

// Opens the window (resizable, or fullscreen), installs real sound, and runs frames until Esc
// or the window's close button. The world keeps its scene; the window's drawable size is its
// screen size. Returns 0 after a clean quit, 1 when no window can be opened.
int runDesktop(engine::World& world, const DesktopOptions& opts);
// The same, also stopping after maxFrames frames (0: no limit), for tests and checked runs.
int runDesktop(engine::World& world, const DesktopOptions& opts, long long maxFrames);

// Whether an OpenGL driver's renderer name (GL_RENDERER) is a rasteriser running on the CPU,
// such as Mesa's llvmpipe or softpipe: SDL's own software renderer then draws a frame several
// times faster, so the window picks it instead.
bool isSoftwareGlRenderer(std::string_view glRenderer);

}  // namespace app
