/*
 * Shows a view's sort as rows with check gadgets and keeps the index list beside them in step. The
 * rows on screen are the working state: Rows reads them back whenever the text is needed. A change
 * to the rows runs MatchIndex, which selects the index that fits or shows the warning; picking an
 * index runs ApplyIndex, which replaces the rows. The busy_ flag keeps one direction from setting
 * off the other. SaveLists finally writes the result to the view.
 */
#include "dbtools/views/SortSpecDialog.h"

#include <algorithm>
#include <string>

#include "controls/fieldlists/DragListLayout.h"
#include "db/dictionary/DataDictionary.h"
#include <windows.h>

#include "db/views/DataView.h"
#include "db/Database.h"
#include "resources/ResourceIds.h"

namespace {

constexpr uint16_t kSortPickerFlags =
    kPickerAvailableList | kPickerSelectedList | kPickerSideBySide | kPickerDragIn;
// Descending at the right edge of a row, Break at its left edge.
constexpr int kDescendingOffset = -4;
constexpr int kBreakOffset = 2;
constexpr int kIndexTabStop = 8;
constexpr int kDividerMargin = 2;

bool Checked(const DragListItem* item, int column) {
  return item && (item->GetGadgetState(column) & kGadgetChecked) != 0;
}

// Only the checked bit changes; the gadget's other state bits are kept.
void SetChecked(DragListItem* item, int column, bool on) {
  if (!item) return;
  const int state = item->GetGadgetState(column);
  item->SetGadgetState(on ? state | kGadgetChecked : state & ~kGadgetChecked, column);
}

}  // namespace

// The base is built before the two strings, so it can take only their addresses here; the body
// then fills them from the view. The Break column exists only for a report view, and code that
// touches it tests reportView_ first.
SortSpecDialog::SortSpecDialog(owl::Window* parent, Database* database, DataView* view)
    : PickerDialog(parent, IDD_SORT_SPEC, &availableText_, &sortText_, kSortPickerFlags, database,
                   view->GetPrimaryTable()),
      view_(view),
      reportView_(view->GetKind() == kDataViewReport) {
  availableText_ = view->GetFieldNames(kViewFieldDatabase);
  sortText_ = view->GetSortList();
  FieldListBox* sortList = SelectedList();
  sortList->SetColumnGadget(IDB_CHECK_BOXES, kGadgetClickable, kDescendingOffset, kDescendingColumn, 0);
  if (reportView_)
    sortList->SetColumnGadget(IDB_CHECK_BOXES, kGadgetClickable, kBreakOffset, kBreakColumn, 0);
}

// The order matters: busy_ is still true from construction, so changes the list reports during the
// base's set-up are ignored. The flag is cleared once the index list is filled, and only then does
// MatchIndex run, once for the whole list.
void SortSpecDialog::SetupWindow() {
  const std::string table = tableId_.CStr();
  if (DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr)
    indexes_ = TableIndexes(*dictionary, table);
  PickerDialog::SetupWindow();
  HWND indexList = GetDlgItem(Handle(), IDC_SORT_INDEXES);
  // One tab stop, in dialog units, lines up the names after the number and tab that IndexRowText
  // writes.
  int stop = kIndexTabStop;
  SendMessageA(indexList, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  for (size_t i = 0; i < indexes_.size(); ++i)
    SendMessageA(indexList, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(IndexRowText(static_cast<int>(i), indexes_[i]).c_str()));
  SendDlgItemMessageA(Handle(), IDC_SORT_WARNING, STM_SETICON,
                      reinterpret_cast<WPARAM>(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_EXCLAMATION))),
                      0);
  if (!reportView_) ShowWindow(GetDlgItem(Handle(), IDC_SORT_BREAK_LABEL), SW_HIDE);
  AlignDescendingLabel();
  busy_ = false;
  MatchIndex(true);
}

bool SortSpecDialog::AcceptsAvailableField(const FieldDef& def) { return IsSortableField(def); }

// Serves ApplyIndex as well as stored text. Break marks come from the view's stored break list,
// not from ticks made since the dialog opened. Without a dictionary no name can be resolved and no
// row is added.
void SortSpecDialog::TextToList(FieldListBox* list, const string& text) {
  if (list != SelectedList()) return PickerDialog::TextToList(list, text);
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  if (!dictionary) return;
  ShowRows(SortRowsFromText(*dictionary, tableId_.CStr(), text.CStr(), view_->GetBreakList().CStr()));
}

// Rows are appended, so a caller that wants to replace the list must empty it first, as ApplyIndex
// does. The index AddFieldDef returns is used to find the item whose gadgets are set.
void SortSpecDialog::ShowRows(const std::vector<SortRow>& rows) {
  FieldListBox* list = SelectedList();
  for (const SortRow& row : rows) {
    const int at = list->AddFieldDef(string(row.name.c_str()), row.def);
    DragListItem* item = list->GetItem(at);
    SetChecked(item, kDescendingColumn, row.descending);
    if (reportView_) SetChecked(item, kBreakColumn, row.isBreak);
  }
}

// Builds fresh rows from names and gadgets and leaves def at its default, so the result serves for
// making texts but not for ShowRows.
std::vector<SortRow> SortSpecDialog::Rows() const {
  std::vector<SortRow> rows;
  FieldListBox* list = SelectedList();
  for (int i = 0, count = list->GetCount(); i < count; ++i) {
    SortRow row;
    row.name = list->GetFieldName(i).CStr();
    const DragListItem* item = list->GetItem(i);
    row.descending = Checked(item, kDescendingColumn);
    row.isBreak = reportView_ && Checked(item, kBreakColumn);
    rows.push_back(row);
  }
  return rows;
}

void SortSpecDialog::ListToText(FieldListBox* list, string& text) {
  if (list != SelectedList()) return PickerDialog::ListToText(list, text);
  text = string(SortTextOfRows(Rows()).c_str());
}

// The break list is stored before SyncBreakEvents is called, so the events are brought in line
// with the new list. Views of other kinds keep their break list untouched.
void SortSpecDialog::SaveLists() {
  PickerDialog::SaveLists();
  view_->SetSortList(sortText_);
  if (!reportView_) return;
  view_->SetBreakList(string(BreakTextOfRows(Rows()).c_str()));
  view_->SyncBreakEvents();
}

void SortSpecDialog::DeleteAll() {
  PickerDialog::DeleteAll();
  MatchIndex(false);
}

// An indexRow of -1 makes LB_SETCURSEL clear the selection. Setting the selection this way sends
// no LBN_SELCHANGE, so it does not lead back into ApplyIndex. At set-up an empty sort is filled
// from index 0 if the table has one; later an empty list stays empty.
void SortSpecDialog::MatchIndex(bool atSetup) {
  SortMatch match = MatchSortToIndex(database_, tableId_.CStr(), SortTextOfRows(Rows()), atSetup);
  SendDlgItemMessageA(Handle(), IDC_SORT_INDEXES, LB_SETCURSEL, static_cast<WPARAM>(match.indexRow), 0);
  ShowWindow(GetDlgItem(Handle(), IDC_SORT_WARNING), match.warning ? SW_SHOW : SW_HIDE);
  if (match.applyPrimaryKey && !indexes_.empty()) ApplyIndex(0);
}

void SortSpecDialog::ApplyIndex(int row) {
  if (row < 0 || row >= static_cast<int>(indexes_.size())) return;
  // Without busy_ every deletion and addition would run MatchIndex on a half-filled list; the
  // emptied list would match row 0 and move the selection off the index just picked.
  busy_ = true;
  FieldListBox* list = SelectedList();
  list->Send(WM_SETREDRAW, FALSE);
  while (list->GetCount() > 0) list->DeleteString(0);
  list->Send(WM_SETREDRAW, TRUE);
  // Turning redraw back on does not repaint what changed meanwhile, so the whole list is
  // invalidated.
  InvalidateRect(list->Handle(), nullptr, TRUE);
  TextToList(list, string(IndexSortText(indexes_[static_cast<size_t>(row)]).c_str()));
  list->SetSelIndex(0);
  busy_ = false;
  // MatchIndex was held off during the refill, so a warning left from the earlier rows is hidden
  // here.
  ShowWindow(GetDlgItem(Handle(), IDC_SORT_WARNING), SW_HIDE);
  UpdateButtons();
}

bool SortSpecDialog::WarningShown() const {
  // The icon's own style: the dialog may not be on the screen yet.
  return (GetWindowLongA(GetDlgItem(Handle(), IDC_SORT_WARNING), GWL_STYLE) & WS_VISIBLE) != 0;
}

int SortSpecDialog::SelectedIndexRow() const {
  return static_cast<int>(SendDlgItemMessageA(Handle(), IDC_SORT_INDEXES, LB_GETCURSEL, 0, 0));
}

// The base still gets the message after the index has been applied.
void SortSpecDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_SORT_INDEXES && msg.NotifyCode() == LBN_SELCHANGE &&
      !busy_)
    ApplyIndex(SelectedIndexRow());
  PickerDialog::DefChildProc(msg);
}

// The sort list reports every change of its rows; the Break column keeps
// the break rows leading.
void SortSpecDialog::DefWndProc(owl::Message& msg) {
  // Notices of the sort list end here with result 1, even while busy_; other messages go to the
  // base.
  if (msg.message == kDragListNotify && static_cast<int>(msg.wParam) == kPickerSelectedId) {
    const auto& notice = *reinterpret_cast<const DragListNotify*>(msg.lParam);
    msg.result = 1;
    if (busy_) return;
    switch (notice.code) {
      case kDragListAdded:
      case kDragListInserted:
      case kDragListDeleted:
      case kDragListMoved:
        MatchIndex(false);
        break;
      case kDragListGadget:
        if (LOWORD(notice.extra) == kBreakColumn) {
          std::vector<SortRow> rows = Rows();
          // The low word of extra is the column and the high word the gadget's new state.
          // SetBreakRow works on a copy of the rows, and only the Break marks are written back, so
          // order and Descending stay as they are.
          SetBreakRow(rows, notice.index, (HIWORD(notice.extra) & kGadgetChecked) != 0);
          FieldListBox* list = SelectedList();
          for (size_t i = 0; i < rows.size(); ++i)
            SetChecked(list->GetItem(static_cast<int>(i)), kBreakColumn, rows[i].isBreak);
        }
        // A click on Descending adds or removes a "-" in the sort text, so a different index may
        // now fit.
        MatchIndex(false);
        break;
      default:
        break;
    }
    return;
  }
  PickerDialog::DefWndProc(msg);
}

void SortSpecDialog::EndDividerDrag(POINT point) {
  PickerDialog::EndDividerDrag(point);
  AlignDescendingLabel();
}

// The label's right edge stays with the sort list's.
void SortSpecDialog::AlignDescendingLabel() {
  HWND label = GetDlgItem(Handle(), IDC_SORT_DESCENDING_LABEL);
  FieldListBox* list = SelectedList();
  if (!label || !list || !list->Handle()) return;
  RECT listRect, labelRect;
  GetWindowRect(list->Handle(), &listRect);
  GetWindowRect(label, &labelRect);
  // A RECT is passed as two points to turn screen coordinates into the dialog's, which
  // SetWindowPos expects for a child window. With the list's right edge at 300 and a label 60
  // wide, the label starts at 240.
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&listRect), 2);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&labelRect), 2);
  const int width = labelRect.right - labelRect.left;
  SetWindowPos(label, nullptr, listRect.right - width, labelRect.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The base's limit stands when it is already further right; otherwise a button ending at 150 puts
// the limit at 152.
void SortSpecDialog::LimitDivider(bool sideBySide, RECT& range, FieldListBox* first, FieldListBox* second) {
  PickerDialog::LimitDivider(sideBySide, range, first, second);
  RECT button;
  if (HWND insert = GetDlgItem(Handle(), kPickerInsert); insert && GetWindowRect(insert, &button))
    range.left = std::max(range.left, button.right + kDividerMargin);
}

// The texts are copied before the dialog runs because SaveLists overwrites them in this same view.
// Comparing afterwards makes an OK that changed nothing return false.
bool EditSortSpec(owl::Window* parent, Database* database, DataView& view) {
  const std::string sortBefore = view.GetSortList().CStr();
  const std::string breakBefore = view.GetBreakList().CStr();
  SortSpecDialog dialog(parent, database, &view);
  if (dialog.Execute() != IDOK) return false;
  return sortBefore != view.GetSortList().CStr() || breakBefore != view.GetBreakList().CStr();
}
