/*
 * Answers field and link queries for a table that stores no records. Lookup by position reads the
 * table's own field list, while lookup by name and the link definitions are passed on to the owner
 * view. The segment and field-to-link queries go one step further, to the data view the owner
 * gives. Without an owner or a data view, these passed-on queries answer with a count of 0 or a
 * not-found result.
 */
#include "db/tables/BufferTable.h"

#include "base/Tokenizer.h"
#include "db/views/BufferView.h"
#include "db/views/DataView.h"
#include "db/fields/Field.h"
#include "db/views/ViewNames.h"

BufferTable::BufferTable(Database* database, const string& memberName, BufferView* owner)
    : KeyedTable(database, "BUFFERTL"), memberName_(memberName.CStr()), owner_(owner) {
  // The dictionary has no such table: the definition holds the id alone.
  tableDef_ = TableDef();
  tableDef_.SetId("BUFFERTL");
  bufferSize_ = 0;
  dataLength_ = 0;
  // Open does nothing for this table, so the valid mark is set here.
  valid_ = 1;
}

BufferTable::~BufferTable() = default;

int BufferTable::GetFieldDef(int index, FieldDef* out) {
  Field* field = fields_.Get(index);
  if (!field) return kDbNoField;
  // A null `out` makes the call a plain test that the index holds a Field.
  if (out) *out = field->GetFieldDef();
  return kDbOk;
}

int BufferTable::FindFieldDef(const string& name, FieldDef* out, int* index) {
  return owner_ ? owner_->FindFieldDef(name, out, index) : kDbNoField;
}

int BufferTable::GetLinkCount() { return owner_ ? owner_->GetLinkCount() : 0; }

int BufferTable::FindLinkDef(const string& linkId, LinkDef* out) {
  return owner_ ? owner_->FindLinkDef(linkId, out) : kDbNoLink;
}

int BufferTable::GetLinkDef(int index, LinkDef* out) {
  return owner_ ? owner_->GetLinkDefAt(index, out) : kDbNoLink;
}

int BufferTable::GetLinkSegmentField(const string& linkId, int segment) {
  DataView* dataView = owner_ ? owner_->GetDataView() : nullptr;
  if (!dataView) return -1;
  const ViewLink* link = dataView->GetLink(dataView->FindLink(linkId));
  if (!link || segment < 0 || segment >= link->SegmentCount()) return -1;
  int index = -1;
  // Only the index is wanted, so no definition is asked for.
  if (FindFieldDef(link->fields[segment], nullptr, &index) != kDbOk) return -1;
  return index;
}

int BufferTable::FindLinkOfField(const string& fieldName, string* linkId) {
  DataView* dataView = owner_ ? owner_->GetDataView() : nullptr;
  if (!dataView) return 0;
  for (int i = 0; i < dataView->GetLinkCount(); ++i) {
    const ViewLink* link = dataView->GetLink(i);
    for (int k = 0; k < link->SegmentCount(); ++k) {
      // The first match in link order wins; a field used by links 0 and 2 gives link 0.
      if (!SameNameExact(link->fields[k], fieldName)) continue;
      if (linkId) *linkId = string(link->def.Id().c_str());
      return 1;
    }
  }
  return 0;
}

int BufferTable::AddField(Field* field, int owned) {
  fields_.Add(field, owned, this);
  return 1;
}

int BufferTable::RemoveFields(const char* names) {
  if (!names) {
    fields_.Clear();
    return 1;
  }
  Tokenizer items{string(names)};
  // A name without a match is skipped, and the answer is still 1.
  for (const char* item = items.NextToken(); item; item = items.NextToken())
    if (Field* field = FindFieldNamed(fields_, string(item), SameNameExact)) fields_.Remove(field);
  return 1;
}

int BufferTable::RemoveFieldsOf(const FieldList& list) {
  // The list must not be fields_ itself, because the index moves up while entries leave fields_.
  for (int i = 0; i < list.Count(); ++i) fields_.Remove(list.Get(i));
  return 1;
}
