/*
 * Checks each event the game sends against the inventory and passes accepted ones to the installed
 * service, or to the debug log when there is none. analytics() hands out the checker itself, so
 * installing or restoring a service only swaps the target behind it, and references the game holds
 * stay valid. The log and the file writer share the same JSON helpers.
 */
#include "platform/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "platform/analytics_events.h"

namespace platform {

namespace {

nlohmann::json parametersJson(const AnalyticsParameters& parameters) {
  nlohmann::json out = nlohmann::json::object();
  // Each value keeps its own JSON type: the int 3 is written as 3, the text "3" in quotes. The key
  // is captured under a new name because a structured binding cannot be captured directly before
  // C++20.
  for (const auto& [key, value] : parameters) std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
  return out;
}

// Names come from content (object names): anything that is not UTF-8 is replaced, never thrown.
std::string dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

class LogAnalytics final : public Analytics {
 public:
  void customEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    engine::debugLog("analytics: " + name + " " + dump(parametersJson(parameters)));
  }
};

LogAnalytics logAnalytics;
Analytics* installed = nullptr;

// What the game sends goes through here: only events of the inventory reach the service.
class CheckedAnalytics final : public Analytics {
 public:
  void customEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    if (const std::string why = analyticsRefusal(name, parameters); !why.empty()) {
      engine::debugLog("analytics: refused, not sent: " + why);
      return;
    }
    (installed ? *installed : logAnalytics).customEvent(name, parameters);
  }
};

CheckedAnalytics checkedAnalytics;

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path) : out_(path, std::ios::app) {}

void JsonLinesAnalytics::customEvent(const std::string& name, const AnalyticsParameters& parameters) {
  out_ << dump(nlohmann::json{{"event", name}, {"parameters", parametersJson(parameters)}}) << '\n';
  out_.flush();
}

Analytics& analytics() { return checkedAnalytics; }

void setAnalytics(Analytics* service) { installed = service; }

ScopedAnalytics::ScopedAnalytics(Analytics* service) : previous_(installed) {
  // Null keeps the service already in place, unlike setAnalytics, where null goes back to the log.
  if (service) installed = service;
}

ScopedAnalytics::~ScopedAnalytics() { installed = previous_; }

}  // namespace platform
