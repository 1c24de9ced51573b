/*
 * Keeps one settings object, filled from the generated build values on first use, which a scope
 * can replace and later restore.
 */
#include "platform/build_settings.h"

#include "platform/build_settings_values.h"

namespace platform {

namespace {

BuildSettings& current() {
  // Values are matched to the fields by position, so their order must follow the declaration of
  // BuildSettings.
  static BuildSettings settings{generated::kVersion,         generated::kAdsAppKey,        generated::kStoreLinkFrost,
                                generated::kStoreLinkLantern, generated::kStoreLinkHarbor, generated::kStoreLinkMeadow,
                                generated::kParentalGate};
  return settings;
}

}  // namespace

const BuildSettings& buildSettings() { return current(); }

ScopedBuildSettings::ScopedBuildSettings(BuildSettings settings) : previous_(current()) { current() = std::move(settings); }

ScopedBuildSettings::~ScopedBuildSettings() { current() = std::move(previous_); }

}  // namespace platform
