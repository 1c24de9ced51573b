/*
 * Answers typed reads from a map of settings and fills that map from a JSON file. load() replaces
 * the contents without telling subscribers; reload() loads first and then sends the notice, so
 * they read the new values. Reads go to an empty store while no service is installed.
 */
#include "platform/remote_settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/content.h"
#include "engine/data/error.h"

namespace platform {

namespace {

template <class T>
const T* valueOf(const std::map<std::string, SettingValue>& values, const std::string& key) {
  auto it = values.find(key);
  // get_if gives null when the key holds another type, so a missing key and a wrong kind both lead
  // to the caller's fallback.
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

MemoryRemoteSettings noSettings;
RemoteSettings* installed = nullptr;

}  // namespace

std::string MemoryRemoteSettings::getString(const std::string& key, const std::string& fallback) const {
  const std::string* v = valueOf<std::string>(values_, key);
  return v ? *v : fallback;
}

float MemoryRemoteSettings::getFloat(const std::string& key, float fallback) const {
  const double* v = valueOf<double>(values_, key);
  return v ? static_cast<float>(*v) : fallback;
}

bool MemoryRemoteSettings::getBool(const std::string& key, bool fallback) const {
  const bool* v = valueOf<bool>(values_, key);
  return v ? *v : fallback;
}

std::string JsonFileRemoteSettings::reload() {
  std::string why = path_.empty() ? std::string() : load(path_);
  notifyUpdated();
  return why;
}

std::string JsonFileRemoteSettings::load(const std::string& path) {
  // When reload() passes path_ itself, this is a self-assignment and leaves the path unchanged.
  path_ = path;
  clear();
  nlohmann::json doc;
  try {
    doc = engine::parseJsonFile(path);
  } catch (const engine::DataError& e) {
    return e.what();
  }
  if (!doc.is_object()) return path + ": expected an object of settings, {\"key\": value, ...}";
  // Collected apart from the store, so a bad entry late in the file leaves the settings empty
  // instead of half filled.
  std::map<std::string, SettingValue> read;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) read[key] = value.get<std::string>();
    else if (value.is_boolean()) read[key] = value.get<bool>();
    else if (value.is_number() && std::isfinite(value.get<double>())) read[key] = value.get<double>();
    else return path + ": setting \"" + key + "\": expected a text, a number or true/false";
  }
  for (auto& [key, value] : read) set(key, std::move(value));
  return {};
}

RemoteSettings& remoteSettings() { return installed ? *installed : noSettings; }

void setRemoteSettings(RemoteSettings* service) { installed = service; }

ScopedRemoteSettings::ScopedRemoteSettings(RemoteSettings* service) : previous_(installed) {
  if (service) installed = service;
}

ScopedRemoteSettings::~ScopedRemoteSettings() { installed = previous_; }

}  // namespace platform
