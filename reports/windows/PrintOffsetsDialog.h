// The "Print Image Offsets" dialog: how landscape pages are compensated,
// how a custom-size page sits in the tray, and extra offsets right and
// down; it edits a PrintOffsets record, which holds the edits on OK.
#pragma once

#include <windows.h>

#include "reports/output/PrintOffsets.h"
#include "services/dialogs/AppDialog.h"

class IniFile;
class NumericEdit;

class PrintOffsetsDialog : public AppDialog {
 public:
  // `defaults` null: Load Defaults and Save As Defaults are unavailable.
  PrintOffsetsDialog(owl::Window* parent, int resourceId, PrintOffsets& offsets, IniFile* defaults);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

  void ShowOffsets();
  void GetOffsets();

 private:
  void ShowDirection(int edit);
  void CmLoad(owl::Message& msg);
  void CmSave(owl::Message& msg);
  void CmClear(owl::Message& msg);
  void OffsetChanged(owl::Message& msg);

  PrintOffsets& offsets_;
  IniFile* defaults_;
  NumericEdit* x_;
  NumericEdit* y_;
};
