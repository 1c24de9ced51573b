/*
 * Leads a button press to a store page, directly or through the parental gate, which calls
 * OpenStorePage once its task is solved. Subclasses pick the app, the event and whether the button
 * stays by overriding virtuals.
 */
#include "game/services/ButtonHandler.h"

#include "engine/world.h"
#include "game/services/UI_ParentalGate.h"
#include "platform/analytics.h"
#include "platform/build_settings.h"

namespace pawhouse {

ButtonHandler::ButtonHandler() {
  publishMethod("ButtonPressed", [this] { ButtonPressed(); });
}

void ButtonHandler::ButtonPressed() {
  if (!platform::buildSettings().parentalGate) {
    OpenStorePage();
    return;
  }
  if (UI_ParentalGate* gate = parentalGate.get()) {
    // The press ends here for now: a wrong answer or a closed gate leaves the button as it was,
    // with no event sent.
    gate->Ask(engine::Ref<ButtonHandler>(this));
    return;
  }
  engine::debugLog(std::string(typeName()) + " > ButtonPressed: no parental gate set up, the store page stays closed");
}

void ButtonHandler::OpenStorePage() {
  platform::openStorePage(app());
  if (const char* event = pressedEvent()) platform::analytics().customEvent(event, {});
  if (!staysAfterPress()) gameObject().setActive(false);
}

void ButtonHandler::reflect(engine::Reflector& r) { r("parentalGate", parentalGate); }

ENGINE_REGISTER_COMPONENT(ButtonHandler)
ENGINE_REGISTER_COMPONENT(ButtonHandler_QVFrost)
ENGINE_REGISTER_COMPONENT(ButtonHandler_QVLantern)
ENGINE_REGISTER_COMPONENT(ButtonHandler_QVHarbor)
ENGINE_REGISTER_COMPONENT(ButtonHandler_QVMeadow)

}  // namespace pawhouse
