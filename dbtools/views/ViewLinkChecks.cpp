/*
 * Decides which tables a view can link to and whether a link may be kept. PrimaryKeyFields reads a
 * table's key from the dictionary, and SameKind compares fields by type and storage size; the
 * table offer and the list of matching view fields both rest on that comparison. CheckViewLink
 * works on the view's links alone and returns a message id or 0. Reading keys moves the
 * dictionary's selected table.
 */
#include "dbtools/views/ViewLinkChecks.h"

#include <algorithm>
#include <functional>

#include "db/dictionary/DataDictionary.h"
#include "db/views/DataView.h"
#include "db/dictionary/KArray.h"
#include "db/views/ViewNames.h"
#include "resources/ResourceIds.h"

namespace {

bool SameKind(const FieldDef& a, const FieldDef& b) {
  return a.Type() == b.Type() && a.StorageSize() == b.StorageSize();
}

// One view field may answer for several key fields, since each key field is tested by itself.
bool ViewCanMatch(const DataView& view, const FieldDef& key) {
  for (int i = 0; i < view.GetFieldCount(); ++i)
    if (SameKind(view.GetViewField(i)->def, key)) return true;
  return false;
}

// The primary key's field definitions; empty when the table has no index
// or a segment names no field of the table.
std::vector<FieldDef> PrimaryKeyFields(DataDictionary& dictionary, const std::string& tableId, int limit) {
  std::vector<FieldDef> keys;
  if (dictionary.SelectTable(tableId.c_str()) < 0) return keys;
  // The first index in dictionary order is taken as the primary key.
  IndexDef index;
  if (dictionary.GetIndex(kGetFirst, 0, index) < 0) return keys;
  // The limit differs by caller: TablesWithMatchableKey tests every segment up to kMaxSegments,
  // while LinkKeyFields returns no more than the four a link can join.
  const int count = std::min(std::min(index.SegmentCount(), kMaxSegments), limit);
  for (int i = 0; i < count; ++i) {
    FieldDef def;
    // One segment that cannot be found discards the fields gathered so far, so a caller never
    // takes part of a key for the whole.
    if (!dictionary.FindField(index.Segment(i).c_str(), def, tableId.c_str(), nullptr)) return {};
    keys.push_back(def);
  }
  return keys;
}

}  // namespace

std::vector<std::string> TablesWithMatchableKey(DataDictionary& dictionary, bool systemTables,
                                                const std::string& excluded,
                                                const std::function<bool(const FieldDef&)>& canMatch) {
  // The tables are copied first, so the SelectTable calls in PrimaryKeyFields do not fall inside
  // the GetTable walk.
  std::vector<TableDef> tables;
  TableDef table;
  for (int i = dictionary.GetTable(kGetFirst, 0, table); i >= 0; i = dictionary.GetTable(kGetNext, i, table))
    tables.push_back(table);
  std::vector<std::string> offered;
  for (const TableDef& candidate : tables) {
    if (candidate.UserTable() == 0 && !systemTables) continue;
    if (!excluded.empty() && SameId(candidate.Id(), excluded.c_str())) continue;
    std::vector<FieldDef> keys = PrimaryKeyFields(dictionary, candidate.Id(), kMaxSegments);
    // A table without a readable key must start as unmatched, since the loop below would otherwise
    // pass it without a single test.
    bool matched = !keys.empty();
    for (const FieldDef& key : keys) matched = matched && canMatch(key);
    if (matched) offered.push_back(candidate.Id());
  }
  dictionary.SelectTable("");
  return offered;
}

std::vector<std::string> OfferedLinkTables(DataDictionary& dictionary, const DataView& view,
                                           bool systemTables) {
  return TablesWithMatchableKey(dictionary, systemTables, std::string(),
                                [&view](const FieldDef& key) { return ViewCanMatch(view, key); });
}

std::vector<FieldDef> LinkKeyFields(DataDictionary& dictionary, const std::string& tableId) {
  return PrimaryKeyFields(dictionary, tableId, kViewLinkKeyRows);
}

std::vector<std::string> MatchingViewFields(const DataView& view, const FieldDef& key) {
  std::vector<std::string> names;
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    const ViewField* field = view.GetViewField(i);
    if (SameKind(field->def, key)) names.push_back(field->name.CStr());
  }
  return names;
}

// CUSTOMERS gives CUSTOLNK, and a shorter id such as ITEM is used whole, giving ITEMLNK. Tables
// that share their first five characters get the same default, which CheckViewLink then reports as
// a duplicate id.
std::string DefaultLinkId(const std::string& tableId) { return tableId.substr(0, 5) + "LNK"; }

std::string DefaultLinkName(const std::string& tableId) { return "Link to " + tableId; }

// An index that matches no link, such as -1, compares the link with all of the view's links.
int CheckViewLink(const DataView& view, const ViewLink& link, int index, std::string* clashing) {
  if (link.def.Id().empty()) return IDS_VIEW_LINK_NO_ID;
  if (link.def.Name().empty()) return IDS_VIEW_LINK_NO_NAME;
  const int rows = link.SegmentCount();
  for (int i = 0; i < view.GetLinkCount(); ++i) {
    if (i == index) continue;
    const ViewLink* other = view.GetLink(i);
    // Ids must differ across the whole view, so this test comes before links to other tables are
    // skipped.
    if (SameNameNoCase(other->def.Id().c_str(), link.def.Id().c_str())) {
      if (clashing) *clashing = other->def.Id();
      return IDS_VIEW_LINK_DUPLICATE_ID;
    }
    if (!SameNameNoCase(other->def.AssociatedTable().c_str(), link.def.AssociatedTable().c_str())) continue;
    bool same = true;
    // Fields are compared place by place over the new link's rows: A,B and B,A count as different
    // joins. With no rows, another link to the same table is already a duplicate.
    for (int k = 0; k < rows && same; ++k) same = SameNameExact(other->fields[k], link.fields[k]);
    if (same) return IDS_VIEW_LINK_DUPLICATE;
  }
  return 0;
}
