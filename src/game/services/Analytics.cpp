/*
 * Passes events to whichever service is active and implements one that appends them to a file as
 * JSON lines. Send drops the event when no service is set, so callers need no check.
 */
#include "game/services/Analytics.h"

#include <nlohmann/json.hpp>

namespace pawhouse {

Analytics* Analytics::active = nullptr;

void Analytics::Send(const std::string& name, const Parameters& parameters) {
  if (active) active->CustomEvent(name, parameters);
}

// Append mode keeps the lines of earlier runs.
JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path) : out_(path, std::ios::app) {}

void JsonLinesAnalytics::CustomEvent(const std::string& name, const Parameters& parameters) {
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [key, value] : parameters)
    std::visit([&, &k = key](const auto& v) { params[k] = v; }, value);
  // Names come from content (object names); replace anything that is not UTF-8 rather than throw.
  out_ << nlohmann::json{{"event", name}, {"parameters", params}}.dump(-1, ' ', false,
                                                                        nlohmann::json::error_handler_t::replace)
       << '\n';
  // Flushed per event, so a later crash does not lose it in the stream's buffer.
  out_.flush();
}

}  // namespace pawhouse
