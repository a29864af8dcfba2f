// The program-wide services as the windows below the shell reach them. The
// application object, at the top of the program, implements this and
// installs itself for its lifetime; lower folders cannot include it.
#pragma once

class DDStatusBar;
class HelpManager;
class MsgMgr;
class SettingsStore;

class AppServices {
 public:
  // Each is null before it is made and after a failed start.
  virtual MsgMgr* Messages() const = 0;
  virtual HelpManager* Help() const = 0;
  virtual SettingsStore* Settings() const = 0;
  // A child of the frame, which creates and deletes it.
  virtual DDStatusBar* StatusBar() const = 0;

 protected:
  ~AppServices() = default;
};

// The installed services, or null when no application object runs.
AppServices* Services();
// REQUIRES: `services` outlives the installation (null uninstalls).
void SetServices(AppServices* services);
