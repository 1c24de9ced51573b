// The `pawhouse` program: the desktop window, or the headless runner with --headless.
#include <iostream>

#include "app/runner/runner.h"
#ifdef PAWHOUSE_HAS_PAINTER
#include "app/painter/painter.h"
#endif
#ifdef PAWHOUSE_HAS_DESKTOP
#include "app/desktop/desktop.h"
#endif

// Sets only the front ends compiled into this build, then leaves the arguments and both output
// streams to runMain, whose result is the exit code.
int main(int argc, char** argv) {
  app::FrontEnds frontEnds;
#ifdef PAWHOUSE_HAS_PAINTER
  frontEnds.screenshot = [](engine::World& w, const std::string& png, int width, int height, std::string* error) {
    return app::saveScreenshot(w, png, width, height, error);
  };
#endif
#ifdef PAWHOUSE_HAS_DESKTOP
  // This overload takes its frame limit from the options.
  frontEnds.desktop = [](engine::World& w, const app::DesktopOptions& o) { return app::runDesktop(w, o); };
#endif
  return app::runMain(argc, argv, frontEnds, std::cout, std::cerr);
}
