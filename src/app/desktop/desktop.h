#pragma once
// The desktop front end: an SDL2 window that runs the world until it is closed.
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

}  // namespace app
