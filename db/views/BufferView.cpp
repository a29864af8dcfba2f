/*
 * Puts a database view over tables that have no file, with names and links taken from a data view
 * and values from Fields owned elsewhere. The constructor defines the members, and OpenView hangs
 * the Fields into the root table before the base class opens the view. Questions about a field or
 * link name are answered from the data view itself.
 */
#include "db/views/BufferView.h"

#include "db/tables/BufferTable.h"
#include "db/views/DataView.h"
#include "db/fields/FieldList.h"

BufferView::BufferView(Database* database, DataView* dataView, FieldList* extraFields, int addLookups)
    : DatabaseView(database), dataView_(dataView), extraFields_(extraFields) {
  if (!dataView_) return;
  // Define has to be called from this body: in the base constructor the virtual CreateMemberTable
  // would still be the base's, and the cast of the first member below would be wrong.
  Define(dataView_->GetPrimaryTable(), dataView_->GetFieldNames(-1), addLookups);
  rootTable_ = members_.empty() ? nullptr : static_cast<BufferTable*>(members_[0].table);
  valid_ = rootTable_ ? 1 : 0;
}

BufferView::~BufferView() = default;

// The index counts the data view's ViewFields, not the fields that Define resolved.
int BufferView::FindFieldDef(const string& name, FieldDef* out, int* index) {
  const int found = dataView_ ? dataView_->FindField(name) : -1;
  if (found < 0) return kDbNoField;
  if (out) *out = dataView_->GetViewField(found)->def;
  if (index) *index = found;
  return kDbOk;
}

int BufferView::OpenView(int mode, int filterWhileSorting) {
  if (!rootTable_ || !extraFields_) return 0;
  if (open_) return 1;
  // Fields put in by an earlier open go first, so none is there twice.
  rootTable_->RemoveFieldsOf(*extraFields_);
  int added = 0;
  for (int i = 0; i < extraFields_->Count(); ++i) {
    if (Field* field = extraFields_->Get(i)) {
      rootTable_->AddField(field, 0);
      ++added;
    }
  }
  if (added == 0) return 0;
  DatabaseView::OpenView(mode, filterWhileSorting);
  return 1;
}

int BufferView::GetLinkCount() { return dataView_ ? dataView_->GetLinkCount() : 0; }

int BufferView::FindLinkDef(const string& linkId, LinkDef* out) {
  const ViewLink* link = dataView_ ? dataView_->GetLink(dataView_->FindLink(linkId)) : nullptr;
  if (!link) return kDbNoLink;
  if (out) *out = link->def;
  return kDbOk;
}

int BufferView::GetLinkDefAt(int index, LinkDef* out) {
  const ViewLink* link = dataView_ ? dataView_->GetLink(index) : nullptr;
  if (!link) return kDbNoLink;
  if (out) *out = link->def;
  return kDbOk;
}

std::unique_ptr<Table> BufferView::CreateMemberTable(Database* database, const string& tableId) {
  if (tableId.IsEmpty()) return nullptr;
  return std::make_unique<BufferTable>(database, tableId, this);
}
