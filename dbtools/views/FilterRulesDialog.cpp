/*
 * Shows the rules of a filter as a list that can be reordered, and edits them in a working copy,
 * entries_. Row i of the list stands for entry i, so after a change to the entries Refill rebuilds
 * the rows. Adding and editing run EditFilterRuleDialog on the same vector, while dragging and
 * clicking the connector arrive as list notifications. The filter itself is written only by Ok.
 * While the dialog exists, the view's named values are replaced by its computed fields, and the
 * destructor puts them back.
 */
#include "dbtools/views/FilterRulesDialog.h"

#include "controls/fieldlists/DragListLayout.h"
#include "dbtools/views/EditFilterRuleDialog.h"
#include "dbtools/views/ListOwnerDraw.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kConnectorCellWidth = 32;

}  // namespace

// An explicit filter takes precedence over the view's own. filter_ and view_ must be set before
// TableId is called here. The view is changed for as long as the dialog lives, so it must outlive
// it.
FilterRulesDialog::FilterRulesDialog(owl::Window* parent, Database* database, DataView* view,
                                     FilterDef* filter, int options, const char* captionName)
    : AppDialog(parent, IDD_FILTER_RULES),
      database_(database),
      view_(view),
      filter_(filter ? filter : (view ? &view->GetFilter() : nullptr)),
      options_(options),
      captionName_(captionName ? captionName : ""),
      list_(new DragListBox(this, IDC_FILTER_RULE_LIST, kDragReorder)) {
  list_->SetColumnGadget(IDB_AND_OR, kGadgetClickable, 0, kConnectorColumn, kConnectorCellWidth);
  list_->SetColumnGadget(IDB_NULL_MARK, 0, 0, kNullColumn, 0);
  list_->SetColumnGadget(IDB_CASE_MARK, 0, 0, kCaseColumn, 0);
  if (filter_) entries_ = EntriesFromFilter(*filter_, database_, TableId());
  if (view_) {
    // Saved before NameComputedValues discards them. EditFilterRuleDialog takes its value fields
    // from the view, so the replacement must be in place before a rule is edited.
    ownNamedValues_ = view_->NamedValues();
    NameComputedValues(*view_);
  }
}

// Runs after OK and cancel alike, so the temporary names do not stay in the view.
FilterRulesDialog::~FilterRulesDialog() {
  if (view_) view_->NamedValues() = ownNamedValues_;
}

// The rules name fields from the filter's table, which is the view's
// primary table.
std::string FilterRulesDialog::TableId() const {
  if (filter_ && !filter_->Id().empty()) return filter_->Id();
  return view_ ? view_->GetPrimaryTable().CStr() : std::string();
}

void FilterRulesDialog::SetupWindow() {
  AppDialog::SetupWindow();
  if (!captionName_.empty()) SetWindowTextA(Handle(), ("Filter for " + captionName_).c_str());
  Refill(0);
}

// Rebuilds all rows, because one change can alter others: a new last row disables its connector
// and enables the one before it. Redrawing is off meanwhile to avoid flicker, and the list is
// invalidated afterwards because turning redraw on does not repaint it.
void FilterRulesDialog::Refill(int select) {
  list_->Send(WM_SETREDRAW, FALSE);
  while (list_->GetCount() > 0) list_->DeleteString(0);
  const int count = static_cast<int>(entries_.size());
  for (int i = 0; i < count; ++i) {
    const FilterRuleEntry& entry = entries_[static_cast<size_t>(i)];
    const int at = list_->AddString(string(RuleRowText(entry).c_str()));
    DragListItem* item = list_->GetItem(at);
    if (!item) continue;
    RuleGadgets gadgets = RuleRowGadgets(entry, i == count - 1);
    int connector = kGadgetClickable | (gadgets.orShown ? kGadgetChecked : 0);
    if (gadgets.connectorDisabled) connector |= kGadgetDisabled;
    item->SetGadgetState(connector, kConnectorColumn);
    item->SetGadgetState(gadgets.nullPasses ? 1 : 0, kNullColumn);
    item->SetGadgetState(gadgets.caseCell, kCaseColumn);
  }
  list_->Send(WM_SETREDRAW, TRUE);
  InvalidateRect(list_->Handle(), nullptr, TRUE);
  list_->SetSelIndex(select);
}

void FilterRulesDialog::RunEditRule(int index) {
  // A new rule goes to the end. When an entry is edited, StoreFilterRule moves this on to the
  // index after it, so rules added with AND or OR follow the edited one.
  int insertAt = static_cast<int>(entries_.size());
  EditFilterRuleDialog dialog(this, database_, view_, options_, index, entries_, &insertAt, TableId());
  const int result = dialog.Execute();
  // The list is refilled after cancel too, since rules stored by the AND and OR buttons remain in
  // entries_. The current row is read before Refill deletes the rows.
  Refill(result == IDOK ? (index >= 0 ? index : insertAt) : list_->GetSelIndex());
  SetFocus(list_->Handle());
}

void FilterRulesDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    if (code == BN_CLICKED) {
      switch (id) {
        case IDC_FILTER_ADD_RULE:
          RunEditRule(-1);
          break;
        case IDC_FILTER_EDIT_RULE:
          if (list_->GetSelIndex() >= 0) RunEditRule(list_->GetSelIndex());
          break;
        case IDC_FILTER_DELETE_RULE:
          // With no row selected nothing is deleted, and DeleteFilterEntry still answers a row to
          // select.
          Refill(DeleteFilterEntry(entries_, list_->GetSelIndex()));
          break;
        case IDC_FILTER_CLEAR_ALL:
          entries_.clear();
          Refill(-1);
          break;
        default:
          break;
      }
    }
    if (id == IDC_FILTER_RULE_LIST && code == LBN_DBLCLK && list_->GetSelIndex() >= 0)
      RunEditRule(list_->GetSelIndex());
  }
  AppDialog::DefChildProc(msg);
}

void FilterRulesDialog::DefWndProc(owl::Message& msg) {
  if (msg.message == kDragListNotify && static_cast<int>(msg.wParam) == IDC_FILTER_RULE_LIST) {
    const auto& notice = *reinterpret_cast<const DragListNotify*>(msg.lParam);
    msg.result = 1;
    // The low word of extra is the gadget's column and the high word its state: checked means
    // "or", unchecked means "and".
    if (notice.code == kDragListGadget && LOWORD(notice.extra) == kConnectorColumn && notice.index >= 0 &&
        notice.index < static_cast<int>(entries_.size())) {
      entries_[static_cast<size_t>(notice.index)].connector =
          (HIWORD(notice.extra) & kGadgetChecked) != 0 ? kConnectOr : kConnectAnd;
      Refill(notice.index);
    } else if (notice.code == kDragListMoved) {
      // otherIndex is where the row came from and index where it is now. The entries are reordered
      // at once; the rows catch up when the posted message arrives, including any connector the
      // move repaired.
      MoveFilterEntry(entries_, notice.otherIndex, notice.index);
      // Refilled once the list has finished its move.
      Post(kMsgRefill, static_cast<WPARAM>(notice.index));
    }
    return;
  }
  if (msg.message == kMsgRefill) {
    Refill(static_cast<int>(msg.wParam));
    msg.result = 0;
    return;
  }
  if (AnswerListOwnerDraw(msg, {list_})) return;
  AppDialog::DefWndProc(msg);
}

// The one place where the working entries reach the filter; leaving the dialog any other way
// discards them.
void FilterRulesDialog::Ok(owl::Message&) {
  if (filter_) WriteEntriesToFilter(entries_, *filter_);
  Destroy(IDOK);
}

// True only when OK was pressed and the stored bytes differ, so OK without an edit normally
// answers false. A filter whose values were in stored form does count as changed, because
// WriteEntriesToFilter turns them into text and marks them so.
bool EditFilterRules(owl::Window* parent, Database* database, DataView* view, FilterDef& filter, int options,
                     const char* captionName) {
  const std::vector<uint8_t> before = FilterBytes(filter);
  FilterRulesDialog dialog(parent, database, view, &filter, options, captionName);
  if (dialog.Execute() != IDOK) return false;
  return FilterBytes(filter) != before;
}
