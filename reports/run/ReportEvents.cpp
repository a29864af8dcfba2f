/*
 * Turns the data view's events and the report's elements into a dispatch table for one run, then
 * prints from it. Build has to come after the cursor is open and the counters are made, because
 * break field indexes and the counter flags are worked out there once. The entries only borrow the
 * report's elements.
 */
#include "reports/run/ReportEvents.h"

#include "db/views/ReportViewEvent.h"
#include "reports/model/Report.h"
#include "reports/run/ReportTotals.h"
#include "reports/run/ReportView.h"

void ReportEventTable::Build(const ReportView& cursor, const TotalsList& totals) {
  entries_.clear();
  lastFired_ = -1;
  ReportEventEntry* pageHeader = nullptr;
  const ReportDataView& view = report_->GetDataView();
  for (int i = 0; i < view.GetEventCount(); ++i) {
    const ReportViewEvent* event = view.GetEvent(i);
    if (event->stale) continue;
    auto entry = std::make_unique<ReportEventEntry>();
    entry->id = event->id;
    entry->type = event->type;
    entry->value = event->value;
    entry->breakField = event->breakField.CStr();
    // The stored value is replaced by the break field's index in this cursor, the number Fire
    // compares with.
    if (event->type == kEventBreakHeader || event->type == kEventBreakFooter)
      entry->value = cursor.FindFieldIndex(entry->breakField);
    if (entry->id == kEventPageHeader) pageHeader = entry.get();
    entries_.push_back(std::move(entry));
  }
  for (int i = 0; i < report_->GetElementCount(); ++i) {
    ReportElement* element = report_->ElementAt(i);
    if (!element->IsEnabled()) continue;
    for (auto& entry : entries_)
      if (entry->id == element->def.Trigger()) {
        // The first entry with the trigger's id takes the element, and an element whose trigger
        // has no entry is left out.
        entry->elements.push_back(element);
        break;
      }
    if ((element->def.Flags() & kElementRenderOnBreak) && pageHeader) pageHeader->elements.push_back(element);
  }
  for (auto& entry : entries_) entry->hasTotals = totals.Find(entry->id);
}

void ReportEventTable::Fire(int type, int value) {
  for (auto& entry : entries_) {
    if (entry->type != type || entry->value != value) continue;
    if (entry->hasTotals) report_->Totals().ResetLevel(entry->id);
    if (report_->BeforeEvent(*entry)) {
      for (ReportElement* element : entry->elements) report_->PrintElement(*element, entry->id, lastFired_);
      report_->AfterEvent(*entry);
    }
    // Set even when BeforeEvent refused the event. The elements above still received the id of the
    // event before this one.
    lastFired_ = entry->id;
    return;
  }
}

void ReportEventTable::Clear() {
  entries_.clear();
  lastFired_ = -1;
}
