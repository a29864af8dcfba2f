/*
 * Clears a view of links and fields that no longer resolve, and tests it against the rules for
 * leaving the dialog with OK. The tests stop at the first broken rule and return its message id,
 * with the index in `field` when one field is to blame. CheckDataViewOk runs CheckViewEvents
 * before it looks at source fields, and can add fields to the view as it goes.
 */
#include "dbtools/views/DataViewChecks.h"

#include <cstring>

#include "db/views/DataView.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kValueField = 2;

// A name without a dot needs no link and passes. For "CUST.REGION.NAME" only "CUST" is looked up.
bool IsLinkPrefix(const DataView& view, const char* name) {
  const char* dot = std::strchr(name, '.');
  if (!dot) return true;
  return view.FindLink(string(name, static_cast<size_t>(dot - name))) >= 0;
}

}  // namespace

std::string QualifiedFieldName(const std::string& linkPath, const std::string& fieldId) {
  return linkPath + fieldId;
}

void DropBrokenLinks(DataView& view) {
  // Counts down, so removing entry i does not shift the entries still to be visited.
  for (int i = view.GetLinkCount() - 1; i >= 0; --i) {
    const ViewLink* link = view.GetLink(i);
    bool broken = false;
    for (int k = 0; k < link->SegmentCount() && !broken; ++k) broken = view.FindField(link->fields[k]) < 0;
    if (broken) view.RemoveLinkAt(i);
  }
}

void DropUnlinkedFields(DataView& view) {
  for (int i = view.GetFieldCount() - 1; i >= 0; --i)
    if (!IsLinkPrefix(view, view.GetViewField(i)->name.CStr())) view.RemoveFieldAt(i);
}

int CheckViewEvents(const DataView& view, int* field) {
  if (field) *field = -1;
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    const ViewField* checked = view.GetViewField(i);
    const ReportViewEvent* event = view.GetEvent(view.FindEventById(checked->event));
    if ((checked->kind == kViewFieldCounter && !event) || (event && event->stale)) {
      if (field) *field = i;
      return IDS_VIEW_BAD_EVENT;
    }
  }
  return 0;
}

int CheckDataViewOk(DataView& view, bool tableFixed, int* field) {
  if (field) *field = -1;
  if (!tableFixed) {
    if (view.GetPrimaryTable().IsEmpty()) return IDS_VIEW_NO_PRIMARY_TABLE;
    // A non-empty field list is enough; only without one are the fields searched for a database
    // field.
    bool hasDatabaseField = !view.GetFieldList().IsEmpty();
    for (int i = 0; i < view.GetFieldCount() && !hasDatabaseField; ++i)
      hasDatabaseField = view.GetViewField(i)->kind == kViewFieldDatabase;
    if (!hasDatabaseField) return IDS_VIEW_NO_FIELDS;
  }
  // Runs before any target field is added, so a refusal here leaves the fields unchanged.
  if (const int status = CheckViewEvents(view, field)) return status;
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    ViewField* checked = view.GetViewField(i);
    const string target = checked->sourceField;
    if (checked->kind == kViewFieldCounter) {
      if (target.IsEmpty() ||
          (view.FindField(target) < 0 && view.AddField(target, kViewFieldDatabase) == -1)) {
        if (field) *field = i;
        return IDS_VIEW_BAD_COUNTER_TARGET;
      }
    } else if ((checked->kind == kViewFieldComputed || checked->kind == kValueField) && !target.IsEmpty()) {
      if (view.FindField(target) < 0 && view.AddField(target, kViewFieldDatabase) == -1)
        view.GetViewField(i)->sourceField = string();
    }
  }
  return 0;
}
