#pragma once
// The settings the build was made with: the application's version, the advertising network's
// key, the sibling apps' store pages and whether a grown-up's task guards every link out of the
// app. The game reads them here; tests change them for one scope.
#include <string>

namespace platform {

struct BuildSettings {
  std::string version;
  std::string adsAppKey;
  std::string storeLinkFrost, storeLinkLantern, storeLinkHarbor, storeLinkMeadow;
  bool parentalGate = true;
};

// The build's own values, unless a test put others in place.
const BuildSettings& buildSettings();

class ScopedBuildSettings {
 public:
  explicit ScopedBuildSettings(BuildSettings settings);
  ~ScopedBuildSettings();
  ScopedBuildSettings(const ScopedBuildSettings&) = delete;
  ScopedBuildSettings& operator=(const ScopedBuildSettings&) = delete;

 private:
  BuildSettings previous_;
};

}  // namespace platform
