/*
 * Runs dialogs from resource templates through one shared dialog procedure that turns each Win32
 * call into a Message for the object's handlers. Execute and Create put the object in a static
 * pointer before calling Windows, and DlgProc binds it to the first unmapped handle it sees.
 * WM_INITDIALOG then sets up the window, and OK and Cancel both end in Destroy, which picks the
 * call that suits how the dialog was started. The static pointer has no lock, so dialogs must be
 * opened from one thread.
 */
#include "platform/owl/Dialog.h"

#include "platform/owl/Application.h"
#include "platform/owl/HandleMap.h"

namespace owl {

namespace {

std::function<void(Dialog&)>& ModalSeam() {
  static std::function<void(Dialog&)> seam;
  return seam;
}

// Windows gives the same string the same number for the whole session, from 0xC000 up, so it
// cannot clash with WM_ or WM_USER numbers.
UINT SeamMessage() {
  static const UINT message = RegisterWindowMessageA("OwlModalDialogSeam");
  return message;
}

// The dialog whose window is being made; it takes the first unknown handle
// its dialog procedure sees.
Dialog*& CreatingDialog() {
  static Dialog* creating = nullptr;
  return creating;
}

HINSTANCE ModuleInstance() {
  Application* app = Application::Current();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

// Messages whose dialog-procedure answer is the result itself rather than
// "handled" with the result in DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
      return true;
    default:
      return false;
  }
}

}  // namespace

Dialog::Dialog(Window* parent, int resourceId) : Window(parent, nullptr), resourceId_(resourceId) {
  // The template gives the real style; a popup is never taken for an MDI
  // child of a frame parent (which would delete itself off the caller's stack).
  attr.style = WS_POPUP;
  DisableAutoCreate();
  EnableKBHandler();
}

Dialog::Dialog(Window* parent, const char* resourceName)
    : Window(parent, nullptr), resourceName_(resourceName ? resourceName : "") {
  attr.style = WS_POPUP;
  DisableAutoCreate();
  EnableKBHandler();
}

const MessageMap& Dialog::ClassMap() {
  static const MessageMap map(&Window::ClassMap(), {
                                                       OnMessage(WM_INITDIALOG, &Dialog::WMInitDialog),
                                                       OnMessage(WM_CLOSE, &Dialog::WMClose),
                                                       OnCommand(IDOK, &Dialog::CmOk),
                                                       OnCommand(IDCANCEL, &Dialog::CmCancel),
                                                       OnChild(IDOK, &Dialog::CmOk),
                                                       OnChild(IDCANCEL, &Dialog::CmCancel),
                                                   });
  return map;
}

// An empty name selects the numeric id. Otherwise the pointer leads into resourceName_ and holds
// only while that string is unchanged.
LPCSTR Dialog::Template() const {
  return resourceName_.empty() ? MAKEINTRESOURCEA(resourceId_) : resourceName_.c_str();
}

int Dialog::Execute() {
  // A dialog that is already open cannot be run a second time, and answers the same -1 as a failed
  // load.
  if (Handle()) return -1;
  // Set before the window exists, because WMInitDialog and Destroy read it while DialogBoxParamA
  // is still running.
  modal_ = true;
  Dialog*& creating = CreatingDialog();
  // Another dialog may be waiting for its handle at this point, so its pointer is kept and put
  // back after the call.
  Dialog* outer = creating;
  creating = this;
  HWND owner = Parent() ? Parent()->Handle() : nullptr;
  INT_PTR result =
      DialogBoxParamA(ModuleInstance(), Template(), owner, DlgProc, reinterpret_cast<LPARAM>(this));
  creating = outer;
  modal_ = false;
  return static_cast<int>(result);
}

bool Dialog::Create() {
  // Unlike in Execute, an existing window counts as success.
  if (Handle()) return true;
  Dialog*& creating = CreatingDialog();
  Dialog* outer = creating;
  creating = this;
  HWND owner = Parent() ? Parent()->Handle() : nullptr;
  SetCreating(true);
  HWND made =
      CreateDialogParamA(ModuleInstance(), Template(), owner, DlgProc, reinterpret_cast<LPARAM>(this));
  SetCreating(false);
  creating = outer;
  if (!made) {
    SetStatus(kErrorCreateWindow);
    return false;
  }
  // Setup ran inside CreateDialogParamA and may have recorded an error, so having a window is not
  // enough.
  return Status() == kWindowOk;
}

void Dialog::Destroy(int result) {
  if (!Handle()) return;
  // A modal dialog must end through EndDialog, which makes DialogBoxParamA return the result to
  // Execute. A modeless one has no waiting caller, so its result is dropped.
  if (modal_)
    EndDialog(Handle(), result);
  else
    DestroyWindow(Handle());
}

void Dialog::Ok(Message&) {
  // A refusal leaves the slots untouched. The transfer comes before Destroy because it reads from
  // live controls.
  if (!CanClose()) return;
  TransferData(TransferDirection::kGetData);
  Destroy(IDOK);
}

// Skips CanClose and the transfer, so the slots keep their old values.
void Dialog::Cancel(Message&) { Destroy(IDCANCEL); }

void Dialog::DefWndProc(Message& msg) {
  // Only a flag is set: calling DefDlgProcA from here would send the message back into DlgProc
  // without end.
  msg.defaulted = true;
  msg.result = 0;
}

void Dialog::SetModalSeam(std::function<void(Dialog&)> seam) { ModalSeam() = std::move(seam); }

void Dialog::WMInitDialog(Message& msg) {
  SetupWindow();
  // Posted rather than called, so that the seam runs from the modal loop after WM_INITDIALOG has
  // returned.
  if (modal_ && ModalSeam()) PostMessageA(Handle(), SeamMessage(), 0, 0);
  msg.result = TRUE;
}

void Dialog::WMClose(Message& msg) {
  // The dialog manager turns the close into IDCANCEL.
  DefWndProc(msg);
}

void Dialog::WMSeam(Message&) {
  if (ModalSeam()) ModalSeam()(*this);
}

void Dialog::CmOk(Message& msg) {
  // Without a control the notification code is not checked, since an accelerator carries 1 there.
  // From a button only BN_CLICKED (0) counts, not a focus notification.
  if (msg.lParam == 0 || msg.NotifyCode() == BN_CLICKED) Ok(msg);
}

void Dialog::CmCancel(Message& msg) {
  if (msg.lParam == 0 || msg.NotifyCode() == BN_CLICKED) Cancel(msg);
}

INT_PTR CALLBACK Dialog::DlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only dialogs have this procedure, so the object of the handle is one.
  Dialog* dialog = static_cast<Dialog*>(HandleMap::Find(hwnd));
  if (!dialog) {
    Dialog*& creating = CreatingDialog();
    if (!creating || creating->Handle()) return FALSE;
    dialog = creating;
    // Cleared at once, so that no other unknown handle can claim the same object.
    creating = nullptr;
    dialog->Attach(hwnd, false);
  }
  Message msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  if (message == SeamMessage()) {
    dialog->WMSeam(msg);
    return TRUE;
  }
  dialog->Receive(msg);
  if (msg.defaulted) return FALSE;
  if (AnswersDirectly(message)) return static_cast<INT_PTR>(msg.result);
  // Stored just before returning, because a message sent to this dialog from within a handler can
  // overwrite DWLP_MSGRESULT.
  SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, msg.result);
  return TRUE;
}

}  // namespace owl
