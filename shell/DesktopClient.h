// The desktop: the main frame's MDI client window. A right-button press on
// it opens the frame's desktop popup (FastMenu) at the click.
#pragma once

#include "platform/owl/MdiClient.h"

class FMgrMain;

class DesktopClient : public owl::MdiClient {
 public:
  explicit DesktopClient(FMgrMain* frame);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

 private:
  void WMRButtonDown(owl::Message& msg);

  FMgrMain* frame_;
};
