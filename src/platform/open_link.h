#pragma once
// Opening a link outside the app: the platform's open-link operation. The game opens only the
// sibling apps' store pages, whose links are build settings (`openStorePage`); no text from
// content, settings or a player ever becomes a link. The local implementation writes one log
// line naming the link and never starts a browser or a command; tests install a recorder.
#include <string>
#include <vector>

namespace platform {

class OpenLink {
 public:
  virtual ~OpenLink() = default;
  virtual void open(const std::string& link) = 0;
};

// Play on the desktop and headless: "open link: <link>" in the debug log, nothing else.
class LogOpenLink final : public OpenLink {
 public:
  void open(const std::string& link) override;
};

// Keeps every link opened, in order.
class RecordingOpenLink final : public OpenLink {
 public:
  std::vector<std::string> opened;
  void open(const std::string& link) override { opened.push_back(link); }
};

// The service links go to; never null (with none installed, the log one).
OpenLink& openLink();
// Installs a service (null: back to the log). The caller keeps it alive while installed.
void setOpenLink(OpenLink* service);

class ScopedOpenLink {
 public:
  explicit ScopedOpenLink(OpenLink* service);
  ~ScopedOpenLink();
  ScopedOpenLink(const ScopedOpenLink&) = delete;
  ScopedOpenLink& operator=(const ScopedOpenLink&) = delete;

 private:
  OpenLink* previous_;
};

enum class SiblingApp { Frost, Lantern, Harbor, Meadow };

// The store page of a sibling app, as the build was made with it.
const std::string& storeLink(SiblingApp app);
// Hands that store page to `openLink()`. A build without a link for the app opens nothing and
// says so in the log. Returns whether a link was handed over.
bool openStorePage(SiblingApp app);

}  // namespace platform
