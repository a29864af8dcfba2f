// FMReportWindow: the report display window. It is at once an MDI child of
// the main frame and the ReportOutput of kind 1 that a report runs into:
// every page the report draws is recorded as a metafile (in memory, or in a
// temporary "MF" file with pages on disk), and the user pages through the
// recorded pages while the run goes on, zooms, reruns the report, chooses
// another, and prints the shown page from its metafile or the whole report
// again. The page is drawn by the child RepDisplayWindow.
//
// The report editor's preview is the same window as a plain child of the
// editor's host, on the editor's report (which it never deletes) and the
// editor's tool strip, where it adds its page buttons while it is shown.
// The commands it does not handle itself go to the editor.
//
// A stand-alone window owns its report and deletes it when it closes or another
// report is chosen; its recorded pages (and their files) live until the
// next run, a new report, or the window's end.
//
// Run states (RunReport, StartJob, EndJob):
//   0 not run  --RunReport-->  1 processing  --the run returns-->  2 done
//   Stop (556, Esc) sets the stop flag; the run then ends at the next page
//   start or end. While processing the window refuses to close, to select
//   another report and to change its options.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Window.h"
#include "reports/output/PrinterCanvas.h"
#include "reports/output/ReportOutput.h"
#include "reports/windows/ReportWindowModel.h"

class ControlPad;
class RecordedPage;
class RepDisplayWindow;
class Report;
class ReportManager;

// Strip controls: the page text and the record count.
constexpr int kReportPageText = 302;
constexpr int kReportRecordText = 303;
constexpr int kReportMagnification = 2300;
constexpr int kReportStripId = 2001;

// The report editor that holds a display window as its preview.
class ReportPreviewOwner {
 public:
  virtual owl::Window* EditorWindow() = 0;
  // The preview window is being destroyed.
  virtual void ForgetPreview() = 0;

 protected:
  ~ReportPreviewOwner() = default;
};

class FMReportWindow : public owl::Window, public ReportOutput {
 public:
  // A stand-alone window on the frame `parent`, on the report when given
  // (Select Report is then unavailable). `manager` chooses reports for
  // Select Report; `printer` prints pages and reruns. Either may be null.
  FMReportWindow(owl::Window* parent, std::unique_ptr<Report> report, ReportManager* manager,
                 ReportOutput* printer);
  // The editor's preview: a child of `parent` (the editor's host) showing
  // the editor's `report` with the editor's `strip`.
  FMReportWindow(owl::Window* parent, Report* report, ReportPreviewOwner* editor, ControlPad* strip,
                 ReportManager* manager, ReportOutput* printer);
  ~FMReportWindow() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "FMReportWindow"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  bool CanClose() override;
  void Destroy() override;
  void DefWndProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;
  void ActivationResponse(int activeState, bool iconic) override;

  // The output part.
  int GetKind() const override { return kOutputWindow; }
  int StartJob(const char* name, int unitsPerInch, int flags) override;
  int Pump() override;
  int StartPage() override;
  int EndPage() override;
  int EndJob(int endPage, int abort) override;
  int SetupDC(int keep) override;
  void ShowRecordCount(int32_t count) override;
  ReportCanvas* GetCanvas() override { return viewDC_ ? &canvas_ : nullptr; }

  virtual void CreateToolbar();
  virtual void RunReport();
  virtual void StopReport();
  virtual void PageCommand(int command);
  // Prints recorded pages from `from` (the shown page when negative) to
  // `to`: 0 when nothing was printed, else the printer's answer.
  virtual int PrintPages(int from, int to);
  virtual void SetAccelerators(bool active);
  virtual void InitPopupMenu(HMENU menu);

  void ShowPage(int page);
  // 0 smaller, 1 larger, 2 apply, 3 store (kZoom...).
  void Zoom(int operation);
  void UpdateStatus();

  const ReportWindowModel& Pages() const { return pages_; }
  const ReportWindowOptions& Options() const { return options_; }
  int ZoomPercent() const { return zoom_; }
  int RunState() const { return runState_; }
  int UnitsPerInch() const { return unitsPerInch_; }
  bool IsPrintingPages() const { return printingPages_ != 0; }
  Report* GetReport() const { return report_; }
  bool IsPreview() const { return editor_ != nullptr; }
  // The preview runs the report again when it is shown next.
  void ForgetRun() { runState_ = kRunStateNone; }
  ControlPad* Strip() const { return strip_; }
  RepDisplayWindow* PageView() const { return pageView_; }
  // The recorded page, or null.
  const RecordedPage* Page(int index) const;

 private:
  void WMSize(owl::Message& msg);
  void WMKeyDown(owl::Message& msg);
  void WMEraseBkgnd(owl::Message& msg);
  void CmOptions(owl::Message& msg);
  void CmSelectReport(owl::Message& msg);
  void CmPopupMenu(owl::Message& msg);
  void CmPrintReport(owl::Message& msg);
  void CmDiagnostics(owl::Message& msg);
  void CmPrintPage(owl::Message& msg);
  void CmMagnification(owl::Message& msg);
  void OnStripNotice(owl::Message& msg);
  void WMShowWindow(owl::Message& msg);
  void AddPageButtons(int group);

  void SetUpPageView();
  void LayOut();
  void FreePages();
  void StoreOptions();
  void SetRunButton(bool running);
  HMENU PopupMenu() const;

  std::unique_ptr<Report> ownedReport_;
  Report* report_;
  ReportPreviewOwner* editor_ = nullptr;
  ReportManager* manager_;
  ReportOutput* printer_;
  RepDisplayWindow* pageView_;
  ControlPad* strip_ = nullptr;
  HMENU menu_ = nullptr;
  ReportWindowModel pages_;
  std::vector<std::unique_ptr<RecordedPage>> recorded_;
  HDC recordingDC_ = nullptr;
  HDC viewDC_ = nullptr;
  PrinterCanvas canvas_;
  ReportWindowOptions options_;
  int zoom_ = 100;
  int pixelsX_ = 96;
  int pixelsY_ = 96;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  int stop_ = 0;
  int runState_ = kRunStateNone;
  int fixedReport_ = 0;
  std::string title_;
  int printingPages_ = 0;
  int printingIndex_ = 0;
  HACCEL savedAccelerators_ = nullptr;
};
