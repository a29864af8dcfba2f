/*
 * Joins a Win32 window to an object. Create makes the window, and its first message binds the
 * handle to the object waiting in CreatingWindow; windows of system classes are bound and
 * subclassed once creation returns. From then on StdWndProc finds the object by handle, Receive
 * keeps the recorded position current, and Dispatch picks a handler from the message map or falls
 * back to the saved window procedure. The final message unbinds the handle and may delete the
 * object, so code that destroys a window must not assume its object survives.
 */
#include "platform/owl/Window.h"

#include <algorithm>

#include "platform/owl/Application.h"
#include "platform/owl/HandleMap.h"
#include "platform/owl/Scroller.h"

namespace owl {

namespace {

HINSTANCE ModuleInstance() {
  Application* app = Application::Current();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

}  // namespace

Window::Window(Window* parent, const char* title) : parent_(parent), title_(title ? title : "") {
  // Without a parent the window starts hidden; under an MDI frame it starts visible and, with
  // neither WS_CHILD nor WS_POPUP, passes IsMdiChild's style test.
  if (parent_ == nullptr || parent_->IsMdiFrame()) {
    attr.style = parent_ ? WS_OVERLAPPEDWINDOW | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    attr.x = attr.y = attr.w = attr.h = CW_USEDEFAULT;
  } else {
    attr.style = WS_CHILD | WS_VISIBLE;
  }
  if (parent_) parent_->children_.push_back(this);
}

Window::~Window() {
  // Stops FinalMessage from deleting the object a second time. While the window is being
  // destroyed, virtual calls reach Window's own versions, because the derived parts are already
  // gone.
  inDestructor_ = true;
  if (hwnd_) DestroyWindow(hwnd_);
  // Still set when the final message did not reach this object, so the mapping is dropped by hand.
  if (hwnd_) {
    HandleMap::Remove(hwnd_);
    hwnd_ = nullptr;
  }
  std::vector<Window*> children = children_;
  // Each child's destructor removes it from children_, and deleting one may delete others, hence
  // the copy and the check.
  for (Window* child : children) {
    if (HasChild(child)) delete child;
  }
  if (parent_) parent_->RemoveChild(this);
  if (Application* app = Application::Current()) app->Forget(this);
}

const MessageMap& Window::ClassMap() {
  static const MessageMap map(nullptr, {
                                           OnMessage(WM_COMMAND, &Window::WMCommand),
                                           OnMessage(WM_PAINT, &Window::WMPaint),
                                           OnMessage(WM_SIZE, &Window::WMSize),
                                           OnMessage(WM_HSCROLL, &Window::WMHScroll),
                                           OnMessage(WM_VSCROLL, &Window::WMVScroll),
                                           OnMessage(WM_CLOSE, &Window::WMClose),
                                           OnMessage(WM_DESTROY, &Window::WMDestroy),
                                           OnMessage(WM_DRAWITEM, &Window::WMDrawItem),
                                           OnMessage(WM_MEASUREITEM, &Window::WMMeasureItem),
                                           OnMessage(WM_ACTIVATE, &Window::WMActivate),
                                           OnMessage(WM_MDIACTIVATE, &Window::WMMDIActivate),
                                       });
  return map;
}

Window* Window::FromHandle(HWND hwnd) { return HandleMap::Find(hwnd); }

Window*& Window::CreatingWindow() {
  static Window* creating = nullptr;
  return creating;
}

bool Window::IsMdiChild() const {
  // A plain child of the frame (the status bar) is no MDI child.
  return parent_ != nullptr && parent_->IsMdiFrame() && !IsMdiClient() &&
         (attr.style & (WS_POPUP | WS_CHILD)) == 0;
}

void Window::SetFromResource(int id) {
  fromResource_ = true;
  attr.id = id;
}

const char* Window::GetClassName() const { return "OwlWindow"; }

void Window::GetWindowClass(WNDCLASSA& wc) {
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = StdWndProc;
  wc.hInstance = ModuleInstance();
  wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
}

bool Window::RegisterWindowClass() {
  const char* name = GetClassName();
  WNDCLASSA wc = {};
  if (GetClassInfoA(ModuleInstance(), name, &wc) || GetClassInfoA(nullptr, name, &wc)) {
    ownClass_ = wc.lpfnWndProc == StdWndProc;
    return true;
  }
  GetWindowClass(wc);
  wc.lpszClassName = name;
  ownClass_ = wc.lpfnWndProc == StdWndProc;
  return RegisterClassA(&wc) != 0;
}

bool Window::Create() {
  if (hwnd_) return true;
  if (!RegisterWindowClass()) {
    status_ = kErrorRegisterClass;
    return false;
  }
  // Creating one window can create another, so the previous waiting object is saved and put back
  // afterwards.
  Window*& creating = CreatingWindow();
  Window* outer = creating;
  creating = this;
  SetCreating(true);
  HWND made = nullptr;
  HWND parentHandle = parent_ ? parent_->Handle() : nullptr;
  if (IsMdiChild()) {
    MDICREATESTRUCTA mcs = {};
    mcs.szClass = GetClassName();
    mcs.szTitle = title_.c_str();
    mcs.hOwner = ModuleInstance();
    mcs.x = attr.x;
    mcs.y = attr.y;
    mcs.cx = attr.w;
    mcs.cy = attr.h;
    mcs.style = attr.style;
    mcs.lParam = reinterpret_cast<LPARAM>(attr.param);
    HWND client = parent_->MdiClientHandle();
    if (client)
      made = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  } else {
    HMENU menuOrId =
        (attr.style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(attr.id)) : attr.menu;
    made = CreateWindowExA(attr.exStyle, GetClassName(), title_.c_str(), attr.style, attr.x, attr.y, attr.w,
                           attr.h, parentHandle, menuOrId, ModuleInstance(), attr.param);
  }
  creating = outer;
  SetCreating(false);
  if (!made) {
    status_ = kErrorCreateWindow;
    return false;
  }
  // A system class has its own procedure, so StdWndProc did not see the creation messages and the
  // binding happens here.
  if (hwnd_ == nullptr) Attach(made);
  RecordNormalPosition(Message{});
  // A scroller set before the window existed could not measure a page or set its bars; do both
  // now.
  if (scroller_) {
    scroller_->SetPageSize();
    scroller_->SetRange(scroller_->XRange(), scroller_->YRange());
  }
  // A failed child sets the status, so Create can return false here although this window exists.
  SetupWindow();
  return status_ == kWindowOk;
}

void Window::Attach(HWND hwnd, bool subclass) {
  hwnd_ = hwnd;
  // Mapped before the subclassing below, so that StdWndProc finds the object as soon as it is
  // installed.
  HandleMap::Add(hwnd, this);
  WNDPROC proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  if (!subclass) {
    ownClass_ = false;
  } else if (proc == StdWndProc) {
    // The class already uses StdWndProc; saving that as defaultProc_ would make DefWndProc call
    // itself without end. MDI children need their own default procedure.
    ownClass_ = true;
    defaultProc_ = IsMdiChild() ? DefMDIChildProcA : DefWindowProcA;
  } else {
    ownClass_ = false;
    defaultProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc)));
  }
}

void Window::SetupWindow() {
  if (!CreateChildren()) status_ = kErrorInvalidChild;
  TransferData(TransferDirection::kSetData);
}

bool Window::CreateChildren() {
  bool ok = true;
  std::vector<Window*> children = children_;
  for (Window* child : children) {
    if (!HasChild(child) || child->hwnd_) continue;
    // The resource already made this control, so it is found by id, bound and set up here, as
    // Create would have done.
    if (child->fromResource_) {
      HWND control = GetDlgItem(hwnd_, child->attr.id);
      if (!control) {
        ok = false;
        continue;
      }
      child->Attach(control);
      child->RecordNormalPosition(Message{});
      child->SetupWindow();
    } else if (child->autoCreate_ && !child->Create()) {
      ok = false;
    }
  }
  return ok;
}

bool Window::CanClose() {
  // The search looks for a child that refuses: null means all agree. Children without a window
  // have no say.
  return FirstThat([](Window& child) { return child.Handle() && !child.CanClose(); }) == nullptr;
}

void Window::CloseWindow() {
  if (CanClose()) Destroy();
}

void Window::Destroy() {
  if (!hwnd_) return;
  HWND client = IsMdiChild() ? parent_->MdiClientHandle() : nullptr;
  if (client)
    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd_), 0);
  else
    DestroyWindow(hwnd_);
}

void Window::Paint(HDC, bool, PAINTSTRUCT&) {}

void Window::DefWndProc(Message& msg) {
  msg.result = CallWindowProcA(defaultProc_, msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

bool Window::OfferCommand(Message& msg) {
  msg.declined = false;
  if (const MapEntry* entry = GetMessageMap().Find(EntryKind::kCommand, msg.CommandId())) {
    (this->*entry->handler)(msg);
    return true;
  }
  DefCommandProc(msg);
  return !msg.declined;
}

// Say command 100 reaches a frame with no entry for it. The focused child is offered it first;
// msg.hwnd is not the child's handle, so a child without an entry sets declined. Back in the frame
// the handles match, so declined is cleared and the default procedure runs.
void Window::DefCommandProc(Message& msg) {
  Window* focus = FocusChild();
  if (focus && focus->OfferCommand(msg)) return;
  if (msg.hwnd == hwnd_) {
    msg.declined = false;
    DefWndProc(msg);
  } else {
    msg.declined = true;
  }
}

void Window::DefChildProc(Message& msg) { DefWndProc(msg); }

void Window::ActivationResponse(int activeState, bool) {
  Application* app = Application::Current();
  if (!kbHandler_ || !app) return;
  // On deactivation the registration is cleared only if it is still this window's; another window
  // may have claimed it first.
  if (activeState != WA_INACTIVE)
    app->SetKBHandler(this);
  else if (app->KBHandler() == this)
    app->SetKBHandler(nullptr);
}

bool Window::HasChild(const Window* child) const {
  return std::find(children_.begin(), children_.end(), child) != children_.end();
}

void Window::RemoveChild(Window* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Window::ForEach(const std::function<void(Window&)>& action) {
  std::vector<Window*> children = children_;
  for (Window* child : children) {
    if (HasChild(child)) action(*child);
  }
}

Window* Window::FirstThat(const std::function<bool(Window&)>& test) {
  std::vector<Window*> children = children_;
  for (Window* child : children) {
    if (HasChild(child) && test(*child)) return child;
  }
  return nullptr;
}

Window* Window::ChildWithId(int id) const {
  for (Window* child : children_) {
    if (child->attr.id == id) return child;
  }
  return nullptr;
}

void Window::SetScroller(std::unique_ptr<Scroller> scroller) { scroller_ = std::move(scroller); }

void Window::TransferData(TransferDirection direction) {
  ForEach([direction](Window& child) { child.Transfer(direction); });
}

void Window::Transfer(TransferDirection) {}

void Window::DrawItem(DRAWITEMSTRUCT& item) {
  if (item.CtlType == ODT_MENU) return;
  if (Window* control = ChildWithId(static_cast<int>(item.CtlID))) control->DrawItem(item);
}

bool Window::MeasureItem(MEASUREITEMSTRUCT&) { return false; }

void Window::ScrollNotification(Message&) {}

LRESULT Window::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return hwnd_ ? SendMessageA(hwnd_, message, wParam, lParam) : 0;
}

bool Window::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
  return hwnd_ && PostMessageA(hwnd_, message, wParam, lParam);
}

void Window::Show(int command) {
  if (hwnd_) ShowWindow(hwnd_, command);
}

void Window::SetCaption(const char* text) {
  title_ = text ? text : "";
  if (hwnd_) SetWindowTextA(hwnd_, title_.c_str());
}

std::string Window::GetCaption() const {
  if (!hwnd_) return title_;
  int length = GetWindowTextLengthA(hwnd_);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = GetWindowTextA(hwnd_, &text[0], length + 1);
  // The reported length can exceed the real one, so the text is cut to what was copied.
  text.resize(static_cast<size_t>(std::max(copied, 0)));
  return text;
}

void Window::WMCommand(Message& msg) {
  // A zero lParam marks a menu or accelerator command; controls send their handle there.
  if (msg.lParam == 0)
    OfferCommand(msg);
  else
    RouteChildMessage(msg);
}

void Window::RouteChildMessage(Message& msg) {
  // Scroll messages carry no id, so it is read from the control's handle.
  int id = msg.message == WM_COMMAND ? msg.CommandId() : GetDlgCtrlID(msg.ControlHandle());
  if (const MapEntry* entry = GetMessageMap().Find(EntryKind::kChild, static_cast<UINT>(id)))
    (this->*entry->handler)(msg);
  else
    DefChildProc(msg);
}

void Window::WMPaint(Message& msg) {
  // Controls and other windows of system classes paint themselves.
  if (!ownClass_ && !IsMdiClient()) {
    DefWndProc(msg);
    return;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  // With position 3 and a unit of 8 pixels the origin moves to -24, so drawing at 24 lands at the
  // client edge. Paint can therefore use unscrolled coordinates; the origin is restored before
  // EndPaint.
  if (scroller_) scroller_->BeginView(dc);
  Paint(dc, ps.fErase != 0, ps);
  if (scroller_) scroller_->EndView(dc);
  EndPaint(hwnd_, &ps);
  msg.result = 0;
}

void Window::WMSize(Message& msg) {
  // A minimised window has no client area, which would shrink the page to 1.
  if (scroller_ && msg.SizeType() != SIZE_MINIMIZED) scroller_->SetPageSize();
  DefWndProc(msg);
}

void Window::WMHScroll(Message& msg) {
  if (msg.lParam != 0) {
    if (Window* control = FromHandle(msg.ScrollBarHandle())) control->ScrollNotification(msg);
    RouteChildMessage(msg);
  } else if (scroller_) {
    scroller_->HScroll(msg.ScrollCode());
    msg.result = 0;
  } else {
    DefWndProc(msg);
  }
}

void Window::WMVScroll(Message& msg) {
  if (msg.lParam != 0) {
    if (Window* control = FromHandle(msg.ScrollBarHandle())) control->ScrollNotification(msg);
    RouteChildMessage(msg);
  } else if (scroller_) {
    scroller_->VScroll(msg.ScrollCode());
    msg.result = 0;
  } else {
    DefWndProc(msg);
  }
}

void Window::WMClose(Message& msg) {
  // The default procedure is not called, as it would destroy the window even when CanClose
  // refuses. The object may be gone after CloseWindow, but msg belongs to the caller.
  CloseWindow();
  msg.result = 0;
}

void Window::WMDestroy(Message& msg) {
  Application* app = Application::Current();
  if (app && app->MainWindow() == this) PostQuitMessage(0);
  DefWndProc(msg);
}

void Window::WMDrawItem(Message& msg) {
  DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(msg.lParam));
  msg.result = TRUE;
}

void Window::WMMeasureItem(Message& msg) {
  auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam);
  // Found by id, not handle: a control can be measured during its own creation, before it is bound
  // to its object.
  Window* control = item.CtlType == ODT_MENU ? nullptr : ChildWithId(static_cast<int>(item.CtlID));
  if (control && control->MeasureItem(item))
    msg.result = TRUE;
  else
    DefWndProc(msg);
}

void Window::WMActivate(Message& msg) {
  ActivationResponse(msg.ActiveState(), msg.Minimized());
  DefWndProc(msg);
}

void Window::WMMDIActivate(Message& msg) {
  // An MDI client receives the same message as a request to activate a child, so only MDI children
  // respond.
  if (IsMdiChild()) ActivationResponse(msg.MdiActivating() ? WA_ACTIVE : WA_INACTIVE, IsIconic(hwnd_) != 0);
  DefWndProc(msg);
}

Window* Window::FocusChild() const {
  // Climbs from the focus window, so focus in an edit inside a child panel yields the panel.
  for (HWND h = GetFocus(); h && h != hwnd_; h = GetParent(h)) {
    Window* window = FromHandle(h);
    if (window && window->parent_ == this) return window;
  }
  return nullptr;
}

void Window::RecordNormalPosition(const Message& msg) {
  if (!hwnd_ || IsIconic(hwnd_) || IsZoomed(hwnd_)) return;
  if (msg.message == WM_SIZE && msg.SizeType() != SIZE_RESTORED) return;
  RECT r;
  if (!GetWindowRect(hwnd_, &r)) return;
  // Both corners are converted from screen to parent coordinates: with the parent's client at
  // screen x 100, left 130 and right 230 become 30 and 130, giving x 30 and w 100.
  if (GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD)
    MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  attr.x = r.left;
  attr.y = r.top;
  attr.w = r.right - r.left;
  attr.h = r.bottom - r.top;
}

void Window::Dispatch(Message& msg) {
  if (const MapEntry* entry = GetMessageMap().Find(EntryKind::kMessage, msg.message))
    (this->*entry->handler)(msg);
  else
    DefWndProc(msg);
}

void Window::Receive(Message& msg) {
  if (msg.message == WM_MOVE || msg.message == WM_SIZE) RecordNormalPosition(msg);
  bool final = msg.message == WM_NCDESTROY;
  Dispatch(msg);
  // For other messages nothing of the object is used after Dispatch, since a handler such as
  // WMClose may have deleted it.
  if (final) FinalMessage();
}

void Window::FinalMessage() {
  HandleMap::Remove(hwnd_);
  hwnd_ = nullptr;
  Application* app = Application::Current();
  if (app && app->KBHandler() == this) app->SetKBHandler(nullptr);
  // Must stay last, as no member may be used afterwards. A running destructor or Create leaves the
  // delete to whoever already has that duty.
  if ((autoDelete_ || IsMdiChild()) && !inDestructor_ && !inCreate_) delete this;
}

LRESULT CALLBACK Window::StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = HandleMap::Find(hwnd);
  if (!window) {
    Window*& creating = CreatingWindow();
    // An unknown handle belongs to the waiting object if that has no window yet; the slot is then
    // emptied so that no second window is bound to it. Other unknown windows get the default
    // procedure.
    if (!creating || creating->hwnd_) return DefWindowProcA(hwnd, message, wParam, lParam);
    window = creating;
    creating = nullptr;
    window->Attach(hwnd);
  }
  Message msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  window->Receive(msg);
  return msg.result;
}

}  // namespace owl
