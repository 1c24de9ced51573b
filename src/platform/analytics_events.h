#pragma once
// Every analytics event the game may send, with the names and kinds of its parameters. The
// service hears of nothing else: an event or a parameter missing here is a developer's mistake,
// and `analytics()` refuses it with one log line instead of sending it. Nothing here may carry
// what identifies the device or the child (no ids, no names anyone typed, no paths).
#include <string>
#include <vector>

#include "platform/analytics.h"

namespace platform {

enum class ParameterKind { Text, Integer, Number };

struct AnalyticsParameterEntry {
  const char* name;
  ParameterKind kind;
};

struct AnalyticsEventEntry {
  const char* name;
  std::vector<AnalyticsParameterEntry> parameters;
};

// The whole inventory, in one list.
const std::vector<AnalyticsEventEntry>& analyticsInventory();
// The event of that name, or null.
const AnalyticsEventEntry* findAnalyticsEvent(const std::string& name);
// Why an event may not be sent as it stands (not in the inventory, a parameter missing, extra
// or of another kind), or empty when it may.
std::string analyticsRefusal(const std::string& name, const AnalyticsParameters& parameters);

}  // namespace platform
