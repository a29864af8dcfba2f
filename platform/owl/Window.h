// The window object: a Win32 window together with the object that answers
// its messages through its class's message map, its creation attributes,
// its child objects and an optional scroller.
//
// Ownership. A window object with a parent object is owned by that parent
// and deleted with it (REQUIRES: such objects are made with new). MDI
// children, and windows that asked for it with EnableAutoDelete(), delete
// themselves on their final message (WM_NCDESTROY), but not while their own
// Create runs: a window that fails to be made stays its creator's to
// delete. The application owns its main window; a modal dialog lives on
// its caller's stack.
//
// Commands. A menu or accelerator command goes to the window that received
// it. A window offers a command first to its own table (OnCommand), then to
// DefCommandProc, whose default offers it to the child that holds the
// keyboard focus; the receiver then falls back to its window procedure,
// any other window declines, so that the window above it handles it. An
// MDI frame offers each command to its active child before itself.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Message.h"
#include "platform/owl/MessageMap.h"

namespace owl {

class Scroller;

// Where a window goes on the screen and how it looks, kept equal to the last
// normal (neither minimised nor maximised) position and size once it exists:
// screen coordinates for top-level windows, the parent's client coordinates
// for child windows (MDI children: the MDI client's).
struct CreationAttributes {
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  int id = 0;             // control id of a child window
  HMENU menu = nullptr;   // menu of a top-level window
  void* param = nullptr;  // the creation parameter handed to CreateWindowEx
};

enum class TransferDirection {
  kSetData,  // from the transfer slots into the controls
  kGetData,  // from the controls into the transfer slots
};

// Window statuses (Status()).
constexpr int kWindowOk = 0;
constexpr int kErrorRegisterClass = -1;
constexpr int kErrorCreateWindow = -2;
constexpr int kErrorInvalidChild = -3;  // a child could not be created or attached

class Window {
 public:
  // A window with the given parent object (null for a top-level window).
  // A child of an MDI frame that is neither popup nor WS_CHILD is an MDI child.
  Window(Window* parent, const char* title);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  static const MessageMap& ClassMap();
  virtual const MessageMap& GetMessageMap() const { return ClassMap(); }

  // The object of a window handle, or null.
  static Window* FromHandle(HWND hwnd);

  HWND Handle() const { return hwnd_; }
  Window* Parent() const { return parent_; }
  const std::string& Title() const { return title_; }
  int Status() const { return status_; }
  void SetStatus(int status) { status_ = status; }

  CreationAttributes attr;

  // Registers the window class when needed, creates the window (an MDI
  // child through the frame's MDI client) and calls SetupWindow. A window of
  // a system class (edit, button, MDI client ...) is subclassed once made.
  virtual bool Create();
  // Runs once the window exists: creates the child windows whose objects
  // exist (attaching those that come from a resource by their id), then
  // fills the controls from their transfer slots.
  virtual void SetupWindow();
  virtual const char* GetClassName() const;
  virtual void GetWindowClass(WNDCLASSA& wc);
  // A child object made before its parent's window is created with it,
  // unless auto-creation is switched off.
  void DisableAutoCreate() { autoCreate_ = false; }
  // The object is attached to the parent's existing child window of its id
  // instead of creating one (controls of dialog resources).
  void SetFromResource(int id);
  bool IsFromResource() const { return fromResource_; }

  // True when the window and all its children agree to close.
  virtual bool CanClose();
  // Closes the window when CanClose agrees.
  void CloseWindow();
  // Destroys the window (an MDI child through its MDI client). An object
  // that deletes itself is gone when this returns.
  virtual void Destroy();
  void EnableAutoDelete() { autoDelete_ = true; }

  virtual void Paint(HDC dc, bool erase, PAINTSTRUCT& ps);

  // Defaults of the dispatch: messages, commands and child notifications
  // without a handler in the table.
  virtual void DefWndProc(Message& msg);
  virtual void DefCommandProc(Message& msg);
  virtual void DefChildProc(Message& msg);
  // Offers a command to this window; true when it was handled here or below.
  virtual bool OfferCommand(Message& msg);

  // Called on activation and deactivation (WM_ACTIVATE, WM_MDIACTIVATE).
  // The default makes a keyboard handler the application's keyboard window.
  virtual void ActivationResponse(int activeState, bool iconic);
  // The window takes dialog keys (Tab, arrows) while it is active.
  void EnableKBHandler() { kbHandler_ = true; }
  bool IsKBHandler() const { return kbHandler_; }

  virtual bool IsMdiFrame() const { return false; }
  virtual bool IsMdiClient() const { return false; }
  // The MDI client window of a frame, null for other windows.
  virtual HWND MdiClientHandle() const { return nullptr; }
  bool IsMdiChild() const;

  // Child objects in creation order. The callback may close or delete
  // children; those already gone are skipped.
  void ForEach(const std::function<void(Window&)>& action);
  Window* FirstThat(const std::function<bool(Window&)>& test);
  Window* ChildWithId(int id) const;

  Scroller* GetScroller() const { return scroller_.get(); }
  void SetScroller(std::unique_ptr<Scroller> scroller);

  // Moves data between every child control and its transfer slot.
  virtual void TransferData(TransferDirection direction);
  // One control's share of TransferData; nothing for plain windows.
  virtual void Transfer(TransferDirection direction);

  // A child control that the parent routes owner-draw and scroll messages
  // to: DrawItem is WM_DRAWITEM for a child of this window by default, and
  // a control's own drawing for controls.
  virtual void DrawItem(DRAWITEMSTRUCT& item);
  // WM_MEASUREITEM for this control; false leaves it to the parent's default.
  virtual bool MeasureItem(MEASUREITEMSTRUCT& item);
  // WM_HSCROLL or WM_VSCROLL of this control, before its parent's handler.
  virtual void ScrollNotification(Message& msg);

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void Show(int command);
  void SetCaption(const char* text);
  std::string GetCaption() const;

 protected:
  // Handlers of the base table. Derived handlers of the same messages call
  // them when they want the library's handling.
  void WMCommand(Message& msg);
  void WMPaint(Message& msg);
  void WMSize(Message& msg);
  void WMHScroll(Message& msg);
  void WMVScroll(Message& msg);
  void WMClose(Message& msg);
  void WMDestroy(Message& msg);
  void WMDrawItem(Message& msg);
  void WMMeasureItem(Message& msg);
  void WMActivate(Message& msg);
  void WMMDIActivate(Message& msg);

  // A notification or scroll message of a child control: its table entry
  // by the control's id, else DefChildProc.
  void RouteChildMessage(Message& msg);
  // The direct child object whose window holds the keyboard focus.
  Window* FocusChild() const;

  // Creation support for the window kinds that create their windows their
  // own way (dialogs): the object that takes the next unknown handle.
  static Window*& CreatingWindow();
  // Binds the object to its window, subclassing a window of another class
  // unless told not to (dialogs keep their dialog procedure).
  void Attach(HWND hwnd, bool subclass = true);
  // Set around the call that makes the window, during which the final
  // message of a failed creation does not delete the object.
  void SetCreating(bool on) { inCreate_ = on; }
  // Handles one message: bookkeeping, dispatch, and the final message.
  void Receive(Message& msg);
  static LRESULT CALLBACK StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Dispatch(Message& msg);
  void RecordNormalPosition(const Message& msg);
  void FinalMessage();
  bool RegisterWindowClass();
  bool CreateChildren();
  bool HasChild(const Window* child) const;
  void RemoveChild(Window* child);

  HWND hwnd_ = nullptr;
  Window* parent_;
  std::string title_;
  std::vector<Window*> children_;
  std::unique_ptr<Scroller> scroller_;
  WNDPROC defaultProc_ = DefWindowProcA;
  bool ownClass_ = true;
  int status_ = kWindowOk;
  bool autoCreate_ = true;
  bool fromResource_ = false;
  bool autoDelete_ = false;
  bool kbHandler_ = false;
  bool inDestructor_ = false;
  bool inCreate_ = false;
};

}  // namespace owl
