// Script commands for the remote settings (read the file again, change a key; each sends the
// settings-updated notice, as a fetch that brought news would), and for pressing UI buttons
// and answering the grown-up's gate through the screen, as a finger would.
#include <cstdlib>
#include <string>

#include "app/runner/runner.h"
#include "app/runner/script.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/services/UI_ParentalGate.h"
#include "platform/remote_settings.h"

namespace app {

namespace {

platform::JsonFileRemoteSettings& settingsOf(Runner& r) {
  if (!r.settings) throw CommandFailed("this run has no remote settings service");
  return *r.settings;
}

// A finger taps the middle of a UI element that is on show.
void tapElement(Runner& r, engine::GameObject& obj, const std::string& what) {
  const engine::UIRect* rect = obj.getComponent<engine::UIRect>();
  if (!rect) throw CommandFailed(what + " is not a UI element");
  if (!obj.activeInHierarchy()) throw CommandFailed(what + " is not on show");
  engine::layoutUI(r.world());
  const engine::ScreenRect s = rect->screenRect();
  const engine::Vec2 middle{s.x + s.w / 2, s.y + s.h / 2};
  // What a finger there would touch: the element or something of its own, not a panel over it.
  const bool onScreen = middle.x >= 0 && middle.y >= 0 && middle.x <= static_cast<float>(r.world().screenWidth()) &&
                        middle.y <= static_cast<float>(r.world().screenHeight());
  bool reached = false;
  if (!onScreen) throw CommandFailed(what + " is not on show: it is off the screen");
  for (engine::GameObject* top = engine::uiElementAt(r.world(), middle); top && !reached;) {
    reached = top == &obj;
    engine::Transform* parent = top->transform().parent();
    top = parent ? &parent->gameObject() : nullptr;
  }
  if (!reached) throw CommandFailed(what + " is not on show or something covers it");
  r.down(0, middle);
  r.frames(1);
  r.up(0, middle);
  r.frames(1);
}

pawhouse::UI_ParentalGate& openGate(Runner& r) {
  pawhouse::UI_ParentalGate* gate = r.world().findObjectOfType<pawhouse::UI_ParentalGate>();
  if (!gate) throw CommandFailed("there is no parental gate in this scene");
  if (!gate->isOpen()) throw CommandFailed("the parental gate is not open");
  return *gate;
}

// The button of a choice: the digit's text sits on the button or below it.
engine::GameObject& choiceButton(pawhouse::UI_ParentalGate& gate, int choice) {
  if (choice < 0 || static_cast<size_t>(choice) >= gate.digitTexts.size() || !gate.digitTexts[static_cast<size_t>(choice)])
    throw CommandFailed("the parental gate has no digit " + std::to_string(choice + 1));
  for (engine::Transform* t = &gate.digitTexts[static_cast<size_t>(choice)]->transform(); t; t = t->parent())
    if (t->gameObject().getComponent<engine::Button>()) return t->gameObject();
  throw CommandFailed("digit " + std::to_string(choice + 1) + " of the parental gate has no button");
}

}  // namespace

void addSettingsCommands(ScriptCommands& t) {
  t.add("settings", "settings reload | settings set KEY VALUE", [](const Line& l) -> Action {
    if (l.words.size() < 2) throw ScriptError("settings takes \"reload\" or \"set KEY VALUE\"");
    const std::string& what = l.words[1].text;
    if (what == "reload") {
      if (l.words.size() != 2) throw ScriptError("settings reload takes nothing more");
      return [](Runner& r) {
        if (const std::string why = settingsOf(r).reload(); !why.empty())
          throw CommandFailed("the settings file could not be read again, every setting takes its default: " + why);
      };
    }
    if (what != "set") throw ScriptError("settings takes \"reload\" or \"set\", not \"" + what + "\"");
    if (l.words.size() != 4) throw ScriptError("settings set takes a KEY and a VALUE");
    const std::string key = l.words[2].text;
    // A quoted value is a text; true/false a switch; a word that is all a number a number (a
    // finite one); any other word a text.
    const Word& w = l.words[3];
    platform::SettingValue value = w.text;
    if (!w.quoted) {
      char* end = nullptr;
      if (w.text == "true" || w.text == "false") value = w.text == "true";
      else if (!w.text.empty() && (std::strtod(w.text.c_str(), &end), *end == '\0')) value = ScriptNumber(w, "VALUE");
    }
    return [key, value](Runner& r) {
      platform::JsonFileRemoteSettings& s = settingsOf(r);
      s.set(key, value);
      s.notifyUpdated();
    };
  });
  t.add("press", "press PATH", [](const Line& l) -> Action {
    if (l.words.size() != 2) throw ScriptError("press takes the path of a UI element");
    const std::string path = l.words[1].text;
    return [path](Runner& r) {
      engine::GameObject* obj = r.world().findByPath(path.starts_with('/') ? path.substr(1) : path);
      if (!obj) throw CommandFailed("no object " + path);
      tapElement(r, *obj, path);
    };
  });
  t.add("gate", "gate right | gate wrong", [](const Line& l) -> Action {
    if (l.words.size() != 2 || (l.words[1].text != "right" && l.words[1].text != "wrong"))
      throw ScriptError("gate takes \"right\" or \"wrong\"");
    const bool right = l.words[1].text == "right";
    return [right](Runner& r) {
      pawhouse::UI_ParentalGate& gate = openGate(r);
      const int choice = right ? gate.rightChoice() : (gate.rightChoice() + 1) % pawhouse::UI_ParentalGate::kChoices;
      tapElement(r, choiceButton(gate, choice), right ? "the right digit" : "a wrong digit");
    };
  });
}

}  // namespace app
