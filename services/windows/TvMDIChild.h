// The MDI host of a desktop object: a generic MDI child window that holds
// exactly one client window and passes on to it what an MDI child receives
// (sizing, activation, focus, menu popups, the change notice and the
// window-kind query), and the notifications of the host's other children
// (a client's tool strip or ruler). The client is a child window of the host and goes
// with it; when the client's window goes first, the host forgets it and
// answers kind 0.
//
// A desktop object is made so: TvMDIChild(frame, null, icon, true); the
// object with the host as parent; SetClient(object); then the host's window
// is created, and the client's with it.
#pragma once

#include <windows.h>

#include "platform/owl/Window.h"

class DesktopObjectWindow;

class TvMDIChild : public owl::Window {
 public:
  // `icon`: the icon resource of the window (0 for none); with
  // `takeClientLayout` the host takes its client's preferred rectangle and
  // is kept inside the MDI client.
  TvMDIChild(owl::Window* frame, DesktopObjectWindow* client, int icon, bool takeClientLayout);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  virtual void SetClient(DesktopObjectWindow* client);
  // The client's kind; 0 without a client.
  virtual int GetClientKind() const;
  DesktopObjectWindow* Client() const { return client_; }

  const char* GetClassName() const override { return "TvMDIChild"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void ActivationResponse(int activeState, bool iconic) override;

 private:
  void WMMDIActivate(owl::Message& msg);
  void EraseBackground(owl::Message& msg);
  // A right click on an inactive host while another is active: true when
  // it activated this host and the click is eaten.
  bool ActivateOnRightClick(owl::Message& msg);

  DesktopObjectWindow* client_ = nullptr;
  int icon_;
  bool takeClientLayout_;
};
