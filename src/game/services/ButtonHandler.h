#pragma once
// The sibling-app buttons: a press opens the app's store page (its link is a build setting),
// reports the press and takes the button away until its scene loads again. `ButtonHandler`
// opens the first app's page and stays, without a report.
//
// A link out of the app is for a grown-up: with the build setting `parentalGate` on, a press
// asks `parentalGate` first and the store page opens only once its task is done. Without a
// gate to ask, nothing opens.
#include "engine/behaviour.h"
#include "engine/reflect.h"
#include "platform/open_link.h"

namespace pawhouse {

class UI_ParentalGate;

class ButtonHandler : public engine::Behaviour {
  ENGINE_COMPONENT(ButtonHandler)
 public:
  engine::Ref<UI_ParentalGate> parentalGate;

  ButtonHandler();
  // Bound to the button's click.
  void ButtonPressed();
  // The grown-up's task was done for this press (or no task is asked): open the link, send
  // the event, take the button away.
  void OpenStorePage();

  void reflect(engine::Reflector& r) override;

 protected:
  virtual platform::SiblingApp app() const { return platform::SiblingApp::Frost; }
  // The analytics event of a press; null: none.
  virtual const char* pressedEvent() const { return nullptr; }
  virtual bool staysAfterPress() const { return true; }
};

class ButtonHandler_QVFrost final : public ButtonHandler {
  ENGINE_COMPONENT(ButtonHandler_QVFrost)

 protected:
  platform::SiblingApp app() const override { return platform::SiblingApp::Frost; }
  const char* pressedEvent() const override { return "QVFrost_ButtonPressed"; }
  bool staysAfterPress() const override { return false; }
};

class ButtonHandler_QVLantern final : public ButtonHandler {
  ENGINE_COMPONENT(ButtonHandler_QVLantern)

 protected:
  platform::SiblingApp app() const override { return platform::SiblingApp::Lantern; }
  const char* pressedEvent() const override { return "QVLantern_ButtonPressed"; }
  bool staysAfterPress() const override { return false; }
};

class ButtonHandler_QVHarbor final : public ButtonHandler {
  ENGINE_COMPONENT(ButtonHandler_QVHarbor)

 protected:
  platform::SiblingApp app() const override { return platform::SiblingApp::Harbor; }
  const char* pressedEvent() const override { return "QVHarbor_ButtonPressed"; }
  bool staysAfterPress() const override { return false; }
};

class ButtonHandler_QVMeadow final : public ButtonHandler {
  ENGINE_COMPONENT(ButtonHandler_QVMeadow)

 protected:
  platform::SiblingApp app() const override { return platform::SiblingApp::Meadow; }
  const char* pressedEvent() const override { return "QVMeadow_ButtonPressed"; }
  bool staysAfterPress() const override { return false; }
};

}  // namespace pawhouse
