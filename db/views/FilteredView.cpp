/*
 * Filters a view's records on the joined record instead of on the primary table alone. The first
 * two constructors take the rules back from the primary table and put them in viewFilter_, which
 * pushes down again what the primary can test itself. OpenView binds that filter once the tables
 * are open, GetPrimary and GetDirect then evaluate it per record, and Close unbinds it. Changes to
 * the filter end in SyncFilterFlag, because filterEnabled_ must agree with HasViewFilter.
 */
#include "db/views/FilteredView.h"

#include "db/views/DataView.h"
#include "db/fields/FieldList.h"
#include "db/sorting/ViewSorter.h"
#include "db/views/ViewSpec.h"

FilteredView::FilteredView(Database* database, const ViewSpec* spec, int addLookups, ProcessList* processList,
                           FieldList* filterValues, int showProgress)
    : DatabaseView(database, spec, addLookups, processList, filterValues, showProgress) {
  if (spec) TakeBackPrimaryRules(&spec->Filter(), filterValues);
}

FilteredView::FilteredView(Database* database, DataView* dataView, int addLookups, ProcessList* processList,
                           FieldList* filterValues, int showProgress)
    : DatabaseView(database, dataView, addLookups, processList, filterValues, showProgress) {
  if (dataView) TakeBackPrimaryRules(&dataView->GetFilter(), filterValues);
}

FilteredView::FilteredView(Database* database, const string& tableId, const string& fieldList, int addLookups)
    : DatabaseView(database, tableId, fieldList, addLookups) {}

FilteredView::FilteredView(DatabaseView* master, int memberIndex) : DatabaseView(master, memberIndex) {}

FilteredView::~FilteredView() { RemoveFilter(-1); }

// The primary's own rules go first, so that AddFilter's push-down does not leave the same rules in
// its filter twice. An invalid view or one without a primary table is left alone.
void FilteredView::TakeBackPrimaryRules(const FilterDef* def, FieldList* values) {
  if (!valid_ || !primary_) return;
  primary_->RemoveFilter(-1);
  AddFilter(def, values);
}

// Holding a filter object is not enough: its state must also be 2, so a filter in another state
// lets records through unevaluated.
int FilteredView::HasViewFilter() const { return viewFilter_ && viewFilter_->GetState() == 2; }

int FilteredView::AddFilter(const FilterDef* def, FieldList* values) {
  if (!valid_ || !def || def->RuleCount() == 0) return -1;
  if (!viewFilter_) viewFilter_ = std::make_unique<ViewFilter>(this);
  const int group = viewFilter_->AddRuleSet(def, values, -1);
  if (group != -1) viewFilter_->PushDown(primary_, group, values);
  // If the new group was refused and no earlier one exists, the filter just created is dropped
  // again; a filter with older groups stays.
  if (viewFilter_->GetRuleCount() == 0) viewFilter_.reset();
  SyncFilterFlag();
  return group;
}

// The list is local, so the values have to be taken over before AddFilter returns.
int FilteredView::AddFilterFromTable(const FilterDef* def, Table* values) {
  if (!values) return -1;
  FieldList fields;
  for (int i = 0; i < values->GetFieldCount(); ++i)
    if (Field* field = values->GetField(i)) fields.Add(field, 0, values);
  return AddFilter(def, &fields);
}

int FilteredView::AddFilterFrom(Filter*, int) { return -1; }

int FilteredView::AddViewFilterFrom(ViewFilter* other, int group) {
  if (viewFilter_) return -1;
  viewFilter_ = std::make_unique<ViewFilter>(this);
  const int added = viewFilter_->AddRuleSetFrom(other, group, -1);
  if (added != -1)
    viewFilter_->PushDown(primary_, added, nullptr);
  else
    viewFilter_.reset();
  SyncFilterFlag();
  return added;
}

// Answers 1 when no rules remain, which includes a view that had no filter, and 0 while other
// groups are still there.
int FilteredView::RemoveFilter(int group) {
  if (!viewFilter_) return 1;
  const int left = viewFilter_->RemoveRuleSet(group);
  if (left == 0) viewFilter_.reset();
  SyncFilterFlag();
  return left == 0 ? 1 : 0;
}

void FilteredView::EnableFilter(int flag) {
  if (viewFilter_) viewFilter_->Enable(flag);
  DatabaseView::EnableFilter(flag);
  SyncFilterFlag();
}

// Unbinds before the base closes, the reverse of the order in OpenView.
int FilteredView::Close() {
  if (viewFilter_) viewFilter_->Bind(0);
  return DatabaseView::Close();
}

int FilteredView::OpenView(int mode, int filterWhileSorting) {
  if (open_) return kDbAlreadyOpen;
  // The base opens the tables without sorting; the sort starts once the
  // view filter can see the fields.
  std::unique_ptr<ViewSorter> held = std::move(sorter_);
  const int status = DatabaseView::OpenView(mode, filterWhileSorting);
  // The sorter is put back before the status is looked at, so a failed open does not lose it.
  sorter_ = std::move(held);
  // A member that did not open is no reason to stop: the view is still bound and ordered, and that
  // status is answered if SelectOrder succeeds.
  if (status != kDbOk && status != kDbMemberNotOpen) return status;
  if (viewFilter_) viewFilter_->Bind(1);
  const int order = SelectOrder(filterWhileSorting);
  return order != kDbOk ? order : status;
}

Filter* FilteredView::GetFilter() const {
  return viewFilter_ ? viewFilter_.get() : DatabaseView::GetFilter();
}

Field* FilteredView::FindMemberField(const string& name) const {
  const int index = FindFieldIndex(name);
  if (index < 0) return nullptr;
  const ViewFieldRef& ref = fieldRefs_[index];
  if (MemberReadable(ref.member)) return members_[ref.member].table->GetField(ref.fieldIndex);
  // A member that did not open: the rule sees the view field's null value.
  return open_ ? fields_.Get(index) : nullptr;
}

// Skips one join when GetPrimary has already done it to evaluate the filter; clearing the flag
// makes the following call join again.
void FilteredView::JoinMembers() {
  if (joined_) {
    joined_ = 0;
    return;
  }
  DatabaseView::JoinMembers();
}

int FilteredView::GetPrimary(int op, int32_t* position) {
  // Cleared before the read, since a flag left from the previous record would suppress the join
  // for this one.
  joined_ = 0;
  const int status = DatabaseView::GetPrimary(op, position);
  if (status != kDbOk || !HasViewFilter()) return status;
  DatabaseView::JoinMembers();
  if (!viewFilter_->Evaluate()) return kDbFiltered;
  joined_ = 1;
  return kDbOk;
}

int FilteredView::GetDirect(int32_t position, int lockBias) {
  const int status = DatabaseView::GetDirect(position, lockBias);
  if (status != kDbOk || !HasViewFilter()) return status;
  return viewFilter_->Evaluate() ? kDbOk : kDbFiltered;
}
