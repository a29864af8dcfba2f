/*
 * Walks the view's fields after the cheaper tests and refuses adding as soon as one required field
 * can be neither typed nor filled by a link.
 */
#include "forms/records/AddPermission.h"

#include "db/views/DatabaseView.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/FixedText.h"
#include "designs/FormDef.h"

namespace {

// The length limit exceeds both names, so whole names are compared: "City" against "CityCode"
// allows 13 characters and differs.
bool IsEntered(const AddRecordsQuery& query, const std::string& name) {
  for (const std::string& entered : query.enteredFields)
    if (CompareNoCase(entered.c_str(), name.c_str(), entered.size() + name.size() + 1) == 0) return true;
  return query.linkFills && query.linkFills(name);
}

}  // namespace

bool CanAddRecords(const AddRecordsQuery& query) {
  DatabaseView* view = query.view;
  if (view == nullptr || !view->IsInsertable() || query.sortsThroughSorter ||
      (query.permissions & kDenyAdding))
    return false;
  for (int i = 0; i < view->GetFieldCount(); ++i) {
    FieldDef def;
    if (view->GetFieldDef(i, &def) != 0) continue;
    // A required field that carries kFieldFromLink need not be entered here.
    if (!(def.Flags() & kFieldRequired) || (def.Flags() & kFieldFromLink)) continue;
    const char* name = view->GetFieldName(i);
    if (name == nullptr || !IsEntered(query, name)) return false;
  }
  return true;
}
