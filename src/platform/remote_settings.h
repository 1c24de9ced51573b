#pragma once
// Remote settings: a few tuning values and switches read by key, each read giving its default
// when the key is missing or holds another kind of value (text "", number 0, switch false), and
// a notice when new settings have arrived. The game reads through `remoteSettings()`; the front
// end installs the service in use (`--settings FILE`: a JSON object of keys) and tests a fake.
// With none installed every read gives its default.
#include <map>
#include <string>
#include <variant>

#include "engine/event.h"

namespace platform {

class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual float getFloat(const std::string& key, float fallback = 0) const = 0;
  virtual bool getBool(const std::string& key, bool fallback = false) const = 0;
  // Sent when the service has new settings; subscribers read what they need again.
  engine::Event<> updated;
};

using SettingValue = std::variant<std::string, double, bool>;

// Settings held in memory: the fake for tests, and the store behind the file reader.
class MemoryRemoteSettings : public RemoteSettings {
 public:
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  float getFloat(const std::string& key, float fallback = 0) const override;
  bool getBool(const std::string& key, bool fallback = false) const override;
  // Sets one key; subscribers hear of it at the next `notifyUpdated`.
  void set(const std::string& key, SettingValue value) { values_[key] = std::move(value); }
  void clear() { values_.clear(); }
  void notifyUpdated() { updated.invoke(); }

 private:
  std::map<std::string, SettingValue> values_;
};

// Settings read from a JSON file holding one object: {"FreeStarFrequency": "High", ...}; texts,
// numbers and true/false; other values are refused.
class JsonFileRemoteSettings final : public MemoryRemoteSettings {
 public:
  // Replaces the settings with the file's. On failure the settings are left empty (every read
  // gives its default) and the reason is returned, naming the file; empty on success.
  std::string load(const std::string& path);
  // Reads the file of the last load again (with none, keeps what is set) and then sends
  // `updated` either way. Returns why the file could not be read, empty on success.
  std::string reload();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The service reads go to; never null.
RemoteSettings& remoteSettings();
// Installs a service (null: none, every read gives its default). The caller keeps it alive.
void setRemoteSettings(RemoteSettings* service);

class ScopedRemoteSettings {
 public:
  explicit ScopedRemoteSettings(RemoteSettings* service);
  ~ScopedRemoteSettings();
  ScopedRemoteSettings(const ScopedRemoteSettings&) = delete;
  ScopedRemoteSettings& operator=(const ScopedRemoteSettings&) = delete;

 private:
  RemoteSettings* previous_;
};

}  // namespace platform
