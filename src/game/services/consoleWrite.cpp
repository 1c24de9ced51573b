/*
 * Copies one remote switch into an animator parameter each time the settings service announces an
 * update, from start until the object is destroyed.
 */
#include "game/services/consoleWrite.h"

#include "platform/remote_settings.h"

namespace pawhouse {

void consoleWrite::start() {
  subscribed_ = &platform::remoteSettings();
  subscribed_->updated.add(this, [this] { RemoteSettingsUpdated(); });
}

void consoleWrite::onDestroy() {
  // Unsubscribes from the service remembered at start, since a different one may be installed by
  // now.
  if (subscribed_) subscribed_->updated.remove(this);
  subscribed_ = nullptr;
}

void consoleWrite::RemoteSettingsUpdated() {
  if (engine::Animator* a = localAnimator.get()) {
    const platform::RemoteSettings& settings = subscribed_ ? *subscribed_ : platform::remoteSettings();
    a->setBool("ShowButton", settings.getBool("MeadowIconShow"));
  }
}

void consoleWrite::reflect(engine::Reflector& r) { r("localAnimator", localAnimator); }

ENGINE_REGISTER_COMPONENT(consoleWrite)

}  // namespace pawhouse
