#include "game/services/QV_RemoteSettings_Controller.h"

#include "game/rewards/ECON_FreeStar_Manager.h"
#include "platform/remote_settings.h"

namespace pawhouse {

void QV_RemoteSettings_Controller::awake() {
  // The manager in play: a later level's copy of the manager is on its way out and would take
  // the values with it, so the kept-alive one is tuned whenever there is one.
  ECON_FreeStar_Manager* manager = ECON_FreeStar_Manager::instance.get();
  if (!manager) manager = myFreeStarManager.get();
  if (!manager) return;
  const platform::RemoteSettings& settings = platform::remoteSettings();
  manager->TakeSettings(settings.getString("FreeStarFrequency"), settings.getFloat("FreeStarInterval"));
}

void QV_RemoteSettings_Controller::start() {
  const platform::RemoteSettings& settings = platform::remoteSettings();
  if (engine::Animator* a = frostbuttonAnimator.get()) a->setBool("ShowButton", settings.getBool("FrostIconShow"));
  if (engine::Animator* a = lanternbuttonAnimator.get()) a->setBool("ShowButton", settings.getBool("LanternIconShow"));
  if (engine::Animator* a = harborbuttonAnimator.get()) a->setBool("ShowButton", settings.getBool("HarborIconShow"));
}

void QV_RemoteSettings_Controller::reflect(engine::Reflector& r) {
  r("frostbuttonAnimator", frostbuttonAnimator);
  r("lanternbuttonAnimator", lanternbuttonAnimator);
  r("harborbuttonAnimator", harborbuttonAnimator);
  r("myFreeStarManager", myFreeStarManager);
}

ENGINE_REGISTER_COMPONENT(QV_RemoteSettings_Controller)

}  // namespace pawhouse
