/*
 * Carries out element and region changes directly on the report, with no window involved. Each
 * operation marks the report modified only after it succeeded, so a refusal leaves the flag as it
 * was.
 */
#include "reportdesign/dialogs/ReportItemEditor.h"

#include <memory>

bool IsStyledReport(const Report& report) {
  const int kind = report.settings.Kind();
  return kind == kReportLabels || kind == kReportEnvelopes;
}

int ReportModelEditor::InsertElement(int index, const ElementDef& def) {
  if (IsStyledReport(report_)) return -1;
  auto element = std::make_unique<ReportElement>(&report_, def);
  element->SetDefinition(def);
  const int at = report_.InsertElement(std::move(element), index);
  if (at >= 0) report_.modified = 1;
  return at;
}

int ReportModelEditor::DeleteElement(int index) {
  // The kind is tested first, so a styled report never reaches the removal. An index the report
  // rejects gives the same answer, 1.
  if (IsStyledReport(report_) || !report_.RemoveElementAt(index)) return 1;
  report_.modified = 1;
  return 0;
}

int ReportModelEditor::InsertRegion(int index, const ReportRegion& def) {
  const int at = report_.InsertRegion(std::make_unique<RegionPlacement>(&report_, def), index);
  if (at >= 0) report_.modified = 1;
  return at;
}

int ReportModelEditor::DeleteRegion(int index) {
  RegionPlacement* region = report_.RegionAt(index);
  if (!region) return kRegionNotDeleted;
  // Elements refer to their region by id, not by index, so all of them are searched; one match is
  // enough to refuse. Removing the region anyway would leave that element with an id that matches
  // nothing.
  for (int i = 0; i < report_.GetElementCount(); ++i)
    if (report_.ElementAt(i)->def.RegionId() == region->def.Id()) return kRegionInUse;
  report_.RemoveRegionAt(index);
  report_.modified = 1;
  return kRegionDeleted;
}
