/*
 * Puts a window around a ProcessCore. The constructor takes caption, font and size from the dialog
 * template; SetupWindow creates the controls and the gauge and posts the first click, which starts
 * the run. From then on buttons and keys lead into ActionButton and CancelButton, and the core
 * answers through the overrides here, which fill the controls, repaint the minimised look, ask the
 * user or post the close. DispatchWaiting and WaitForWork serve the process's own loop: one
 * empties the message queue, the other sleeps between steps.
 */
#include "services/process/WProcess.h"

#include "services/fonts/FontSpec.h"
#include "services/windows/Frame3D.h"
#include "services/help/HelpManager.h"
#include "services/help/HelpMessages.h"
#include "services/messages/MsgMgr.h"
#include "services/messages/ShellMessages.h"
#include "services/process/TvProcGauge.h"
#include "services/dialogs/DialogResource.h"
#include "platform/ctl3d/Ctl3d.h"
#include "platform/owl/Application.h"
#include "resources/ResourceIds.h"

namespace {

// Serves both as the gauge's paper and as the colour of brush_, so that text and the area around
// it match in WMCtlColor.
const COLORREF kPaleYellow = RGB(255, 255, 232);
const COLORREF kDarkRed = RGB(128, 0, 0);

// The own loop's wait in states where steps go on (waiting for a lock or a
// resource): short enough to notice the end of the wait soon.
constexpr DWORD kWaitingStepMillis = 50;

// With no current Application the module of the running executable supplies the template.
HINSTANCE Instance() {
  owl::Application* app = owl::Application::Current();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

COLORREF InkColor(GaugeInk ink) { return ink == GaugeInk::kBlack ? RGB(0, 0, 0) : RGB(255, 255, 255); }

// The button face is asked from the system at each call, so a changed colour scheme shows at the
// next ShowLook. Every paper without a case of its own gets dark red.
COLORREF PaperColor(GaugePaper paper) {
  switch (paper) {
    case GaugePaper::kButtonFace:
      return GetSysColor(COLOR_BTNFACE);
    case GaugePaper::kPaleYellow:
      return kPaleYellow;
    default:
      return kDarkRed;
  }
}

}  // namespace

WProcess::WProcess(owl::Window* parent, ProcessList* list, MsgMgr* messages, HelpManager* help)
    : owl::Window(parent, nullptr),
      ProcessCore(list),
      messages_(messages),
      help_(help),
      iconTitleFont_("Small Fonts", 7, kFontBold, nullptr, 0),
      iconCounterFont_("Small Fonts", 6, kFontBold, nullptr, 0),
      brush_(CreateSolidBrush(kPaleYellow)) {
  attr.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS | WS_VISIBLE;
  EnableKBHandler();
  layout_ = std::make_unique<DialogTemplate>(LoadDialogTemplate(Instance(), IDD_PROCESS));
  // Without a usable template the constructor stops here: caption and size stay as the base class
  // set them, the base units stay 0, and SetupWindow later creates no template controls.
  if (!layout_->loaded || layout_->Count() == 0) {
    layout_.reset();
    return;
  }
  SetCaption(layout_->caption.c_str());
  if (layout_->HasFont()) {
    FontSpec spec;
    layout_->GetFont(spec);
    layoutFont_ = std::make_unique<AppFont>(spec, nullptr);
  }
  // The horizontal unit sits in the low word, the vertical one in the high word. Both must be
  // stored before DialogToPixels runs. That method is virtual, but called from a constructor it is
  // this class's version, not an override in a derived process.
  long units = layout_->GetBaseUnits();
  baseUnitX_ = LOWORD(units);
  baseUnitY_ = HIWORD(units);
  int x = 0, y = 0, w = 0, h = 0;
  layout_->GetRect(x, y, w, h);
  DialogToPixels(x, y, w, h);
  // The template gives the client area; the call widens it to the outer frame. Left and top become
  // negative on the way, so the size is taken as a difference.
  RECT frame = {0, 0, w, h};
  AdjustWindowRect(&frame, WS_CAPTION | WS_BORDER | WS_DLGFRAME, FALSE);
  attr.w = frame.right - frame.left;
  attr.h = frame.bottom - frame.top;
}

// WMCtlColor hands this brush to Windows again and again, so it is kept for the life of the
// object. The destructor stands here because unique_ptr needs DialogTemplate as a complete type.
WProcess::~WProcess() { DeleteObject(brush_); }

const owl::MessageMap& WProcess::ClassMap() {
  // Built once, at the first call; messages not listed go on to the base window's map. The two
  // button ids are mapped both as child notifications and as commands, and all the colour messages
  // share one handler.
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnChild(IDOK, &WProcess::CmAction),
                                       owl::OnCommand(IDOK, &WProcess::CmAction),
                                       owl::OnChild(IDCANCEL, &WProcess::CmCancel),
                                       owl::OnCommand(IDCANCEL, &WProcess::CmCancel),
                                       owl::OnChild(IDC_PROCESS_HELP, &WProcess::CmHelp),
                                       owl::OnChild(IDC_PROCESS_PRIORITY, &WProcess::PriorityChanged),
                                       owl::OnMessage(WM_CTLCOLORMSGBOX, &WProcess::WMCtlColor),
                                       owl::OnMessage(WM_CTLCOLOREDIT, &WProcess::WMCtlColor),
                                       owl::OnMessage(WM_CTLCOLORLISTBOX, &WProcess::WMCtlColor),
                                       owl::OnMessage(WM_CTLCOLORBTN, &WProcess::WMCtlColor),
                                       owl::OnMessage(WM_CTLCOLORDLG, &WProcess::WMCtlColor),
                                       owl::OnMessage(WM_CTLCOLORSCROLLBAR, &WProcess::WMCtlColor),
                                       owl::OnMessage(WM_CTLCOLORSTATIC, &WProcess::WMCtlColor),
                                       owl::OnMessage(WM_CHAR, &WProcess::WMChar),
                                       owl::OnMessage(kMsgWindowKind, &WProcess::WMWindowKind),
                                       owl::OnMessage(WM_MDIACTIVATE, &WProcess::WMMDIActivate),
                                   });
  return map;
}

void WProcess::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  wc.style = 0;
  wc.hIcon = nullptr;
  // A system colour index plus one is the form a window class takes in place of a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// With base units 6 and 13, 40 by 16 units become 60 by 26 pixels. MulDiv rounds to the nearest
// pixel: 3 units across are 4.5, so 5.
void WProcess::DialogToPixels(int& x, int& y, int& w, int& h) const {
  x = MulDiv(x, baseUnitX_, 4);
  w = MulDiv(w, baseUnitX_, 4);
  y = MulDiv(y, baseUnitY_, 8);
  h = MulDiv(h, baseUnitY_, 8);
}

void WProcess::CreateTemplateControl(int index) {
  const DialogItem* item = layout_ ? layout_->GetItem(index) : nullptr;
  if (!item || item->className.empty()) return;
  int x = item->x, y = item->y, w = item->cx, h = item->cy;
  DialogToPixels(x, y, w, h);
  // The item's id travels in the menu parameter, which is what lets GetDlgItem find the control
  // later.
  HWND control = CreateWindowExA(
      item->exStyle, item->className.c_str(), item->text.c_str(), item->style | WS_CHILD, x, y, w, h,
      Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(item->id)), Instance(), nullptr);
  if (!control) return;
  Ctl3dSubclassCtl(control);
  if (layoutFont_) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(layoutFont_->Handle()), FALSE);
}

void WProcess::SetupWindow() {
  // The controls must exist before anything below looks them up by id. The template has no further
  // use after the loop and is released.
  for (int i = 0; layout_ && i < layout_->Count(); ++i) CreateTemplateControl(i);
  layout_.reset();
  // The priority field needs both its control in the template and a registered maker. Lacking
  // either, priorityEdit_ stays null, which its users check for.
  if (GetDlgItem(Handle(), IDC_PROCESS_PRIORITY)) {
    if (PriorityFieldMaker make = GetPriorityFieldMaker())
      priorityEdit_ = make(this, IDC_PROCESS_PRIORITY, 5, 5, 2147483647);
  }
  gauge_ = new TvProcGauge(this);
  owl::Window::SetupWindow();
  // The value and the gauge's place are set only after the base setup, since PlaceGauge does
  // nothing while the gauge has no handle.
  if (priorityEdit_) priorityEdit_->SetValue(static_cast<int32_t>(priority));
  PlaceGauge();
  // Windows gives MDI children a sizing border and a maximise box by default, so both are taken
  // off after creation. The frame is cached, and SWP_FRAMECHANGED makes the new style take effect.
  LONG style = GetWindowLongA(Handle(), GWL_STYLE);
  SetWindowLongA(Handle(), GWL_STYLE, style & ~(WS_THICKFRAME | WS_MAXIMIZEBOX));
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowLook(ProcessLookOf(state, endReason, flags), ProcessStateText(state, endReason));
  // The run starts as soon as the window exists.
  PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(Handle(), IDOK)));
  // A hidden process still starts: its click is already in the queue.
  if (flags & kProcHidden) Show(SW_HIDE);
}

// Lays the gauge inside the template's frame control, one pixel in on each side so that the
// frame's edge stays visible: a frame of 100 by 20 holds a gauge of 98 by 18.
void WProcess::PlaceGauge() {
  HWND frame = GetDlgItem(Handle(), IDC_PROCESS_GAUGE_FRAME);
  if (!frame || !gauge_ || !gauge_->Handle()) return;
  RECT r;
  GetWindowRect(frame, &r);
  // A RECT is passed as two points, which moves both corners from screen to client coordinates in
  // one call.
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
  InflateRect(&r, -1, -1);
  SetWindowPos(gauge_->Handle(), frame, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
}

// The core is asked first; when it refuses, the base window is not asked at all.
bool WProcess::CanClose() { return MayClose() && owl::Window::CanClose(); }

void WProcess::Paint(HDC dc, bool, PAINTSTRUCT&) {
  if (IsIconic(Handle())) PaintIconic(dc);
}

void WProcess::PaintIconic(HDC dc) {
  RECT r;
  GetClientRect(Handle(), &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawFrame3D(dc, r, kFrameRidge, 1, RGB(255, 255, 255), GetSysColor(COLOR_BTNSHADOW));
  InflateRect(&r, -6, -6);
  IconicTitle title = IconicTitleOf(state);
  COLORREF color = title.color == IconicColor::kGreen ? RGB(0, 128, 0)
                   : title.color == IconicColor::kRed ? RGB(255, 0, 0)
                                                      : GetSysColor(COLOR_WINDOWTEXT);
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(dc, color);
  HGDIOBJ oldFont = SelectObject(dc, iconTitleFont_.Handle());
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  DrawTextA(dc, title.text, -1, &r, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  // The height was measured with the title font selected, so the counter starts right below the
  // title line.
  r.top += metrics.tmHeight;
  SelectObject(dc, iconCounterFont_.Handle());
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  std::string counter = IconicCounterText();
  DrawTextA(dc, counter.c_str(), -1, &r, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  // The font put back is the one from the first selection; the second call returned only the title
  // font, and that result is dropped.
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

void WProcess::SetButton(int id, const char* caption, bool enable) {
  HWND control = GetDlgItem(Handle(), id);
  if (!control) return;
  SetWindowTextA(control, caption);
  EnableWindow(control, enable ? TRUE : FALSE);
}

// Dispatches what is queued until the queue is empty or an abort is requested. False means that a
// handler deleted this object, and the caller must return without touching it; a quit still
// answers true.
bool WProcess::DispatchWaiting() {
  // The local copy keeps the flag readable after the object itself is gone.
  std::shared_ptr<bool> alive = AliveToken();
  MSG msg;
  while (!abortRequested && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The program is ending: leave the quit for the application's loop and
    // stop the process.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      abortRequested = true;
      break;
    }
    // Dialog keys such as Tab are handled inside IsDialogMessageA, which then has dispatched the
    // message itself. Either branch can run a handler that closes the window, so the flag is
    // tested after both and before the loop reads abortRequested again.
    if (!Handle() || !IsDialogMessageA(Handle(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (!*alive) return false;
  }
  return true;
}

void WProcess::ShowText(int id, const char* text) {
  if (HWND control = GetDlgItem(Handle(), id)) SetWindowTextA(control, text);
}

void WProcess::ShowLook(const ProcessLook& look, const char* caption) {
  SetButton(IDOK, look.actionCaption, look.actionEnabled);
  // Cancel is only ever switched off here; a look without the flag leaves the button as it is.
  if (look.disableCancel) SetButton(IDCANCEL, "Cancel", false);
  if (gauge_) gauge_->SetLook(look.gaugeMode, caption, InkColor(look.ink), PaperColor(look.paper));
}

void WProcess::ShowPercent(int percent) {
  if (gauge_) gauge_->SetPercent(percent);
}

void WProcess::RedrawIconic() {
  if (Handle() && IsIconic(Handle())) InvalidateRect(Handle(), nullptr, TRUE);
}

bool WProcess::AskToStop() {
  // Without the message manager there is no one to ask: Cancel stops.
  return !messages_ || messages_->Ask(IDS_PROCESS_ASK_STOP) == kAnswerYes;
}

void WProcess::RefuseClose(bool quiet) {
  if (quiet || !messages_)
    MessageBeep(0);
  else
    messages_->Notify(IDS_PROCESS_CANT_CLOSE);
}

// Posted rather than sent, so the calling core code finishes before the window and its object go
// away.
void WProcess::CloseSelf() { Post(WM_CLOSE); }

// A ready or paused process has no step to make, so it sleeps until a message comes. A waiting one
// sleeps for 50 milliseconds at most, or less when input arrives. Other states return at once and
// the next step follows. The range test needs the waiting states to be numbered in one run from
// input to lock.
void WProcess::WaitForWork(int waitState) {
  if (waitState == kProcReady || waitState == kProcPaused)
    WaitMessage();
  else if (waitState >= kProcWaitingInput && waitState <= kProcWaitingLock)
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kWaitingStepMillis, QS_ALLINPUT);
}

void WProcess::CmAction(owl::Message& msg) {
  // A button reports other events under the same id; only a click counts, and the one SetupWindow
  // posts is coded as such.
  if (msg.NotifyCode() != BN_CLICKED) return;
  ActionButton();
}

void WProcess::CmCancel(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  CancelButton();
}

void WProcess::CmHelp(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  owl::Application* app = owl::Application::Current();
  owl::Window* main = app ? app->MainWindow() : nullptr;
  if (main && main->Handle()) SendMessageA(main->Handle(), kMsgHelpRequest, 0, 0);
}

void WProcess::PriorityChanged(owl::Message& msg) {
  if (priorityEdit_ && msg.NotifyCode() == priorityEdit_->ChangedCode())
    priority = static_cast<unsigned>(priorityEdit_->Value());
}

// The gauge is recognised by its window handle, edits and message boxes by their colour type.
// Other controls are offered to Ctl3d, and when it returns no brush the default handling answers.
void WProcess::WMCtlColor(owl::Message& msg) {
  bool gauge = gauge_ && msg.ColorWindow() == gauge_->Handle();
  if (gauge || msg.ColorType() == CTLCOLOR_EDIT || msg.ColorType() == CTLCOLOR_MSGBOX) {
    SetBkColor(msg.ColorDC(), kPaleYellow);
    msg.result = reinterpret_cast<LRESULT>(brush_);
    return;
  }
  if (HBRUSH brush = Ctl3dCtlColorEx(msg.message, msg.wParam, msg.lParam))
    msg.result = reinterpret_cast<LRESULT>(brush);
  else
    DefWndProc(msg);
}

void WProcess::WMChar(owl::Message& msg) {
  // WM_CHAR brings characters, not key codes; the comparison works because both constants equal
  // their characters, 13 and 32.
  if (msg.wParam == VK_RETURN || msg.wParam == VK_SPACE) {
    ActionButton();
    msg.result = 0;
    return;
  }
  DefWndProc(msg);
}

void WProcess::WMWindowKind(owl::Message& msg) { msg.result = kKindProcess; }

void WProcess::WMMDIActivate(owl::Message& msg) {
  owl::Application* app = owl::Application::Current();
  // Windows sends this message to the child losing activation as well as to the one gaining it.
  // Only the gaining one switches accelerators and help context; the base handler runs for both.
  if (msg.MdiActivating()) {
    if (app) {
      if (HACCEL table = LoadAcceleratorsA(app->Instance(), "BaseAccel")) app->SetAccelerators(table);
    }
    if (help_) help_->SetContext(kProcessHelpContext, true);
  }
  owl::Window::WMMDIActivate(msg);
}
