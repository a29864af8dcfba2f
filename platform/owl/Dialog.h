// A dialog box from a resource template, run modally (Execute) or
// modelessly (Create). Control objects made with the dialog as parent and a
// resource id attach to the template's controls when the dialog is set up;
// their transfer slots are filled into the controls then, and read back on
// OK when CanClose agrees.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/owl/Window.h"

namespace owl {

class Dialog : public Window {
 public:
  Dialog(Window* parent, int resourceId);
  Dialog(Window* parent, const char* resourceName);

  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

  // Runs the dialog modally; answers the result it ended with, or -1 when
  // the template could not be loaded.
  int Execute();
  // Creates the dialog modelessly; it takes dialog keys while active.
  bool Create() override;
  bool IsModal() const { return modal_; }

  // Ends the dialog with a result: EndDialog when modal, else the window
  // is destroyed. Destroy() ends it with IDCANCEL.
  virtual void Destroy(int result);
  void Destroy() override { Destroy(IDCANCEL); }

  // OK: when CanClose agrees, the transfer slots take the controls'
  // contents and the dialog ends with IDOK. Cancel ends it with IDCANCEL.
  virtual void Ok(Message& msg);
  virtual void Cancel(Message& msg);

  // Dialogs let the dialog manager do the default processing.
  void DefWndProc(Message& msg) override;

  // Test seam: when set, called once for every modal dialog, inside its
  // modal loop, after it is set up, so that a test can fill and end it as a
  // user would. An empty function removes it.
  static void SetModalSeam(std::function<void(Dialog&)> seam);

 protected:
  void WMInitDialog(Message& msg);
  void WMClose(Message& msg);
  void WMSeam(Message& msg);
  void CmOk(Message& msg);
  void CmCancel(Message& msg);

 private:
  static INT_PTR CALLBACK DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LPCSTR Template() const;

  int resourceId_ = 0;
  std::string resourceName_;
  bool modal_ = false;
};

}  // namespace owl
