// ScrollForm on the desktop: its menus, accelerators, context menus and
// design commands.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/Database.h"
#include "forms/datawindow/DataWindowHost.h"
#include "forms/links/EditLinkDialog.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/ScrollForm.h"
#include "db/views/DataView.h"
#include "db/views/DatabaseView.h"
#include "platform/owl/Application.h"
#include "resources/ResourceIds.h"
#include "services/fonts/AppFont.h"
#include "services/AppServices.h"
#include "services/fonts/FontSpec.h"
#include "services/windows/MenuMerge.h"
#include "services/messages/MsgMgr.h"
#include "services/windows/TvMDIChild.h"

namespace {

constexpr int kListMenuPosition = 4;
constexpr int kMaxFontPoints = 24;
constexpr int kRunHelpContext = 12;
constexpr int kDesignHelpContext = 22;
constexpr uint16_t kViewFlagsList = 36;
constexpr uint16_t kViewFlagsOwnedPopup = 38;
// The column dialog's view offers what a popup list's does.
constexpr uint16_t kViewFlagsColumns = 38;

// Returns null when there is no shared menu, so callers test the handle before they use it.
HMENU SharedPopup(const char* name) {
  HMENU shared = SharedDataMenu();
  return shared ? FindSubMenu(shared, name, nullptr) : nullptr;
}

}  // namespace

// The order of the tests matters: an embedded list keeps that role whatever its options say, and a
// list with the top-level option still counts as a popup when its definition marks it as an owned
// popup.
ListMenuRole ScrollForm::MenuRole() const {
  if (embedded_) return ListMenuRole::kEmbedded;
  if (TestOptions(kOptTopLevel) && !def_.ownedPopup) return ListMenuRole::kTopLevel;
  return ListMenuRole::kPopup;
}

// A snapshot built anew from the current members on each call, so a caller that holds on to one
// does not see later changes of mode, filter or view.
ListMenuState ScrollForm::MenuState() const {
  ListMenuState state;
  state.role = MenuRole();
  state.designMode = designMode_;
  state.searchOrLookup = (design_->list.flags & (kListSearchPopup | kListLookupPopup)) != 0;
  state.sharedView = TestOptions(kOptSharedView) != 0;
  state.ownedPopup = def_.ownedPopup != 0;
  // A changed design is not enough: an embedded or popup list, or one with the owned option,
  // reports canSave as false even while designChanged_ is set.
  state.canSave = state.role == ListMenuRole::kTopLevel && !TestOptions(kOptOwned) && designChanged_;
  state.hasView = view_ != nullptr;
  state.ownSortOrder = OwnSortOrder();
  state.permissions = def_.permissions;
  // Group 0 counts as a filter in force; a negative group means none.
  state.filterInForce = filterGroup_ >= 0;
  state.hasReportId = !def_.reportId.empty();
  return state;
}

// The role picks the popups, so the handles fit only the role the list had when this ran.
// InitMenuPopup later recognises the list's menus by comparing against them.
void ScrollForm::LoadPopupMenus() {
  ListMenuRole role = MenuRole();
  designPopup_ = SharedPopup(ListDesignPopupName(role));
  runPopup_ = SharedPopup(ListRunPopupName(role));
}

// Takes out the popup inserted earlier before it puts one in, so calling it again with true swaps
// the popup instead of adding a second. SetDesignMode relies on this, since the bar popup depends
// on the mode. Lists in other roles never touch the bar.
void ScrollForm::MergeMenu(bool active) {
  if (MenuRole() != ListMenuRole::kTopLevel) return;
  HWND frame = FrameHandle();
  if (!frame || !host_ || !host_->Handle()) return;
  HWND client = GetParent(host_->Handle());
  if (barPopup_) {
    RemovePopupMenu(frame, barPopup_, 0, client, !active);
    barPopup_ = nullptr;
  }
  if (!active || !HostIsActiveChild()) return;
  HMENU popup = SharedPopup(ListBarPopupName(designMode_));
  // barPopup_ is set only after a successful insert, so the next call removes nothing that was not
  // put in.
  if (popup && InsertPopupMenu(frame, popup, kListMenuPosition, "&List", client, true)) barPopup_ = popup;
}

void ScrollForm::MDIActivate(bool activating, HWND activated, HWND deactivated) {
  if (Kind() == 0) return;
  DataWindow::MDIActivate(activating, activated, deactivated);
  MergeMenu(activating);
}

// A search or lookup list gives the keyboard to its search box with all the text selected, so that
// typing replaces it. Other lists focus the grid, except in design mode. Losing the context moves
// no focus here.
void ScrollForm::SetActiveContext(bool active) {
  DataWindow::SetActiveContext(active);
  if (!active) return;
  if (MenuState().searchOrLookup && searchEdit_) {
    SetFocus(searchEdit_);
    SendMessageA(searchEdit_, EM_SETSEL, 0, -1);
  } else if (window_ && !designMode_) {
    SetFocus(window_);
  }
}

// Returns 1 when the menu was one this list handles and its items were set, and 0 to leave it to
// others.
int ScrollForm::InitMenuPopup(HMENU menu, int index, int marker) {
  ListMenuState state = MenuState();
  if (marker == kForwardedPopup && index == kFilePopup) {
    if (!HostIsActiveChild() || state.role != ListMenuRole::kTopLevel) return 0;
    bool stored = !TestOptions(kOptOwned);
    EnableMenuItem(menu, CM_SAVE, MF_BYCOMMAND | (state.canSave ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, CM_SAVE_TO_FILE, MF_BYCOMMAND | (stored ? MF_ENABLED : MF_GRAYED));
    // Form links need a list that is not owned, is out of design mode and whose host is not
    // minimised.
    bool links = stored && !designMode_ && !IsIconic(host_->Handle());
    EnableMenuItem(menu, CM_FORM_LINKS, MF_BYCOMMAND | (links ? MF_ENABLED : MF_GRAYED));
    return 1;
  }
  if (menu != designPopup_ && menu != runPopup_ && menu != barPopup_) return 0;
  ApplyMenuItems(menu, ListPopupItems(state));
  return 1;
}

void ScrollForm::ShowPopupMenu(POINT point) {
  HMENU popup = designMode_ ? designPopup_ : runPopup_;
  if (!popup) return;
  // The popup is shared between lists of the same role, so its items may still show another list's
  // state; they are set for this one just before it opens.
  InitMenuPopup(popup, 0, 0);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, Handle(), nullptr);
}

void ScrollForm::WMRButtonDown(owl::Message& msg) {
  // The casts keep the sign: a coordinate of -5 arrives as 65531 in the unsigned word and would
  // otherwise put the menu far off.
  POINT point = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  ClientToScreen(Handle(), &point);
  ShowPopupMenu(point);
  msg.result = 0;
}

// Presses in child windows reach the list through this notification, with the event in the low
// word of wParam and the point in the list's client coordinates.
void ScrollForm::WMParentNotify(owl::Message& msg) {
  msg.result = 0;
  const UINT event = LOWORD(msg.wParam);
  // A press inside an embedded list gives it the keyboard among its form's
  // panes.
  auto* form = embedded_ ? dynamic_cast<Form*>(owner_) : nullptr;
  if (form && !designMode_ && (event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN)) {
    const std::vector<ScrollForm*>& lists = form->EmbeddedLists();
    const auto at = std::find(lists.begin(), lists.end(), this);
    // The list's index among the form's embedded lists is its pane number; when that pane is
    // already active, nothing is switched.
    if (at != lists.end() && form->ActivePane() != at - lists.begin()) form->ActivateNextPane(this);
  }
  if (event != WM_RBUTTONDOWN) return;
  // A right click on the grid's ruler is the ruler's own.
  POINT point = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  if (window_) {
    // The hit test wants grid coordinates, so a copy is mapped and the original point stays usable
    // for the list's own handler below.
    POINT inGrid = point;
    MapWindowPoints(Handle(), window_, &inGrid, 1);
    if (SendMessageA(window_, SWM_HITTEST, 0, MAKELPARAM(inGrid.x, inGrid.y)) == kHitRuler) return;
  }
  Send(WM_RBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
}

// The base class runs first because the menu, focus and caption steps after it depend on the new
// mode.
void ScrollForm::SetDesignMode(bool on) {
  DataWindow::SetDesignMode(on);
  SetHelpContext(on ? kDesignHelpContext : kRunHelpContext);
  if (MenuRole() == ListMenuRole::kTopLevel) {
    SetActiveContext(HostIsActiveChild());
    if (HostIsActiveChild()) MergeMenu(true);
  }
  UpdateCaption();
  if (window_) SendMessageA(window_, SWM_SHOWRULER, on ? 1 : 0, 0);
  // Links are suspended while the list is designed.
  if (on) {
    // Entering design mode alone marks the design as changed; leaving it does not clear the mark.
    designChanged_ = true;
    SuspendLinks();
  } else {
    ResumeLinks();
  }
  if (editForm_) editForm_->SetDesignMode(on);
  EnableButtons();
}

void ScrollForm::CmLinkToParent() {
  const FilterDef* stored = linkParent_ ? linkParent_->GetLinkFilter(this) : nullptr;
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  if (!stored || !dictionary) return;
  // The dialog edits a copy, so Cancel leaves the parent's stored link as it was.
  FilterDef link = *stored;
  const std::string& master = linkParent_->Def().description;
  const char* dependent = def_.description.empty() ? "list view" : def_.description.c_str();
  EditLinkDialog dialog(this, *dictionary, master.empty() ? nullptr : master.c_str(), dependent,
                        linkParent_->Def().viewSpec, def_.viewSpec, link, true);
  if (dialog.Execute() != IDOK) return;
  linkParent_->SetLinkFilter(this, link);
}

// True means the command was recognised, not that it did anything: the parent menu command returns
// true even for a list that is not embedded.
bool ScrollForm::DesignCommand(int command) {
  switch (command) {
    case CM_FONTS:
      CmFonts();
      return true;
    case CM_COLORS:
      CmColors();
      return true;
    case CM_DATA_VIEW:
      CmDataView();
      return true;
    case CM_LINK_TO_PARENT:
      CmLinkToParent();
      return true;
    case CM_LIST_ATTRIBUTES:
      CmListAttributes();
      return true;
    case CM_LIST_COLUMNS:
      CmListColumns();
      return true;
    case CM_PARENT_MENU:
      // Posted, not sent, so this command finishes before the parent handles the press at its
      // client origin.
      if (embedded_ && Parent()) Parent()->Post(WM_RBUTTONDOWN, 0, 0);
      return true;
    case CM_POPUP_MENU: {
      POINT point = {0, 0};
      ClientToScreen(window_ ? window_ : Handle(), &point);
      ShowPopupMenu(point);
      return true;
    }
    default:
      return false;
  }
}

void ScrollForm::CmDataView() {
  DataWindowHost* host = FormsHost();
  if (TestOptions(kOptSharedView) || !host || !database_) return;
  // The dialog works on a separate view built from the stored spec. Only OK writes the spec back
  // and installs the new view, and ReloadView comes last because it rebuilds from both.
  DataView copy(&def_.viewSpec, database_);
  if (!host->EditDataView(this, database_, copy, def_.ownedPopup ? kViewFlagsOwnedPopup : kViewFlagsList))
    return;
  copy.WriteSpec(def_.viewSpec);
  SetDataView(std::make_unique<DataView>(copy));
  designChanged_ = true;
  ReloadView();
}

void ScrollForm::CmListAttributes() {
  DataWindowHost* host = FormsHost();
  if (!host) return;
  FormDef def = def_;
  ListOptions list = design_->list;
  if (!host->EditListAttributes(this, def, list, embedded_)) return;
  def_ = def;
  design_->list = list;
  designChanged_ = true;
  UpdateCaption();
  ReloadView();
}

// The dialog has two separate results. With ok false but viewChanged true, the new view is
// installed and the list reloaded while the old list options stay; with both false nothing
// changes.
void ScrollForm::CmListColumns() {
  DataWindowHost* host = FormsHost();
  if (TestOptions(kOptSharedView) || !host || !database_) return;
  auto view = std::make_unique<DataView>(&def_.viewSpec, database_);
  ListOptions list = design_->list;
  bool viewChanged = false;
  const bool ok = host->EditListColumns(this, database_, list, view, kViewFlagsColumns, viewChanged);
  if (!ok && !viewChanged) return;
  if (viewChanged) {
    // The spec has to be written before the move further down, which leaves view null.
    view->WriteSpec(def_.viewSpec);
    view->SetFieldListMode(0);
    SetDataView(std::move(view));
  }
  if (ok) design_->list = list;
  designChanged_ = true;
  ReloadView();
}

bool ScrollForm::SetupNewList() {
  DataWindowHost* host = FormsHost();
  if (!host || !database_) return false;
  // Unlike CmListAttributes, this edits the members directly, so attributes accepted here stay
  // even if the data view dialog is then cancelled and the function returns false.
  if (!host->EditListAttributes(this, def_, design_->list, embedded_)) return false;
  DataView copy(&def_.viewSpec, database_);
  if (!host->EditDataView(this, database_, copy, def_.ownedPopup ? kViewFlagsOwnedPopup : kViewFlagsList))
    return false;
  copy.WriteSpec(def_.viewSpec);
  SetDataView(std::make_unique<DataView>(copy));
  auto view = std::make_unique<DataView>(&def_.viewSpec, database_);
  bool viewChanged = false;
  // The result is ignored because cancelling the columns does not stop the set-up; a changed view
  // is still taken over below.
  host->EditListColumns(this, database_, design_->list, view, kViewFlagsColumns, viewChanged);
  if (viewChanged) {
    view->WriteSpec(def_.viewSpec);
    view->SetFieldListMode(0);
    SetDataView(std::move(view));
  }
  OpenView();
  // The sorter can be asked for only once the view is open. The notice is for lists with edit
  // buttons whose view has one.
  if (view_ && view_->GetSorter() && (design_->list.flags & kListEditButtons))
    if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr)
      messages->Notify(IDS_FORM_SORT_NOT_INDEX);
  return true;
}

void ScrollForm::CmFonts() {
  DataWindowHost* host = FormsHost();
  if (!host) return;
  FontSpec heading = def_.titleFont;
  FontSpec entries = def_.dataFont;
  FontRole roles[2];
  roles[0].spec = &heading;
  roles[0].name = "Column Headings";
  roles[1].spec = &entries;
  roles[1].name = "List Entries";
  if (host->EditFonts(this, 2, roles, kMaxFontPoints, 0)) SetFonts(heading, entries);
}

// The arguments may be the list's own def_ fonts, as when CmColors calls this, so the assignments
// must tolerate copying a font onto itself.
void ScrollForm::SetFonts(const FontSpec& title, const FontSpec& data) {
  def_.titleFont = title;
  def_.dataFont = data;
  titleFont_->SetSpec(def_.titleFont, nullptr);
  dataFont_->SetSpec(def_.dataFont, nullptr);
  // The colours stay the list's: the system's text colour unless one is set.
  CreateBrushes(true);
  // Remembers whether the list was visible, so a hidden list is not brought up by a font change.
  // The list stays hidden while it is measured and its grid gets the new fonts.
  bool shown = Handle() && IsWindowVisible(Handle());
  if (shown) Show(SW_HIDE);
  MeasureLayout();
  if (window_) {
    SendMessageA(window_, SWM_SETROWFONT, reinterpret_cast<WPARAM>(dataFont_->Handle()),
                 dataFont_->GetColor());
    if (design_->list.flags & kListHeadings)
      SendMessageA(window_, SWM_SETHEADERFONT, reinterpret_cast<WPARAM>(titleFont_->Handle()),
                   titleFont_->GetColor());
    InvalidateRect(window_, nullptr, TRUE);
  }
  if (shown) Show(SW_SHOWNA);
}

void ScrollForm::CmColors() {
  DataWindowHost* host = FormsHost();
  if (!host) return;
  ColorRole roles[3];
  // The roles point straight into def_, so the dialog's choices are already stored when it
  // returns; the steps after it only apply them.
  roles[0] = {&def_.titleColorSet, &def_.titleFont.color, GetSysColor(COLOR_WINDOWTEXT), "Titles", 1};
  roles[1] = {&def_.dataColorSet, &def_.dataFont.color, GetSysColor(COLOR_WINDOWTEXT), "List Entries", 1};
  roles[2] = {&def_.dataBackColorSet, &def_.dataBackColor, GetSysColor(COLOR_WINDOW), "List Background", 0};
  if (!host->EditColors(this, 3, roles)) return;
  bool shown = Handle() && IsWindowVisible(Handle());
  // Hiding here makes SetFonts find the window invisible and leave it so; the list reappears once,
  // after the rows are read again.
  if (shown) Show(SW_HIDE);
  SetFonts(def_.titleFont, def_.dataFont);
  RefreshRows(kNoKey, kRefreshFromTop);
  if (shown) Show(SW_SHOWNA);
}
