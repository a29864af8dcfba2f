/*
 * Runs the popups that help fill in or find a form's record: a lookup window per control that has
 * an entry, dialogs or a calendar for other fields, and one search window. entries_ keeps each
 * lookup's view and window, which are made when first shown. Choosing a row in a lookup window
 * loads its key into the form's record, while choosing one in the search window moves the form to
 * that record. Stored lookup designs must be registered before a window is shown, or it gets
 * default columns.
 */
#include "forms/lookups/FormLookups.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Date.h"
#include "controls/scrollwindow/ScrollProtocol.h"
#include "controls/calendar/TvCalWin.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "db/filters/FilterDef.h"
#include "designs/ControlDesc.h"
#include "designs/DesignHeader.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDesign.h"
#include "designs/ListDesign.h"
#include "designs/StoredDesign.h"
#include "forms/lookups/LookupCommand.h"
#include "forms/lookups/LookupDialogs.h"
#include "forms/datawindow/ScrollForm.h"
#include "forms/lookups/SearchSync.h"
#include "platform/owl/Application.h"

namespace {

constexpr uint32_t kPopupStyle = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
constexpr uint16_t kLookupListOptions = 0x2162;
// Like a lookup window's, the columns get tab stops of their widths: without
// them the cells ran together, split by bars.
constexpr uint16_t kSearchListOptions = 0x1162;
constexpr int16_t kListObjectType = 3;
// The current code of a lookup-validated field, as the Lookup dialog takes it.
constexpr int kCodeBufferSize = 26;
constexpr int kDateTextSize = 40;
constexpr int kDefaultDateFormat = 0;
constexpr int kPrimaryKeySegment = 0x20;
// A search window stored without a size.
constexpr int kSearchWidth = 360;
constexpr int kSearchHeight = 220;

std::string FieldText(Field* field) { return field ? field->TextOf() : std::string(); }

// The buffer has one character more than the text for the terminator, which is cut off again
// afterwards. A window without text gives an empty string.
std::string WindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  GetWindowTextA(window, &text[0], static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(length > 0 ? length : 0));
  return text;
}

// A lookup window made without a stored design shows the key of the linked
// table.
std::string KeyColumns(DatabaseView& view) {
  std::string columns;
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    FieldDef def;
    // Fields whose definition cannot be read are passed over like those outside the key, so the
    // result can be empty.
    if (view.GetFieldDef(i, &def) != 0 || !(def.Flags() & kPrimaryKeySegment)) continue;
    if (!columns.empty()) columns += ",";
    columns += view.GetFieldName(i);
  }
  return columns;
}

std::string FieldNames(DatabaseView& view) {
  std::string names;
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    if (!names.empty()) names += ",";
    names += view.GetFieldName(i);
  }
  return names;
}

}  // namespace

FormLookups::FormLookups(Form& form) : form_(form), entries_(*this) {}

// The windows are taken down here in the body, while the members they are kept in still exist.
FormLookups::~FormLookups() {
  DestroySearchWindow();
  entries_.CloseAll(true);
}

FormControl* FormLookups::ControlById(int id) const {
  for (FormControl* control : form_.Controls())
    if (control->ControlId() == id) return control;
  return nullptr;
}

int FormLookups::LookupMemberOf(const FormControl& control) const {
  DatabaseView* view = form_.View();
  const std::string& name = control.GetDescriptor().fieldName;
  // A control bound to no field has no lookup member, and neither has a form without a view; both
  // answer -1.
  if (!view || name.empty()) return -1;
  return view->GetLookupMember(string(name.c_str()));
}

void FormLookups::RegisterStored(FormControl& control, const ControlDesign& stored) {
  // The entry is added even when no window design is stored. The design is kept as a bare pointer
  // that `stored` goes on owning, so it must outlive its place in storedWindows_.
  if (AddLookup(control) >= 0 && designVersion_ >= kVersionLookupParts && stored.lookupWindow)
    storedWindows_.emplace_back(control.ControlId(), stored.lookupWindow.get());
}

std::unique_ptr<ListDesign> FormLookups::WindowDesignOf(const FormControl& control) const {
  // An open window's current design comes first, so changes made in it since the form was loaded
  // are kept. The caller gets a copy of its own, or null when the control has neither a window nor
  // a stored design.
  const DesignBody* design = nullptr;
  if (ScrollForm* window = LookupWindowOf(control)) design = window->CurrentDesign();
  // The newest stored design counts, as when the window is made.
  for (auto it = storedWindows_.rbegin(); !design && it != storedWindows_.rend(); ++it)
    if (it->first == control.ControlId()) design = it->second;
  std::unique_ptr<DesignBody> copy = design ? CopyDesign(*design) : nullptr;
  return std::unique_ptr<ListDesign>(static_cast<ListDesign*>(copy.release()));
}

int FormLookups::AddLookup(FormControl& control) {
  if (!form_.View()) return -1;
  return entries_.Add(control.ControlId(), LookupMemberOf(control));
}

ScrollForm* FormLookups::LookupWindowOf(const FormControl& control) const {
  int index = entries_.Find(control.ControlId());
  return index < 0 ? nullptr : entries_.At(static_cast<size_t>(index)).lookupWindow;
}

std::unique_ptr<DatabaseView> FormLookups::MakeLookupView(int member) {
  DatabaseView* master = form_.View();
  if (!master) return nullptr;
  auto view = std::make_unique<DatabaseView>(master, member);
  // A view that is invalid or cannot be opened is freed on return, so the caller gets an open view
  // or null.
  if (!view->IsValid() || view->OpenView(0, 0) != 0) return nullptr;
  return view;
}

void FormLookups::DestroyLookupWindow(ScrollForm* window) {
  window->Destroy();
  delete window;
}

void FormLookups::ReloadLookupWindow(ScrollForm* window, DatabaseView*) {
  // Made again over the new view when it is next asked for.
  int index = entries_.FindByWindow(window);
  // The entry lets go of the window before it is deleted, or it would keep a dangling pointer and
  // ShowLookupWindow would try to show it.
  if (index >= 0) entries_.SetWindow(static_cast<size_t>(index), nullptr);
  DestroyLookupWindow(window);
}

DatabaseView* FormLookups::GetLookupView(FormControl& control, size_t index) {
  return entries_.GetView(index, LookupMemberOf(control));
}

// Makes the window over a view that stays with the entry, and hands the window itself to the
// caller, who must store or destroy it. Null means that it could not be created.
ScrollForm* FormLookups::CreateLookupWindow(DatabaseView* view, FormControl& control) {
  std::unique_ptr<ListDesign> design = std::make_unique<ListDesign>();
  // The loop does not stop at the first match, so a later stored design overwrites an earlier one,
  // in agreement with WindowDesignOf.
  for (const auto& stored : storedWindows_) {
    if (stored.first != control.ControlId()) continue;
    // The window gets a copy: the form stores the one it read.
    design->def = stored.second->def;
    design->rect = stored.second->rect;
    design->list = stored.second->list;
  }
  CreateInfo info;
  info.version = designVersion_;
  info.desktopHost = form_.desktopHost_;
  info.owner = &form_;
  info.sharedView = view;
  info.options = kOptsLookupWindow;
  // From here on the stored design is overruled: whatever it says, the window becomes an owned
  // popup list on the linked table with all the view's fields. Its rectangle and columns are kept.
  design->def.ownedPopup = 1;
  design->def.objectType = kListObjectType;
  design->def.windowStyle = kPopupStyle;
  design->list.flags = kLookupListOptions;
  design->def.viewSpec.SetTableId(view->GetPrimaryTableId().CStr());
  design->def.viewSpec.SetFieldList(FieldNames(*view).c_str());
  if (!design->list.columns || design->list.columns->empty()) design->list.columns = KeyColumns(*view);
  design->def.description = LookupCaption(control.GetDescriptor().title);
  auto* window = new ScrollForm(&form_, form_.GetDatabase(), info, std::move(design));
  window->attr.style = kPopupStyle;
  if (!window->Create()) {
    delete window;
    return nullptr;
  }
  MSG msg;
  // Handles what is waiting in the queue before the window is sized. The null window handle takes
  // messages for every window of the thread, so other handlers can run at this point.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Over the form's inner area.
  RECT inner;
  GetClientRect(form_.Handle(), &inner);
  // A popup is placed in screen coordinates, so both corners of the client rectangle are converted
  // at once.
  MapWindowPoints(form_.Handle(), nullptr, reinterpret_cast<POINT*>(&inner), 2);
  SetWindowPos(window->Handle(), nullptr, inner.left, inner.top, inner.right - inner.left,
               inner.bottom - inner.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  view->ReloadMasterMember();
  return window;
}

// Answers 0 when the control has no lookup entry and 1 otherwise, even if the view or window could
// not be made. ShowLookup therefore checks whether the window is visible instead of relying on
// this result.
int FormLookups::ShowLookupWindow(FormControl& control) {
  int index = entries_.Find(control.ControlId());
  if (index < 0) return 0;
  size_t at = static_cast<size_t>(index);
  // View and window are made on first use and kept in the entry, so showing the lookup again
  // reuses both.
  DatabaseView* view = entries_.At(at).lookupView;
  if (!view) view = GetLookupView(control, at);
  if (!view) return 1;
  ScrollForm* window = entries_.At(at).lookupWindow;
  if (!window) {
    window = CreateLookupWindow(view, control);
    if (!window) return 1;
    entries_.SetWindow(at, window);
  }
  int32_t position = kNoKey;
  if (view->GetPosition(&position) != 0) position = kNoKey;
  window->SetSortKey(position, -2, true, false);
  ShowPopup(*window);
  return 1;
}

void FormLookups::ShowPopup(ScrollForm& window) {
  window.Show(SW_SHOW);
  SetActiveWindow(window.Handle());
  if (HWND search = window.SearchEdit()) {
    SetFocus(search);
    // 0 to -1 selects the whole text, so the next typing replaces the previous search.
    SendMessageA(search, EM_SETSEL, 0, -1);
  } else if (window.Grid()) {
    SetFocus(window.Grid());
  }
}

void FormLookups::OnLookupSelected(ScrollForm* window, int32_t position) {
  if (form_.DesignMode()) return;
  int index = entries_.FindByWindow(window);
  if (index < 0) return;
  const LookupEntry& entry = entries_.At(static_cast<size_t>(index));
  DatabaseView* view = entry.lookupView;
  FormControl* control = ControlById(entry.control);
  if (!view || !control) return;
  // The tests run in this order so that the view is not moved unless the form's record could be
  // locked. On any failure the view goes back to the master's value and the control shows the
  // field's value again.
  if (position == kNoKey || !form_.LockCurrentRecord() || view->GetDirect(position, 0) != 0) {
    view->ReloadMasterMember();
    control->LoadValue();
    FocusAndSelect(*control);
    return;
  }
  // Both are noted before LoadMasterKey, which can change the field; afterwards there would be
  // nothing to compare with.
  const bool wasChanged = form_.RecordChanged();
  const std::string before = FieldText(control->GetField());
  view->LoadMasterKey();
  const bool changed = FieldText(control->GetField()) != before;
  // The controls show the chosen record's linked fields; what the user
  // typed elsewhere and the form has not stored yet stays.
  form_.SuspendChangeTracking(true);
  // The chosen control is reloaded even if it was modified, because the selection replaces what
  // was typed there.
  for (FormControl* other : form_.Controls())
    if (other == control || !other->IsModified()) other->LoadValue();
  form_.SuspendChangeTracking(false);
  if (changed) {
    form_.RecordEdited(control);
  } else if (!wasChanged) {
    form_.UnlockCurrentRecord();
    form_.ReportStatus(0, -1);
  }
  form_.UpdateToolbar();
  FocusAndSelect(*control);
}

void FormLookups::FocusAndSelect(FormControl& control) {
  if (!control.Handle()) return;
  SetFocus(control.Handle());
  SendMessageA(control.Handle(), EM_SETSEL, 0, -1);
}

void FormLookups::CloseLookupWindows(bool empty) { entries_.CloseAll(empty); }

void FormLookups::ReopenLookups(FormControl* control) {
  // A null control is passed on as -1. The callback finds each control's member afresh by its id
  // and answers -1 for an id that no longer belongs to a control.
  entries_.Reopen(control ? control->ControlId() : -1, [this](int id) {
    FormControl* c = ControlById(id);
    return c ? LookupMemberOf(*c) : -1;
  });
}

LookupState FormLookups::StateOf(const FormControl* control) const {
  LookupState state;
  state.designMode = form_.DesignMode();
  // A new record counts although it has no position yet.
  state.hasRecord = form_.newRecord_ || form_.position_ >= 0;
  if (!control) return state;
  // A control whose window does not exist yet counts as enabled. Without a control the state has
  // been returned above with just the mode and record filled in.
  state.controlEnabled = !control->Handle() || IsWindowEnabled(control->Handle());
  state.hasLookupEntry = entries_.Find(control->ControlId()) >= 0;
  const Field* field = control->GetField();
  state.hasField = field != nullptr;
  if (field) {
    state.validation = field->GetFieldDef().Validation();
    state.fieldType = field->GetFieldDef().Type();
  }
  state.controlType = control->GetType();
  state.displayOnly = control->IsDisplayOnly();
  return state;
}

bool FormLookups::LookupOffered(const FormControl* control) const {
  // The "::" reaches the free function that judges a state; the bare name would find this method.
  return control && ::LookupOffered(StateOf(control));
}

int FormLookups::ShowLookup(FormControl* control) {
  if (!control) control = form_.focusControl_;
  // Taken before the null test on purpose: StateOf accepts a null control, and the beep below
  // needs its mode and record state.
  LookupState state = StateOf(control);
  if (!control) {
    if (!state.designMode && !state.hasRecord) MessageBeep(0);
    return 0;
  }
  LookupAction action = ChooseLookupAction(state);
  if (action == LookupAction::kWindow) {
    ShowLookupWindow(*control);
    ScrollForm* window = LookupWindowOf(*control);
    if (window && IsWindowVisible(window->Handle())) return 1;
    // No lookup view or window could be made: the field's own help instead.
    state.hasLookupEntry = false;
    action = ChooseLookupAction(state);
  }
  switch (action) {
    case LookupAction::kBeep:
      MessageBeep(state.hasRecord || state.designMode ? MB_ICONASTERISK : 0);
      return 0;
    case LookupAction::kNone:
    // If the second choice were the window again, it ends here, so a failed window is not tried
    // twice.
    case LookupAction::kWindow:
      return 0;
    case LookupAction::kCodes:
      ShowCodes(*control);
      break;
    case LookupAction::kValidValues:
      ShowValidValues(*control);
      break;
    case LookupAction::kCalendar:
      ShowCalendar(*control);
      break;
  }
  FocusAndSelect(*control);
  return 1;
}

void FormLookups::ShowCodes(FormControl& control) {
  Database* database = form_.GetDatabase();
  DataDictionary* dictionary = database ? database->GetDictionary() : nullptr;
  if (!dictionary) return;
  std::string code = FieldText(control.GetField());
  char value[kCodeBufferSize] = "";
  // Copies at most 25 characters; the zero-filled array supplies the terminator.
  code.copy(value, sizeof value - 1);
  LookupDialog dialog(&form_, *dictionary, control.GetField()->GetFieldDef(), value, sizeof value);
  // OK on an unchanged code does nothing, so the record is neither locked nor marked as edited.
  if (dialog.Execute() == IDOK && code != value) TakeValue(control, value);
}

void FormLookups::ShowValidValues(FormControl& control) {
  Database* database = form_.GetDatabase();
  DataDictionary* dictionary = database ? database->GetDictionary() : nullptr;
  if (!dictionary) return;
  ValidValuesDialog dialog(&form_, *dictionary, control.GetField()->GetFieldDef(),
                           control.GetDescriptor().title);
  // The dialog's result is not used: it leaves the field's value alone.
  dialog.Execute();
}

void FormLookups::ShowCalendar(FormControl& control) {
  std::string typed = WindowText(control.Handle());
  if (typed.size() > kDateTextSize) typed.resize(kDateTextSize);
  Date date;
  date.SetText(typed.c_str());
  const Date before = date;
  // The calendar gets the address of the local `date`, so this method must not return while the
  // window is open.
  auto* calendar = new TvCalWin(&form_, &date);
  if (!calendar->Create()) {
    delete calendar;
    return;
  }
  HWND window = calendar->Handle();
  MSG msg;
  // A message loop of its own that runs until the calendar window is gone. WaitMessage lets the
  // thread sleep while the queue is empty instead of spinning.
  while (IsWindow(window)) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // Dates are compared, not texts, so closing the calendar on the same day leaves the text as the
  // user typed it.
  if (date.IsEqual(before)) return;
  char text[kDateTextSize + 1] = "";
  date.Format(kDefaultDateFormat, sizeof text, text);
  TakeValue(control, text);
}

void FormLookups::TakeValue(FormControl& control, const char* text) {
  // The lock comes first: without it the control's text is not touched.
  if (!form_.LockCurrentRecord() || !control.Handle()) return;
  // Taken as typed: the change starts the record's edit.
  SetWindowTextA(control.Handle(), text);
  // Must follow the new text, since setting an edit control's text clears its modified flag.
  SendMessageA(control.Handle(), EM_SETMODIFY, TRUE, 0);
  form_.ValidateControl(&control, nullptr);
}

void FormLookups::DestroySearchWindow() {
  if (!searchWindow_) return;
  searchWindow_->Destroy();
  delete searchWindow_;
  searchWindow_ = nullptr;
  // The group number belongs to the destroyed window's view and means nothing to the next one's,
  // so it is reset along with the pointer.
  searchGroup_ = -1;
}

void FormLookups::CreateSearchWindow(const ListDesign* stored) {
  // The old window goes before the form is asked whether it has a search window, so switching the
  // option off removes it too.
  DestroySearchWindow();
  const FormDef& def = form_.Def();
  if (!def.hasSearchWindow) return;
  auto design = std::make_unique<ListDesign>();
  if (stored) {
    design->def = stored->def;
    design->rect = stored->rect;
    design->list = stored->list;
    design->list.flags |= kListSearchPopup;
  } else {
    design->def.description = "Search";
    design->def.viewSpec.SetTableId(def.viewSpec.TableId().c_str());
    design->list.flags = kSearchListOptions;
    if (def.viewSpec.HasFieldList()) {
      design->def.viewSpec.SetFieldList(def.viewSpec.FieldList().c_str());
      design->list.columns = def.viewSpec.FieldList();
    }
    // A design made here takes over the form's sorting; a stored one keeps its own.
    OrderSearchDesign(*design);
  }
  design->def.ownedPopup = 1;
  design->def.objectType = kListObjectType;
  design->def.windowStyle = kPopupStyle;
  CreateInfo info;
  info.version = designVersion_;
  info.desktopHost = form_.desktopHost_;
  info.owner = &form_;
  info.options = kOptsSearchWindow;
  // Copied now because the design is moved into the window below and can no longer be read here.
  const DesignRect placement = design->def.placement;
  searchWindow_ = new ScrollForm(&form_, form_.GetDatabase(), info, std::move(design));
  searchWindow_->attr.style = kPopupStyle;
  if (!searchWindow_->Create()) {
    delete searchWindow_;
    searchWindow_ = nullptr;
    return;
  }
  // Sized once its children exist, which lays them out; then its rows are
  // read for that size.
  SetWindowPos(searchWindow_->Handle(), nullptr, 0, 0, placement.width > 0 ? placement.width : kSearchWidth,
               placement.height > 0 ? placement.height : kSearchHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A window from a stored design shows its rows as designed. One made from the form also gets a
  // copy of the form's filter, and SyncSearchFilter reads the rows itself.
  if (stored)
    searchWindow_->RefreshRows(kNoKey, kRefreshFirst);
  else
    SyncSearchFilter(true);
}

void FormLookups::OrderSearchDesign(ListDesign& design) const {
  FormDef& search = design.def;
  const ViewSpec& formSpec = form_.Def().viewSpec;
  SearchOrder order;
  order.tableId = search.viewSpec.TableId();
  order.fieldList = search.viewSpec.FieldList();
  order.hasSortList = search.viewSpec.HasSortList();
  order.sortList = search.viewSpec.SortList();
  order.sortIndex = search.sortIndex;
  // The plan is worked out on plain values and then written back whole. Empty field lists and
  // missing sort lists go back as null, not as empty text.
  SearchOrder next = PlanSearchOrder(
      formSpec.TableId(), formSpec.HasSortList() && !formSpec.SortList().empty(), formSpec.SortList(), order);
  search.viewSpec.SetTableId(next.tableId.c_str());
  search.viewSpec.SetFieldList(next.fieldList.empty() ? nullptr : next.fieldList.c_str());
  search.viewSpec.SetSortList(next.hasSortList ? next.sortList.c_str() : nullptr);
  search.sortIndex = next.sortIndex;
  // Columns and headings are dropped together, so headings do not stay behind for columns that are
  // gone.
  if (!next.keepColumns) {
    design.list.columns.reset();
    design.list.headings.reset();
  }
}

void FormLookups::SyncSearchFilter(bool copy) {
  if (!searchWindow_ || !searchWindow_->View()) return;
  DatabaseView* search = searchWindow_->View();
  ::Filter* filter = form_.View() ? form_.View()->GetFilter() : nullptr;
  // The rules copied last time are removed first, or each call would add another group and the old
  // conditions would go on applying. Without `copy` this removal is all that changes in the
  // filter.
  if (searchGroup_ >= 0) search->RemoveFilter(searchGroup_);
  searchGroup_ = -1;
  if (copy && filter && filter->GetRuleCount() > 0) {
    FilterDef rules;
    filter->GetFilterDef(&rules, -1);
    searchGroup_ = search->AddFilter(&rules, nullptr);
  }
  searchWindow_->RefreshRows(kNoKey, kRefreshFirst);
}

// Answers 1 when the search window's rows were read again and 0 when nothing was done or the work
// was put off.
int FormLookups::SyncSearchWindow(int32_t position, bool deleted, bool force) {
  bool visible = searchWindow_ && IsWindowVisible(searchWindow_->Handle());
  switch (PlanSearchSync(searchWindow_ != nullptr, visible, position, deleted, force)) {
    case SearchSyncAction::kNone:
      return 0;
    case SearchSyncAction::kRefreshRow:
      searchWindow_->RefreshRows(position, kRefreshFromRowBefore);
      return 1;
    case SearchSyncAction::kMarkStale:
      // The flag is handed to PlanSearchToggle the next time the user toggles the window, and a
      // reselect clears it.
      form_.searchStale_ = true;
      return 0;
    case SearchSyncAction::kReselect:
      searchWindow_->RefreshRows(kNoKey, kRefreshFromTop);
      // The rows are re-read first so that the record is selected among current rows. A negative
      // position, as for a new record, selects nothing.
      if (position >= 0) searchWindow_->RefreshRows(position, kRefreshSelect);
      form_.searchStale_ = false;
      return 1;
  }
  return 0;
}

void FormLookups::ToggleSearchWindow() {
  SearchToggleState state;
  state.newRecord = form_.newRecord_;
  state.processRunning = form_.ProcessMode() != 0;
  state.hasWindow = searchWindow_ != nullptr;
  state.visible = searchWindow_ && IsWindowVisible(searchWindow_->Handle());
  state.stale = form_.searchStale_;
  // Saving is passed as a callback, not asked beforehand, because the question itself can store
  // the record or be refused.
  switch (PlanSearchToggle(state, [this] { return form_.QuerySaveRecord() != 0; })) {
    case SearchToggle::kBeep:
      MessageBeep(0);
      return;
    case SearchToggle::kNone:
    case SearchToggle::kStay:
      return;
    case SearchToggle::kClose:
      searchWindow_->ClosePopup(false);
      return;
    case SearchToggle::kResync:
      // Forced, and then goes on to the code that places and shows the window.
      SyncSearchWindow(form_.position_, false, true);
      break;
    case SearchToggle::kShow:
      break;
  }
  // At the form's inner origin, moved by the stored placement.
  POINT origin{searchWindow_->Def().placement.x, searchWindow_->Def().placement.y};
  // A placement of 10, 20 on a form whose inner area starts at 100, 200 puts the window at 110,
  // 220. The zero size below is ignored because of SWP_NOSIZE.
  ClientToScreen(form_.Handle(), &origin);
  SetWindowPos(searchWindow_->Handle(), nullptr, origin.x, origin.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowPopup(*searchWindow_);
}

void FormLookups::OnSearchSelected(ScrollForm* window, int32_t position) {
  DatabaseView* search = window ? window->View() : nullptr;
  // Reading the record also moves the primary table, whose position is asked for next. If any step
  // fails, the form stays on its record.
  if (!search || position == kNoKey || search->GetDirect(position, 0) != 0) return;
  // A search window sorted its own way hands out positions of its sort
  // file; the form reads the record by its place in the table.
  int32_t record = kNoKey;
  Table* table = search->GetPrimaryTable();
  if (!table || table->GetPosition(&record) != 0) return;
  form_.GoToRecord(record);
}

void FormLookups::RemoveLookup(const FormControl& control) {
  entries_.Remove(control.ControlId());
  // Every design stored for this control's id goes too, or a lookup added to it later would come
  // up with the old columns.
  storedWindows_.erase(std::remove_if(storedWindows_.begin(), storedWindows_.end(),
                                      [&control](const std::pair<int, const ListDesign*>& stored) {
                                        return stored.first == control.ControlId();
                                      }),
                       storedWindows_.end());
}

bool FormLookups::HasLookup(const FormControl& control) const {
  return entries_.Find(control.ControlId()) >= 0;
}
