// A desktop object: a window the user works with on the MDI desktop (a
// form, a list, the report editor), hosted by a TvMDIChild. While it is
// active its help context is the help manager's only context, its status
// text stands in the status bar and its accelerator table is the
// application's; when it goes inactive "BaseAccel" comes back. It answers
// the window-kind query 2227 with the kind it was made with.
#pragma once

#include <windows.h>

#include "platform/owl/Window.h"

// Take the keyboard focus.
constexpr UINT kMsgTakeFocus = 1955;

// The frame forwards its File and Edit popups (by these positions) to the
// active child's InitMenuPopup with this marker.
constexpr WORD kForwardedPopup = 255;
constexpr int kFilePopup = 0;
constexpr int kEditPopup = 1;

class DesktopObjectWindow : public owl::Window {
 public:
  // A child window of the host `parent`; `kind` is the answer to 2227.
  DesktopObjectWindow(owl::Window* parent, const char* title, int kind);

  int Kind() const { return kind_; }
  int HelpContext() const { return helpContext_; }
  int StatusText() const { return statusText_; }
  HACCEL Accelerators() const { return accelerators_; }

  // Called by the host after its MDI activation changed.
  virtual void MDIActivate(bool activating, HWND activated, HWND deactivated);
  // A text id other than -1 becomes the status text; then the status bar
  // shows it while the object is active, and is cleared when it is not.
  virtual void ShowStatusText(bool active, int textId);
  // Help context and accelerators of the active (or inactive) object.
  virtual void SetActiveContext(bool active);
  // The host's new inner size: 0 lets the host size the object to it.
  virtual int SizeToHost(int width, int height, int sizeType);
  // A popup of the menu bar (`marker` kForwardedPopup when the frame forwards it):
  // non-zero when handled.
  virtual int InitMenuPopup(HMENU menu, int index, int marker);
  // Where the host should go, in MDI client coordinates: non-zero when the
  // rectangle is given.
  virtual int GetPreferredRect(RECT& rect);

  void DefWndProc(owl::Message& msg) override;
  void ActivationResponse(int activeState, bool iconic) override;

 protected:
  void SetHelpContext(int context) { helpContext_ = context; }
  void SetStatusTextId(int id) { statusText_ = id; }
  void SetAccelerators(HACCEL table) { accelerators_ = table; }

 private:
  int kind_;
  int helpContext_ = 0;
  int statusText_ = 0;
  HACCEL accelerators_ = nullptr;
};
