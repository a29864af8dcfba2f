/*
 * Runs the window in which a report is laid out: as a stack of element panes, as a page with
 * regions, or through a preview window that takes its place. SetView picks the view; PrepareView
 * then sets scale and origin, LayoutPage measures the elements and places the regions, and
 * ArrangeEditors moves the panes. editors_ runs parallel to the report's element list, so one
 * index serves both. While busy_ is set, size and ruler notices are ignored, because the layout
 * itself can cause them. Margin changes and reordering set modified and call LayoutPage(1), which
 * makes a hidden preview forget its run.
 */
#include "reportdesign/editor/RepEditWnd.h"

#include <algorithm>
#include <cstdlib>

#include "controls/numeric/NumericEdit.h"
#include "controls/toolstrip/ControlPad.h"
#include "db/fields/FieldList.h"
#include "platform/owl/Application.h"
#include "platform/owl/Scroller.h"
#include "reportdesign/texteditor/EditWin.h"
#include "reportdesign/dialogs/DesignOptionsDialog.h"
#include "reportdesign/editor/ReorderDrop.h"
#include "reportdesign/ruler/Ruler.h"
#include "reports/model/Report.h"
#include "reports/windows/ReportMenu.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/ShellMessages.h"
#include "services/settings/IniFile.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/windows/MenuMerge.h"
#include "services/windows/TvMDIChild.h"

namespace {

constexpr char kSection[] = "Report Design";
constexpr int kStripHeight = 36;
// Pixels per scroll position: positions from the Scroller are multiplied by this to get a pixel
// offset, and ranges are divided by it.
constexpr int kScrollUnit = 10;
constexpr int kHandleWidth = 8;
constexpr int kHandleHeight = 8;
// Vertical pixels between panes in the edit view, and the space above the first pane when borders
// are shown.
constexpr int kEditorGap = 4;
// Half the height of the drop bar, which Paint fills from 8 pixels above dropBarY_ to 8 below.
constexpr int kBarHalf = 8;
constexpr int kViewPopupPosition = 2;
constexpr int kReportPopupPosition = 4;
// Images of the strip bitmap for the three view buttons.
constexpr int kImageEditView = 7;
constexpr int kImagePageView = 9;
constexpr int kImagePreview = 11;

void ClearStatus() {
  if (AppServices* services = Services())
    if (DDStatusBar* bar = services->StatusBar()) bar->SetText(nullptr, -1);
}

// Gives -1 for a command that names no view, on which SetView returns without a change.
int ViewOfCommand(int command) {
  switch (command) {
    case CM_EDIT_VIEW:
      return kEditView;
    case CM_PAGE_VIEW:
      return kPageView;
    case CM_PREVIEW_VIEW:
      return kPreviewView;
    default:
      return -1;
  }
}

// Indexed by view number, so the order must match kEditView, kPageView and kPreviewView.
const int kViewCommands[kViewCount] = {CM_EDIT_VIEW, CM_PAGE_VIEW, CM_PREVIEW_VIEW};

}  // namespace

// Builds the strip and ruler objects without their windows, which SetupWindow creates if they are
// not there yet. Without an ini the default options stay. A report passed in is taken over, and
// EnsureReport makes a new one if none came.
RepEditWnd::RepEditWnd(TvMDIChild* host, const char* name, std::unique_ptr<Report> report, int kind,
                       ReportManager* manager, ReportOutput* printer, IniFile* ini)
    : DesktopObjectWindow(host, "", kKindReportEditor),
      host_(host),
      strip_(nullptr),
      ruler_(nullptr),
      report_(std::move(report)),
      manager_(manager),
      printer_(printer),
      ini_(ini),
      newKind_(kind) {
  SetHelpContext(kEditorHelpContext);
  if (owl::Application* app = owl::Application::Current())
    SetAccelerators(LoadAcceleratorsA(app->Instance(), MAKEINTRESOURCEA(IDA_REPORT_EDITOR)));
  attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
  attr.x = 0;
  // Leaves room for the strip until SizeToHost places the window by the strip's real height.
  attr.y = kStripHeight;
  if (ini_) {
    options_.ReadOptions(std::strtol(ini_->Read(kSection, "Options").c_str(), nullptr, 10));
    options_.ReadScale(ini_->Read(kSection, "VPScale").substr(0, 80));
  }
  strip_ = new ControlPad(host, kEditorStripId, this);
  strip_->attr.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  ruler_ = new Ruler(host, kRulerId, 8000, 10);
  ruler_->attr.style = WS_CHILD | WS_VISIBLE;
  ruler_->attr.y = 28;
  // Must come before SetupWindow, which uses report_ without testing it for null.
  EnsureReport(name, kind);
  menu_ = AcquireReportMenu();
  auto scroller = std::make_unique<owl::Scroller>(this, kScrollUnit, kScrollUnit, 0, 0);
  // Without tracking, the view moves when the thumb is released, which is why WMHScroll waits for
  // SB_ENDSCROLL before it moves the ruler.
  scroller->SetTrackMode(false);
  SetScroller(std::move(scroller));
  // A memory DC compatible with the screen, used for measuring; BindElements gives it its scale.
  measureDC_ = CreateCompatibleDC(nullptr);
}

// Takes measure_ off the DC before the DC is deleted, so that it does not keep a dead handle. The
// menu came from AcquireReportMenu and goes back through ReleaseReportMenu instead of being
// destroyed here.
RepEditWnd::~RepEditWnd() {
  measure_.Attach(nullptr, unitsPerInch_);
  if (hostFont_) DeleteObject(hostFont_);
  if (measureDC_) DeleteDC(measureDC_);
  if (menu_) ReleaseReportMenu();
}

// Chained to the base class's map. Commands not listed here, such as CM_SAVE and the three view
// commands, are dealt with in DefCommandProc.
const owl::MessageMap& RepEditWnd::ClassMap() {
  static const owl::MessageMap map(&DesktopObjectWindow::ClassMap(),
                                   {
                                       owl::OnMessage(WM_SIZE, &RepEditWnd::WMSize),
                                       owl::OnMessage(WM_DESTROY, &RepEditWnd::WMDestroy),
                                       owl::OnMessage(WM_SETFOCUS, &RepEditWnd::WMSetFocus),
                                       owl::OnMessage(WM_HSCROLL, &RepEditWnd::WMHScroll),
                                       owl::OnMessage(WM_LBUTTONDOWN, &RepEditWnd::WMLButtonDown),
                                       owl::OnMessage(WM_MOUSEMOVE, &RepEditWnd::WMMouseMove),
                                       owl::OnMessage(WM_LBUTTONUP, &RepEditWnd::WMLButtonUp),
                                       owl::OnCommand(CM_REPORT_LAYOUT, &RepEditWnd::CmLayout),
                                       owl::OnCommand(CM_REPORT_DATA_VIEW, &RepEditWnd::CmDataView),
                                       owl::OnCommand(CM_EDIT_STARTUP_DIALOG, &RepEditWnd::CmStartupDialog),
                                       owl::OnCommand(CM_PRINT_REPORT_AGAIN, &RepEditWnd::CmPrint),
                                       owl::OnCommand(CM_INSERT_ELEMENT, &RepEditWnd::CmInsertElement),
                                       owl::OnCommand(CM_DELETE_ELEMENT, &RepEditWnd::CmDeleteElement),
                                       owl::OnCommand(CM_INSERT_FIELD, &RepEditWnd::CmInsertField),
                                       owl::OnCommand(CM_FONTS, &RepEditWnd::CmFonts),
                                       owl::OnCommand(CM_REPORT_ELEMENTS, &RepEditWnd::CmElements),
                                       owl::OnCommand(CM_REPORT_REGIONS, &RepEditWnd::CmRegions),
                                       owl::OnCommand(CM_REPORT_WINDOW_OPTIONS, &RepEditWnd::CmOptions),
                                   });
  return map;
}

void RepEditWnd::GetWindowClass(WNDCLASSA& wc) {
  DesktopObjectWindow::GetWindowClass(wc);
  // Without the redraw styles a resize invalidates just the newly uncovered area; LayoutPage and
  // ArrangeEditors invalidate the whole window themselves when the layout changes.
  wc.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
  wc.style |= CS_BYTEALIGNWINDOW;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
}

// Offers the full client area of the MDI client window. A return of 0 means there is no such
// window, and rect is then left untouched.
int RepEditWnd::GetPreferredRect(RECT& rect) {
  HWND client = host_ && host_->Parent() ? host_->Parent()->MdiClientHandle() : nullptr;
  if (!client) return 0;
  GetClientRect(client, &rect);
  return 1;
}

// Creates the strip, the ruler, the element panes and the first layout in that order, because
// SetView writes to the strip and ruler and arranges the panes. If SetupNewReport returns false
// for a new report, setup stops before any pane is made.
void RepEditWnd::SetupWindow() {
  DesktopObjectWindow::SetupWindow();
  SetWindowLongA(host_->Handle(), GWL_STYLE, GetWindowLongA(host_->Handle(), GWL_STYLE) | WS_CLIPCHILDREN);
  HDC screen = GetDC(nullptr);
  // Keeping the resolution at 1 or more protects the later unit conversions from a device that
  // reports 0.
  dpiX_ = std::max(1, GetDeviceCaps(screen, LOGPIXELSX));
  dpiY_ = std::max(1, GetDeviceCaps(screen, LOGPIXELSY));
  // A negative height asks for character height: 4 points at 96 dpi give MulDiv(4, 96, 72) = 5,
  // hence -5 pixels.
  hostFont_ = CreateFontA(-MulDiv(4, dpiY_, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                          "MS Sans Serif");
  ReleaseDC(nullptr, screen);
  // The strip is the host's child made after the editor: made now, so the
  // editor lays out below it.
  if (!strip_->Handle()) strip_->Create();
  BuildToolStrip(true);
  strip_->SendToControl(kEditorZoomField, GetZoom());
  if (!ruler_->Handle()) ruler_->Create();
  FontSpec numbers;
  numbers.face = "Arial";
  numbers.points = 8;
  ruler_->SetFont(numbers);
  if (report_->isNew && !SetupNewReport()) return;
  CreateElementEditors();
  // Command 0 lays out the current view without switching to another.
  SetView(0);
  busy_ = 0;
  ShowWindow(Handle(), SW_SHOWNA);
  RECT inner;
  GetClientRect(host_->Handle(), &inner);
  // Applied by hand from the host's present size, so that the windows do not have to wait for the
  // next resize to find their places.
  SizeToHost(inner.right, inner.bottom, SIZE_RESTORED);
  RepaintEditors();
}

// Keeps a report handed to the constructor; otherwise creates one, with an id cut to the first 8
// characters of name. The profile file goes to a report made here, and without a manager the new
// report gets a null database.
void RepEditWnd::EnsureReport(const char* name, int kind) {
  if (!report_) {
    Database* database = manager_ ? manager_->GetDatabase() : nullptr;
    report_ = std::make_unique<Report>(kind, database);
    if (name && *name) report_->settings.SetId(std::string(name).substr(0, 8).c_str());
    if (ini_) report_->SetProfileFile(ini_);
  }
  report_->editorCreated = 1;
  UpdateCaption();
}

// Falls back from the report's name to its id, and then to "untitled".
std::string RepEditWnd::ReportTitle() const {
  if (!report_) return "untitled";
  std::string title = report_->settings.Name();
  if (title.empty()) title = report_->settings.Id();
  return title.empty() ? "untitled" : title;
}

void RepEditWnd::UpdateCaption() {
  const std::string caption = "Report: " + ReportTitle();
  host_->SetCaption(caption.c_str());
}

// These two kinds have no page view: BuildToolStrip leaves out its button, SetView refuses the
// command, and InitMenuPopup greys it together with the region and element commands.
bool RepEditWnd::LabelOrEnvelope() const {
  const int kind = report_->settings.Kind();
  return kind == kReportLabels || kind == kReportEnvelopes;
}

// A full build adds the view buttons and the zoom field, with automatic layout off until the last
// item is in. The short form runs AddGroup alone; ShowPreview uses it on the way back, since the
// preview is given this same strip.
void RepEditWnd::BuildToolStrip(bool full) {
  strip_->AddGroup(0, CPI_KEEPGROUP, -1);
  if (!full) return;
  strip_->SetAutoLayout(false, false);
  strip_->AddSpace(kPadDefaultGap, 0, 0);
  strip_->AppendItem(CM_EDIT_VIEW, IDB_REPORT_WINDOW_PAD, kImageEditView, CPI_RADIO, kPadDown, 0);
  if (!LabelOrEnvelope())
    strip_->AppendItem(CM_PAGE_VIEW, IDB_REPORT_WINDOW_PAD, kImagePageView, CPI_RADIO, kPadUp, 0);
  strip_->AppendItem(CM_PREVIEW_VIEW, IDB_REPORT_WINDOW_PAD, kImagePreview, CPI_RADIO, kPadUp, 0);
  strip_->AddSpace(10, 0, 0);
  strip_->AddNumericEdit(kEditorZoomField, 0, "%", 80, 24, 10, 0, kZoomLowest, kZoomHighest, -1, 0);
  strip_->SetAutoLayout(true, true);
}

// Measures the editor's own client area, not the host's, so a vertical scroll bar that is showing
// makes it narrower. Gives 0 before the window exists.
int RepEditWnd::HostInnerWidth() const {
  RECT inner{};
  if (Handle()) GetClientRect(Handle(), &inner);
  return inner.right;
}

// Stacks the strip and, below it, either the ruler and the editor or the preview. With a strip 36
// pixels high the ruler starts at 36 and the editor at 36 + kRulerHeight. Heights are held at 0 or
// more for a host too short to show them. Nothing moves while the host is minimized or the strip
// has no window.
int RepEditWnd::SizeToHost(int cx, int cy, int sizeType) {
  if (sizeType == SIZE_MINIMIZED || !strip_->Handle()) return 1;
  RECT strip;
  GetWindowRect(strip_->Handle(), &strip);
  const int h = strip.bottom - strip.top;
  HDWP moves = BeginDeferWindowPos(3);
  moves = DeferWindowPos(moves, strip_->Handle(), HWND_TOP, 0, 0, cx, h, SWP_NOACTIVATE);
  if (!previewing_ || !preview_ || !preview_->Handle()) {
    moves = DeferWindowPos(moves, ruler_->Handle(), strip_->Handle(), 0, h, cx, kRulerHeight, SWP_NOACTIVATE);
    moves = DeferWindowPos(moves, Handle(), ruler_->Handle(), 0, h + kRulerHeight, cx,
                           std::max(0, cy - h - kRulerHeight), SWP_NOACTIVATE);
  } else {
    moves = DeferWindowPos(moves, preview_->Handle(), strip_->Handle(), 0, h, cx, std::max(0, cy - h),
                           SWP_NOACTIVATE);
  }
  EndDeferWindowPos(moves);
  return 1;
}

void RepEditWnd::WMSize(owl::Message& msg) {
  DesktopObjectWindow::WMSize(msg);
  // A resize that the layout itself brings about is dropped here, or LayoutPage would be entered
  // again from within.
  if (msg.SizeType() == SIZE_MINIMIZED || busy_) return;
  // The page is centred in the window, so a new width needs a new origin and a full layout;
  // otherwise new scroll ranges are enough.
  if (view_ == kPageView) {
    PrepareView();
    LayoutPage(0);
    return;
  }
  UpdateScrollRange(msg.Width(), msg.Height());
}

int RepEditWnd::GetZoom() const {
  return view_ >= 0 && view_ < kViewCount ? options_.viewZoom[view_] : zoomBase_;
}

// Stores the zoom for the current view but redraws nothing. Callers here follow it with
// SetView(0), which lays the view out again and shows the clamped value in the zoom field.
void RepEditWnd::SetZoom(int percent) {
  percent = ClampZoom(percent);
  if (view_ >= 0 && view_ < kViewCount) options_.viewZoom[view_] = percent;
  zoom_ = percent;
}

// Maps report units to pixels at the given zoom; 0 or less takes the current view's zoom. With
// 1000 units per inch, 96 dpi, a base of 100 and zoom 150, 1000 units cover 144 pixels. The
// viewport origin is left alone, so an offset already on the DC survives.
void RepEditWnd::SetMapping(HDC dc, int zoom) const {
  if (zoom <= 0) zoom = GetZoom();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, unitsPerInch_, unitsPerInch_, nullptr);
  SetViewportExtEx(dc, MulDiv(dpiX_, zoom, zoomBase_), MulDiv(dpiY_, zoom, zoomBase_), nullptr);
}

// At 96 dpi, zoom 100 and a base of 100, a page width of 8500 units at 1000 per inch becomes
// MulDiv(8500, 96, 1000) = 816 pixels.
int RepEditWnd::UnitsToPixels(int units) const {
  return MulDiv(units, MulDiv(dpiX_, zoom_, zoomBase_), unitsPerInch_);
}

int RepEditWnd::PixelsToUnits(int pixels) const {
  // The divisor is kept at 1 or more, because MulDiv returns -1 for a divisor of 0.
  return MulDiv(pixels, unitsPerInch_, std::max(1, MulDiv(dpiX_, zoom_, zoomBase_)));
}

// Switches to the view that command names, or with 0 lays out the current one again. Unknown
// commands, the page view of labels and envelopes, and the view already shown are ignored. The
// preview is an exception to the last: if it is the current view but not on screen, the command
// tries again to show it.
void RepEditWnd::SetView(int command) {
  int view = view_;
  if (command != 0) {
    view = ViewOfCommand(command);
    if (view < 0 || (view == kPageView && LabelOrEnvelope())) return;
    if (view == view_ && !(view == kPreviewView && !previewing_)) return;
  }
  view_ = view;
  strip_->SetItemState(kViewCommands[view_], kPadDown);
  // The page view button can be missing from the strip, hence the FindItem test.
  for (int other : kViewCommands)
    if (other != kViewCommands[view_] && strip_->FindItem(other) >= 0) strip_->SetItemState(other, kPadUp);
  strip_->SendToControl(kEditorZoomField, GetZoom());
  // With the preview on screen the editor is hidden, so its layout is skipped.
  if (ShowPreview(view_)) return;
  PrepareView();
  LayoutPage(0);
}

// Gives the elements a measuring device scaled to unitsPerInch_ at plain screen resolution. Zoom
// is left out, so that measurements in report units do not depend on the magnification. measure_
// is detached while the mapping of the DC changes and attached again afterwards.
void RepEditWnd::BindElements() {
  measure_.Attach(nullptr, unitsPerInch_);
  SetMapMode(measureDC_, MM_ANISOTROPIC);
  SetWindowExtEx(measureDC_, unitsPerInch_, unitsPerInch_, nullptr);
  SetViewportExtEx(measureDC_, dpiX_, dpiY_, nullptr);
  measure_.Attach(measureDC_, unitsPerInch_);
  for (int i = 0; i < report_->GetElementCount(); ++i)
    report_->ElementAt(i)->BeginOutput(&measure_, unitsPerInch_, 0, 0);
}

// Sets the scale and origin that the layout reads, so it has to run before LayoutPage. During a
// preview it leaves them as they are.
void RepEditWnd::PrepareView() {
  if (previewing_) return;
  unitsPerInch_ = 1000;
  if (view_ == kEditView) {
    zoom_ = options_.viewZoom[kEditView];
    // HandleRect puts the handle from 9 to 1 pixels left of its pane, so an origin of 10 leaves it
    // at x 1 to 9 when the view is not scrolled.
    originX_ = 10;
    originY_ = 0;
    editTop_ = options_.showBorders ? kEditorGap : 0;
  } else {
    zoom_ = options_.viewZoom[kPageView];
    // zoom_ has to be set first, because UnitsToPixels uses it. A page 816 pixels wide in a client
    // area of 1000 starts at (1000 - 816) / 2 = 92; one wider than the window starts at 10.
    const int page = UnitsToPixels(report_->settings.PageWidth());
    originX_ = std::max(10, (HostInnerWidth() - page) / 2);
    originY_ = 4;
    editTop_ = 0;
  }
  ruler_->SetScale(Handle(), unitsPerInch_, zoom_, -1);
}

// Lays out the whole view: ruler, pane contents, measurement, regions, then panes. The order
// matters, because ArrangeEditors asks the elements for extents and the regions for space. A
// nonzero invalidatePreview, passed after a change to the report, makes an existing hidden preview
// drop its run. busy_ ends at 0 whatever it was before, so a caller cannot count on it staying
// set.
void RepEditWnd::LayoutPage(int invalidatePreview) {
  busy_ = 1;
  RulerSpec spec;
  spec.width = report_->settings.PageWidth();
  spec.left = report_->settings.LeftMargin();
  spec.right = report_->settings.RightMargin();
  spec.mode = view_ == kPageView ? kRulerPageLayout : kRulerPrintableWidth;
  spec.leftOffset = originX_;
  ruler_->SetLayout(spec);
  for (EditWin* editor : editors_)
    if (editor->Element()->IsEnabled()) editor->Refresh();
  BindElements();
  report_->ComputePrintOffsets();
  // The regions' rectangles give the elements their widths in both views.
  for (int i = 0; i < report_->GetRegionCount(); ++i) report_->RegionAt(i)->Place(-1, 0, 0);
  for (int i = 0; i < report_->GetRegionCount(); ++i) report_->RegionAt(i)->Place(i, 0, 0);
  ArrangeEditors(-1);
  if (invalidatePreview && !previewing_ && preview_) preview_->ForgetRun();
  RECT inner;
  GetClientRect(Handle(), &inner);
  UpdateScrollRange(inner.right, inner.bottom);
  // A scroll bar that came or went changes the width the page is centred in.
  if (view_ == kPageView) {
    // PrepareView works out the origin again from the client width as it now is; the ruler and
    // panes are set again if it differs.
    const int origin = originX_;
    PrepareView();
    if (originX_ != origin) {
      spec.leftOffset = originX_;
      ruler_->SetLayout(spec);
      ArrangeEditors(-1);
    }
  }
  busy_ = 0;
  InvalidateRect(Handle(), nullptr, TRUE);
}

// Places the panes in list order. A fromId of -1 moves them all; otherwise those above the pane
// with that control id stay, because a height change there shifts just what follows. The page view
// moves all enabled panes, since the regions deal out their space afresh.
void RepEditWnd::ArrangeEditors(int fromId) {
  if (editors_.empty()) return;
  // The old value is put back at the end, because LayoutPage calls this with busy_ already set and
  // still needs it.
  const int wasBusy = busy_;
  busy_ = 1;
  owl::Scroller* scroller = GetScroller();
  const int scrollX = static_cast<int>(scroller->XPos() * kScrollUnit);
  const int scrollY = static_cast<int>(scroller->YPos() * kScrollUnit);
  if (view_ == kPageView) report_->ResetRegionFlow();
  int y = editTop_ - scrollY;
  int x = originX_ - scrollX;
  bool moving = fromId == -1 || view_ == kPageView;
  HDWP moves = BeginDeferWindowPos(static_cast<int>(editors_.size()));
  HWND after = HWND_TOP;
  for (EditWin* pane : editors_) {
    ReportElement* element = pane->Element();
    if (GetDlgCtrlID(pane->Handle()) == fromId) moving = true;
    if (!element->IsEnabled()) {
      // A disabled element keeps its pane, at zero size; Paint and UpdateScrollRange skip panes
      // without width.
      moves = DeferWindowPos(moves, pane->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOACTIVATE);
      continue;
    }
    const SIZE size = pane->DeviceSize();
    const int w = size.cx;
    const int h = size.cy;
    if (view_ == kPageView) {
      const ReportExtent extent = element->GetExtent(-1, true);
      int px = 0;
      int py = 0;
      // The regions hand out space in the order of the calls, which must therefore follow the
      // element list. Without a region px and py stay 0, the corner of the page.
      if (RegionPlacement* region = report_->GetRegion(element->def.RegionId()))
        region->Allocate(extent.width, extent.height, &px, &py);
      x = UnitsToPixels(px) + originX_ - scrollX;
      y = UnitsToPixels(py) + originY_ - scrollY;
    }
    // Drawn afresh where they go: the bits a move would carry along may be
    // what a pane moved before it in this pass covered them with.
    if (moving)
      moves = DeferWindowPos(moves, pane->Handle(), after, x, y, w, h, SWP_NOACTIVATE | SWP_NOCOPYBITS);
    after = pane->Handle();
    // With borders on, no scrolling and panes 30 and 50 pixels high, the first three tops are 4,
    // 38 and 92.
    if (view_ == kEditView) y += h + kEditorGap;
  }
  EndDeferWindowPos(moves);
  busy_ = wasBusy;
  InvalidateRect(Handle(), nullptr, TRUE);
}

EditWin* RepEditWnd::EditorAt(int index) const {
  return index >= 0 && index < static_cast<int>(editors_.size()) ? editors_[index] : nullptr;
}

// Gives the drag handle's rectangle in client coordinates, taken from where the pane's window
// stands now, so scrolling is already in it. It is centred on the pane's height: a pane from y 20
// to 50 gets a handle from 31 to 39, and a pane lower than 8 pixels gets a smaller one. An index
// out of range gives an empty rectangle.
RECT RepEditWnd::HandleRect(int index) const {
  RECT rect{};
  if (index < 0 || index >= static_cast<int>(editors_.size())) return rect;
  RECT pane;
  GetWindowRect(editors_[index]->Handle(), &pane);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&pane), 2);
  const int h = pane.bottom - pane.top;
  const int handle = std::min(h, kHandleHeight);
  rect.left = pane.left - 1 - kHandleWidth;
  rect.right = pane.left - 1;
  rect.top = pane.top + (h - handle) / 2;
  rect.bottom = rect.top + handle;
  return rect;
}

// Sets how far the view can scroll, in steps of kScrollUnit. The edit view adds scrollY back to
// the panes' bottoms, because these are read from scrolled positions. A widest pane of 600 in a
// client area of 500 gives 600 + 30 - 500 = 130, so the range is 130 / 10 + 1 = 14; content that
// fits gives 0.
void RepEditWnd::UpdateScrollRange(int cx, int cy) {
  long xExtent = 0;
  long yExtent = 0;
  const owl::Scroller* scroller = GetScroller();
  const int scrollY = static_cast<int>(scroller->YPos() * kScrollUnit);
  if (view_ == kEditView && !editors_.empty()) {
    int bottom = 0;
    int widest = 0;
    for (EditWin* pane : editors_) {
      RECT rect;
      GetWindowRect(pane->Handle(), &rect);
      MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
      if (rect.right > rect.left) {
        bottom = std::max<int>(bottom, rect.bottom + scrollY);
        widest = std::max<int>(widest, rect.right - rect.left);
      }
    }
    yExtent = bottom - cy;
    xExtent = widest + 30 - cx;
  } else if (view_ == kPageView) {
    xExtent = UnitsToPixels(report_->settings.PageWidth()) + originX_ - cx;
    yExtent = MulDiv(report_->settings.PageHeight(), MulDiv(dpiY_, zoom_, zoomBase_), unitsPerInch_) +
              originY_ - cy;
  }
  GetScroller()->SetRange(xExtent > 0 ? xExtent / kScrollUnit + 1 : 0,
                          yExtent > 0 ? yExtent / kScrollUnit + 1 : 0);
  // Read after SetRange, so that the ruler gets the position as the new range leaves it.
  ruler_->SetScrollOffset(static_cast<int>(GetScroller()->XPos() * kScrollUnit));
  InvalidateRect(ruler_->Handle(), nullptr, TRUE);
}

void RepEditWnd::WMHScroll(owl::Message& msg) {
  DesktopObjectWindow::WMHScroll(msg);
  if (LOWORD(msg.wParam) != SB_ENDSCROLL) return;
  ruler_->SetScrollOffset(static_cast<int>(GetScroller()->XPos() * kScrollUnit));
  InvalidateRect(ruler_->Handle(), nullptr, TRUE);
}

// Scrolls until a client point lies two units inside the edge it was beyond. With XPos 0 and XPage
// 50, x 620 is column 62, and the new position is 62 + 2 - 50 = 14. A point already in view
// scrolls nothing.
void RepEditWnd::ScrollIntoView(int x, int y) {
  owl::Scroller* scroller = GetScroller();
  long column = (x + scroller->XPos() * kScrollUnit) / kScrollUnit;
  long row = (y + scroller->YPos() * kScrollUnit) / kScrollUnit;
  long newX = scroller->XPos();
  long newY = scroller->YPos();
  if (column < newX)
    newX = std::max(0L, column - 2);
  else if (column > newX + scroller->XPage())
    newX = column + 2 - scroller->XPage();
  if (row < newY)
    newY = std::max(0L, row - 2);
  else if (row > newY + scroller->YPage())
    newY = row + 2 - scroller->YPage();
  if (newX != scroller->XPos() || newY != scroller->YPos()) scroller->ScrollTo(newX, newY);
}

void RepEditWnd::RepaintEditors() {
  for (EditWin* pane : editors_) InvalidateRect(pane->Handle(), nullptr, TRUE);
}

// Draws what lies behind and beside the panes, which are windows of their own. The page view shows
// the sheet and the region frames; the edit view shows handles, optional borders and the drop bar.
void RepEditWnd::Paint(HDC dc, bool, PAINTSTRUCT&) {
  if (previewing_) return;
  if (view_ == kPageView) {
    const int saved = SaveDC(dc);
    SetMapping(dc, 0);
    // The origin is offset, not set, so that the scroll shift already on the DC is kept.
    OffsetViewportOrgEx(dc, originX_, originY_, nullptr);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 0, 0, report_->settings.PageWidth(), report_->settings.PageHeight());
    HPEN frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    SelectObject(dc, frame);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // One screen pixel in report units, which puts the frames just outside the regions. At 96 dpi,
    // zoom 100 and a base of 100 it is MulDiv(1, 1000, 96) = 10.
    const int pixel = std::max(1, PixelsToUnits(1));
    for (int i = 0; i < report_->GetRegionCount(); ++i) {
      const Rect& r = report_->RegionAt(i)->GetRect();
      Rectangle(dc, r.left - pixel, r.top - pixel, r.right + pixel, r.bottom + pixel);
    }
    // Restoring the DC first takes the pen out of it; a pen must not be deleted while it is
    // selected.
    RestoreDC(dc, saved);
    DeleteObject(frame);
    return;
  }
  const owl::Scroller* scroller = GetScroller();
  // Pane rectangles come back in client coordinates with the scrolling applied, while this DC is
  // shifted by the scroll position, so the scroll is added again before drawing.
  const POINT scroll = {static_cast<LONG>(scroller->XPos() * kScrollUnit),
                        static_cast<LONG>(scroller->YPos() * kScrollUnit)};
  HBRUSH grey = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  for (size_t i = 0; i < editors_.size(); ++i) {
    RECT rect;
    GetWindowRect(editors_[i]->Handle(), &rect);
    if (rect.right <= rect.left) continue;
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    OffsetRect(&rect, scroll.x, scroll.y);
    InflateRect(&rect, 1, 1);
    if (options_.showBorders) FrameRect(dc, &rect, grey);
    RECT handle = HandleRect(static_cast<int>(i));
    OffsetRect(&handle, scroll.x, scroll.y);
    FillRect(dc, &handle, grey);
    // A red square inside the handle marks an element whose filter has rules. Taking 2 pixels off
    // each side turns a handle of 8 by 8 into a mark of 4 by 4.
    FilterDef filter;
    if (editors_[i]->Element()->GetFilterDef(filter) && filter.RuleCount() > 0) {
      InflateRect(&handle, -2, -2);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dc, &handle, red);
      DeleteObject(red);
    }
  }
  if (dropBarY_ >= 0) {
    RECT bar = {0, dropBarY_ - kBarHalf + scroll.y, HostInnerWidth(), dropBarY_ + kBarHalf + scroll.y};
    FillRect(dc, &bar, grey);
  }
}

// Makes pane the current one and shows its tabs, margins and status; null clears them. force
// refreshes a pane that is already current, after its element has changed. A pane that is not in
// editors_ is ignored. While busy_ is set the index is stored, but ruler and status stay as they
// are.
void RepEditWnd::SelectElement(EditWin* pane, bool force) {
  int index = -1;
  if (pane) {
    auto found = std::find(editors_.begin(), editors_.end(), pane);
    if (found == editors_.end()) return;
    index = static_cast<int>(found - editors_.begin());
  }
  if (index == current_ && !force) return;
  current_ = index;
  if (busy_) return;
  if (pane && pane->Element()->IsEnabled()) {
    ReportElement* element = pane->Element();
    ruler_->SetTabs(TabsOf(element));
    const bool fixed = element->def.Flags() & kElementFixedSize;
    // An element without a fixed size has no width of its own to show and passes -1.
    ruler_->SetElementMargins(fixed ? element->def.Width() : -1, element->def.LeftMargin(),
                              element->def.RightMargin());
    pane->ShowStatus(true);
    return;
  }
  ruler_->SetTabs(nullptr);
  ruler_->SetElementMargins(0, 0, 0);
  ClearStatus();
}

// Returns a pointer to the report's or the element's own list, not to a copy, so it must not be
// used after its owner is gone.
std::vector<TabStop>* RepEditWnd::TabsOf(ReportElement* element) {
  return element->def.CommonTabs() ? &report_->CommonTabs() : &element->OwnTabStops();
}

// The range test relies on the codes being numbered from kRulerTabsChanged up to
// kRulerPageMargins. A right click is handled before modified is set, because it changes nothing
// in the report.
void RepEditWnd::RulerNotify(int code) {
  if (busy_ || code < kRulerTabsChanged || code > kRulerPageMargins) return;
  if (code == kRulerRightClick) {
    POINT at;
    GetCursorPos(&at);
    ScreenToClient(Handle(), &at);
    ShowPopupMenu(at);
    return;
  }
  report_->modified = 1;
  if (code == kRulerTabsChanged) {
    RepaintEditors();
    return;
  }
  RulerState state;
  state.elementLeft = state.elementRight = state.pageLeft = state.pageRight = -1;
  ruler_->GetState(state);
  // Page margins go to the report's settings. Other margin codes concern the current element, and
  // with none selected nothing is stored.
  if (code == kRulerPageMargins) {
    report_->settings.SetLeftMargin(state.pageLeft);
    report_->settings.SetRightMargin(state.pageRight);
  } else if (current_ >= 0 && current_ < static_cast<int>(editors_.size())) {
    ReportElement* element = editors_[current_]->Element();
    element->def.SetLeftMargin(state.elementLeft);
    element->def.SetRightMargin(state.elementRight);
  }
  LayoutPage(1);
}

int RepEditWnd::IndexOf(HWND child) const {
  for (size_t i = 0; i < editors_.size(); ++i)
    if (editors_[i]->Handle() == child) return static_cast<int>(i);
  return -1;
}

void RepEditWnd::DefChildProc(owl::Message& msg) {
  const HWND sender = reinterpret_cast<HWND>(msg.lParam);
  if (sender && sender == ruler_->Handle()) {
    RulerNotify(HIWORD(msg.wParam));
    msg.result = 0;
    return;
  }
  const int index = IndexOf(sender);
  if (index < 0) {
    DesktopObjectWindow::DefChildProc(msg);
    return;
  }
  EditWin* pane = editors_[index];
  switch (HIWORD(msg.wParam)) {
    case EWN_SIZECHANGED:
      // ArrangeEditors resizes panes itself, which can bring this notice back, so it is ignored
      // while busy_ is set.
      if (!busy_) ArrangeEditors(GetDlgCtrlID(pane->Handle()));
      break;
    case EWN_SETFOCUS:
      SelectElement(pane, false);
      break;
    case EWN_ELEMENTCHANGED:
      SelectElement(pane, true);
      break;
    case EWN_FILTERCHANGED: {
      RECT column = HandleRect(index);
      // Repaints the handle with its filter mark, not the whole window: the strip from x 0 to 10
      // at the height of that handle.
      column.left = 0;
      column.right = kHandleWidth + 2;
      InvalidateRect(Handle(), &column, TRUE);
      break;
    }
    default:
      break;
  }
  msg.result = 0;
}

HMENU RepEditWnd::Popup(const char* name) const {
  return menu_ ? FindSubMenu(menu_, name, nullptr) : nullptr;
}

// InitMenuPopup is called directly, so the items have their states before the menu opens. The
// chosen command is sent to this window.
void RepEditWnd::ShowPopupMenu(POINT client) {
  HMENU popup = Popup("RepDesPop");
  if (!popup) return;
  InitMenuPopup(popup, 0, 0);
  ClientToScreen(Handle(), &client);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, client.x, client.y, 0, Handle(), nullptr);
}

// Greys or checks the items of a popup about to open and returns 1 if it knew the popup. The
// frame's File popup is recognised by marker and index, the editor's own popups by handle. Others
// go to the preview if it is showing, and its answer is returned.
int RepEditWnd::InitMenuPopup(HMENU menu, int index, int marker) {
  auto enable = [menu](int id, bool on) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  if (marker == kForwardedPopup && index == kFilePopup) {
    enable(CM_SAVE, report_->modified != 0);
    enable(CM_SAVE_TO_FILE, true);
    return 1;
  }
  if (menu == Popup("View")) {
    CheckMenuItem(menu, CM_EDIT_VIEW, MF_BYCOMMAND | (view_ == kEditView ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, CM_PAGE_VIEW, MF_BYCOMMAND | (view_ == kPageView ? MF_CHECKED : MF_UNCHECKED));
    CheckMenuItem(menu, CM_PREVIEW_VIEW, MF_BYCOMMAND | (view_ == kPreviewView ? MF_CHECKED : MF_UNCHECKED));
    enable(CM_PAGE_VIEW, !LabelOrEnvelope());
    return 1;
  }
  if (menu == Popup("Report") || menu == Popup("RepDesPop")) {
    enable(CM_SAVE, report_->modified != 0);
    enable(CM_EDIT_STARTUP_DIALOG, report_->settings.HasStartupDialog() != 0);
    enable(CM_REPORT_REGIONS, !LabelOrEnvelope());
    enable(CM_INSERT_ELEMENT, !LabelOrEnvelope());
    enable(CM_DELETE_ELEMENT, !LabelOrEnvelope() && current_ >= 0);
    enable(CM_INSERT_FIELD, current_ >= 0);
    enable(CM_PAGE_VIEW, !LabelOrEnvelope());
    return 1;
  }
  if (previewing_ && preview_)
    return static_cast<int>(
        preview_->Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, marker)));
  return 0;
}

// Puts the editor's View and Report popups into the frame's menu while this host is the active
// child, and restores the frame's own View popup afterwards. savedFrameView_ is non-null while
// that popup is out, so a second activation does not save it again. The last argument is true just
// for the final menu change of each pass.
void RepEditWnd::MDIActivate(bool activating, HWND activated, HWND deactivated) {
  DesktopObjectWindow::MDIActivate(activating, activated, deactivated);
  owl::Window* frame = host_->Parent();
  HWND frameHandle = frame ? frame->Handle() : nullptr;
  HWND client = GetParent(host_->Handle());
  if (!frameHandle || !menu_) return;
  const bool on = activated == host_->Handle();
  HMENU view = Popup("View");
  HMENU reportPopup = Popup("Report");
  if (on) {
    if (!savedFrameView_) {
      int position = -1;
      HMENU frameView = FindSubMenu(GetMenu(frameHandle), "&View", &position);
      if (frameView && RemovePopupMenu(frameHandle, frameView, 0, client, false)) savedFrameView_ = frameView;
    }
    InsertPopupMenu(frameHandle, view, kViewPopupPosition, "&View", client, false);
    InsertPopupMenu(frameHandle, reportPopup, kReportPopupPosition, "&Report", client, true);
    return;
  }
  RemovePopupMenu(frameHandle, view, 0, client, false);
  RemovePopupMenu(frameHandle, reportPopup, 0, client, !savedFrameView_);
  if (savedFrameView_) {
    InsertPopupMenu(frameHandle, savedFrameView_, kViewPopupPosition, "&View", client, true);
    savedFrameView_ = nullptr;
  }
}

void RepEditWnd::ActivationResponse(int activeState, bool iconic) {
  DesktopObjectWindow::ActivationResponse(activeState, iconic);
  if (activeState != WA_INACTIVE) {
    // The editor's own help and keys were put back: the shown preview
    // lays its own over them again.
    if (previewing_ && preview_) preview_->SetAccelerators(true);
    // The remembered window may have been destroyed in the meantime, hence IsWindow.
    if (focusAtDeactivation_ && IsWindow(focusAtDeactivation_))
      SetFocus(focusAtDeactivation_);
    else if (previewing_ && preview_)
      SetFocus(preview_->Handle());
    else
      SetFocus(Handle());
    focusAtDeactivation_ = nullptr;
    return;
  }
  ClearStatus();
  HWND focus = GetFocus();
  focusAtDeactivation_ = focus && IsChild(host_->Handle(), focus) ? focus : nullptr;
  // Forgetting the index makes the next focus notice count as a new selection, so that
  // SelectElement fills the ruler and status line again.
  current_ = -1;
}

// Passes the focus on to a pane with an enabled element, starting at the current one and wrapping
// round: with 4 panes and current_ 2 the order is 2, 3, 0, 1. current_ is cleared first, or
// SelectElement would skip the pane as unchanged.
void RepEditWnd::WMSetFocus(owl::Message& msg) {
  msg.result = 0;
  if (previewing_ || editors_.empty()) return;
  const int start = current_ >= 0 ? current_ : 0;
  current_ = -1;
  const int count = static_cast<int>(editors_.size());
  for (int k = 0; k < count; ++k) {
    EditWin* pane = editors_[(start + k) % count];
    if (pane->Element()->IsEnabled()) {
      SetFocus(pane->Handle());
      return;
    }
  }
}

// Brings the preview up or takes it down, and returns true if it is on screen, so that SetView
// skips the editor's layout. The preview window is created on first use and hidden, not destroyed,
// when the view changes. If it cannot be created, preview_ goes back to null and a later call
// tries again.
bool RepEditWnd::ShowPreview(int view) {
  owl::Application* app = owl::Application::Current();
  if (view == kPreviewView) {
    if (previewing_) return true;
    if (!preview_) {
      preview_ = new FMReportWindow(host_, report_.get(), this, strip_, manager_, printer_);
      RECT inner;
      GetClientRect(host_->Handle(), &inner);
      preview_->attr.w = inner.right;
      preview_->attr.h = inner.bottom;
      if (!app || !app->MakeWindow(preview_)) {
        preview_ = nullptr;
        return false;
      }
    }
    // SizeToHost chooses between editor and preview by this flag, so it has to change before that
    // call, here and on the way back.
    previewing_ = 1;
    ClearStatus();
    RECT inner;
    GetClientRect(host_->Handle(), &inner);
    SizeToHost(inner.right, inner.bottom, SIZE_RESTORED);
    ShowWindow(ruler_->Handle(), SW_HIDE);
    ShowWindow(Handle(), SW_HIDE);
    ShowWindow(preview_->Handle(), SW_SHOW);
    return true;
  }
  if (!previewing_) return false;
  // A run in progress is stopped, and Pump is called until the run has left the processing state.
  // preview_ is tested again after each Pump.
  if (preview_ && preview_->RunState() == kRunStateProcessing) {
    preview_->StopReport();
    while (preview_ && preview_->RunState() == kRunStateProcessing) preview_->Pump();
  }
  previewing_ = 0;
  if (preview_) {
    options_.viewZoom[kPreviewView] = ClampZoom(preview_->ZoomPercent());
    ShowWindow(preview_->Handle(), SW_HIDE);
  }
  ShowWindow(ruler_->Handle(), SW_SHOWNA);
  ShowWindow(Handle(), SW_SHOWNA);
  BuildToolStrip(false);
  RECT inner;
  GetClientRect(host_->Handle(), &inner);
  SizeToHost(inner.right, inner.bottom, SIZE_RESTORED);
  HWND focus = GetFocus();
  if ((!focus || !IsChild(Handle(), focus)) && current_ >= 0 &&
      current_ < static_cast<int>(editors_.size())) {
    EditWin* pane = editors_[current_];
    // Cleared so that the pane's focus notice is not taken for the selection already shown, which
    // would leave ruler and status as they were.
    current_ = -1;
    SetFocus(pane->Handle());
  }
  return false;
}

// Finds the pane whose handle is under a client point. Gives -1 if there is none, and outside the
// edit view, since dragging changes the order of the stack.
int RepEditWnd::HandleAt(POINT client) const {
  if (view_ != kEditView || previewing_) return -1;
  for (size_t i = 0; i < editors_.size(); ++i) {
    RECT handle = HandleRect(static_cast<int>(i));
    if (PtInRect(&handle, client)) return static_cast<int>(i);
  }
  return -1;
}

// Starts dragging a handle; with fewer than two panes there is no order to change. The cursor is
// confined to the client area, for which ClipCursor needs screen coordinates. dragFrom_ is 0 or
// more for as long as the drag lasts, and the other mouse handlers go by it.
void RepEditWnd::WMLButtonDown(owl::Message& msg) {
  msg.result = 0;
  if (editors_.size() < 2) return;
  const POINT at = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  dragFrom_ = HandleAt(at);
  if (dragFrom_ < 0) return;
  SetCapture(Handle());
  RECT inner;
  GetClientRect(Handle(), &inner);
  MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&inner), 2);
  ClipCursor(&inner);
  // -1 marks the line, the bar and the target as absent, so the first DrawDropLine has nothing to
  // erase.
  dragLineY_ = dropBarY_ = dropIndex_ = -1;
  DrawDropLine(&at);
  if (owl::Application* app = owl::Application::Current())
    SetCursor(LoadCursorA(app->Instance(), MAKEINTRESOURCEA(IDCUR_REPORT_DRAG)));
}

void RepEditWnd::WMMouseMove(owl::Message& msg) {
  msg.result = 0;
  if (dragFrom_ < 0) return;
  const POINT at = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  DrawDropLine(&at);
  if (owl::Application* app = owl::Application::Current())
    SetCursor(LoadCursorA(app->Instance(), MAKEINTRESOURCEA(IDCUR_REPORT_DRAG)));
}

// The guide line goes on the editor's own DC, inverted, so that drawing it
// again takes it away.
void RepEditWnd::InvertLine(int y) {
  if (y < 0) return;
  RECT inner;
  GetClientRect(Handle(), &inner);
  HDC dc = GetDC(Handle());
  const int oldRop = SetROP2(dc, R2_NOT);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, 0, y, nullptr);
  LineTo(dc, inner.right, y);
  SelectObject(dc, oldPen);
  SetROP2(dc, oldRop);
  DeleteObject(pen);
  ReleaseDC(Handle(), dc);
}

void RepEditWnd::RepaintBar(int y) {
  if (y < 0) return;
  // For y 40 this covers rows 32 to 48, the full bar and one row more.
  RECT rect = {0, y - kBarHalf, HostInnerWidth(), y + kBarHalf + 1};
  InvalidateRect(Handle(), &rect, TRUE);
}

// Moves the guide line and the drop bar to the pointer, or with null takes both away. The old line
// is inverted first, while its pixels are still on screen; after a repaint the inversion would
// leave a line behind.
void RepEditWnd::DrawDropLine(const POINT* point) {
  InvertLine(dragLineY_);
  dragLineY_ = -1;
  if (!point) {
    RepaintBar(dropBarY_);
    dropBarY_ = -1;
    return;
  }
  std::vector<EditorSpan> spans;
  // Disabled panes are included, so that a span's index is also the pane's index.
  for (EditWin* editor : editors_) {
    RECT rect;
    GetWindowRect(editor->Handle(), &rect);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
    spans.push_back({static_cast<int>(rect.top), static_cast<int>(rect.bottom)});
  }
  const ReorderDrop drop = FindDrop(spans, dragFrom_, point->y);
  dropIndex_ = drop.index;
  if (drop.barY != dropBarY_) {
    RepaintBar(dropBarY_);
    dropBarY_ = drop.barY;
    RepaintBar(dropBarY_);
    // Paints the bar at once. A later paint would wipe out the line drawn below, and the next
    // inversion would then draw a line instead of erasing one.
    UpdateWindow(Handle());
  }
  dragLineY_ = point->y;
  InvertLine(dragLineY_);
}

void RepEditWnd::WMLButtonUp(owl::Message& msg) {
  msg.result = 0;
  if (dragFrom_ < 0) return;
  EndDrag();
}

void RepEditWnd::EndDrag() {
  // Releasing the capture sends WM_CAPTURECHANGED: the drag is over first.
  const int from = dragFrom_;
  const int to = dropIndex_;
  // From here on the mouse and capture handlers take the drag as finished, so the work goes on
  // with the copies in from and to.
  dragFrom_ = -1;
  dropIndex_ = -1;
  ClipCursor(nullptr);
  ReleaseCapture();
  DrawDropLine(nullptr);
  if (MovesElement(static_cast<int>(editors_.size()), from, to)) ReorderTo(from, to);
  InvalidateRect(Handle(), nullptr, TRUE);
}

// Moves a pane and its element together, which keeps the two lists parallel; the element is owned
// here between removal and insertion. The index to counts in the list after the removal: moving 0
// to 3 among 4 panes leaves 3, and since 3 >= 3 the pane is appended.
void RepEditWnd::ReorderTo(int from, int to) {
  EditWin* pane = editors_[from];
  editors_.erase(editors_.begin() + from);
  std::unique_ptr<ReportElement> element = report_->RemoveElementAt(from);
  if (to >= static_cast<int>(editors_.size())) {
    editors_.push_back(pane);
    report_->InsertElement(std::move(element), -1);
  } else {
    editors_.insert(editors_.begin() + to, pane);
    report_->InsertElement(std::move(element), to);
  }
  if (current_ == from) current_ = IndexOf(pane->Handle());
  report_->modified = 1;
  LayoutPage(1);
}

void RepEditWnd::DefWndProc(owl::Message& msg) {
  switch (msg.message) {
    case WM_SETCURSOR: {
      POINT at;
      GetCursorPos(&at);
      ScreenToClient(Handle(), &at);
      if (reinterpret_cast<HWND>(msg.wParam) == Handle() && HandleAt(at) >= 0) {
        if (owl::Application* app = owl::Application::Current())
          SetCursor(LoadCursorA(app->Instance(), MAKEINTRESOURCEA(IDCUR_REPORT_DRAG)));
        // A result of 1 ends the cursor handling, so the default does not put the class cursor
        // back over a handle.
        msg.result = 1;
        return;
      }
      break;
    }
    case WM_RBUTTONDOWN: {
      const POINT at = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
      ShowPopupMenu(at);
      msg.result = 0;
      return;
    }
    case WM_CAPTURECHANGED:
      if (dragFrom_ >= 0 && reinterpret_cast<HWND>(msg.lParam) != Handle()) {
        // Another window took the capture, so the target is dropped before EndDrag cleans up.
        dropIndex_ = -1;
        EndDrag();
      }
      break;
    case CPN_NOTIFY:
      // The strip serves both windows, so its notices belong to the preview while that is showing.
      if (previewing_ && preview_) {
        msg.result = preview_->Send(msg.message, msg.wParam, msg.lParam);
        return;
      }
      if (LOWORD(msg.lParam) == kEditorZoomField && HIWORD(msg.lParam) == kNumericChanged) {
        SetZoom(static_cast<int>(strip_->GetControlValue(kEditorZoomField)));
        SetView(0);
      } else if (LOWORD(msg.lParam) == kEditorZoomField && HIWORD(msg.lParam) == kPadCodeRightClick) {
        Post(WM_COMMAND, CM_REPORT_WINDOW_OPTIONS, 0);
      }
      msg.result = 0;
      return;
    default:
      break;
  }
  DesktopObjectWindow::DefWndProc(msg);
}

void RepEditWnd::DefCommandProc(owl::Message& msg) {
  switch (msg.CommandId()) {
    case CM_SAVE:
      SaveReport();
      return;
    case CM_SAVE_TO_FILE:
      SaveReportToFile(std::string());
      return;
    case CM_RUN_DIAGNOSTICS: {
      owl::Application* app = owl::Application::Current();
      report_->Diagnose(app ? app->MainWindow() : nullptr, 0);
      return;
    }
    case CM_EDIT_VIEW:
    case CM_PAGE_VIEW:
    case CM_PREVIEW_VIEW:
      SetView(msg.CommandId());
      return;
    case CM_POPUP_MENU:
      ShowPopupMenu(POINT{0, 0});
      return;
    case kEditorZoomField:
      // The same steps as for kNumericChanged above, but ignored while a layout is in progress.
      if (!busy_) {
        SetZoom(static_cast<int>(strip_->GetControlValue(kEditorZoomField)));
        SetView(0);
      }
      return;
    default:
      DesktopObjectWindow::DefCommandProc(msg);
  }
}

void RepEditWnd::WriteScale() {
  if (ini_) ini_->Write(kSection, "VPScale", options_.ScaleText().c_str());
}

// Saves what outlives the window before the base class handles the message. A report goes on the
// recent list if it is not new and there is a database. The preview's zoom is fetched here because
// ShowPreview copies it just on leaving the preview, and the window may close while it is showing.
void RepEditWnd::WMDestroy(owl::Message& msg) {
  if (report_ && manager_ && manager_->GetDatabase() && !report_->isNew)
    manager_->AddRecent(report_->settings.Id().c_str(), report_->settings.Name().c_str());
  if (preview_) options_.viewZoom[kPreviewView] = ClampZoom(preview_->ZoomPercent());
  WriteScale();
  DesktopObjectWindow::WMDestroy(msg);
}

// The dialog works on a copy, so leaving it other than with OK keeps options_ and the settings
// file as they were.
void RepEditWnd::CmOptions(owl::Message&) {
  if (previewing_) return;
  DesignWindowOptions chosen;
  chosen.displayMode = options_.displayMode;
  chosen.showTabs = options_.showTabs;
  chosen.showMargins = options_.showMargins;
  chosen.showBorders = options_.showBorders;
  DesignOptionsDialog dialog(this, chosen);
  if (dialog.Execute() != IDOK) return;
  options_.displayMode = chosen.displayMode;
  options_.showTabs = chosen.showTabs;
  options_.showMargins = chosen.showMargins;
  options_.showBorders = chosen.showBorders;
  if (ini_) ini_->Write(kSection, "Options", std::to_string(options_.OptionsValue()).c_str());
  WriteScale();
  // showBorders decides editTop_, so PrepareView has to run before the layout. The 0 lets a hidden
  // preview keep its run, since the report itself has not changed.
  PrepareView();
  LayoutPage(0);
  RepaintEditors();
}
