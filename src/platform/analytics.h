#pragma once
// Analytics: named events with a few parameters (text or numbers), and nothing that identifies
// the device or the child. The game sends through `analytics()`; the front end installs the
// service in use (`--analytics FILE`: JSON lines) and tests install a recorder. With none
// installed an event goes to the debug log, so that a sent event is never silently lost.
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<std::string, int, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void customEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// One JSON object a line, {"event": name, "parameters": {...}}, appended and flushed as it is sent.
class JsonLinesAnalytics final : public Analytics {
 public:
  explicit JsonLinesAnalytics(const std::string& path);
  bool isOpen() const { return out_.is_open() && out_.good(); }
  void customEvent(const std::string& name, const AnalyticsParameters& parameters) override;

 private:
  std::ofstream out_;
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
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const Event& e : sent) n += e.name == name;
    return n;
  }
};

// Where the game sends its events; never null. Only events of the inventory
// (analytics_events.h) with their listed parameters reach the installed service; anything else
// is refused with one log line.
Analytics& analytics();
// Installs a service (null: back to the debug log). The caller keeps it alive while installed.
void setAnalytics(Analytics* service);

// Installs a service for one scope, then puts back what was there.
class ScopedAnalytics {
 public:
  explicit ScopedAnalytics(Analytics* service);
  ~ScopedAnalytics();
  ScopedAnalytics(const ScopedAnalytics&) = delete;
  ScopedAnalytics& operator=(const ScopedAnalytics&) = delete;

 private:
  Analytics* previous_;
};

}  // namespace platform
