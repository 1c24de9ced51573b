#include "game/ClassWideState.h"

#include "game/ads/MEADOW_Ad_Settings.h"
#include "game/camera/Camera_Controller.h"
#include "game/characters/Doll_Controller.h"
#include "game/fixtures/ENV_KitchenRollHolder.h"
#include "game/fixtures/ENV_ToiletRollHolder.h"
#include "game/fixtures/Machine_Kitchen_Hob.h"
#include "game/interaction/FSM.h"
#include "game/interaction/Selectable.h"
#include "game/interaction/UserInputHandler.h"
#include "game/persistence/PERSISTENCE.h"
#include "game/persistence/PERSIST_Doll.h"
#include "game/persistence/PERSIST_PROPS.h"
#include "game/props/Prop_Controller.h"
#include "game/rewards/ECON_FreeStar_Manager.h"
#include "game/rewards/ENV_FrontDoor.h"
#include "game/rewards/GiftDraw.h"
#include "game/rewards/Prop_DeliveryBox.h"
#include "game/rewards/Prop_GroceryBag.h"
#include "game/seasonal/XMAS_Controller.h"
#include "game/seasonal/XMAS_PresentButton_Free.h"
#include "game/services/QV_VersionNumber.h"
#include "platform/analytics.h"
#include "platform/open_link.h"
#include "platform/remote_settings.h"

namespace pawhouse {

void ResetClassWideState() {
  // Singletons: the next copy made becomes the instance again.
  FSM::instance = nullptr;
  Camera_Controller::instance = nullptr;
  PERSISTENCE::instance = nullptr;
  MEADOW_Ad_Settings::instance = nullptr;
  PERSIST_PROPS::instance = nullptr;
  PERSIST_Doll_01::instance = nullptr;
  PERSIST_Doll_02::instance = nullptr;
  PERSIST_Doll_03::instance = nullptr;
  PERSIST_Doll_04::instance = nullptr;
  PERSIST_Doll_05::instance = nullptr;
  PERSIST_Doll_06::instance = nullptr;
  ENV_ToiletRollHolder::instance = nullptr;
  ENV_KitchenRollHolder::instance = nullptr;
  ECON_FreeStar_Manager::instance = nullptr;

  // Creation counters, as at the start of the process.
  FSM::dollCount = 0;
  FSM::propCount = 0;

  // The turn of visitors and the gift histories, as at the start of the process.
  ENV_FrontDoor::deliveryPersonCounter = 1;
  Prop_DeliveryBox::LastFiveGifts = EmptyGiftHistory();
  Prop_GroceryBag::LastFiveGifts = EmptyGiftHistory();
  XMAS_Controller::LastFiveGifts = EmptyGiftHistory();

  // The Christmas tree's state kept while its level is not shown, as at the start of the process.
  XMAS_Controller::presentsUnwrapped = 0;
  XMAS_Controller::wrappedSlots.clear();
  XMAS_PresentButton_Free::savedAmount = 0;
  XMAS_PresentButton_Free::savedRunning = false;
  XMAS_PresentButton_Free::savedPaused = false;

  // The version is reported once a run.
  QV_VersionNumber::reported = false;

  // Class-wide events: listeners of an earlier world are dropped.
  Doll_Controller::MoveCameraLeft.clear();
  Doll_Controller::MoveCameraRight.clear();
  Doll_Controller::OnDollSortingGroupIncrement.clear();
  Machine_Kitchen_Hob::OnActivateBurners.clear();
  Machine_Kitchen_Hob::OnDeactivateBurners.clear();
  Prop_Controller::MoveCameraLeft.clear();
  Prop_Controller::MoveCameraRight.clear();
  Prop_Controller::OnPropSortingGroupIncrement.clear();
  Selectable::MoveCameraLeft.clear();
  Selectable::MoveCameraRight.clear();
  UserInputHandler::OnTap.clear();
  UserInputHandler::OnPanBegan.clear();
  UserInputHandler::OnPanHeld.clear();
  UserInputHandler::OnPanEnded.clear();

  // Services set by a front end or a test: events of a fresh run go nowhere until one is set.
  platform::setAnalytics(nullptr);
  platform::setRemoteSettings(nullptr);
  platform::setOpenLink(nullptr);
}

}  // namespace pawhouse
