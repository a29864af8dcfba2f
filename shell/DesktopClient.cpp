/*
 * Adds a right-button handler to the MDI client window and passes the click on to the frame, which
 * shows the popup.
 */
#include "shell/DesktopClient.h"

#include "shell/FMgrMain.h"

DesktopClient::DesktopClient(FMgrMain* frame) : owl::MdiClient(frame), frame_(frame) {}

const owl::MessageMap& DesktopClient::ClassMap() {
  static const owl::MessageMap map(&owl::MdiClient::ClassMap(),
                                   {
                                       owl::OnMessage(WM_RBUTTONDOWN, &DesktopClient::WMRButtonDown),
                                   });
  return map;
}

void DesktopClient::WMRButtonDown(owl::Message& msg) {
  POINT point = msg.Point();
  // Mouse positions arrive relative to this window, so the point is converted to the screen first.
  ClientToScreen(Handle(), &point);
  frame_->ShowDesktopPopup(point);
  msg.result = 0;
}
