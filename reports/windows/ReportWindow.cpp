/*
 * Runs a report with this window as its output, keeps each page as a recorded metafile, and shows,
 * zooms and prints those pages. RunReport hands the window to the report; StartJob, StartPage,
 * EndPage and EndJob then move pages from recordingDC_ into recorded_, while pages_ tracks which
 * can be shown. The run blocks its caller, so Pump dispatches messages meanwhile, and runState_,
 * stop_ and printingPages_ hold off commands that must not overlap. The class is either a window
 * of its own or, with editor_ set, a child preview that borrows the editor's strip, accelerators
 * and report.
 */
#include "reports/windows/ReportWindow.h"

#include <algorithm>
#include <cstdio>

#include "controls/toolstrip/ControlPad.h"
#include "controls/numeric/NumericEdit.h"
#include "platform/owl/Application.h"
#include "platform/owl/Static.h"
#include "reports/windows/GoToPageDialog.h"
#include "reports/output/PrinterOutput.h"
#include "reports/output/RecordedPage.h"
#include "reports/windows/RepDisplayWindow.h"
#include "reports/model/Report.h"
#include "reports/model/ReportManager.h"
#include "reports/windows/ReportMenu.h"
#include "reports/windows/ReportWindowOptionsDialog.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/help/HelpManager.h"
#include "services/help/MenuHelp.h"
#include "services/windows/MenuMerge.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"

namespace {

constexpr char kDefaultTitle[] = "Report Window";
constexpr char kProcessing[] = "  - processing report";
constexpr unsigned kWindowHelpContext = 27;
// Left offset of a standalone window; the constructor also takes it off the client width so that
// the right edge still fits.
constexpr int kLeft = 20;

// Tool strip images of bitmap 5001.
constexpr int kImageFirst = 0;
constexpr int kImagePrevious = 1;
constexpr int kImageNext = 2;
constexpr int kImageLast = 3;
constexpr int kImageStop = 4;
constexpr int kImagePrint = 5;
constexpr int kImageRun = 6;
constexpr int kPageTextWidth = 120;
constexpr int kStripTextHeight = 20;

SettingsStore* Settings() { return Services() ? Services()->Settings() : nullptr; }
MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

// Without a settings store the defaults of ReportWindowOptions stand. The magnification is clamped
// because the stored number may lie outside the range the zoom control accepts.
ReportWindowOptions ReadOptions() {
  ReportWindowOptions options;
  if (SettingsStore* settings = Settings()) {
    options.fitPageHeight = settings->GetInt(kWindowPage);
    options.zoomToFit = settings->GetInt(kZoomToFit);
    options.magnification = std::clamp(settings->GetInt(kMagnification), kZoomMin, kZoomMax);
    options.zoomStep = settings->GetInt(kZoomStep);
    options.pagesOnDisk = settings->GetInt(kStoreOnDisk);
  }
  return options;
}

// The report's page fields that fitting the page to the window changes.
struct SavedPage {
  int width, height, top, bottom, left, right;
};

// The values are positional and all int, so their order must follow the members of SavedPage; a
// swap would still compile.
SavedPage SavePage(const ReportSettings& s) {
  return {s.PageWidth(), s.PageHeight(), s.TopMargin(), s.BottomMargin(), s.LeftMargin(), s.RightMargin()};
}

void RestorePage(ReportSettings& s, const SavedPage& page) {
  s.SetPageWidth(page.width);
  s.SetPageHeight(page.height);
  s.SetTopMargin(page.top);
  s.SetBottomMargin(page.bottom);
  s.SetLeftMargin(page.left);
  s.SetRightMargin(page.right);
}

// The strip receives the control with CPI_OWNED at both call sites, so the caller keeps no pointer
// to delete.
owl::Static* StripText(ControlPad* strip, int id) {
  auto* text = new owl::Static(strip, id, "", 0, 0, kPageTextWidth, kStripTextHeight);
  text->attr.style |= SS_LEFT | SS_CENTERIMAGE;
  return text;
}

}  // namespace

// Standalone window. It owns the report, which may be null; a report given here sets fixedReport_,
// which makes CmSelectReport refuse another. report_ is read from ownedReport_, so ownedReport_
// must be declared before it.
FMReportWindow::FMReportWindow(owl::Window* parent, std::unique_ptr<Report> report, ReportManager* manager,
                               ReportOutput* printer)
    : owl::Window(parent, kDefaultTitle),
      ReportOutput(parent),
      ownedReport_(std::move(report)),
      report_(ownedReport_.get()),
      manager_(manager),
      printer_(printer),
      pageView_(new RepDisplayWindow(this)),
      menu_(AcquireReportMenu()),
      options_(ReadOptions()),
      fixedReport_(report_ ? 1 : 0),
      title_(kDefaultTitle) {
  attr.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE;
  attr.x = kLeft;
  attr.y = 0;
  attr.w = CW_USEDEFAULT;
  attr.h = CW_USEDEFAULT;
  // Inside an MDI client the window fills the space right of kLeft: a client 1000 pixels wide
  // gives a width of 980, and a very narrow one still gives 200.
  if (HWND client = parent ? parent->MdiClientHandle() : nullptr) {
    RECT inner;
    GetClientRect(client, &inner);
    attr.w = std::max<LONG>(inner.right - kLeft, 200);
    attr.h = inner.bottom;
  }
  unitsPerInch_ = 1000;
  zoom_ = options_.magnification;
  strip_ = new ControlPad(this, kReportStripId, this);
  strip_->attr.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
}

// Preview inside an editor. The report and strip are borrowed, so ownedReport_ stays empty, and
// without WS_VISIBLE the window stays hidden until it is shown; WMShowWindow then starts the first
// run.
FMReportWindow::FMReportWindow(owl::Window* parent, Report* report, ReportPreviewOwner* editor,
                               ControlPad* strip, ReportManager* manager, ReportOutput* printer)
    : owl::Window(parent, kDefaultTitle),
      ReportOutput(parent),
      report_(report),
      editor_(editor),
      manager_(manager),
      printer_(printer),
      pageView_(new RepDisplayWindow(this)),
      strip_(strip),
      menu_(AcquireReportMenu()),
      options_(ReadOptions()),
      title_(kDefaultTitle) {
  attr.style = WS_CHILD | WS_CLIPCHILDREN;
  unitsPerInch_ = 1000;
  zoom_ = options_.magnification;
}

FMReportWindow::~FMReportWindow() {
  // The canvas lets go of its device context before the recordings are freed. The menu release
  // below pairs with AcquireReportMenu in both constructors.
  canvas_.Attach(nullptr, unitsPerInch_);
  recorded_.clear();
  if (menu_) ReleaseReportMenu();
}

// Built once and chained to the base class map. Commands that are not listed, such as run, stop
// and the page commands, are handled in DefCommandProc.
const owl::MessageMap& FMReportWindow::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_SIZE, &FMReportWindow::WMSize),
                                       owl::OnMessage(WM_KEYDOWN, &FMReportWindow::WMKeyDown),
                                       owl::OnMessage(WM_ERASEBKGND, &FMReportWindow::WMEraseBkgnd),
                                       owl::OnMessage(CPN_NOTIFY, &FMReportWindow::OnStripNotice),
                                       owl::OnMessage(WM_SHOWWINDOW, &FMReportWindow::WMShowWindow),
                                       owl::OnCommand(CM_POPUP_MENU, &FMReportWindow::CmPopupMenu),
                                       owl::OnCommand(CM_RUN_DIAGNOSTICS, &FMReportWindow::CmDiagnostics),
                                       owl::OnCommand(CM_PRINT_REPORT_AGAIN, &FMReportWindow::CmPrintReport),
                                       owl::OnCommand(CM_REPORT_WINDOW_OPTIONS, &FMReportWindow::CmOptions),
                                       owl::OnCommand(CM_SELECT_REPORT, &FMReportWindow::CmSelectReport),
                                       owl::OnCommand(CM_PRINT_PAGE, &FMReportWindow::CmPrintPage),
                                       owl::OnCommand(kReportMagnification, &FMReportWindow::CmMagnification),
                                   });
  return map;
}

void FMReportWindow::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(IDI_REPORT));
  // Without these styles a resize does not invalidate the whole client area, which together with
  // WMEraseBkgnd cuts flicker.
  wc.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void FMReportWindow::SetupWindow() {
  owl::Window::SetupWindow();
  // The preview only sets the zoom control here; its buttons and its first run wait for
  // WMShowWindow.
  if (editor_) {
    strip_->SendToControl(kReportMagnification, options_.magnification);
    return;
  }
  if (report_) title_ = report_->settings.Name();
  CreateToolbar();
  LayOut();
  UpdateStatus();
  Show(SW_SHOW);
  // Posted, not called, so that set-up finishes before RunReport blocks or the selection dialog
  // opens.
  Post(WM_COMMAND, report_ ? CM_RUN_REPORT : CM_SELECT_REPORT, 0);
  strip_->SendToControl(kReportMagnification, options_.magnification);
}

void FMReportWindow::CreateToolbar() {
  strip_->SetAutoLayout(false, false);
  strip_->AddGroup(1, CPI_KEEPGROUP, -1);
  strip_->AddSpace(10, 1, 0);
  strip_->AddGroup(2, CPI_FIXEDX, 400);
  strip_->AddNumericEdit(kReportMagnification, 0, "%", 80, 24, 10, 0, kZoomMin, kZoomMax, -1, 2);
  strip_->SetAutoLayout(true, false);
  // Group 1 was added above, so -1 tells AddPageButtons not to add it again.
  AddPageButtons(-1);
}

// The page buttons in group 1 and the record count's group 3; the preview
// first adds its group 1 to the editor's strip, after the editor's items.
void FMReportWindow::AddPageButtons(int group) {
  strip_->SetAutoLayout(false, false);
  // The preview passes 0 and gets its group 1 placed after group 0 of the editor's strip.
  if (group >= 0) strip_->AddGroup(1, CPI_KEEPGROUP | CPI_AFTERGROUP, group);
  strip_->AddSpace(10, 1, 0);
  strip_->AppendItem(CM_FIRST_PAGE, IDB_REPORT_WINDOW_PAD, kImageFirst, 0, 0, 1);
  strip_->AppendItem(CM_PREVIOUS_PAGE, IDB_REPORT_WINDOW_PAD, kImagePrevious, CPI_REPEAT, 0, 1);
  strip_->AddSpace(2, 1, 0);
  strip_->CreateChildControl(kReportPageText, CPI_CONTROL | CPI_OWNED, StripText(strip_, kReportPageText), -1,
                             1);
  strip_->AddSpace(2, 1, 0);
  strip_->AppendItem(CM_NEXT_PAGE, IDB_REPORT_WINDOW_PAD, kImageNext, CPI_REPEAT, 0, 1);
  strip_->AppendItem(CM_LAST_PAGE, IDB_REPORT_WINDOW_PAD, kImageLast, 0, 0, 1);
  strip_->AddSpace(0, 1, 0);
  strip_->AppendItem(CM_RUN_REPORT, IDB_REPORT_WINDOW_PAD, kImageRun, 0, 0, 1);
  strip_->AddSpace(10, 1, 0);
  strip_->AppendItem(CM_PRINT_PAGE, IDB_REPORT_WINDOW_PAD, kImagePrint, 0, 0, 1);
  // This group holds only spacing until RunReport puts the record count into it, and is back to
  // that when the run ends.
  strip_->AddGroup(3, CPI_KEEPGROUP | CPI_AFTERGROUP, 2);
  strip_->AddSpace(10, 3, 0);
  strip_->SetAutoLayout(true, true);
}

// A standalone window puts the strip on top at its present height and gives the page view the
// rest; the preview leaves the editor's strip alone and fills its whole area. The height is held
// at zero when the strip is taller than the window.
void FMReportWindow::LayOut() {
  if (!Handle()) return;
  RECT inner;
  GetClientRect(Handle(), &inner);
  int top = 0;
  if (!editor_ && strip_ && strip_->Handle()) {
    RECT strip;
    GetWindowRect(strip_->Handle(), &strip);
    top = strip.bottom - strip.top;
    MoveWindow(strip_->Handle(), 0, 0, inner.right, top, TRUE);
  }
  if (pageView_->Handle())
    MoveWindow(pageView_->Handle(), 0, top, inner.right, std::max<LONG>(0, inner.bottom - top), TRUE);
}

void FMReportWindow::WMSize(owl::Message& msg) {
  owl::Window::WMSize(msg);
  // A minimized window has an empty client area, and laying out to it would collapse the children.
  if (msg.SizeType() != SIZE_MINIMIZED) LayOut();
}

// A nonzero result tells Windows the background is done; the strip and the page view cover the
// client area.
void FMReportWindow::WMEraseBkgnd(owl::Message& msg) { msg.result = 1; }

bool FMReportWindow::CanClose() {
  // The run and a page print use the window until they return.
  if (runState_ == kRunStateProcessing || printingPages_) {
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_REPORT_RUNNING, kDefaultTitle);
    return false;
  }
  return owl::Window::CanClose();
}

void FMReportWindow::Destroy() {
  // report_ is cleared along with the owned report, so later commands find null instead of a dead
  // pointer. In the preview this only drops the borrowed pointer.
  ownedReport_.reset();
  report_ = nullptr;
  FreePages();
  if (editor_) editor_->ForgetPreview();
  owl::Window::Destroy();
}

// The canvas is detached before the recording it draws into is closed. An unfinished recording
// must be closed to get a metafile handle that can be deleted. recorded_ and pages_ are emptied
// together because they share page indexes.
void FMReportWindow::FreePages() {
  canvas_.SetDrawDC(nullptr);
  if (recordingDC_) {
    DeleteMetaFile(CloseMetaFile(recordingDC_));
    recordingDC_ = nullptr;
  }
  recorded_.clear();
  pages_.Clear();
}

// Takes a zero-based index and returns null for a page that cannot be shown. The page stays owned
// by recorded_, so the pointer must not be kept across FreePages.
const RecordedPage* FMReportWindow::Page(int index) const {
  if (!pages_.CanShow(index) || index >= static_cast<int>(recorded_.size())) return nullptr;
  return recorded_[static_cast<size_t>(index)].get();
}

void FMReportWindow::UpdateStatus() {
  if (strip_)
    strip_->SetControlText(kReportPageText, pages_.StatusText(printingPages_ != 0, printingIndex_).c_str());
  // The strip text can be set before this window exists, but the caption needs a handle.
  if (!Handle()) return;
  std::string caption = title_;
  if (runState_ == kRunStateProcessing) caption += kProcessing;
  SetCaption(caption.c_str());
}

// Takes a zero-based index. A page that pages_ refuses gives a beep and leaves the current page as
// it was.
void FMReportWindow::ShowPage(int page) {
  if (!pages_.ShowPage(page)) {
    MessageBeep(MB_OK);
    return;
  }
  UpdateStatus();
  InvalidateRect(pageView_->Handle(), nullptr, TRUE);
}

void FMReportWindow::PageCommand(int command) {
  if (command != CM_GO_TO_PAGE) {
    ShowPage(pages_.PageFor(command));
    return;
  }
  // The dialog counts from 1 and the code from 0: with index 4 current it opens at 5, and an entry
  // of 7 shows index 6. Its upper limit is the number of complete pages, so it also works during a
  // run.
  int page = pages_.CurrentPage() + 1;
  GoToPageDialog dialog(this, &page, pages_.CompletePages());
  if (dialog.Execute() != IDOK) return;
  ShowPage(page - 1);
}

// Run and stop share one place on the strip, and the item's command id tells which one is there.
// If the stop button is already present it is only raised, since there is no run item to replace.
void FMReportWindow::SetRunButton(bool running) {
  if (running) {
    if (strip_->FindItem(CM_STOP_REPORT) >= 0)
      strip_->SetItemState(CM_STOP_REPORT, kPadUp);
    else
      strip_->SetItem(CM_RUN_REPORT, CM_STOP_REPORT, kImageStop, 0, kPadUp);
  } else {
    strip_->SetItem(CM_STOP_REPORT, CM_RUN_REPORT, kImageRun, 0, kPadUp);
  }
}

// Returns only when the run is over. Pump lets other commands in meanwhile, so a second call
// during processing is turned away at once.
void FMReportWindow::RunReport() {
  if (!report_ || runState_ == kRunStateProcessing) return;
  UpdateWindow(Handle());
  unitsPerInch_ = 1000;
  zoom_ = options_.magnification;
  runState_ = kRunStateNone;
  FreePages();
  UpdateStatus();
  SetRunButton(true);
  HDC dc = GetDC(pageView_->Handle());
  // The resolution is held at 1 or more because it is used as a divisor below.
  pixelsX_ = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
  pixelsY_ = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  ReleaseDC(pageView_->Handle(), dc);
  RECT inner;
  GetClientRect(pageView_->Handle(), &inner);
  // Converts the view's size from pixels to thousandths of an inch: 960 pixels at 96 per inch
  // become 10000 units.
  windowWidth_ = MulDiv(inner.right, unitsPerInch_, pixelsX_);
  windowHeight_ = MulDiv(inner.bottom, unitsPerInch_, pixelsY_);
  // SetUpPageView may overwrite the page size and margins to fit the window. They are saved before
  // the run and put back after it, so the fitted values do not stay in the report.
  const SavedPage saved = SavePage(report_->settings);
  strip_->CreateChildControl(kReportRecordText, CPI_CONTROL | CPI_OWNED, StripText(strip_, kReportRecordText),
                             -1, 3);
  runState_ = kRunStateProcessing;
  UpdateStatus();
  report_->Run(this, this, nullptr);
  RestorePage(report_->settings, saved);
  // Set here as well as in EndJob, to cover a run that returns without reaching EndJob.
  runState_ = kRunStateDone;
  SetRunButton(false);
  strip_->RemoveItem(kReportRecordText, true);
  UpdateStatus();
}

// Only raises a flag. The run ends when Pump, StartPage or EndPage next looks at it, and pages
// already finished are kept.
void FMReportWindow::StopReport() {
  if (runState_ == kRunStateProcessing) stop_ = 1;
}

void FMReportWindow::SetUpPageView() {
  ReportSettings& s = report_->settings;
  Rect page{0, 0, s.PageWidth(), s.PageHeight()};
  // Fitting changes the report's own settings, so the report breaks its pages to the window's
  // height. One margin is used on all four sides.
  if (options_.fitPageHeight) {
    const FittedPage fitted =
        FitPageHeight(s.PageWidth(), s.LeftMargin(), s.RightMargin(), windowWidth_, windowHeight_);
    s.SetPageWidth(fitted.pageWidth);
    s.SetTopMargin(fitted.margin);
    s.SetBottomMargin(fitted.margin);
    s.SetLeftMargin(fitted.margin);
    s.SetRightMargin(fitted.margin);
    s.SetPageHeight(fitted.pageHeight);
    page = {0, 0, fitted.pageWidth, fitted.pageHeight};
    // The page rectangle is set before Zoom in both branches, because fitting the zoom reads it
    // back from the view.
    pageView_->SetPageRect(page);
    zoom_ = fitted.zoom;
    // zoom_ already holds the fitted value; this copies it into the options, saves it and updates
    // the zoom control.
    Zoom(kZoomStore);
  } else {
    pageView_->SetPageRect(page);
    if (options_.zoomToFit) Zoom(kZoomApply);
  }
  pageView_->ResetScroller();
  pageView_->SetScrollRange();
}

// Returns 0 when the job is ready and -1 when the view gives no device context. viewDC_ is then
// held until EndJob releases it.
int FMReportWindow::StartJob(const char*, int, int) {
  SetUpPageView();
  runState_ = kRunStateProcessing;
  ShowRecordCount(0);
  UpdateStatus();
  viewDC_ = GetDC(pageView_->Handle());
  if (!viewDC_) return -1;
  pagesDone_ = 0;
  recordingDC_ = nullptr;
  state_ = kJobPrinting;
  // Read after SetUpPageView, which may have replaced the page size.
  physicalPage_ = pageSize_ = {report_->settings.PageWidth(), report_->settings.PageHeight()};
  // No page is being recorded yet, so the canvas starts by measuring against the view.
  canvas_.AttachMeasuring(viewDC_, unitsPerInch_);
  SetupDC(0);
  // A stop asked for before this point is forgotten. The focus set next lets Escape reach
  // WMKeyDown during the run.
  stop_ = 0;
  SetFocus(Handle());
  return 0;
}

// Empties the message queue without waiting and reports whether the job goes on. A dispatched
// message may call StopReport, so stop_ is read again at the end; a stop takes precedence over the
// job state.
int FMReportWindow::Pump() {
  if (stop_ || state_ != kJobPrinting) return stop_ ? kJobStopped : state_;
  owl::Application* app = owl::Application::Current();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The program is ending: the quit goes back to the application's loop.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      stop_ = 1;
      break;
    }
    if (!app || !app->ProcessAppMsg(msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return stop_ ? kJobStopped : kJobPrinting;
}

// Returns 1 when the page can be drawn, else 0. The page enters recorded_ and pages_ only after
// its recording has begun, which keeps their indexes in step.
int FMReportWindow::StartPage() {
  if (stop_ || Pump() != kJobPrinting) return 0;
  auto page = std::make_unique<RecordedPage>();
  recordingDC_ = page->Begin(options_.pagesOnDisk != 0);
  if (!recordingDC_) {
    stop_ = 1;
    return 0;
  }
  recorded_.push_back(std::move(page));
  pages_.AddPage();
  canvas_.SetDrawDC(recordingDC_);
  // A new metafile context has the default mapping, so units must be set before anything is drawn.
  SetupDC(0);
  UpdateStatus();
  return 1;
}

int FMReportWindow::EndPage() {
  if (recordingDC_) {
    // The canvas and recordingDC_ give up the context before End closes it, so FreePages cannot
    // close it a second time.
    canvas_.SetDrawDC(nullptr);
    HDC recording = recordingDC_;
    recordingDC_ = nullptr;
    if (recorded_.back()->End(recording)) {
      pages_.FinishPage();
    } else {
      // A page that could not be kept is dropped; those before it stay.
      recorded_.pop_back();
      pages_.DropRecording();
      stop_ = 1;
    }
  }
  if (Pump() != kJobPrinting) return 0;
  // The first page is shown as soon as it is complete; later ones leave the page being read in
  // place.
  if (pagesDone_ == 0) {
    ShowPage(0);
    pageView_->ResetScroller();
    pageView_->SetScrollRange();
  }
  ++pagesDone_;
  UpdateStatus();
  return stop_ ? 0 : 1;
}

// Returns -3 when no job is open, which also keeps a second call from releasing viewDC_ twice.
// EndPage closes a page still being recorded.
int FMReportWindow::EndJob(int, int) {
  if (state_ == kJobNone) return -3;
  EndPage();
  // A run stopped on its first page still shows what it recorded.
  if (pages_.CurrentPage() < 0 && pages_.CompletePages() > 0) {
    ShowPage(0);
    pageView_->SetScrollRange();
  }
  state_ = kJobNone;
  strip_->SetItemState(CM_STOP_REPORT, kPadDisabled);
  // The canvas is detached before the view's context is released.
  canvas_.Attach(nullptr, unitsPerInch_);
  ReleaseDC(pageView_->Handle(), viewDC_);
  viewDC_ = nullptr;
  runState_ = kRunStateDone;
  UpdateStatus();
  if (AppServices* services = Services())
    if (DDStatusBar* bar = services->StatusBar()) bar->SetText(nullptr, -1);
  return 0;
}

// A nonzero keep leaves the mapping alone. Otherwise 1000 units make one inch: at 96 pixels per
// inch, 500 units cover 48 pixels on the view.
int FMReportWindow::SetupDC(int keep) {
  if (keep) return 0;
  if (viewDC_) {
    SetMapMode(viewDC_, MM_ANISOTROPIC);
    SetViewportExtEx(viewDC_, pixelsX_, pixelsY_, nullptr);
    SetWindowExtEx(viewDC_, unitsPerInch_, unitsPerInch_, nullptr);
    SetViewportOrgEx(viewDC_, 0, 0, nullptr);
  }
  if (recordingDC_) {
    SetMapMode(recordingDC_, MM_ANISOTROPIC);
    // Only the window extent is recorded, not a viewport, so the context that plays the page
    // decides its size on screen or paper.
    SetWindowExtEx(recordingDC_, unitsPerInch_, unitsPerInch_, nullptr);
    SetBkMode(recordingDC_, TRANSPARENT);
  }
  return 0;
}

void FMReportWindow::ShowRecordCount(int32_t count) {
  char text[32];
  // The count is printed as unsigned 32-bit; the longest text, with ten digits, takes 20 bytes
  // including the terminator.
  std::snprintf(text, sizeof text, "Records: %lu", static_cast<unsigned long>(static_cast<uint32_t>(count)));
  strip_->SetControlText(kReportRecordText, text);
}

// Stepping, applying and storing share the tail that saves the options, updates the strip and
// resets the scroll range. An unknown operation changes nothing.
void FMReportWindow::Zoom(int operation) {
  const int old = zoom_;
  switch (operation) {
    case kZoomSmaller:
    case kZoomLarger:
      zoom_ = SteppedZoom(zoom_, options_.zoomStep, operation);
      // A zoom stepped by hand ends fitting, or the next kZoomApply would compute the fitted zoom
      // over it.
      options_.zoomToFit = 0;
      break;
    case kZoomApply:
      if (options_.zoomToFit) {
        const Rect& page = pageView_->PageRect();
        RECT inner;
        GetClientRect(pageView_->Handle(), &inner);
        zoom_ = FitZoom(page.right - page.left, page.bottom - page.top, unitsPerInch_, pixelsX_, pixelsY_,
                        inner.right, inner.bottom, options_.fitPageHeight != 0);
      } else {
        zoom_ = options_.magnification;
      }
      break;
    case kZoomStore:
      options_.magnification = zoom_;
      break;
    default:
      return;
  }
  // Storing does not change zoom_, so it must pass this test to be saved.
  if (zoom_ == old && operation != kZoomStore) return;
  if (SettingsStore* settings = Settings()) {
    settings->SetInt(kMagnification, options_.magnification);
    settings->SetInt(kWindowPage, options_.fitPageHeight);
    settings->SetInt(kZoomToFit, options_.zoomToFit);
  }
  strip_->SendToControl(kReportMagnification, zoom_);
  LayOut();
  pageView_->SetScrollRange();
}

// Writes what the options dialog can change at once; the zoom step is read by ReadOptions but not
// written here.
void FMReportWindow::StoreOptions() {
  SettingsStore* settings = Settings();
  if (!settings) return;
  settings->SetInt(kMagnification, options_.magnification);
  settings->SetInt(kWindowPage, options_.fitPageHeight);
  settings->SetInt(kZoomToFit, options_.zoomToFit);
  settings->SetInt(kStoreOnDisk, options_.pagesOnDisk);
}

void FMReportWindow::CmOptions(owl::Message&) {
  if (runState_ == kRunStateProcessing) return;
  // The dialog works on a copy, so cancelling leaves the options in force untouched.
  ReportWindowOptions chosen = options_;
  ReportWindowOptionsDialog dialog(this, &chosen);
  if (dialog.Execute() != IDOK) return;
  bool rerun = false;
  // Page height fitting changes where pages break, so it needs a new run. Declining the question
  // drops all the choices made in the dialog, not just this one.
  if (report_ && chosen.fitPageHeight != options_.fitPageHeight) {
    MsgMgr* messages = Messages();
    if (!messages || messages->Ask(IDS_REPORT_ASK_RERUN) != kAnswerYes) return;
    rerun = true;
  }
  options_ = chosen;
  StoreOptions();
  if (rerun)
    RunReport();
  else
    Zoom(kZoomApply);
}

void FMReportWindow::CmSelectReport(owl::Message&) {
  if (runState_ == kRunStateProcessing || fixedReport_ || !manager_) return;
  UpdateWindow(Handle());
  std::unique_ptr<Report> report = manager_->SelectReport(kReportActionDisplay, 0, nullptr, nullptr);
  if (!report) return;
  // The preview shows the editor's report: another goes to a window of its own.
  if (editor_) {
    manager_->DisplayReport(std::move(report));
    return;
  }
  // The old pages go before their report does. The assignment below deletes the old report, so
  // report_ must be reset right after it.
  FreePages();
  ownedReport_ = std::move(report);
  report_ = ownedReport_.get();
  title_ = report_->settings.Name();
  UpdateStatus();
  RunReport();
}

HMENU FMReportWindow::PopupMenu() const { return menu_ ? FindSubMenu(menu_, "RepWin", nullptr) : nullptr; }

void FMReportWindow::CmPopupMenu(owl::Message&) {
  HMENU popup = PopupMenu();
  if (!popup) return;
  POINT at;
  GetCursorPos(&at);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr);
}

// Called for each menu about to open, so it first checks that it is this window's popup. The
// greyed items mirror the states in which their commands would be refused or have nothing to work
// on.
void FMReportWindow::InitPopupMenu(HMENU menu) {
  if (!menu || menu != PopupMenu()) return;
  auto enable = [menu](int id, bool on) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  const bool processing = runState_ == kRunStateProcessing;
  enable(CM_GO_TO_PAGE, pages_.PageCount() > 0);
  enable(CM_SELECT_REPORT, !processing && !fixedReport_);
  enable(CM_RESTART_REPORT, report_ && runState_ == kRunStateDone);
  enable(CM_REPORT_WINDOW_OPTIONS, !processing);
  enable(CM_PRINT_REPORT_AGAIN, !printingPages_);
}

void FMReportWindow::CmDiagnostics(owl::Message&) {
  owl::Application* app = owl::Application::Current();
  if (report_) report_->Diagnose(app ? app->MainWindow() : nullptr, 0);
}

void FMReportWindow::CmPrintReport(owl::Message& msg) {
  // The preview leaves printing of the whole report to its editor, passing the command on
  // unchanged.
  if (editor_) {
    if (!printingPages_) editor_->EditorWindow()->Send(WM_COMMAND, msg.wParam, msg.lParam);
    return;
  }
  // The cast gives null for no printer or for another kind of output, and the command is then
  // ignored.
  auto* printer = dynamic_cast<PrinterOutput*>(printer_);
  if (printingPages_ || !report_ || !printer || runState_ == kRunStateProcessing) return;
  PrinterOutput::PrintReport(*report_, this, *printer);
}

void FMReportWindow::CmPrintPage(owl::Message&) {
  auto* printer = dynamic_cast<PrinterOutput*>(printer_);
  // While pages print, the same button means stop: it sets the abort flag that PrintPages checks
  // after each page.
  if (printingPages_) {
    if (printer) *printer->GetAbortFlag() = 1;
    return;
  }
  PrintPages(-1, -1);
}

// Prints recorded pages by zero-based index, both ends included. A negative from means the current
// page, and a to below from prints from alone: (-1, -1) with index 3 current prints just 3, while
// (2, 5) prints 2 to 5. Returns 0 when refused, the printer's result when the job does not start,
// and 1 once pages were sent, even after an abort.
int FMReportWindow::PrintPages(int from, int to) {
  auto* printer = dynamic_cast<PrinterOutput*>(printer_);
  if (!printer || printingPages_ || !report_) return 0;
  if (from < 0) from = pages_.CurrentPage();
  if (!pages_.CanShow(from)) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (!printer->PrinterSetup(kSetupUseDefault | kSetupApplySpec, nullptr)) return 0;
  PrinterSpec spec;
  report_->settings.ToPrinterSpec(spec);
  printer->ApplyLayout(spec);
  const int result = printer->StartJob(nullptr, unitsPerInch_, 0);
  // A job that does not start leaves the pages printable later.
  if (result != 0) return result;
  // From here CanClose refuses and the print button means stop, until both are put back after
  // EndJob.
  printingPages_ = 1;
  strip_->SetItem(CM_PRINT_PAGE, CM_PRINT_PAGE, kImageStop);
  const int last = std::max(from, to);
  int page = from;
  while (printer->StartPage()) {
    printingIndex_ = page;
    UpdateStatus();
    if (const RecordedPage* recorded = Page(page)) {
      // Each acquired metafile must be released to the page it came from, after it has been
      // played.
      if (HMETAFILE metafile = recorded->Acquire()) {
        PlayMetaFile(printer->DeviceContext(), metafile);
        recorded->Release(metafile);
      }
    }
    // The loop leaves before EndPage on the last page or on an abort, so EndJob follows with that
    // page still open.
    if (*printer->GetAbortFlag() || page + 1 > last || !pages_.CanShow(page + 1)) break;
    if (!printer->EndPage()) break;
    ++page;
  }
  printer->EndJob(1, 0);
  printingPages_ = 0;
  printingIndex_ = 0;
  UpdateStatus();
  strip_->SetItem(CM_PRINT_PAGE, CM_PRINT_PAGE, kImagePrint);
  return 1;
}

void FMReportWindow::CmMagnification(owl::Message&) {
  options_.magnification =
      std::clamp(static_cast<int>(strip_->GetControlValue(kReportMagnification)), kZoomMin, kZoomMax);
  // Fitting must be off, or Zoom would compute the fitted value and ignore the number entered.
  options_.zoomToFit = 0;
  Zoom(kZoomApply);
}

// The low word of lParam names the strip item and the high word what happened. Right-click
// commands are posted, so their dialogs open after the strip has finished its notice.
void FMReportWindow::OnStripNotice(owl::Message& msg) {
  const int item = LOWORD(msg.lParam);
  const int code = HIWORD(msg.lParam);
  if (code == kPadCodeRightClick && item == kReportPageText) Post(WM_COMMAND, CM_GO_TO_PAGE, 0);
  if (code == kPadCodeRightClick && item == kReportMagnification)
    Post(WM_COMMAND, CM_REPORT_WINDOW_OPTIONS, 0);
  if (code == kNumericChanged && item == kReportMagnification) {
    owl::Message command = msg;
    CmMagnification(command);
  }
  msg.result = 0;
}

void FMReportWindow::WMKeyDown(owl::Message& msg) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (msg.wParam) {
    case VK_ESCAPE:
      StopReport();
      return;
    case VK_ADD:
      Zoom(kZoomLarger);
      return;
    case VK_SUBTRACT:
      Zoom(kZoomSmaller);
      return;
    case VK_LEFT:
    case VK_RIGHT:
      // Shift with an arrow turns pages; without Shift the arrow falls through to the page view
      // for scrolling, and keys the view does not take get default handling.
      if (shift) {
        PageCommand(msg.wParam == VK_LEFT ? CM_PREVIOUS_PAGE : CM_NEXT_PAGE);
        return;
      }
      break;
    default:
      break;
  }
  if (!pageView_->ScrollKey(msg.wParam, control)) DefWndProc(msg);
}

void FMReportWindow::DefCommandProc(owl::Message& msg) {
  switch (msg.CommandId()) {
    case CM_SAVE:
      // A standalone window ignores the save command; the preview lets the editor save.
      if (editor_) msg.result = editor_->EditorWindow()->Send(WM_COMMAND, msg.wParam, msg.lParam);
      return;
    case CM_RUN_REPORT:
    case CM_RESTART_REPORT:
      RunReport();
      return;
    case CM_NEXT_PAGE:
    case CM_PREVIOUS_PAGE:
    case CM_FIRST_PAGE:
    case CM_LAST_PAGE:
    case CM_GO_TO_PAGE:
      PageCommand(msg.CommandId());
      return;
    case CM_STOP_REPORT:
      StopReport();
      return;
    case CM_ZOOM_LARGER:
      Zoom(kZoomLarger);
      return;
    case CM_ZOOM_SMALLER:
      Zoom(kZoomSmaller);
      return;
    default:
      // In the preview the focus is here, so commands meant for the editor arrive here and are
      // passed on.
      if (editor_)
        msg.result = editor_->EditorWindow()->Send(WM_COMMAND, msg.wParam, msg.lParam);
      else
        owl::Window::DefCommandProc(msg);
  }
}

void FMReportWindow::WMShowWindow(owl::Message& msg) {
  owl::Window::DefWndProc(msg);
  if (!editor_) return;
  SetAccelerators(msg.wParam != 0);
  // The strip belongs to the editor, so the hidden preview takes its groups out and adds them
  // again each time it is shown.
  if (!msg.wParam) {
    strip_->RemoveGroup(1);
    strip_->RemoveGroup(3);
    return;
  }
  AddPageButtons(0);
  strip_->SendToControl(kReportMagnification, zoom_);
  // The first showing starts the run. Later ones keep the recorded pages and only refill the page
  // text, whose control has just been created anew.
  if (runState_ == kRunStateNone)
    Post(WM_COMMAND, CM_RUN_REPORT, 0);
  else
    UpdateStatus();
  SetFocus(Handle());
}

void FMReportWindow::DefWndProc(owl::Message& msg) {
  switch (msg.message) {
    case WM_MENUSELECT:
      ShowMenuHelp(msg);
      msg.result = 0;
      return;
    case WM_INITMENUPOPUP:
      InitPopupMenu(reinterpret_cast<HMENU>(msg.wParam));
      msg.result = 0;
      return;
    case kMsgWindowKind:
      msg.result = kKindReportDisplay;
      return;
    default:
      owl::Window::DefWndProc(msg);
  }
}

// Called on activation and, for the preview, on showing and hiding too, so repeated calls with the
// same value must do no harm.
void FMReportWindow::SetAccelerators(bool active) {
  AppServices* services = Services();
  owl::Application* app = owl::Application::Current();
  if (!app) return;
  HelpManager* help = services ? services->Help() : nullptr;
  // Loaded once and shared by all report windows, so comparing handles tells whether a report
  // window's table is in force.
  static HACCEL own = LoadAcceleratorsA(app->Instance(), MAKEINTRESOURCEA(IDA_REPORT_WINDOW));
  static HACCEL base = LoadAcceleratorsA(app->Instance(), "BaseAccel");
  if (!editor_) {
    if (help) help->SetContext(active ? kWindowHelpContext : 0, true);
    app->SetAccelerators(active ? own : base);
    return;
  }
  // The preview lays its help over the editor's while it is shown, once
  // however often it is told, and takes only its own away again.
  if (help) {
    if (active && help->CurrentContext() != kWindowHelpContext)
      help->PushContext(kWindowHelpContext);
    else if (!active)
      help->PopContext(kWindowHelpContext);
  }
  // The preview borrows the table while it is shown and gives the editor's back.
  if (active) {
    // Saving is skipped when the table is already in force; otherwise a second activation would
    // save it over the editor's, and hiding the preview could not restore that one.
    if (app->Accelerators() != own) savedAccelerators_ = app->Accelerators();
    app->SetAccelerators(own);
  } else if (app->Accelerators() == own) {
    app->SetAccelerators(savedAccelerators_);
  }
}

void FMReportWindow::ActivationResponse(int activeState, bool iconic) {
  owl::Window::ActivationResponse(activeState, iconic);
  SetAccelerators(activeState != WA_INACTIVE);
}
