/*
 * Holds the table of permitted analytics events and decides whether a given event matches it.
 * analyticsRefusal finds the entry by name, checks that the listed parameters are present and of
 * the right kind, then looks for parameters that are not listed. The first mismatch decides the
 * text returned.
 */
#include "platform/analytics_events.h"

namespace platform {

const std::vector<AnalyticsEventEntry>& analyticsInventory() {
  using K = ParameterKind;
  // Built once, on the first call, and kept until the program ends, so the entry pointers from
  // findAnalyticsEvent stay valid.
  static const std::vector<AnalyticsEventEntry> events = {
      {"FreeStar_Collected", {}},
      {"StarMeter_Filled", {}},
      {"Reward_Collected_DeliveryBox", {}},
      {"Reward_Collected_GroceryBag", {}},
      {"Reward_Collected_PizzaBox", {}},
      {"Reward_Opened_DeliveryBox", {}},
      {"Reward_Opened_GroceryBag", {}},
      {"Reward_Opened_PizzaBox", {}},
      {"Ad_Complete_TV", {{"SceneIndex", K::Integer}}},
      {"Ad_Fail_TV", {{"SceneIndex", K::Integer}}},
      {"Ad_Start_WashingMachineButton", {}},
      {"Ad_Complete_WashingMachineButton", {}},
      {"Ad_Fail_WashingMachineButton", {}},
      {"Ad_Start_DinnerButton", {}},
      {"Ad_Complete_DinnerButton", {}},
      {"Ad_Fail_DinnerButton", {}},
      {"Start_TimerButton", {}},
      {"Complete_TimerButton", {}},
      {"Start_TimerButton_Oven", {}},
      {"Complete_TimerButton_Oven", {}},
      // The names of scene objects from the game's own content: nothing a player typed.
      {"FoodEaten", {{"food type", K::Text}, {"time eaten", K::Number}}},
      {"DrinkFinished", {{"drink type", K::Text}, {"time drunk", K::Number}}},
      {"SceneChange", {{"SceneIndex", K::Integer}}},
      {"QVFrost_ButtonPressed", {}},
      {"QVLantern_ButtonPressed", {}},
      {"QVHarbor_ButtonPressed", {}},
      {"QVMeadow_ButtonPressed", {}},
      {"Application_Version", {{"Version", K::Text}}},
  };
  return events;
}

const AnalyticsEventEntry* findAnalyticsEvent(const std::string& name) {
  for (const AnalyticsEventEntry& e : analyticsInventory())
    if (name == e.name) return &e;
  return nullptr;
}

namespace {

bool isKind(const AnalyticsValue& v, ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Text: return std::holds_alternative<std::string>(v);
    case ParameterKind::Integer: return std::holds_alternative<int>(v);
    // An int passes as a number too, so 3 and 3.5 are both accepted here. The reverse does not
    // hold: 3.0 is a double and fails the Integer test above.
    case ParameterKind::Number: return std::holds_alternative<double>(v) || std::holds_alternative<int>(v);
  }
  return false;
}

const char* kindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Text: return "a text";
    case ParameterKind::Integer: return "an integer";
    case ParameterKind::Number: return "a number";
  }
  return "?";
}

}  // namespace

// SceneChange with SceneIndex 2 passes both loops and returns an empty text. With the text "2" the
// first loop answers that it must be an integer; without SceneIndex it answers that the parameter
// is needed.
std::string analyticsRefusal(const std::string& name, const AnalyticsParameters& parameters) {
  const AnalyticsEventEntry* entry = findAnalyticsEvent(name);
  if (!entry) return "\"" + name + "\" is not an event of the inventory";
  for (const AnalyticsParameterEntry& p : entry->parameters) {
    auto it = parameters.find(p.name);
    if (it == parameters.end()) return "\"" + name + "\" needs the parameter \"" + p.name + "\"";
    if (!isKind(it->second, p.kind))
      return "\"" + name + "\": parameter \"" + p.name + "\" must be " + kindName(p.kind);
  }
  // The first loop looks up listed names only, so an extra key would go unnoticed there. For an
  // event listed without parameters this loop does all the checking and refuses whatever key was
  // passed.
  for (const auto& [key, value] : parameters) {
    bool listed = false;
    for (const AnalyticsParameterEntry& p : entry->parameters) listed = listed || key == p.name;
    if (!listed) return "\"" + name + "\" has no parameter \"" + key + "\"";
  }
  return {};
}

}  // namespace platform
