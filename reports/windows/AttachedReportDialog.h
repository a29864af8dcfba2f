// The Attached Report dialog: which report a data-entry form prints its
// records through and when it prints them on its own (after a record is
// added, after it is updated, before it is deleted), and whether the
// printer stays open between records. It edits an AttachedReportRecord;
// OK stores what changed and says so, Cancel changes nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "services/dialogs/AppDialog.h"

class ReportManager;

// Print flags.
constexpr int16_t kAttachedPrintAdds = 1;
constexpr int16_t kAttachedPrintEdits = 2;
constexpr int16_t kAttachedPrintDeletes = 4;
constexpr int16_t kAttachedPrintKeepOpen = 8;

struct AttachedReportRecord {
  std::string reportId;
  // The form's root table: only a report over it can be attached.
  std::string rootTableId;
  int16_t printFlags = 0;
  int16_t changed = 0;
};

class AttachedReportDialog : public AppDialog {
 public:
  // `reports` may be null: then no report can be chosen or named.
  AttachedReportDialog(owl::Window* parent, AttachedReportRecord& record, ReportManager* reports);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  void CmSelect(owl::Message& msg);
  void CmClear(owl::Message& msg);
  void EnableOptions();

  AttachedReportRecord& record_;
  ReportManager* reports_;
};
