// ReportDataView: the data view definition of a report. Besides what every
// data view holds it always has the built-in fields ".Page", ".Date" and
// ".Time" and the five standard events (ids 0-4: Report Header, Page
// Header, Next Record, Page Footer, Report Footer); its break-field list
// (outermost first) gives the Break Header and Footer events, ids 5 up.
// Its fields are kept as field objects, never as a comma list.
#pragma once

#include <memory>

#include "db/views/DataView.h"

class ViewSpec;

constexpr int kViewFieldValue = 2;

class ReportDataView : public DataView {
 public:
  explicit ReportDataView(Database* database);
  ReportDataView(const ViewSpec& spec, Database* database);
  // A copy; nothing is added.
  explicit ReportDataView(const DataView& other);

  // Back to a report view of the stored view's primary table and id with no
  // fields but the built-in ones, taking its sort list and filter (a filter
  // without an id takes the primary table's).
  void SetFromSpec(const ViewSpec& spec);

  // Empty the typed fields or the events as a data view does, then add the
  // built-in fields or the standard events.
  void ResetFields();
  void ResetEvents();
  void InitFields() override { ResetFields(); }
  void InitEvents() override { ResetEvents(); }

  // Takes ownership; answers the index.
  int AddViewField(std::unique_ptr<ViewField> field) { return AppendField(std::move(field)); }
  int AddEvent(std::unique_ptr<ReportViewEvent> event) { return AppendEvent(std::move(event)); }
};
