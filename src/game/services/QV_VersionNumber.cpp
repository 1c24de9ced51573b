/*
 * Shows the build's version on the object's Text, if any, and reports it once a run, guarded by a
 * static flag.
 */
#include "game/services/QV_VersionNumber.h"

#include "engine/ui.h"
#include "platform/analytics.h"
#include "platform/build_settings.h"

namespace pawhouse {

bool QV_VersionNumber::reported = false;

void QV_VersionNumber::start() {
  const std::string& version = platform::buildSettings().version;
  if (engine::Text* label = getComponent<engine::Text>()) label->text = version;
  // Checked after the label is set, so later copies still show the version.
  if (reported) return;
  reported = true;
  platform::analytics().customEvent("Application_Version", {{"Version", version}});
}

ENGINE_REGISTER_COMPONENT(QV_VersionNumber)

}  // namespace pawhouse
