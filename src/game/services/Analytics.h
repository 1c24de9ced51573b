#pragma once
// Analytics: named custom events with a few parameters. The game sends through `Analytics::active`;
// with none set (tests, and runs without --analytics) events go nowhere. No device identifiers are
// ever sent: the players are children.
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace pawhouse {

class Analytics {
 public:
  using Value = std::variant<std::string, double>;
  using Parameters = std::map<std::string, Value>;

  // The service events go to; the front end sets it, the class-wide reset clears it.
  static Analytics* active;

  virtual ~Analytics() = default;
  virtual void CustomEvent(const std::string& name, const Parameters& parameters) = 0;

  // Sends to the active service, if any.
  static void Send(const std::string& name, const Parameters& parameters = {});
};

// One JSON object a line: {"event": name, "parameters": {...}}, flushed as it is written.
class JsonLinesAnalytics final : public Analytics {
 public:
  explicit JsonLinesAnalytics(const std::string& path);
  bool isOpen() const { return out_.is_open() && out_.good(); }
  void CustomEvent(const std::string& name, const Parameters& parameters) override;

 private:
  std::ofstream out_;
};

// Keeps every event, for tests and scripted checks.
class RecordingAnalytics final : public Analytics {
 public:
  struct Event {
    std::string name;
    Parameters parameters;
  };
  std::vector<Event> events;

  void CustomEvent(const std::string& name, const Parameters& parameters) override {
    events.push_back({name, parameters});
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const Event& e : events) n += e.name == name;
    return n;
  }
};

}  // namespace pawhouse
