// The base of the program's dialogs: each has a help context (its resource
// id) that it reports to the main window when it is activated, answers its
// Help button, and offers centring, focus and default-button helpers.
#pragma once

#include <windows.h>

#include "platform/owl/Dialog.h"

class AppDialog : public owl::Dialog {
 public:
  // Posted by every dialog to itself at the end of its set-up, for work
  // that must follow the first display.
  static constexpr UINT kMsgSetupDone = 2024;
  static constexpr int kHelpButton = 998;

  // The dialog on that resource; its help context is the resource id.
  AppDialog(owl::Window* parent, int resourceId);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  // Called by both Destroy overrides before the dialog goes away.
  virtual void BeforeDestroy() {}
  // Centres the dialog over the window, or over the screen for null.
  virtual void CenterOver(HWND window);
  // Makes that push button the default button.
  virtual void SetDefaultButton(int id);
  // Posts WM_NEXTDLGCTL: to the control when given, else to the next (or,
  // with `previous`, the previous) control.
  virtual void MoveFocus(HWND control, bool previous);
  // Moves the focus to the control; with `select` an edit's whole text is
  // selected.
  virtual void FocusItem(int id, bool select);
  // The same for a control object; nothing for null.
  virtual void FocusControl(owl::Window* control, bool select);

  void DefWndProc(owl::Message& msg) override;
  void Destroy() override;
  void Destroy(int result) override;
  void SetupWindow() override;

  unsigned HelpContext() const { return helpContext_; }
  // The module whose resources the dialog was made from.
  HINSTANCE Module() const;
  // The application's main window, or null.
  static HWND MainWindowHandle();

 protected:
  void CmHelp(owl::Message& msg);
  // WM_MEASUREITEM, WM_DELETEITEM and WM_COMPAREITEM go to DefWndProc,
  // where derived dialogs answer them.
  void WMOwnerDrawQuery(owl::Message& msg);

  unsigned helpContext_;

 private:
  void FocusHandle(HWND control, bool select);
};
