#include "platform/analytics.h"

#include "engine/world.h"

namespace platform {

namespace {

class LogAnalytics final : public Analytics {
 public:
  void customEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    std::string line = "analytics: " + name;
    for (const auto& [key, value] : parameters) line += " " + key + "=" + std::to_string(value);
    engine::debugLog(line);
  }
};

LogAnalytics logAnalytics;
Analytics* installed = nullptr;

}  // namespace

Analytics& analytics() { return installed ? *installed : logAnalytics; }

void setAnalytics(Analytics* service) { installed = service; }

ScopedAnalytics::ScopedAnalytics(Analytics& service) : previous_(installed) { installed = &service; }

ScopedAnalytics::~ScopedAnalytics() { installed = previous_; }

}  // namespace platform
