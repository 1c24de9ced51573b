/*
 * Turns a sibling app into its store link and hands that link to the installed service, or to one
 * that only logs it. The link is read from the build settings at each call, so settings changed
 * for a scope take effect at once. An empty link stops openStorePage before the service is
 * reached.
 */
#include "platform/open_link.h"

#include "engine/world.h"
#include "platform/build_settings.h"

namespace platform {

namespace {

LogOpenLink logOpenLink;
OpenLink* installed = nullptr;

const char* appName(SiblingApp app) {
  switch (app) {
    case SiblingApp::Frost: return "Frost";
    case SiblingApp::Lantern: return "Lantern";
    case SiblingApp::Harbor: return "Harbor";
    case SiblingApp::Meadow: return "Meadow";
  }
  return "?";
}

}  // namespace

void LogOpenLink::open(const std::string& link) { engine::debugLog("open link: " + link); }

OpenLink& openLink() { return installed ? *installed : logOpenLink; }

void setOpenLink(OpenLink* service) { installed = service; }

ScopedOpenLink::ScopedOpenLink(OpenLink* service) : previous_(installed) {
  // Null leaves the current service in place, whereas setOpenLink with null goes back to the log.
  if (service) installed = service;
}

ScopedOpenLink::~ScopedOpenLink() { installed = previous_; }

const std::string& storeLink(SiblingApp app) {
  const BuildSettings& b = buildSettings();
  switch (app) {
    case SiblingApp::Frost: return b.storeLinkFrost;
    case SiblingApp::Lantern: return b.storeLinkLantern;
    case SiblingApp::Harbor: return b.storeLinkHarbor;
    case SiblingApp::Meadow: return b.storeLinkMeadow;
  }
  return b.storeLinkFrost;
}

bool openStorePage(SiblingApp app) {
  const std::string& link = storeLink(app);
  if (link.empty()) {
    engine::debugLog(std::string("open link: this build has no store link for ") + appName(app) + ", nothing opened");
    return false;
  }
  openLink().open(link);
  return true;
}

}  // namespace platform
