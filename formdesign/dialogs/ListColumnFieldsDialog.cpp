/*
 * Lets the user pick a list's columns from its view's fields and give each a heading. The headings
 * and tab stops are working copies kept in step with the selected list: its change notices reach
 * ListChanged through DefWndProc, but only while settled_ is true, so that filling the lists does
 * not count as editing. OK writes the copies to the list options, whereas a changed data view
 * takes effect as soon as its own dialog is accepted.
 */
#include "formdesign/dialogs/ListColumnFieldsDialog.h"

#include "controls/fieldlists/FieldListItem.h"
#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "db/views/DataView.h"
#include "dbtools/views/DataViewDialog.h"
#include "forms/lists/ListColumns.h"
#include "formdesign/dialogs/ColumnHeadings.h"
#include "formdesign/dialogs/ColumnTabStops.h"
#include "resources/ResourceIds.h"

namespace {

constexpr uint16_t kColumnPickerFlags =
    kPickerAvailableList | kPickerSelectedList | kPickerDragIn | kPickerStars | kPickerSideBySide;

std::string FieldNamesOf(const DataView* view) { return view ? view->GetFieldNames(-1).CStr() : ""; }

}  // namespace

// The picker gets no field texts here; SetupWindow supplies them. Without a view its table is
// empty. The tab stops are copied, so cancelling leaves the list's own alone.
ListColumnFieldsDialog::ListColumnFieldsDialog(owl::Window* parent, Database* database, ListOptions* list,
                                               std::unique_ptr<DataView>* view, uint16_t viewOptions,
                                               bool* viewChanged)
    : PickerDialog(parent, IDD_LIST_COLUMNS, nullptr, nullptr, kColumnPickerFlags, database,
                   view && *view ? (*view)->GetPrimaryTable() : string()),
      list_(list),
      view_(view),
      viewOptions_(viewOptions),
      viewChanged_(viewChanged),
      tabStops_(list->tabStops),
      showHeadings_((list->flags & kListHeadings) != 0) {
  // The working tab stops start with at least one entry.
  if (tabStops_.empty()) tabStops_.push_back({kFirstTabPosition, kTabLeft});
}

ListColumnFieldsDialog::~ListColumnFieldsDialog() = default;

// A field must be comparable and must not be variable to be offered as a column.
bool ListColumnFieldsDialog::AcceptsAvailableField(const FieldDef& def) {
  return (def.Flags() & kFieldComparable) != 0 && (def.Flags() & kFieldVariable) == 0;
}

void ListColumnFieldsDialog::SetupWindow() {
  available_ = FieldNamesOf(view_->get()).c_str();
  selected_ = list_->columns.value_or("").c_str();
  PickerDialog::SetupWindow();
  TextToList(AvailableList(), available_);
  AvailableList()->SetSelIndex(0);
  TextToList(SelectedList(), selected_);
  SelectedList()->SetSelIndex(0);
  UpdateButtons();
  // Counted from the filled list, so the headings are parsed for the columns really there.
  const int columns = SelectedList()->GetCount();
  std::string text;
  if (showHeadings_ && list_->headings) {
    text = *list_->headings;
  } else {
    // Field names stand in when headings are off or none are stored, so there is text to show if
    // the user turns headings on.
    std::vector<std::string> names;
    for (int i = 0; i < columns; ++i) names.push_back(SelectedList()->GetFieldName(i).CStr());
    text = HeadingsOfNames(names);
  }
  headings_ = ParseHeadings(text, columns);
  CheckDlgButton(Handle(), IDC_LIST_COLUMNS_SHOW_HEADINGS, showHeadings_ ? BST_CHECKED : BST_UNCHECKED);
  ShowSelectedHeading();
  // From here on, changes to the selected list are the user's and must update headings and tab
  // stops.
  settled_ = true;
}

void ListColumnFieldsDialog::ShowSelectedHeading() {
  const int index = SelectedList()->GetSelIndex();
  // The index is tested against headings_, which is what gets read below; with no valid selection
  // the edit is emptied and disabled.
  const bool selected = index >= 0 && index < static_cast<int>(headings_.size());
  SetDlgItemTextA(Handle(), IDC_LIST_COLUMNS_FIELD,
                  selected ? SelectedList()->GetFieldName(index).CStr() : "");
  HWND edit = GetDlgItem(Handle(), IDC_LIST_COLUMNS_HEADING);
  SetWindowTextA(edit, selected && showHeadings_ ? headings_[static_cast<size_t>(index)].c_str() : "");
  // Marks the text as unmodified, so TakeEditedHeading stores only what the user types afterwards.
  SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
  EnableWindow(edit, selected && showHeadings_);
}

// Stores the typed heading for the column selected now, so it must run before the edit is filled
// for another one. It does nothing if headings are off or the text is unmodified.
void ListColumnFieldsDialog::TakeEditedHeading() {
  HWND edit = GetDlgItem(Handle(), IDC_LIST_COLUMNS_HEADING);
  const int index = SelectedList()->GetSelIndex();
  if (!showHeadings_ || !SendMessageA(edit, EM_GETMODIFY, 0, 0) || index < 0 ||
      index >= static_cast<int>(headings_.size()))
    return;
  // The extra character holds the terminating null, and the resize drops it: for "Qty" the buffer
  // is 4 long, 3 characters are copied and the string ends with length 3.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
  headings_[static_cast<size_t>(index)] = text;
  SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
}

// Gives 0 when the item or its field definition is missing.
int ListColumnFieldsDialog::ColumnWidthAt(int index) const {
  FieldListItem* item = SelectedList()->GetFieldItem(index);
  return item && item->Def() ? ColumnWidth(*item->Def()) : 0;
}

std::string ListColumnFieldsDialog::DescriptionAt(int index) const {
  FieldListItem* item = SelectedList()->GetFieldItem(index);
  if (item && item->Def() && !item->Def()->Description().empty()) return item->Def()->Description();
  return SelectedList()->GetFieldName(index).CStr();
}

// Repeats one change of the selected list in headings_ and tabStops_. All three share column
// indexes, so a change left out would put later headings and stops on the wrong columns.
void ListColumnFieldsDialog::ListChanged(int code, int index, int from) {
  const int count = static_cast<int>(headings_.size());
  switch (code) {
    case kDragListAdded:
    case kDragListInserted: {
      // An index out of range means the end: with 3 headings, -1 gives 3. The list must already
      // hold the new field, as its description and width are read from there.
      const int at = index < 0 || index > count ? count : index;
      headings_.insert(headings_.begin() + at, DescriptionAt(at));
      InsertTabStop(tabStops_, at, ColumnWidthAt(at));
      break;
    }
    // The list tells of a removal twice, before and after: the entry is
    // still there only the first time, so only that notice counts.
    case kDragListDeleting:
      if (index >= 0 && index < count) {
        RemoveTabStop(tabStops_, index, ColumnWidthAt(index));
        headings_.erase(headings_.begin() + index);
      }
      break;
    case kDragListMoved:
      // The target counts positions after the removal: moving 0 to 2 in A, B, C leaves B, C and
      // then gives B, C, A. The width is read at the target, where the list now has the field, and
      // serves both tab stop calls.
      if (from >= 0 && from < count && index >= 0 && index < count) {
        std::string heading = headings_[static_cast<size_t>(from)];
        headings_.erase(headings_.begin() + from);
        headings_.insert(headings_.begin() + index, heading);
        const int width = ColumnWidthAt(index);
        RemoveTabStop(tabStops_, from, width);
        InsertTabStop(tabStops_, index, width);
      }
      break;
    default:
      break;
  }
}

void ListColumnFieldsDialog::ChangeDataView() {
  if (!view_->get()) return;
  // Edits a copy, so a cancelled dialog changes nothing.
  DataView copy(**view_);
  if (!EditDataView(this, database_, copy, viewOptions_)) return;
  auto replaced = std::make_unique<DataView>(copy);
  // Every column stays: fields the new view lacks are added to it.
  string columns;
  ListToText(SelectedList(), columns);
  // Commas around both the list and each name make only whole names match: ",ID," is not found in
  // ",CUSTID,".
  const std::string names = "," + FieldNamesOf(replaced.get()) + ",";
  for (const ListColumnName& column : SplitColumnList(columns.CStr()))
    if (names.find("," + column.name + ",") == std::string::npos) replaced->AddField(column.name.c_str(), 1);
  *view_ = std::move(replaced);
  *viewChanged_ = true;
  // The new view may have another primary table, and its names, including fields added just above,
  // refill the available list.
  tableId_ = (*view_)->GetPrimaryTable();
  available_ = FieldNamesOf(view_->get()).c_str();
  // While this is false, DefWndProc passes list notices on to the picker and ListChanged is not
  // called.
  settled_ = false;
  while (AvailableList()->GetCount() > 0) AvailableList()->DeleteString(0);
  settled_ = true;
  TextToList(AvailableList(), available_);
  AvailableList()->SetSelIndex(0);
  UpdateButtons();
}

void ListColumnFieldsDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    if (id == IDC_LIST_COLUMNS_HEADING && code == EN_KILLFOCUS) TakeEditedHeading();
    if (id == IDC_LIST_COLUMNS_SHOW_HEADINGS && code == BN_CLICKED) {
      // Must come before showHeadings_ changes: once it is false the typed text would be ignored,
      // and ShowSelectedHeading then empties the edit.
      TakeEditedHeading();
      showHeadings_ = IsDlgButtonChecked(Handle(), IDC_LIST_COLUMNS_SHOW_HEADINGS) == BST_CHECKED;
      ShowSelectedHeading();
    }
    if (id == IDC_LIST_COLUMNS_DATA_VIEW && code == BN_CLICKED) ChangeDataView();
  }
  // The picker handles the message first; after a new selection the heading edit is then filled
  // for that column.
  PickerDialog::DefChildProc(msg);
  if (msg.message == WM_COMMAND && msg.CommandId() == kPickerSelectedId && msg.NotifyCode() == LBN_SELCHANGE)
    ShowSelectedHeading();
}

void ListColumnFieldsDialog::DefWndProc(owl::Message& msg) {
  if (msg.message == kDragListNotify && settled_ && static_cast<int>(msg.wParam) == kPickerSelectedId) {
    const auto& notice = *reinterpret_cast<const DragListNotify*>(msg.lParam);
    ListChanged(notice.code, notice.index, notice.otherIndex);
    // Runs after ListChanged, so the edit shows the heading now at the selected index. The notice
    // ends here with result 1 and does not reach the picker.
    ShowSelectedHeading();
    msg.result = 1;
    return;
  }
  if (msg.message == kMsgSetupDone) {
    SetFocus(SelectedList()->Handle());
    msg.result = 0;
    return;
  }
  PickerDialog::DefWndProc(msg);
}

void ListColumnFieldsDialog::Ok(owl::Message&) {
  // OK can come while the heading edit still has the focus, so its text is taken here as well.
  TakeEditedHeading();
  settled_ = false;
  std::string headingsText;
  if (showHeadings_) {
    list_->flags |= kListHeadings;
    headingsText = BuildHeadings(headings_);
  } else {
    list_->flags &= static_cast<uint16_t>(~kListHeadings);
  }
  string chosen;
  ListToText(SelectedList(), chosen);
  const std::string columns = chosen.CStr();
  // Compares with the stored columns, so it must run before they are reset. If the column text is
  // unchanged, the list keeps the tab stops it has; otherwise, or if no columns were stored, it
  // takes the working ones.
  if (!list_->columns || *list_->columns != columns) list_->tabStops = tabStops_;
  list_->columns.reset();
  list_->headings.reset();
  // No columns, or no heading text, leaves the optional value unset instead of holding an empty
  // string.
  if (!columns.empty()) list_->columns = columns;
  if (showHeadings_ && !headingsText.empty()) list_->headings = headingsText;
  Destroy(IDOK);
}
