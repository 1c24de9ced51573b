#pragma once
// Analytics: named events with a few integer parameters, and nothing that identifies the
// device or the child. The game sends through `analytics()`; the front end installs the
// service in use and tests install a recorder. With none installed an event goes to the debug
// log, so that a sent event is never silently lost.
#include <map>
#include <string>
#include <vector>

namespace platform {

using AnalyticsParameters = std::map<std::string, int>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void customEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// Keeps every event sent, in order.
class RecordingAnalytics final : public Analytics {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };
  std::vector<Event> sent;
  void customEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    sent.push_back({name, parameters});
  }
};

// The service events go to; never null.
Analytics& analytics();
// Installs a service (null: back to the debug log). The caller keeps it alive while installed.
void setAnalytics(Analytics* service);

// Installs a service for one scope, then puts back what was there.
class ScopedAnalytics {
 public:
  explicit ScopedAnalytics(Analytics& service);
  ~ScopedAnalytics();
  ScopedAnalytics(const ScopedAnalytics&) = delete;
  ScopedAnalytics& operator=(const ScopedAnalytics&) = delete;

 private:
  Analytics* previous_;
};

}  // namespace platform
