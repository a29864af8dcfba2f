// A report view as the report engine makes one: kind 2 over ORDERS with the
// five standard events.
#pragma once

#include <memory>

#include "db/views/DataView.h"

class ReportView : public DataView {
 public:
  explicit ReportView(Database* database, const char* fields = "") : DataView(database) {
    Reset(kDataViewReport, "ORDERS", fields, "R1");
  }
  void InitEvents() override {
    DataView::InitEvents();
    for (int type = kEventReportHeader; type <= kEventReportFooter; ++type)
      AppendEvent(std::make_unique<ReportViewEvent>(type, type, 0, ""));
  }
};
