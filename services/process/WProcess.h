// The window of a background process: a small MDI child laid out from
// dialog 1150 that shows the state in a gauge, up to five labelled
// counters, a message line, the priority and the Start/Pause/Resume/OK and
// Cancel buttons. The states and their moves are ProcessCore's; this window
// shows them and turns buttons, keys and messages into calls on it. A
// concrete process derives from WProcess and supplies Start, Step and
// Cleanup; it is made with `new` and deletes itself when its window closes.
#pragma once

#include <windows.h>

#include <memory>

#include "services/fonts/AppFont.h"
#include "services/process/PriorityField.h"
#include "services/process/ProcessCore.h"
#include "platform/owl/Window.h"

class DialogTemplate;
class HelpManager;
class MsgMgr;
class TvProcGauge;

class WProcess : public owl::Window, public ProcessCore {
 public:
  // The help context shown while a process window is active.
  static constexpr unsigned kProcessHelpContext = 21;

  // parent: the desktop's frame. The list, the messages and the help manager
  // may be null: without a list the process runs its own loop, without
  // messages the refusals only beep. They must outlive the window.
  WProcess(owl::Window* parent, ProcessList* list, MsgMgr* messages, HelpManager* help);
  ~WProcess() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "WProcess"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  // Creates the template's controls, the priority edit and the gauge, then
  // starts the run by posting button 1 to itself.
  void SetupWindow() override;
  // Only once ended (otherwise string 1150 or, quiet, a beep).
  bool CanClose() override;
  // The minimised look while iconic.
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  void SetButton(int id, const char* caption, bool enable) override;
  virtual void PaintIconic(HDC dc);
  // Dialog units of the template's font to pixels.
  virtual void DialogToPixels(int& x, int& y, int& w, int& h) const;
  // Creates template item `index` as a child control.
  virtual void CreateTemplateControl(int index);

  TvProcGauge* Gauge() const { return gauge_; }
  PriorityField* PriorityEdit() const { return priorityEdit_; }

 protected:
  bool DispatchWaiting() override;
  void ShowText(int id, const char* text) override;
  void ShowLook(const ProcessLook& look, const char* caption) override;
  void ShowPercent(int percent) override;
  void RedrawIconic() override;
  bool AskToStop() override;
  void RefuseClose(bool quiet) override;
  void CloseSelf() override;
  void WaitForWork(int state) override;

 private:
  void CmAction(owl::Message& msg);
  void CmCancel(owl::Message& msg);
  void CmHelp(owl::Message& msg);
  void PriorityChanged(owl::Message& msg);
  void WMCtlColor(owl::Message& msg);
  void WMChar(owl::Message& msg);
  void WMWindowKind(owl::Message& msg);
  void WMMDIActivate(owl::Message& msg);
  void PlaceGauge();

  MsgMgr* messages_;
  HelpManager* help_;
  std::unique_ptr<DialogTemplate> layout_;
  std::unique_ptr<AppFont> layoutFont_;
  int baseUnitX_ = 0;
  int baseUnitY_ = 0;
  AppFont iconTitleFont_;
  AppFont iconCounterFont_;
  TvProcGauge* gauge_ = nullptr;
  PriorityField* priorityEdit_ = nullptr;
  HBRUSH brush_;
};
