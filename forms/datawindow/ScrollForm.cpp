/*
 * Runs a list of records: a grid fed from a database view, with an optional tool strip, search
 * bar, button row and edit form. Construction opens the view, SetupWindow measures and makes the
 * children, and CheckViewReady shows the first rows once the view is sorted. The grid asks for
 * rows through DefWndProc and reports to GridNotify, which moves the view to the selected record
 * before links and the owner hear of it. Record commands do nothing while processMode_ shows a
 * sort. The edit form shares the list's view, so it goes before the view is closed and is remade
 * after a reload.
 */
#include "forms/datawindow/ScrollForm.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "controls/toolstrip/ControlPad.h"
#include "controls/scrollwindow/ScrollWindow.h"
#include "db/notices/ChangeNotice.h"
#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "db/views/DatabaseView.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/EngineStatus.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "db/fields/FixedText.h"
#include "forms/datawindow/DataWindowHost.h"
#include "designs/DesignHeader.h"
#include "forms/datawindow/Form.h"
#include "forms/datawindow/FormCaption.h"
#include "designs/FormDesign.h"
#include "forms/records/RecordCycle.h"
#include "forms/records/RecordPrompts.h"
#include "forms/lookups/FormLookups.h"
#include "designs/StoredDesign.h"
#include "forms/lists/ListColumns.h"
#include "forms/lists/ListNotice.h"
#include "forms/lists/ListRecords.h"
#include <windows.h>

#include "db/views/DataView.h"
#include "platform/owl/Application.h"
#include "platform/owl/ComboBox.h"
#include "resources/ResourceIds.h"
#include "services/fonts/AppFont.h"
#include "services/fonts/FontSpec.h"
#include "services/AppServices.h"
#include "services/messages/ChangeMessage.h"
#include "services/help/HelpMessages.h"
#include "services/windows/MenuMerge.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"
#include "services/windows/TvMDIChild.h"

namespace {

constexpr int kRunHelpContext = 12;
constexpr int kDesignHelpContext = 22;
constexpr int kPadHeight = 21;
constexpr unsigned kPadBitmap = IDB_RECORD_PAD;
constexpr int kFilterImage = 13;
constexpr int kFilterOnImage = 14;
constexpr int kAddImage = 5;
constexpr int kDeleteImage = 8;
constexpr uint32_t kGroupLeft = 0x3000;
constexpr uint32_t kGroupAfter = 0x6000;
constexpr int kPadGap = 5;
// Width of the search edit and the sort-key box in average characters of the heading font: at 6
// pixels a character, 32 * 6 = 192 pixels.
constexpr int kButtonChars = 32;
// Bits of def_.permissions, where a set bit takes a right away. The value 5 denies adding and
// editing together, the case in which CreateEditForm makes no form.
constexpr int kDenyAdd = 1;
constexpr int kDenyDelete = 2;
constexpr int kDenyEdit = 4;
constexpr int kNoLock = 0;
constexpr int kEditFormIcon = 22;
constexpr int kEditFormWidth = 200;
constexpr int kEditFormHeight = 150;

// Null when there are no services, so callers test the result before they use it.
MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }
const SettingsStore* Settings() { return Services() ? Services()->Settings() : nullptr; }

// Name of the window property in which the search edit carries its former window procedure.
constexpr char kSearchEditProc[] = "ListSearchProc";

// A single-line edit drops Enter with a beep; in the search bar Enter is
// the Ok of what was typed, sent to the list while the focus is still in
// the edit, and Escape is the list's Cancel.
LRESULT CALLBACK SearchEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read again for each message, because the procedure is kept with the window and not in a
  // variable that several lists would share.
  auto old = reinterpret_cast<WNDPROC>(GetPropA(window, kSearchEditProc));
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        SendMessageA(GetParent(window), WM_COMMAND, IDOK, 0);
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        SendMessageA(GetParent(window), WM_COMMAND, CM_CANCEL_RECORD, 0);
        return 0;
      }
      break;
    case WM_CHAR:
      // The key press was dealt with at WM_KEYDOWN, but its translated character still arrives;
      // swallowing it here is what avoids the beep.
      if (wParam == '\r' || wParam == VK_ESCAPE) return 0;
      break;
    case WM_NCDESTROY:
      // WM_NCDESTROY is the last message the edit gets, so the former procedure is put back and
      // the property removed now. The local copy in old still passes this message on below.
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      RemovePropA(window, kSearchEditProc);
      break;
    default:
      break;
  }
  return old ? CallWindowProcA(old, window, message, wParam, lParam)
             : DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

namespace {

// A new list: a child window with bold headings, no view yet.
std::unique_ptr<ListDesign> NewListDesign() {
  auto design = std::make_unique<ListDesign>();
  design->def.windowStyle = WS_CHILD | WS_VISIBLE;
  design->def.titleFont.flags = static_cast<uint16_t>(design->def.titleFont.flags | kFontBold);
  return design;
}

}  // namespace

// The true at the end marks a new list, for which the shared constructor returns before it opens a
// view.
ScrollForm::ScrollForm(owl::Window* parent, Database* database, const CreateInfo& info)
    : ScrollForm(parent, database, info, NewListDesign(), true) {}

ScrollForm::ScrollForm(owl::Window* parent, Database* database, const CreateInfo& info,
                       std::unique_ptr<ListDesign> design)
    : ScrollForm(parent, database, info, std::move(design), false) {}

ScrollForm::ScrollForm(owl::Window* parent, Database* database, const CreateInfo& info,
                       std::unique_ptr<ListDesign> design, bool newList)
    : DataWindow(parent, database, info, kKindList),
      ListSource(nullptr, nullptr, Settings()),
      design_(std::move(design)),
      designVersion_(info.version) {
  // The design's definition overwrites def_, so the options already there are saved first and
  // merged back. An option set on either side is therefore set afterwards.
  uint16_t options = def_.options;
  def_ = design_->def;
  def_.options = static_cast<uint16_t>(def_.options | options);
  def_.objectType = 3;
  attr.style = def_.windowStyle;
  // A popup list is created hidden and waits until it is shown on request, for instance by
  // SetSortKey.
  if (TestOptions(kOptPopup)) attr.style &= ~static_cast<DWORD>(WS_VISIBLE);
  embedded_ = TestOptions(kOptEmbedded) != 0;
  listFont_ = std::make_unique<AppFont>();
  smallFont_ = std::make_unique<AppFont>();
  SetHelpContext(kRunHelpContext);
  // The host activates the list before its window is set up.
  if (owl::Application* app = owl::Application::Current()) {
    bool popup = (design_->list.flags & (kListSearchPopup | kListLookupPopup)) != 0;
    SetAccelerators(LoadAcceleratorsA(app->Instance(), ListAcceleratorsName(popup)));
  }
  // The view is given the address of def_.viewSpec, so def_ must already hold the design's
  // definition and has to live as long as the view.
  SetDataView(std::make_unique<DataView>(&def_.viewSpec, database_));
  // A new list has no view until its set-up dialogs give it one.
  if (newList) {
    // SetupWindow reads this mark twice: to run the set-up dialogs, and to enter design mode at
    // its end.
    newDesign_ = true;
    designChanged_ = true;
    return;
  }
  OpenView();
}

// The order matters: links, the edit form and refIntegrity_ were all given this list or its view,
// so they go before CloseView closes that view.
ScrollForm::~ScrollForm() {
  DropLinks(false);
  // The shared menu's popup must not stay in the frame's bar.
  if (barPopup_ && FrameHandle()) RemovePopupMenu(FrameHandle(), barPopup_, 0, nullptr, false);
  if (editHost_) {
    editHost_->Destroy();
    delete editHost_;
  }
  refIntegrity_.reset();
  CloseView();
}

// Built once, on the first call, and chained to DataWindow's map. Messages that are not listed
// here, such as the grid's requests, are sorted out in DefWndProc.
const owl::MessageMap& ScrollForm::ClassMap() {
  static const owl::MessageMap map(&DataWindow::ClassMap(),
                                   {
                                       owl::OnMessage(WM_SIZE, &ScrollForm::WMSize),
                                       owl::OnMessage(WM_TIMER, &ScrollForm::WMTimer),
                                       owl::OnMessage(WM_KEYDOWN, &ScrollForm::WMKeyDown),
                                       owl::OnMessage(WM_SETFOCUS, &ScrollForm::WMSetFocus),
                                       owl::OnMessage(CPN_NOTIFY, &ScrollForm::PadNotify),
                                       owl::OnMessage(WM_RBUTTONDOWN, &ScrollForm::WMRButtonDown),
                                       owl::OnMessage(WM_PARENTNOTIFY, &ScrollForm::WMParentNotify),
                                       owl::OnMessage(kMsgEditFormDone, &ScrollForm::EditFormDone),
                                   });
  return map;
}

void ScrollForm::GetWindowClass(WNDCLASSA& wc) {
  DataWindow::GetWindowClass(wc);
  // Double clicks are delivered only to a class with CS_DBLCLKS. Without the two redraw styles a
  // change of size does not repaint the whole list, whose children cover most of it.
  wc.style |= CS_DBLCLKS;
  wc.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
}

// A negative index means that the view reads in its own sorted order and not by an index of the
// table. AddRecord and DeleteRecord refuse to work in that state.
bool ScrollForm::OwnSortOrder() const { return view_ && view_->GetIndex() < 0; }

// The sort-key box lists the view's own order first whenever the view has
// one, also while it is still being sorted (the view reads by index 0 then).
int ScrollForm::SortBoxOffset() const { return view_ && view_->GetSorter() ? 1 : 0; }

// Does nothing when a view is there already or when the list works on a shared one. On failure
// view_ stays null, and the other methods test for that. A view that is still sorting counts as
// open, with processMode_ holding back the commands until CheckViewReady finds it finished.
void ScrollForm::OpenView() {
  if (view_) return;
  if (TestOptions(kOptSharedView)) return;
  DataWindowHost* host = FormsHost();
  MsgMgr* messages = Messages();
  ownView_ = std::make_unique<DatabaseView>(database_, &def_.viewSpec,
                                            (design_->list.flags & kListEditButtons) ? 1 : 0,
                                            host ? host->Processes() : nullptr, nullptr, 0);
  if (!ownView_->IsValid()) ownView_.reset();
  HCURSOR old = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  if (ownView_) {
    int status = ownView_->OpenView(0, 0);
    // Here the user is told but the view is kept, whereas any other failing status drops it.
    if (status == kDbMemberNotOpen) {
      if (messages) messages->Notify(IDS_VIEW_TABLES_MISSING);
    } else if (status != 0) {
      if (messages) messages->Notify(IDS_VIEW_TABLE_NOT_OPENED, def_.viewSpec.TableId().c_str());
      ownView_.reset();
    } else if (ownView_->GetFilter() && ownView_->GetFilter()->GetRuleCount() > 0) {
      // A filter stored with the view counts as group 0. The value -1 stands for no filter, so the
      // strip shows its filter-on image from 0 upwards.
      filterGroup_ = 0;
    }
  }
  SetCursor(old);
  view_ = ownView_.get();
  SetTable(view_);
  if (view_) {
    if (!view_->IsReady()) {
      processMode_ = kProcessSorting;
      if (!embedded_) ShowStatus(IDS_STATUS_SORTING);
    }
    // SetTimer needs the window. During construction there is none yet, and SetupWindow makes this
    // call later.
    if (Handle()) CheckViewReady(true);
  } else {
    if (messages) messages->Notify(IDS_FORM_VIEW_INVALID, "one or more of the forms just loaded");
    if (!embedded_) ShowStatus(IDS_STATUS_VIEW_NOT_OPEN);
  }
}

// A shared view is left open and view_ keeps pointing to it. The column lists are emptied in both
// cases, because they hold pointers to fields obtained from the view.
void ScrollForm::CloseView() {
  if (!view_) return;
  if (!TestOptions(kOptSharedView)) {
    view_->Close();
    ownView_.reset();
    view_ = nullptr;
    SetTable(nullptr);
    filterGroup_ = -1;
  }
  columns_.clear();
  descriptionColumns_.clear();
}

// Returns 1 once the view can be read and 0 while it is missing or still sorting. With startTimer
// a sorting view is asked again every 500 milliseconds through WMTimer; the timer's own calls pass
// false, since it is already running.
int ScrollForm::CheckViewReady(bool startTimer) {
  if (!view_) return 0;
  if (!view_->IsReady()) {
    processMode_ = kProcessSorting;
    if (startTimer) {
      SetTimer(Handle(), kTimerListViewReady, 500, nullptr);
      UpdateCaption();
    }
    return 0;
  }
  // Must come before the first rows are asked for: DoRecordCommand answers 0 as long as
  // processMode_ is not kProcessNone.
  processMode_ = kProcessNone;
  KillTimer(Handle(), kTimerListViewReady);
  if (!embedded_ && !def_.ownedPopup) UpdateCaption();
  if (designMode_) def_.sortIndex = static_cast<int16_t>(view_->GetIndex());
  if (design_->list.flags & kListToolStrip) {
    // The stored sort key may be one the view no longer accepts; a nonzero answer falls back to
    // index 0.
    if (view_->SetIndex(def_.sortIndex) != 0) view_->SetIndex(0);
    if (sortBox_) {
      sortBox_->SetSelIndex(view_->GetIndex() + SortBoxOffset());
      // Selecting an entry from code raises no CBN_SELCHANGE, so it is sent by hand. It ends in
      // SortBoxChanged, which loads the first rows, and that is why CM_FIRST_RECORD is needed only
      // without a box.
      Send(WM_COMMAND, MAKEWPARAM(kSortBoxId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sortBox_->Handle()));
    } else {
      DoRecordCommand(CM_FIRST_RECORD, 0);
    }
  } else {
    DoRecordCommand(CM_FIRST_RECORD, 0);
  }
  if (TestOptions(kOptTopLevel) && !embedded_) ShowStatus(IDS_STATUS_OK);
  // Embedded lists and owned popups are ready at this point; diagnostics and taking the focus are
  // for lists that stand by themselves.
  if (embedded_ || def_.ownedPopup) return 1;
  const SettingsStore* settings = Settings();
  if (settings && !newDesign_ && !designMode_) RunDiagnostics(settings->GetInt(kFormDiagLevel));
  Post(kMsgTakeFocus);
  return 1;
}

void ScrollForm::SetupWindow() {
  DataWindow::SetupWindow();
  // When the set-up of a new list is given up, the change marks are cleared and the window is
  // closed. WM_CLOSE is posted, not sent, so that it is handled after this set-up has returned.
  if (newDesign_ && !TestOptions(kOptOwned) && !SetupNewList()) {
    ClearChanged();
    PostMessageA(host_ && host_->Handle() ? host_->Handle() : Handle(), WM_CLOSE, 0, 0);
    return;
  }
  SetTable(view_);
  listFont_->Set("Helv", 8, kFontBold, nullptr);
  smallFont_->Set("Small Fonts", 6, 0, nullptr);
  titleFont_->SetSpec(def_.titleFont, nullptr);
  dataFont_->SetSpec(def_.dataFont, nullptr);
  def_.formColor = GetSysColor(COLOR_BTNFACE);
  def_.formColorSet = 1;
  // After formColor is set, since the form brush and the background colour given to static
  // controls have to agree.
  CreateBrushes(true);
  // Needs the fonts set above, and CreateChildren needs its results. LoadColumns likewise comes
  // before ComputeTabStops and CreateChildren, which read columns_.
  MeasureLayout();
  UpdateCaption();
  LoadPopupMenus();
  LoadColumns();
  if ((design_->list.flags & kListColumnTabs) && design_->list.tabStops.empty()) ComputeTabStops();
  CreateChildren();
  // The list fills its host, or (embedded) its scroll region.
  HWND around = host_ && host_->Handle() ? host_->Handle() : nullptr;
  if (!around && embedded_ && Parent()) around = Parent()->Handle();
  if (around) {
    RECT inner;
    GetClientRect(around, &inner);
    MoveWindow(Handle(), 0, 0, inner.right, inner.bottom, TRUE);
  }
  // Search and lookup popups stay hidden until a form asks for them.
  if (!(design_->list.flags & (kListSearchPopup | kListLookupPopup))) {
    Show(SW_SHOW);
    if (!designMode_ && window_) SetFocus(window_);
  }
  if ((design_->list.flags & kListEditButtons) && !editForm_) CreateEditForm();
  // After CreateEditForm, because the Add button depends on canAdd_, which is taken from the edit
  // form.
  EnableButtons();
  if (newDesign_) SetDesignMode(true);
  // A ready view gets its first rows at once; otherwise this call starts the timer.
  if (view_) CheckViewReady(!view_->IsReady());
}

// Makes the edit form hidden, in a popup window of its own, on the list's view. It is left out
// when the list has no edit buttons or no form design, or when adding and editing are both denied;
// with just one of them denied the form is still needed for the other.
void ScrollForm::CreateEditForm() {
  DestroyEditForm();
  bool denied = (def_.permissions & kDenyAdd) && (def_.permissions & kDenyEdit);
  if (!(design_->list.flags & kListEditButtons) || denied || !design_->editForm) return;
  // The form gets a copy: the list keeps its own to store with the list.
  std::string id = database_ ? database_->GetId() : std::string();
  std::vector<uint8_t> bytes;
  std::unique_ptr<DesignBody> copy;
  // The design is copied by encoding and decoding it under the same database id. If either step
  // fails, the list simply has no edit form.
  if (EncodeDesign(*design_->editForm, id.c_str(), nullptr, bytes) != 0 ||
      DecodeDesign(bytes.data(), bytes.size(), id.c_str(), nullptr, copy, nullptr) != kDesignForm)
    return;
  editHost_ = new TvMDIChild(this, nullptr, kEditFormIcon, true);
  editHost_->attr.style = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
  CreateInfo info;
  info.version = designVersion_;
  info.host = editHost_;
  info.desktopHost = desktopHost_;
  info.owner = this;
  info.sharedView = view_;
  info.options = kOptsListEditForm;
  // The cast rests on the check above: DecodeDesign answered kDesignForm, so the decoded body is a
  // FormDesign.
  std::unique_ptr<FormDesign> design(static_cast<FormDesign*>(copy.release()));
  editForm_ = new Form(editHost_, database_, info, std::move(design));
  editForm_->Def().ownedPopup = 1;
  // The form shares the list's view, so its own definition has to name the same tables and order.
  editForm_->Def().viewSpec = def_.viewSpec;
  // A stored edit form keeps its own size.
  DesignRect& placement = editForm_->Def().placement;
  if (placement.width <= 0 || placement.height <= 0) {
    placement.width = kEditFormWidth;
    placement.height = kEditFormHeight;
  }
  // Both the window's attributes and the definition lose WS_VISIBLE, so the form appears first
  // when ShowEditForm asks for it.
  editForm_->attr.style &= ~static_cast<DWORD>(WS_VISIBLE);
  editForm_->Def().windowStyle &= ~static_cast<DWORD>(WS_VISIBLE);
  editHost_->SetClient(editForm_);
  editHost_->attr.x = 0;
  editHost_->attr.y = 0;
  editHost_->attr.w = placement.width;
  editHost_->attr.h = placement.height;
  // Without a host window neither pointer may stay set, since other methods take a non-null
  // editForm_ as usable.
  if (!editHost_->Create()) {
    delete editHost_;
    editHost_ = nullptr;
    editForm_ = nullptr;
    return;
  }
  canAdd_ = editForm_->CanAdd();
}

// The stored placement is an offset, not a screen position: with the reference corner at 300 and a
// placement x of 20 the form opens at 320. Size and stacking order are left as they are.
void ScrollForm::ShowEditForm(const char* captionPrefix) {
  if (!editForm_ || !editHost_->Handle()) return;
  RECT reference;
  // An embedded list measures from the client area of the window three levels up, turned into
  // screen coordinates as two points. Any other list measures from its own window.
  HWND outer = GetParent(GetParent(GetParent(Handle())));
  if ((embedded_ || TestOptions(kOptEmbedded)) && outer) {
    GetClientRect(outer, &reference);
    MapWindowPoints(outer, nullptr, reinterpret_cast<POINT*>(&reference), 2);
  } else {
    GetWindowRect(Handle(), &reference);
  }
  SetWindowPos(editHost_->Handle(), nullptr, reference.left + editForm_->Def().placement.x,
               reference.top + editForm_->Def().placement.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
  // Design mode wins over the caller's prefix, so the same form reads "Design " there and "New "
  // or "Edit " at run time.
  std::string caption = (designMode_ ? "Design " : captionPrefix) + editForm_->Def().description;
  editHost_->SetCaption(caption.c_str());
  editHost_->Show(SW_SHOW);
  editForm_->Show(SW_SHOW);
}

// Returns 1 when a visible edit form was told to cancel, and 0 when there was nothing to do, so
// callers can use it without testing first.
int ScrollForm::CancelEditForm() {
  if (!editForm_ || !editHost_->Handle() || !IsWindowVisible(editHost_->Handle())) return 0;
  editForm_->DoRecordCommand(CM_CANCEL_RECORD, 0);
  return 1;
}

// Returns 0 without touching the form when the view is missing, sorting or in its own sort order.
// The form is shown first and then told to start a new record.
int ScrollForm::AddRecord() {
  if (!editForm_ || !view_ || OwnSortOrder() || processMode_ != kProcessNone) return 0;
  // A record of a linked list belongs to its parent's record.
  if (embedded_ && GetLinkHandle() >= 0 && linkParent_->GetCurrentPosition() == -1) return 0;
  ShowEditForm("New ");
  editForm_->DoRecordCommand(CM_NEW_RECORD, 0);
  return 1;
}

// Opens the edit form on the record selected in the grid. In design mode there is no record to
// move to, and the form is just shown.
int ScrollForm::EditRecord() {
  if (!editForm_ || !view_ || processMode_ != kProcessNone) return 0;
  if (!designMode_) {
    int32_t key = GetCurrentPosition();
    if (key == kNoKey) return 0;
    // The form stores the record it stands on: it moves there itself.
    if (editForm_->GoToRecord(key) != 0) return 0;
    // Set after the move has succeeded, so a record the form cannot reach leaves the list's
    // position alone and the form hidden.
    position_ = key;
  }
  ShowEditForm("Edit ");
  return 1;
}

// Rows are measured with the data font; the search bar, sort-key box and buttons with the heading
// font. It must run again before the children are made if either font changes, because they are
// placed by these numbers.
void ScrollForm::MeasureLayout() {
  HDC dc = GetDC(Handle());
  TEXTMETRICA metrics;
  HGDIOBJ old = SelectObject(dc, dataFont_->Handle());
  GetTextMetricsA(dc, &metrics);
  lineHeight_ = metrics.tmHeight + metrics.tmExternalLeading;
  SIZE m;
  GetTextExtentPoint32A(dc, "M", 1, &m);
  SelectObject(dc, listFont_->Handle());
  GetTextMetricsA(dc, &metrics);
  charWidth_ = metrics.tmAveCharWidth;
  buttonWidth_ = kButtonChars * metrics.tmAveCharWidth;
  // One and a half times the text height, rounded: a height of 13 gives 13 * 15 / 10 = 19.5, which
  // MulDiv makes 20.
  buttonHeight_ = MulDiv(metrics.tmHeight, 15, 10);
  SIZE label;
  GetTextExtentPoint32A(dc, "Search:", 7, &label);
  labelWidth_ = label.cx;
  searchEditX_ = labelWidth_ + 20;
  // The font selected at the start goes back before the device context is released, so that
  // neither list font is still in use there.
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
}

// Turns the stored column names into field pointers of the present view. They are good only as
// long as that view, so they are cleared before it is closed and loaded again after it is opened.
void ScrollForm::LoadColumns() {
  columns_.clear();
  descriptionColumns_.clear();
  if (!view_ || !design_->list.columns) return;
  for (const ListColumnName& column : SplitColumnList(*design_->list.columns)) {
    Field* field = view_->FindField(string(column.name.c_str()));
    // A name the view does not know is left out of both lists, which keeps a column and its
    // description flag at the same position.
    if (!field) continue;
    columns_.push_back(field);
    descriptionColumns_.push_back(column.description);
  }
}

// The global function of the same name spaces the stops from the column widths; columns_ must be
// loaded by then.
void ScrollForm::ComputeTabStops() {
  std::vector<int> widths;
  for (Field* field : columns_) widths.push_back(ColumnWidth(field->GetFieldDef()));
  design_->list.tabStops = ::ComputeTabStops(widths);
}

// Makes the windows that the design's flags ask for; Layout places them later. ShowSearchFields
// and ConfigureGrid come last because they fill windows made here.
void ScrollForm::CreateChildren() {
  if (design_->list.flags & kListSearchBar) CreateSearchBar();
  CreateGrid();
  CreateButtons();
  if (design_->list.flags & kListToolStrip) {
    if (!toolbar_) {
      toolbar_ = new ControlPad(this, kListPadId, this, kPadHeight);
      toolbar_->attr.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
      toolbar_->Create();
    }
    // Called on a rebuild too, where the strip itself still exists: this empties it and makes a
    // fresh sort-key box, which is then set to the view's current order.
    UpdateToolbar(true);
    if (view_ && sortBox_) sortBox_->SetSelIndex(view_->GetIndex() + SortBoxOffset());
  }
  ShowSearchFields();
  ConfigureGrid();
}

// The tool strip stays: its rebuild makes a new sort-key box.
void ScrollForm::DestroyChildren() {
  if (window_) DestroyWindow(window_);
  SetWindow(nullptr);
  // The box sits on the strip, which is not destroyed here. Until the strip is rebuilt, the null
  // pointer makes the other methods skip the box.
  sortBox_ = nullptr;
  for (HWND* child : {&searchLabel_, &searchEdit_, &searchFields_}) {
    if (*child) DestroyWindow(*child);
    *child = nullptr;
  }
  for (HWND button : buttons_) DestroyWindow(button);
  buttons_.clear();
}

// The host window is destroyed and deleted, and the form's pointer is cleared with it so that no
// method reaches for the form afterwards.
void ScrollForm::DestroyEditForm() {
  if (!editHost_) return;
  editHost_->Destroy();
  delete editHost_;
  editHost_ = nullptr;
  editForm_ = nullptr;
}

// Exchanges the view after its definition has changed. Whatever holds fields or positions of the
// old view is removed first, then the view is closed and opened, and columns, children and edit
// form are made again in that order. A visible list is hidden meanwhile.
void ScrollForm::ReloadView() {
  bool shown = !def_.ownedPopup && Handle() && IsWindowVisible(Handle());
  if (shown) Show(SW_HIDE);
  columns_.clear();
  descriptionColumns_.clear();
  DestroyChildren();
  // The edit form's controls hold fields of the old view: it is made anew.
  bool hadEditForm = editHost_ != nullptr;
  DestroyEditForm();
  // Links read and restrict the old view.
  SuspendLinks();
  CloseView();
  // When the list has a window and the view must sort, this also starts the timer that waits for
  // it.
  OpenView();
  ResumeLinks();
  if (view_ && view_->GetSorter() && (design_->list.flags & kListEditButtons))
    if (MsgMgr* messages = Messages()) messages->Notify(IDS_FORM_SORT_NOT_INDEX);
  // Loaded before the children are made, since ConfigureGrid sends the grid its tabs and row width
  // from these columns.
  LoadColumns();
  if (!Handle()) return;
  CreateChildren();
  if (hadEditForm) CreateEditForm();
  RECT outer;
  GetWindowRect(Handle(), &outer);
  // The new children have no useful size yet. Making the window one pixel larger each way forces a
  // WM_SIZE, which would not come for an unchanged size, and so runs Layout.
  SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left + 1, outer.bottom - outer.top + 1,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EnableButtons();
  // False, because OpenView has already started the timer if the view is still sorting.
  CheckViewReady(false);
  if (shown) Show(SW_SHOW);
}

// Builds the label, the edit and the small text that names the fields searched. The bar starts
// below the strip when there is one; Layout corrects this to the strip's real height.
void ScrollForm::CreateSearchBar() {
  int y = (design_->list.flags & kListToolStrip) ? buttonHeight_ : 0;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  searchLabel_ =
      CreateWindowA("static", "&Search:", WS_CHILD | WS_VISIBLE, 10, y, labelWidth_, buttonHeight_, Handle(),
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)), instance, nullptr);
  searchEdit_ = CreateWindowA("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                              searchEditX_, y, buttonWidth_, buttonHeight_, Handle(),
                              reinterpret_cast<HMENU>(kSearchEditId), instance, nullptr);
  // The former procedure is stored before the new one is installed, since SearchEditProc would
  // otherwise find none and hand the edit's messages to DefWindowProc.
  SetPropA(searchEdit_, kSearchEditProc,
           reinterpret_cast<HANDLE>(GetWindowLongPtrA(searchEdit_, GWLP_WNDPROC)));
  SetWindowLongPtrA(searchEdit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SearchEditProc));
  searchFields_ =
      CreateWindowA("static", "", WS_CHILD | WS_VISIBLE, searchEditX_ + buttonWidth_ + 2, y, 2 * buttonWidth_,
                    buttonHeight_, Handle(), reinterpret_cast<HMENU>(kSearchFieldsId), instance, nullptr);
  SendMessageA(searchLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_->Handle()), FALSE);
  SendMessageA(searchEdit_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_->Handle()), FALSE);
  SendMessageA(searchFields_, WM_SETFONT, reinterpret_cast<WPARAM>(smallFont_->Handle()), FALSE);
}

// The window class must be registered before the grid is created. The grid begins with no size and
// gets one from Layout; SetWindow makes it the window_ used throughout.
void ScrollForm::CreateGrid() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  REGISTERSWCLASS(instance);
  HWND grid =
      CreateWindowA(kScrollWindowClassName, "",
                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | SWS_WANTCHARS,
                    0, 0, 0, 0, Handle(), reinterpret_cast<HMENU>(kGridId), instance, nullptr);
  SetWindow(grid);
}

// Buttons join buttons_ in the order they are made, and Layout sets them side by side in that
// order.
HWND ScrollForm::CreateButton(const char* text, int id) {
  HWND button =
      CreateWindowA("button", text, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0, 0, 0, Handle(),
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_->Handle()), FALSE);
  buttons_.push_back(button);
  return button;
}

// Ok and Cancel win when a design has both flags; the edit buttons are then not made and
// GetDlgItem finds none of them.
void ScrollForm::CreateButtons() {
  if (design_->list.flags & kListOkCancel) {
    CreateButton("Ok", IDOK);
    CreateButton("Cancel", IDCANCEL);
  } else if (design_->list.flags & kListEditButtons) {
    CreateButton("&Add", kListAddId);
    CreateButton("&Edit", kListEditId);
    CreateButton("&Delete", kListDeleteId);
  }
}

// Fills the box so that an entry's position gives the sort order: the view's own order first, if
// it has one, then the indexes by number. The height given covers the opened list as well.
void ScrollForm::CreateSortBox() {
  sortBox_ = new owl::ComboBox(toolbar_, kSortBoxId, searchEditX_, 0, buttonWidth_, 4 * buttonHeight_,
                               CBS_DROPDOWNLIST);
  // A sorted box would reorder the entries, and their positions would no longer match the index
  // numbers.
  sortBox_->attr.style &= ~static_cast<DWORD>(CBS_SORT);
  toolbar_->AddControl(kSortBoxId, sortBox_, -1, 2);
  sortBox_->Send(WM_SETFONT, reinterpret_cast<WPARAM>(listFont_->Handle()), TRUE);
  if (!view_) return;
  if (SortBoxOffset()) sortBox_->AddString(def_.viewSpec.SortList().c_str());
  for (int i = 0; i < view_->GetIndexCount(); ++i) {
    IndexDef index;
    if (view_->GetIndexDef(i, &index) == 0) sortBox_->AddString(index.Name().c_str());
  }
}

// With rebuild the strip is emptied and made anew, sort-key box included. Without it, the filter
// image and the two record buttons are brought up to date and the rest stays.
void ScrollForm::UpdateToolbar(bool rebuild) {
  if (!toolbar_) return;
  toolbar_->SetAutoLayout(false, false);
  if (rebuild) {
    toolbar_->RemoveAll();
    sortBox_ = nullptr;
    toolbar_->AddGroup(0, kGroupLeft, 0);
    toolbar_->AddSpace(kPadGap, 0, 0);
    toolbar_->AppendItem(CM_FILTER, kPadBitmap, kFilterImage, 0, 0, 0);
    toolbar_->AddGroup(1, kGroupAfter, -1);
    toolbar_->AddSpace(kPadGap, 1, 0);
    toolbar_->AddGroup(2, kGroupAfter, -1);
    toolbar_->AddSpace(kPadGap, 2, 0);
    CreateSortBox();
  }
  if (toolbar_->FindItem(CM_FILTER) >= 0)
    toolbar_->SetItem(CM_FILTER, CM_FILTER, filterGroup_ >= 0 ? kFilterOnImage : kFilterImage);
  // Both are removed first and appended again when the matching push button exists and is enabled.
  // Repeated calls therefore add no second copy, and EnableButtons has to set the push buttons
  // before it calls here.
  toolbar_->RemoveItem(CM_NEW_RECORD, false);
  toolbar_->RemoveItem(CM_DELETE_RECORD, false);
  HWND add = GetDlgItem(Handle(), kListAddId);
  if (add && IsWindowEnabled(add)) toolbar_->AppendItem(CM_NEW_RECORD, kPadBitmap, kAddImage, 0, 0, 1);
  HWND del = GetDlgItem(Handle(), kListDeleteId);
  if (del && IsWindowEnabled(del)) toolbar_->AppendItem(CM_DELETE_RECORD, kPadBitmap, kDeleteImage, 0, 0, 1);
  toolbar_->SetAutoLayout(true, true);
}

// Sends the grid its fonts, tab stops, headings and row width. It needs both the grid and a view,
// and has to run again whenever the grid is new.
void ScrollForm::ConfigureGrid() {
  if (!view_ || !window_) return;
  SendMessageA(window_, SWM_SETROWFONT, reinterpret_cast<WPARAM>(dataFont_->Handle()), dataFont_->GetColor());
  bool headings = (design_->list.flags & kListHeadings) != 0;
  if (headings)
    SendMessageA(window_, SWM_SETHEADERFONT, reinterpret_cast<WPARAM>(titleFont_->Handle()),
                 titleFont_->GetColor());
  if (designMode_) SendMessageA(window_, SWM_SHOWRULER, 1, 0);
  std::vector<int16_t> stops;
  if (!columns_.empty() && !design_->list.tabStops.empty()) {
    // At most one stop more than there are columns: with 3 columns and 6 stored stops, 4 are sent.
    size_t count = std::min(design_->list.tabStops.size(), columns_.size() + 1);
    for (size_t i = 0; i < count; ++i) {
      stops.push_back(design_->list.tabStops[i].position);
      stops.push_back(design_->list.tabStops[i].alignment);
    }
  }
  // Position and alignment alternate in the array, so the number of stops is half its length.
  SendMessageA(window_, SWM_SETTABS, stops.size() / 2,
               stops.empty() ? 0 : reinterpret_cast<LPARAM>(stops.data()));
  const char* header = headings && design_->list.headings ? design_->list.headings->c_str() : nullptr;
  // A null text is sent when headings are switched off or the design has none.
  SendMessageA(window_, SWM_SETHEADER, 0, reinterpret_cast<LPARAM>(header));
  std::vector<int> sizes;
  for (Field* field : columns_) sizes.push_back(field->GetTextLength());
  SetRowWidth(RowWidthOf(sizes));
}

// The row's text points into rowText_, a member, so that it is still there when the grid draws
// after this returns. The next call overwrites it.
int ScrollForm::FormatRow(ScrollRow* row) {
  rowText_.Assign(
      ListRowText(columns_, descriptionColumns_, database_ ? database_->GetDictionary() : nullptr).c_str());
  row->text = rowText_.Text();
  row->colour = dataFont_->GetColor();
  return static_cast<int>(rowText_.Length());
}

// The base class does the matching; here the search edit follows what was typed, except in
// single-key navigation. A reset also empties the edit and names the search fields again.
int ScrollForm::AddTypeAheadChar(int reset, int character) {
  int changed = ListSource::AddTypeAheadChar(reset, character);
  if (changed != TypeAheadText::kUnchanged && KeyNav() != kKeyNavSingleKey && searchEdit_)
    SetWindowTextA(searchEdit_, TypedText());
  if (reset) ShowSearchFields();
  return changed;
}

// After clearing, the text that GetKeyText delivers, if any, becomes the new prefix. OkPressed
// later puts this prefix in front of what the user types.
void ScrollForm::ClearTypeAhead() {
  ListSource::ClearTypeAhead();
  char key[TypeAheadText::kMaxLength + 1] = "";
  if (GetKeyText(key, sizeof key, -1) > 0) SetTypeAheadPrefix(key);
}

// Names the parts of the current index that the user can search by. In the view's own sort order
// there is no index and the text is empty. The search edit is cleared as well, and the buttons are
// set again because the order decides about Add and Delete.
void ScrollForm::ShowSearchFields() {
  if (!searchFields_ || !view_) return;
  std::string ids;
  IndexDef index;
  if (view_->GetIndex() >= 0 && view_->GetIndexDef(view_->GetIndex(), &index) == 0) {
    FilterDef rules;
    if (::Filter* filter = view_->GetFilter()) filter->GetFilterDef(&rules, -1);
    for (int i = 0; i < index.SegmentCount(); ++i) {
      std::string id = index.Segment(i);
      bool ruled = std::any_of(rules.rules.begin(), rules.rules.end(),
                               [&](const FilterRule& rule) { return SameId(rule.FieldName(), id.c_str()); });
      // A part fixed by a filter rule needs no typing: for an index on CITY and NAME with a rule
      // on CITY, the text shows NAME alone.
      if (ruled) continue;
      if (!ids.empty()) ids += ", ";
      ids += id;
    }
  }
  SetWindowTextA(searchFields_, ids.c_str());
  SetWindowTextA(searchEdit_, "");
  if (design_->list.flags & kListEditButtons) EnableButtons();
}

// Add and Delete need an index order, Edit does not. Add also needs canAdd_, except in design
// mode. The strip is updated last because it copies the state of these push buttons.
void ScrollForm::EnableButtons() {
  if (HWND add = GetDlgItem(Handle(), kListAddId))
    EnableWindow(add, view_ && !OwnSortOrder() && !(def_.permissions & kDenyAdd) && (designMode_ || canAdd_));
  if (HWND edit = GetDlgItem(Handle(), kListEditId))
    EnableWindow(edit, view_ && !(def_.permissions & kDenyEdit));
  if (HWND del = GetDlgItem(Handle(), kListDeleteId))
    EnableWindow(del, view_ && !OwnSortOrder() && !(def_.permissions & kDenyDelete));
  UpdateToolbar(false);
}

// Stacks the strip, the search bar, the grid and the button row from top to bottom; the grid gets
// what the others leave. Parts that do not exist take no height.
void ScrollForm::Layout(int width, int height) {
  size_t count = buttons_.size();
  int rowHeight = count > 0 ? buttonHeight_ + 1 : 0;
  int y = 0;
  // The 8 is a starting size that Windows enlarges when needed. A call may return a different
  // handle, so each result is carried into the next call.
  HDWP defer = BeginDeferWindowPos(8);
  if (toolbar_ && toolbar_->Handle()) {
    RECT pad;
    GetWindowRect(toolbar_->Handle(), &pad);
    defer =
        DeferWindowPos(defer, toolbar_->Handle(), nullptr, 0, 0, width, pad.bottom - pad.top, SWP_NOZORDER);
    y = pad.bottom - pad.top;
  }
  if (searchEdit_) {
    defer = DeferWindowPos(defer, searchLabel_, nullptr, 10, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    defer = DeferWindowPos(defer, searchEdit_, nullptr, searchEditX_, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    defer = DeferWindowPos(defer, searchFields_, nullptr, searchEditX_ + buttonWidth_ + 2, y, 0, 0,
                           SWP_NOZORDER | SWP_NOSIZE);
    y += buttonHeight_;
  }
  // A window too low for the bars would give a negative height; the grid is then 0 high.
  if (window_)
    defer = DeferWindowPos(defer, window_, nullptr, 0, y, width, std::max(height - y - rowHeight, 0),
                           SWP_NOZORDER);
  for (size_t i = 0; i < count; ++i) {
    int each = width / static_cast<int>(count);
    int x = static_cast<int>(i) * each;
    // The last button takes what the division leaves over: 400 pixels for 3 buttons become 133,
    // 133 and 134.
    int w = i + 1 == count ? width - x : each;
    defer = DeferWindowPos(defer, buttons_[i], nullptr, x, height - rowHeight, w, rowHeight, SWP_NOZORDER);
  }
  EndDeferWindowPos(defer);
}

void ScrollForm::WMSize(owl::Message& msg) {
  // A minimized window reports no useful size, so the children keep the places they had.
  if (msg.SizeType() != SIZE_MINIMIZED) Layout(msg.Width(), msg.Height());
  DataWindow::DefWndProc(msg);
}

void ScrollForm::WMTimer(owl::Message& msg) {
  if (msg.wParam == kTimerListViewReady) {
    CheckViewReady(false);
    msg.result = 0;
    return;
  }
  DataWindow::DefWndProc(msg);
}

// Serves the keys while the list itself has the focus. Enter and Escape become the same commands
// that the buttons and the grid use.
void ScrollForm::WMKeyDown(owl::Message& msg) {
  switch (msg.wParam) {
    case VK_RETURN:
      DoRecordCommand(CM_UPDATE_RECORD, 0);
      break;
    case VK_ESCAPE:
      DoRecordCommand(CM_CANCEL_RECORD, 0);
      break;
    case VK_F1:
      if (HWND frame = FrameHandle()) SendMessageA(frame, kMsgHelpRequest, 0, 0);
      break;
    default:
      DataWindow::DefWndProc(msg);
      return;
  }
  msg.result = 0;
}

void ScrollForm::WMSetFocus(owl::Message& msg) {
  DataWindow::DefWndProc(msg);
  // The list passes the focus on to its grid, but in design mode it stays with the list.
  if (!designMode_ && window_) SetFocus(window_);
}

// The strip reports a change in its box with the id in the low word and the code in the high word.
// DefChildProc handles the same change when it arrives as a command.
void ScrollForm::PadNotify(owl::Message& msg) {
  if (LOWORD(msg.lParam) == kSortBoxId && HIWORD(msg.lParam) == CBN_SELCHANGE) SortBoxChanged();
  msg.result = 0;
}

// Applies the order chosen in the box: the view switches, the rows are read from the start, and
// the typed search begins anew. An order the view refuses gives a beep and leaves the rows alone.
void ScrollForm::SortBoxChanged() {
  if (!view_ || !sortBox_) return;
  // With the view's own order listed first, entry 0 gives index -1 and entry 2 gives index 1;
  // without it, entry 2 is index 2. No selection counts as entry 0.
  int index = std::max(sortBox_->GetSelIndex(), 0) - SortBoxOffset();
  if (view_->SetIndex(index) != 0) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  RefreshRows(kNoKey, kRefreshFirst);
  // Not while the drop-down is open: its arrow keys change the selection,
  // and the Enter that closes it would reach the grid and open the edit
  // form. The box keeps the focus then.
  const bool dropped = sortBox_->Handle() && SendMessageA(sortBox_->Handle(), CB_GETDROPPEDSTATE, 0, 0);
  if (IsWindowVisible(Handle()) && window_ && !dropped) SetFocus(window_);
  ShowSearchFields();
  AddTypeAheadChar(1, 0);
}

// Used to open the list in a given order. The value -2 means the order stored with the list, and
// an order the view refuses becomes index 0. The former index is remembered so that ClosePopup can
// put it back.
void ScrollForm::SetSortKey(int32_t key, int index, bool refresh, bool show) {
  if (!view_) return;
  indexBeforeSort_ = view_->GetIndex();
  if (index == -2) index = def_.sortIndex;
  if (view_->SetIndex(index) != 0) view_->SetIndex(0);
  if (sortBox_) {
    sortBox_->SetSelIndex(view_->GetIndex() + SortBoxOffset());
    // Called directly, since selecting the entry from code sends no notification.
    SortBoxChanged();
  }
  // With a key the row is selected; without one the list starts at its first row.
  if (refresh) RefreshRows(key, key == kNoKey ? kRefreshFirst : kRefreshSelect);
  if (show) Show(SW_SHOW);
}

// Brings the grid up to date in one of four ways. An open edit form is cancelled first, since the
// rows it was opened from may change. Without a grid the answer is 0.
int ScrollForm::RefreshRows(int32_t key, int mode) {
  if (!window_) return 0;
  CancelEditForm();
  switch (mode) {
    case kRefreshFromTop: {
      // Reading from the top row that is shown keeps the user's place. If that record cannot be
      // read any more, the whole list is loaded again.
      if (key == kNoKey) key = static_cast<int32_t>(SendMessageA(window_, SWM_GETTOPKEY, 0, 0));
      if (key == kNoKey || !view_ || view_->GetDirect(key, kNoLock) != 0)
        return SendMessageA(window_, SWM_RELOAD, 0, 0);
      int32_t selected = static_cast<int32_t>(SendMessageA(window_, SWM_GETCURKEY, 0, 0));
      LRESULT answer = SendMessageA(window_, SWM_REFRESH, kReloadAtKey | kReloadKeepCurrent, key);
      // The earlier selection is kept if its row is among those loaded; otherwise the row of the
      // key is selected.
      bool loaded = selected != kNoKey && SendMessageA(window_, SWM_FINDKEY, 0, selected) >= 0;
      SendMessageA(window_, SWM_SELECT, 1, loaded ? selected : key);
      return answer;
    }
    case kRefreshFromRowBefore: {
      if (key == kNoKey) return 0;
      LRESULT row = SendMessageA(window_, SWM_FINDKEY, 0, key);
      // The row before is the fixed point, because the record itself may be gone: for a record in
      // row 5 the rows after row 4 are read again. Row 0 has none before it and a negative answer
      // means not loaded, so both reload the list.
      if (row < 1) return SendMessageA(window_, SWM_RELOAD, 0, 0);
      return SendMessageA(window_, SWM_REFRESH, kReloadAfterRow, row - 1);
    }
    case kRefreshSelect:
      return SendMessageA(window_, SWM_SELECT, 1, key);
    case kRefreshFirst: {
      LRESULT answer = SendMessageA(window_, SWM_RELOAD, 0, 0);
      // A reload alone does not name a selection, so the top row is selected explicitly.
      SendMessageA(window_, SWM_SELECT, 1, SendMessageA(window_, SWM_GETTOPKEY, 0, 0));
      return answer;
    }
    default:
      return 0;
  }
}

// The edit form finished its record (wParam: it stored one; lParam: a new
// one): it goes, and the rows show what was stored.
void ScrollForm::EditFormDone(owl::Message& msg) {
  msg.result = 0;
  if (editHost_ && editHost_->Handle()) ShowWindow(editHost_->Handle(), SW_HIDE);
  // A form that was cancelled stored nothing, and the rows are still right.
  if (!msg.wParam || designMode_ || !editForm_) return;
  // The shared view stands on the record the form just stored.
  int32_t stored = kNoKey;
  if (!view_ || view_->GetPosition(&stored) != 0) stored = editForm_->GetCurrentPosition();
  if (msg.lParam && stored != kNoKey) {
    // Shown from the new record on, so that it can be selected.
    RefreshRows(stored, kRefreshFromTop);
    RefreshRows(stored, kRefreshSelect);
  } else if (filterGroup_ >= 0) {
    // The record may have left the filter: re-read from the row before it.
    RefreshRows(stored, kRefreshFromRowBefore);
  } else {
    // A changed record without a filter stays in the list, so re-reading from the top row shown is
    // enough and keeps the user's place.
    RefreshRows(kNoKey, kRefreshFromTop);
  }
  // After an insert the form still puts the focus on its first control
  // once this returns, which would leave its hidden host active and give it
  // the frame's commands: the list takes the focus back when that is done.
  if (window_ && IsWindowVisible(Handle())) {
    SetFocus(window_);
    Post(kMsgTakeFocus);
  }
}

// Returns the rule group, or -1 without a view. With reread false the rows stay as they are until
// someone re-reads them. Whether records can be added is worked out again in either case.
int ScrollForm::AddFilterRules(const FilterDef& rules, DatabaseView* parentView, bool reread, bool replace,
                               int oldGroup) {
  if (!view_) return -1;
  const int group = AddRuleGroup(rules, parentView, replace, oldGroup);
  if (reread) SelectionChanged(replace ? -1 : group);
  UpdateEditFormAdd();
  return group;
}

// The group is taken from the view before the rows are read, so that the reload no longer applies
// its rules.
int ScrollForm::RemoveFilterRules(int group, bool reread) {
  if (!view_) return 0;
  view_->RemoveFilter(group);
  if (reread) SelectionChanged(-1);
  UpdateEditFormAdd();
  return 0;
}

void ScrollForm::LinkChanged() { UpdateEditFormAdd(); }

// canAdd_ is a copy of the edit form's answer, so the form has to work it out afresh before it is
// copied and the buttons are set.
void ScrollForm::UpdateEditFormAdd() {
  if (editForm_) {
    editForm_->RefreshCanAdd();
    canAdd_ = editForm_->CanAdd();
  }
  EnableButtons();
}

void ScrollForm::SelectionChanged(int) {
  // Not from the top shown record: a new filter may leave it out.
  RefreshRows(kNoKey, kRefreshFirst);
  AddTypeAheadChar(1, 0);
}

void ScrollForm::Filter() {
  DataWindow::Filter();
  // The base class may have set or removed the filter; the strip picks its filter image from
  // filterGroup_ now.
  UpdateToolbar(false);
}

// The selected row counts, not the record the view stands on, because reading rows moves the view.
// kNoKey is the answer while there is no grid.
int32_t ScrollForm::GetCurrentPosition() const {
  return window_ ? static_cast<int32_t>(SendMessageA(window_, SWM_GETCURKEY, 0, 0)) : kNoKey;
}

// Takes the grid's notifications. In design mode selections and double clicks are ignored, while
// moved tab stops are still recorded.
void ScrollForm::GridNotify(int code) {
  switch (code) {
    case SWN_SELCHANGE: {
      if (!view_ || designMode_) return;
      int32_t key = GetCurrentPosition();
      // The view moves to the selected record before RefreshLinks runs, as linked windows read
      // their values from it. position_ changes only when that record could be read.
      if (key != kNoKey && view_->GetDirect(key, kNoLock) == 0) position_ = key;
      RefreshLinks();
      CancelEditForm();
      ListSource::Notify(SWN_SELCHANGE);
      if (owner_ && owner_->Handle())
        SendMessageA(owner_->Handle(), WM_COMMAND, MAKEWPARAM(0, 1), reinterpret_cast<LPARAM>(Handle()));
      return;
    }
    case SWN_DBLCLK:
      if (designMode_) return;
      if (design_->list.flags & kListEditButtons)
        EditRecord();
      else
        DoRecordCommand(CM_UPDATE_RECORD, 0);
      return;
    case SWN_TABSCHANGED: {
      LRESULT count = SendMessageA(window_, SWM_GETTABCOUNT, 0, 0);
      // More stops than are stored would write past the end of tabStops; with fewer, the remaining
      // stored stops keep their values.
      if (count < 1 || count > static_cast<LRESULT>(design_->list.tabStops.size())) return;
      std::vector<int16_t> stops(static_cast<size_t>(count) * 2);
      SendMessageA(window_, SWM_GETTABS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops.data()));
      for (LRESULT i = 0; i < count; ++i)
        design_->list.tabStops[static_cast<size_t>(i)] = {stops[2 * i], stops[2 * i + 1]};
      return;
    }
    case SWN_FETCHEND: {
      // The fetch left the view on its last row read; the selected record
      // is the one linked windows and the record commands must see.
      RepositionAfterFetch(view_, GetCurrentPosition(), repositionKey_, position_);
      return;
    }
    default:
      return;
  }
}

// Ok has three meanings: search for typed text, open the hidden edit form on the selected record,
// or carry out the update command, which stores an open edit form or closes a popup with its
// choice.
void ScrollForm::OkPressed() {
  // A click on Ok takes the focus from the search edit before it reaches
  // the list: what the user typed there (the edit's modified mark) is
  // searched all the same.
  const bool typed =
      searchEdit_ && (GetFocus() == searchEdit_ || SendMessageA(searchEdit_, EM_GETMODIFY, 0, 0));
  if (typed) {
    char text[256] = "";
    GetWindowTextA(searchEdit_, text, sizeof text);
    // Put together before the reset below, which clears both the typed text and the edit. With a
    // prefix "10" and "Sm" in the edit, "10Sm" is searched.
    std::string wanted = std::string(TypedText()).substr(0, TypeAheadPrefixLength()) + text;
    AddTypeAheadChar(1, 0);
    // The mark is cleared so that the next Ok does not take this text for newly typed.
    SendMessageA(searchEdit_, EM_SETMODIFY, FALSE, 0);
    TypeAheadSearch(wanted.c_str());
    if (window_) SetFocus(window_);
    // A search or lookup window hands the record found to its form.
    if (!(design_->list.flags & (kListSearchPopup | kListLookupPopup)) || text[0] == '\0') return;
    if (GetCurrentPosition() == kNoKey) return;
  }
  if (editHost_ && editHost_->Handle() && !IsWindowVisible(editHost_->Handle()))
    EditRecord();
  else
    DoRecordCommand(CM_UPDATE_RECORD, 0);
}

// Returns 1 for a command it knows, even when there was nothing to do, and 0 for others or while
// the view is missing or sorting. Update and Cancel close a popup, or go to the edit form if that
// is visible.
int ScrollForm::DoRecordCommand(int command, int) {
  if (!view_ || processMode_ != kProcessNone) return 0;
  switch (command) {
    case CM_FIRST_RECORD:
      RefreshRows(kNoKey, kRefreshFirst);
      return 1;
    case CM_UPDATE_RECORD:
    case CM_CANCEL_RECORD:
      if (design_->list.flags & (kListSearchPopup | kListLookupPopup)) {
        ClosePopup(command == CM_UPDATE_RECORD);
      } else if (editHost_ && editHost_->Handle() && IsWindowVisible(editHost_->Handle())) {
        editForm_->DoRecordCommand(command, 0);
      }
      return 1;
    default:
      return 0;
  }
}

// Ends a search or lookup popup, handing over the selected record when ok is true. A list that is
// no popup merely has its edit form cancelled.
void ScrollForm::ClosePopup(bool ok) {
  const uint16_t flags = design_->list.flags;
  if (!(flags & (kListSearchPopup | kListLookupPopup))) {
    CancelEditForm();
    return;
  }
  // A lookup may have switched the index in SetSortKey; the former one is put back before the form
  // hears of the choice.
  if ((flags & kListLookupPopup) && view_ && view_->GetIndex() != indexBeforeSort_)
    view_->SetIndex(indexBeforeSort_);
  // Hidden first, so that the form's window is active again when the
  // choice gives the focus back to its control.
  if (Handle()) Show(SW_HIDE);
  // The owner need not be a form; the pointer is then null and the steps that concern the form are
  // skipped.
  Form* form = dynamic_cast<Form*>(owner_);
  if (form && form->Handle()) SetActiveWindow(GetAncestor(form->Handle(), GA_ROOT));
  // A cancelled lookup still reports back, with kNoKey, so that the form learns it is over. A
  // cancelled search reports nothing.
  if (ok)
    ReturnSelection();
  else if ((flags & kListLookupPopup) && form && form->Lookups())
    form->Lookups()->OnLookupSelected(this, kNoKey);
  // The popup took the program's accelerators and keyboard handling with
  // it; the form's keys work again only when it takes them back.
  if (form && form->Handle()) form->SetActiveContext(true);
}

// A lookup hands over its key even when that is kNoKey, as for a cancel, while a search reports
// only a record that is really selected.
void ScrollForm::ReturnSelection() {
  Form* form = dynamic_cast<Form*>(owner_);
  if (!form || !form->Lookups()) return;
  const int32_t key = GetCurrentPosition();
  if (design_->list.flags & kListLookupPopup)
    form->Lookups()->OnLookupSelected(this, key);
  else if (key != kNoKey)
    form->Lookups()->OnSearchSelected(this, key);
}

int ScrollForm::ConfirmDelete(int32_t) { return ConfirmRecordDelete() ? 1 : 0; }

// Every check and question comes before the deletion: the user confirms, then the edit form may
// refuse in its before-delete event. Rows, edit form and other windows are told only after the
// record is gone. Returns 1 only when it was deleted.
int ScrollForm::DeleteRecord() {
  if (!view_ || OwnSortOrder() || processMode_ != kProcessNone || designMode_) return 0;
  // The grid's selection, not the source's last read: the fetches of a
  // scroll leave the view on whatever row they read last.
  int32_t key = GetCurrentPosition();
  if (key == kNoKey || view_->GetDirect(key, kNoLock) != 0) return 0;
  if (!ConfirmDelete(key)) return 0;
  if (editForm_ && !editForm_->OnRecordEvent(kEventBeforeDelete)) return 0;
  if (!refIntegrity_)
    refIntegrity_ = std::make_unique<RefIntegrity>(database_, static_cast<RefIntegrityHost*>(this), view_);
  int status = refIntegrity_->DeleteRecord(key);
  if (status != 0) return 0;
  // The deleted key still has its row in the grid at this point, which is how the row before it is
  // found.
  RefreshRows(key, kRefreshFromRowBefore);
  if (editForm_) editForm_->OnRecordEvent(kEventDeleted);
  DataWindowHost* host = FormsHost();
  if (DbChangeNotifier* notifier = host ? host->ChangeNotifier() : nullptr)
    notifier->Broadcast(
        embedded_ ? nullptr : static_cast<const void*>(host_ ? static_cast<owl::Window*>(host_) : this),
        kNoticeRecord, kNoticeDelete, def_.viewSpec.TableId().c_str(), static_cast<uint32_t>(key), nullptr);
  return 1;
}

int ScrollForm::Ask(int message, const std::string& table) { return AskAboutTable(message, table); }

void ScrollForm::Tell(int message, const std::string& text) { TellAboutTable(message, text); }

void ScrollForm::TableChanged(const std::string& table) { BroadcastTableChange(this, table); }

// Reacts to changes announced by other windows. The notice and this list's own state are put
// together, AnswerListNotice decides, and the grid is refreshed to match.
void ScrollForm::OnDbChange(LPARAM lParam) {
  DataWindowHost* host = FormsHost();
  DbChangeNotifier* notifier = host ? host->ChangeNotifier() : nullptr;
  ChangeNotice notice;
  if (!notifier || !database_ || !notifier->Receive(lParam, notice)) return;
  ListNoticeState state;
  state.databaseId = database_->GetId();
  state.rootTableId = def_.viewSpec.TableId();
  // The edit form re-reads the list itself when it stores a record.
  state.fromEditForm = editForm_ && notifier->IsSender(notice, editForm_);
  // A negative answer means that the record is not among the rows in the grid.
  state.positionLoaded =
      window_ && SendMessageA(window_, SWM_FINDKEY, 0, static_cast<LPARAM>(notice.position)) >= 0;
  switch (AnswerListNotice(notice, state)) {
    case kListNoticeReload:
      RefreshRows(kNoKey, kRefreshFromTop);
      break;
    case kListNoticeRowGone: {
      // The re-read puts the selection on the top row; another copy's
      // delete of some other record must not move this user's selection.
      int32_t selected = GetCurrentPosition();
      RefreshRows(static_cast<int32_t>(notice.position), kRefreshFromRowBefore);
      // If the selected record is the one that went, the selection RefreshRows made is left
      // standing.
      if (selected != static_cast<int32_t>(notice.position)) Reselect(selected);
      break;
    }
    case kListNoticeReloadReselect: {
      int32_t selected = GetCurrentPosition();
      RefreshRows(kNoKey, kRefreshFromTop);
      Reselect(selected);
      break;
    }
    case kListNoticeIgnore:
      break;
  }
}

// Selects a record only if its row is loaded; otherwise the selection stays where the refresh put
// it.
void ScrollForm::Reselect(int32_t key) {
  if (key != kNoKey && SendMessageA(window_, SWM_FINDKEY, 0, key) >= 0)
    SendMessageA(window_, SWM_SELECT, 1, key);
}

void ScrollForm::UpdateCaption() {
  CaptionState state;
  state.designMode = designMode_;
  state.description = def_.description;
  // Embedded lists and owned popups do not show in their caption that they are sorting.
  state.processMode = embedded_ || def_.ownedPopup ? kProcessNone : processMode_;
  state.ownedPopup = def_.ownedPopup != 0;
  state.linked = linkParent_ != nullptr;
  if (linkParent_) state.parentDescription = linkParent_->Def().description;
  std::string caption = DataWindowCaption(state);
  SetCaption(caption.c_str());
  // A top-level list lives inside a host window, whose title is the one the user sees.
  if (TestOptions(kOptTopLevel) && !TestOptions(kOptPopup) && host_) host_->SetCaption(caption.c_str());
}

// Returns 0 when there is no stored place to use: for a new list, or when a width or height is not
// positive. Otherwise the size is turned into right and bottom edges, so x 10 with width 200 ends
// at 210.
int ScrollForm::GetPreferredRect(RECT& rect) {
  if (newDesign_ || def_.placement.width <= 0 || def_.placement.height <= 0) return 0;
  rect = {def_.placement.x, def_.placement.y, def_.placement.x + def_.placement.width,
          def_.placement.y + def_.placement.height};
  return 1;
}

// Brings the design up to date for storing. A lookup's sort order is skipped because opening it
// may have switched the index for the moment. The result still belongs to the list and must not be
// deleted by the caller.
const DesignBody* ScrollForm::CurrentDesign() {
  // The list is stored sorted and placed as the user left it.
  if (view_ && !(design_->list.flags & kListLookupPopup))
    def_.sortIndex = static_cast<int16_t>(view_->GetIndex());
  if (!embedded_ && !TestOptions(kOptEmbedded)) {
    const bool own = def_.ownedPopup != 0 || TestOptions(kOptPopup);
    StoreWindowPlacement(own, own);
  }
  // Copied last, so that the sort order and placement set above are part of the design.
  design_->def = def_;
  return design_.get();
}

// Handles what the message map does not list: the grid's requests for rows, change notices, and
// colours. The Escape test must stay ahead of the grid's range, which would treat the key as
// search text.
void ScrollForm::DefWndProc(owl::Message& msg) {
  UINT message = msg.message;
  // Escape in the grid reaches the list as a typed character: it is the
  // list's Cancel, not a letter to search for.
  if (message == SWM_CHAR && msg.wParam == VK_ESCAPE) {
    DoRecordCommand(CM_CANCEL_RECORD, 0);
    msg.result = 0;
    return;
  }
  if ((message >= SWM_NOTIFYCREATE && message <= SWM_GETKEY) || message == SWM_CHAR) {
    msg.result = HandleRequest(message, msg.wParam, reinterpret_cast<ScrollRow*>(msg.lParam));
    return;
  }
  if (message == DbChangeMessage()) {
    OnDbChange(msg.lParam);
    msg.result = 0;
    return;
  }
  if (message == WM_ERASEBKGND && FormBrush()) {
    RECT inner;
    GetClientRect(Handle(), &inner);
    FillRect(reinterpret_cast<HDC>(msg.wParam), &inner, FormBrush());
    // A nonzero answer tells Windows that the background has been painted.
    msg.result = 1;
    return;
  }
  if (msg.IsCtlColor() && msg.ColorType() == CTLCOLOR_STATIC && FormBrush()) {
    HDC dc = msg.ColorDC();
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, def_.formColor);
    SetBkMode(dc, TRANSPARENT);
    msg.result = reinterpret_cast<LRESULT>(FormBrush());
    return;
  }
  // The grid asks for its colours as a list box does. Comparing the window leaves other list
  // boxes, such as a box's drop-down, with their own colours.
  if (msg.IsCtlColor() && msg.ColorType() == CTLCOLOR_LISTBOX && msg.ColorWindow() == window_ &&
      DataBrush()) {
    HDC dc = msg.ColorDC();
    SetTextColor(dc, titleFont_->GetColor());
    SetBkColor(dc, def_.dataBackColor);
    msg.result = reinterpret_cast<LRESULT>(DataBrush());
    return;
  }
  DataWindow::DefWndProc(msg);
}

void ScrollForm::DefCommandProc(owl::Message& msg) {
  // Design commands have the first choice; one that is taken there goes no further.
  if (DesignCommand(msg.CommandId())) return;
  switch (msg.CommandId()) {
    case IDOK:
      OkPressed();
      return;
    case CM_FIRST_RECORD:
    case CM_UPDATE_RECORD:
    case CM_CANCEL_RECORD:
      DoRecordCommand(msg.CommandId(), 0);
      return;
    case CM_DELETE_RECORD:
      DeleteRecord();
      return;
    case CM_NEW_RECORD:
      AddRecord();
      return;
    case kCmEditRecord:
      EditRecord();
      return;
    case CM_EDIT_FORM:
      // F6 in an embedded list moves the keyboard on through its form.
      if (embedded_ && owner_) {
        owner_->Send(WM_COMMAND, CM_EDIT_FORM, 0);
        return;
      }
      DataWindow::DefCommandProc(msg);
      return;
    default:
      DataWindow::DefCommandProc(msg);
  }
}

// Commands that come from child windows, sorted by control id. They end in the same methods as the
// menu and key commands in DefCommandProc, so both routes obey the same checks.
void ScrollForm::DefChildProc(owl::Message& msg) {
  switch (msg.CommandId()) {
    case kGridId:
      GridNotify(msg.NotifyCode());
      msg.result = 0;
      return;
    case kSortBoxId:
      if (msg.NotifyCode() == CBN_SELCHANGE) SortBoxChanged();
      return;
    // Typing in the search edit starts nothing by itself; its text is read when Ok is pressed.
    case kSearchEditId:
      return;
    case IDOK:
      OkPressed();
      return;
    case IDCANCEL:
      DoRecordCommand(CM_CANCEL_RECORD, 0);
      return;
    case kListAddId:
      AddRecord();
      return;
    case kListEditId:
      EditRecord();
      return;
    case kListDeleteId:
      DeleteRecord();
      return;
    default:
      DataWindow::DefChildProc(msg);
  }
}
