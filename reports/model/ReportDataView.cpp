/*
 * Builds a report's data view, either empty or from a stored ViewSpec, and refills its fields and
 * events with those a report starts from. Both constructors that take a database end in field list
 * mode 1, while the copying one leaves everything to the base class.
 */
#include "reports/model/ReportDataView.h"

#include "db/views/ViewSpec.h"

namespace {

struct BuiltInField {
  const char* name;
  const char* description;
  int type;
  int size;
  int storage;
};

const BuiltInField kBuiltInFields[] = {
    {".Page", "Page Number", kFieldShort, 4, 2},
    {".Date", "Report Date", kFieldDate, 20, 4},
    {".Time", "Report Start Time", kFieldCharacter, 10, 10},
};

}  // namespace

ReportDataView::ReportDataView(Database* database) : DataView(database) {
  Reset(kDataViewReport, string(), string(), string());
  SetFieldListMode(1);
}

ReportDataView::ReportDataView(const ViewSpec& spec, Database* database) : DataView(database) {
  SetFromSpec(spec);
}

ReportDataView::ReportDataView(const DataView& other) : DataView(other) {}

void ReportDataView::SetFromSpec(const ViewSpec& spec) {
  Reset(kDataViewReport, string(spec.TableId().c_str()), string(), string(spec.SpecId().c_str()));
  SetSortList(string(spec.SortList().c_str()));
  GetFilter() = spec.Filter();
  if (GetFilter().Id().empty()) GetFilter().SetId(spec.TableId().c_str());
  SetFieldListMode(1);
}

void ReportDataView::ResetFields() {
  // The base class must be named here: InitFields is overridden to call ResetFields, so an
  // unqualified call would recurse without end.
  DataView::InitFields();
  for (const BuiltInField& builtIn : kBuiltInFields) {
    if (FindField(string(builtIn.name)) >= 0) continue;
    FieldDef def;
    def.SetId(builtIn.name);
    def.SetDescription(builtIn.description);
    def.SetType(builtIn.type);
    def.SetSize(builtIn.size);
    def.SetStorageSize(builtIn.storage);
    def.SetFlags(kFieldComparable);
    AppendField(std::make_unique<ViewField>(string(builtIn.name), def, kViewFieldBuiltIn));
  }
}

void ReportDataView::ResetEvents() {
  DataView::InitEvents();
  if (GetKind() != kDataViewReport) return;
  // The type also serves as the event id, so the constants from header to footer have to stay
  // consecutive.
  for (int type = kEventReportHeader; type <= kEventReportFooter; ++type)
    AppendEvent(std::make_unique<ReportViewEvent>(type, type, 0, string()));
}
