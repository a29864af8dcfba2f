// The form on the desktop: its "&Form" popup in the frame's menu bar, the
// enabling of its menus, its accelerators and help context while active,
// its context menus and F6 among its panes. What is enabled in which state
// is FormMenuState's; this file reads the form and applies the answers.
#include <windows.h>

#include "db/views/DatabaseView.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDesign.h"
#include "forms/exchange/FormExchange.h"
#include "forms/controls/FormScrollBox.h"
#include "forms/datawindow/ScrollForm.h"
#include "reports/run/AttachedReport.h"
#include "platform/owl/Application.h"
#include "platform/owl/Scroller.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/windows/MenuMerge.h"
#include "services/windows/TvMDIChild.h"

namespace {

constexpr int kFormMenuPosition = 4;
// These two serve both as the form's mode and as positions in the shared menu: FormPopup(kRunMenu)
// is the popup at 0, FormPopup(kDesignMenu) the one at 1.
constexpr int kRunMenu = 0;
constexpr int kDesignMenu = 1;
constexpr int kLastFormPopup = 5;
constexpr int kDesignPane = 2;

// Null when there is no shared menu or the position holds no submenu.
HMENU FormPopup(int position) {
  HMENU shared = SharedDataMenu();
  return shared ? GetSubMenu(shared, position) : nullptr;
}

// Which of the form's popups (or their submenus) a menu is: the run ones
// (0 and 2), the design ones (1, 3, 4, 5), or -1.
int FormPopupMode(HMENU menu) {
  // Compares handles, first the popup itself and then its direct submenus, one level deep. A
  // submenu of the popup at position 4 therefore counts as design. The first position without a
  // popup ends the search with -1.
  for (int position = 0; position <= kLastFormPopup; ++position) {
    HMENU popup = FormPopup(position);
    if (!popup) return -1;
    bool match = popup == menu;
    for (int i = 0; !match && i < GetMenuItemCount(popup); ++i) match = GetSubMenu(popup, i) == menu;
    if (match) return position == 0 || position == 2 ? kRunMenu : kDesignMenu;
  }
  return -1;
}

// The undo item carries the undo list's text (design mode).
void SetUndoItem(HMENU menu, UINT command, const FormMenuState& state) {
  // ModifyMenuA replaces the command as well as the text, so an item found as CM_EDIT_UNDO is
  // CM_DESIGN_UNDO from here on. Later steps must look it up under the new command.
  ModifyMenuA(menu, command, MF_BYCOMMAND | MF_STRING | (state.canUndo ? MF_ENABLED : MF_GRAYED),
              CM_DESIGN_UNDO, state.undoText.c_str());
}

// Each table is loaded once, for every form.
HACCEL LoadOnce(HACCEL& table, const char* name) {
  // `table` is a static of the calling function. While there is no application, or when loading
  // fails, it stays null and the next call tries again.
  owl::Application* app = owl::Application::Current();
  if (!table && app) table = LoadAcceleratorsA(app->Instance(), name);
  return table;
}

HACCEL RunAccelerators() {
  static HACCEL table = nullptr;
  return LoadOnce(table, "MainAccel");
}

HACCEL DesignAccelerators() {
  static HACCEL table = nullptr;
  return LoadOnce(table, "FormDesAccel");
}

}  // namespace

// All three conditions must hold. The owner is tested first because its definition is read through
// that pointer.
bool Form::IsListEditForm() const {
  return owner_ && TestOptions(kOptOwned) && owner_->Def().objectType == 3;
}

// Takes a fresh snapshot on each call, so a state must not be kept across a change of the form.
// The host, view, exchange and design may each be absent and are tested before use.
FormMenuState Form::MenuState() const {
  FormMenuState s;
  s.active = TestOptions(kOptTopLevel) && activePane_ == -1;
  s.designMode = designMode_;
  s.iconic = host_ && host_->Handle() && IsIconic(host_->Handle());
  s.designChanged = designChanged_;
  s.controlCount = static_cast<int>(controls_.size());
  s.recordChanged = recordChanged_;
  s.newRecord = newRecord_;
  s.ownedPopup = def_.ownedPopup != 0;
  s.listEditForm = IsListEditForm();
  s.canAdd = canAdd_;
  s.permissions = def_.permissions;
  // Either sign of a running process is enough: the form's own mode, or an exchange that reports
  // itself running.
  s.processRunning = processMode_ != 0 || (exchange_ && exchange_->Running());
  s.sortsThroughSorter = view_ && view_->GetIndex() == -1;
  s.hasSearchWindow = def_.hasSearchWindow != 0;
  s.filterInForce = filterGroup_ != -1;
  s.dxEnabled = def_.dxEnabled != 0;
  s.hasTemplate = design_ && design_->exchange != nullptr;
  s.hasReportId = !def_.reportId.empty();
  s.reportAttached = Attached().IsOpen();
  s.newRecordMode = newRecordMode_;
  // Last, so that the designer writes over a filled state. Undo, tab order and selection are not
  // set above; in run mode they keep their defaults, which leaves undo grey and the selection
  // empty.
  if (designMode_ && designer_) designer_->FillMenuState(s);
  return s;
}

// Keeps at most one of the two popups in the bar as "&Form": the other mode's popup is taken out
// before the current one goes in. Asking for `on` while the host is not the active child removes
// the popup instead. The choice rests on designMode_ as it is at the time of the call.
void Form::MergeMenu(bool on) {
  if (!TestOptions(kOptTopLevel) || !host_ || !host_->Handle()) return;
  HWND frame = FrameHandle();
  HWND client = GetParent(host_->Handle());
  HMENU current = FormPopup(designMode_ ? kDesignMenu : kRunMenu);
  if (on && HostIsActiveChild()) {
    RemovePopupMenu(frame, FormPopup(designMode_ ? kRunMenu : kDesignMenu), 0, client, true);
    InsertPopupMenu(frame, current, kFormMenuPosition, "&Form", client, true);
  } else {
    RemovePopupMenu(frame, current, 0, client, true);
  }
}

// Greys or enables the run popup as a whole in the frame's bar. In design mode it does nothing, so
// the design popup is not greyed here.
void Form::EnableMenu(bool on) {
  if (!TestOptions(kOptTopLevel) || designMode_) return;
  HWND frame = FrameHandle();
  HMENU bar = frame ? GetMenu(frame) : nullptr;
  HMENU popup = FormPopup(kRunMenu);
  if (!bar || !popup) return;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    // Searched by handle, since the position in the bar depends on which other popups are merged
    // in.
    if (GetSubMenu(bar, i) != popup) continue;
    EnableMenuItem(bar, static_cast<UINT>(i), MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    // A changed menu bar is not repainted by itself.
    DrawMenuBar(frame);
    return;
  }
}

// The frame menu holds a shared popup only while a form's host is active:
// a closing form takes its popup along unless another host is active.
void Form::ForgetFrameMenu() {
  if (!TestOptions(kOptTopLevel) || !host_ || !host_->Handle()) return;
  HWND client = GetParent(host_->Handle());
  HWND active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
  // With no active child, or with this form's own host still active, the popups go; another active
  // host keeps them.
  if (active && active != host_->Handle()) return;
  // Both are removed, whichever mode the form is in.
  for (int mode : {kRunMenu, kDesignMenu}) RemovePopupMenu(FrameHandle(), FormPopup(mode), 0, client, true);
}

void Form::MDIActivate(bool activating, HWND activated, HWND deactivated) {
  DataWindow::MDIActivate(activating, activated, deactivated);
  if (Kind() == 0 || !TestOptions(kOptTopLevel)) return;
  // The order matters: EnableMenu looks for the popup in the bar, so MergeMenu has to insert it
  // first. It then comes up grey if an embedded list is the active pane.
  MergeMenu(activating);
  EnableMenu(activePane_ == -1);
}

// Gives the keyboard to, or takes it from, whichever pane activePane_ names. Deactivating leaves
// activePane_ alone, so a form left while list 1 was active hands the keyboard back to list 1 when
// it returns. Design mode resets it to the form itself.
void Form::SetActiveContext(bool active) {
  owl::Application* app = owl::Application::Current();
  const std::vector<ScrollForm*>& lists = EmbeddedLists();
  if (active && designMode_) {
    SetAccelerators(DesignAccelerators());
    if (app && app->KBHandler() == this) app->SetKBHandler(nullptr);
    activePane_ = -1;
  } else if (active && activePane_ >= 0 && activePane_ < static_cast<int>(lists.size())) {
    ScrollForm* list = lists[static_cast<size_t>(activePane_)];
    list->SetActiveContext(true);
    if (auto* region = dynamic_cast<FormScrollBox*>(list->Parent())) region->SetActive(true);
    // The "&Form" popup stays grey while a list has the keyboard.
    EnableMenu(false);
    // Leaves before the base class call and the status text below: the list's own SetActiveContext
    // has taken over, and the form must not claim the context as well.
    return;
  } else if (active) {
    // Also reached with an index past the end of the lists, which falls back to the form.
    activePane_ = -1;
    if (app) app->SetKBHandler(this);
    SetAccelerators(RunAccelerators());
    // The remembered control may have been destroyed or moved to another parent in the meantime,
    // so both are checked before it gets the focus.
    if (rememberedFocus_ && IsWindow(rememberedFocus_) && IsChild(Handle(), rememberedFocus_))
      SetFocus(rememberedFocus_);
    rememberedFocus_ = nullptr;
  } else {
    // Cleared only if it is still this form; a window that has become the handler since then keeps
    // its place.
    if (app && app->KBHandler() == this) app->SetKBHandler(nullptr);
    HWND focus = GetFocus();
    // Focus outside the form does not overwrite a control remembered earlier.
    if (focus && IsChild(Handle(), focus)) rememberedFocus_ = focus;
  }
  DataWindow::SetActiveContext(active);
  ShowStatusText(active, -1);
  EnableMenu(active);
}

void Form::ShowStatusText(bool active, int textId) {
  // An inactive form clears what it showed; only the active one shows.
  if (!TestOptions(kOptTopLevel) || (active && !HostIsActiveChild())) return;
  DataWindow::ShowStatusText(active, textId);
  AppServices* services = Services();
  DDStatusBar* bar = services ? services->StatusBar() : nullptr;
  // The pane is cleared on deactivation and also when the form is active in run mode, so "DESIGN"
  // does not linger after design mode ends.
  if (bar && bar->Handle()) bar->SetText(active && designMode_ ? "DESIGN" : nullptr, kDesignPane);
}

// Recognises the form's own popups by handle first, whatever `index` and `marker` say. Only then
// does it consider the frame's File and Edit popups, which need the forwarded marker and an active
// top-level host. Answers 1 when the menu was set up, 0 when it is not the form's concern.
int Form::InitMenuPopup(HMENU menu, int index, int marker) {
  FormMenuState state = MenuState();
  int mode = FormPopupMode(menu);
  if (mode == kRunMenu) {
    ApplyMenuItems(menu, RunMenuItems(state));
    return 1;
  }
  if (mode == kDesignMenu) {
    ApplyMenuItems(menu, DesignMenuItems(state));
    SetUndoItem(menu, CM_DESIGN_UNDO, state);
    return 1;
  }
  if (marker != kForwardedPopup || !TestOptions(kOptTopLevel) || !HostIsActiveChild()) return 0;
  if (index == kFilePopup) {
    ApplyMenuItems(menu, FileMenuItems(state));
    return 1;
  }
  if (index == kEditPopup && designMode_) {
    // Has to come before the rows are applied: it renames the item to CM_DESIGN_UNDO, the command
    // those rows use.
    SetUndoItem(menu, CM_EDIT_UNDO, state);
    ApplyMenuItems(menu, DesignEditMenuItems(state));
    return 1;
  }
  return 0;
}

void Form::ShowPopupMenu(POINT point) {
  FormKind kind = FormKind::DialogForm;
  if (TestOptions(kOptTopLevel))
    kind = FormKind::TopLevel;
  else if (IsListEditForm())
    kind = FormKind::ListEditForm;
  // A position of -1 means no context menu in this state.
  int position = ContextPopupPosition(kind, designMode_, TestOptions(kOptPopup) != 0);
  HMENU popup = position >= 0 ? FormPopup(position) : nullptr;
  if (!popup || !Handle()) return;
  // `point` arrives in client coordinates, while TrackPopupMenu wants screen ones.
  ClientToScreen(Handle(), &point);
  // The marker can be 0 because these popups are recognised by handle.
  InitMenuPopup(popup, position, 0);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, Handle(), nullptr);
}

// Without a list this is F6; with one, the keyboard goes to that list, or to the form if the list
// is not among the embedded ones. With two lists and pane 0 active, F6 deactivates list 0,
// activates list 1 and returns 1; the next F6 gives the form and returns 0.
int Form::ActivateNextPane(ScrollForm* list) {
  const std::vector<ScrollForm*>& lists = EmbeddedLists();
  int target = kNextPane;
  if (list) {
    target = -1;
    for (size_t i = 0; i < lists.size(); ++i)
      if (lists[i] == list) target = static_cast<int>(i);
  }
  PaneMove move = NextPane(designMode_, static_cast<int>(lists.size()), activePane_, target);
  if (!move.moves) return move.answer;
  if (activePane_ == -1) {
    // Runs while activePane_ is still -1, and remembers the focused control for the way back.
    SetActiveContext(false);
  } else {
    ScrollForm* current = lists[static_cast<size_t>(activePane_)];
    current->SetActiveContext(false);
    if (auto* region = dynamic_cast<FormScrollBox*>(current->Parent())) region->SetActive(false);
  }
  // Set before the new pane is activated: SetActiveContext(true) reads it, and would hand the
  // keyboard back to the old list otherwise.
  activePane_ = move.pane;
  if (activePane_ == -1) {
    SetActiveContext(true);
    return 0;
  }
  ScrollForm* next = lists[static_cast<size_t>(activePane_)];
  next->SetActiveContext(true);
  SetFocus(next->Handle());
  if (auto* region = dynamic_cast<FormScrollBox*>(next->Parent())) {
    region->SetActive(true);
    if (Handle()) {
      RECT shown;
      GetWindowRect(region->Handle(), &shown);
      // The RECT is passed as its two corner points and goes from screen to the form's client
      // coordinates.
      MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&shown), 2);
      RECT inner;
      GetClientRect(Handle(), &inner);
      owl::Scroller* scroller = GetScroller();
      // Scrolls only when the region sticks out above or below, by whole units, bringing its top
      // towards the form's top edge. With a unit of 16 pixels, a top at 400 scrolls down 25 units
      // and a top at -48 scrolls up 3. The test for a positive unit also guards the division.
      if (scroller && scroller->YUnit() > 0 && (shown.bottom > inner.bottom || shown.top < 0))
        scroller->ScrollBy(0, shown.top / static_cast<long>(scroller->YUnit()));
    }
  }
  EnableMenu(false);
  return 1;
}
