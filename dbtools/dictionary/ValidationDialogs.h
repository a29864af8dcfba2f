// The validation value dialogs of one field: Validation Range (1506),
// Validation Set (1510), Validation Codes (1507) and its Validation Code
// (1508). Each edits the entries of the field dialog's own code list: on
// OK it replaces the range, lookup, set and "EXT" entries with its own
// and raises the field dialog's codes-changed flag.
#pragma once

#include <cstdint>

#include "db/dictionary/DictRecords.h"
#include "services/dialogs/AppDialog.h"

class CodeArray;
class FilteredEdit;

class ValidationRangeDialog : public AppDialog {
 public:
  ValidationRangeDialog(owl::Window* parent, int resourceId, CodeArray* codes, int16_t* codesChanged,
                        const FieldDef& field);
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  CodeArray* codes_;
  int16_t* codesChanged_;
  FieldDef field_;
  FilteredEdit* low_;
  FilteredEdit* high_;
};

class ValidationSetDialog : public AppDialog {
 public:
  ValidationSetDialog(owl::Window* parent, int resourceId, CodeArray* codes, int16_t* codesChanged,
                      const FieldDef& field);
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  CodeArray* codes_;
  int16_t* codesChanged_;
  FieldDef field_;
  FilteredEdit* characters_;
};

// Its list of "code\tdescription" lines is its working copy until OK.
class ValidationCodesDialog : public AppDialog {
 public:
  ValidationCodesDialog(owl::Window* parent, int resourceId, CodeArray* codes, int16_t* codesChanged,
                        const FieldDef& field);
  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;
  void Ok(owl::Message& msg) override;
  virtual void UpdateButtons();

 private:
  void RunCode(int line);

  CodeArray* codes_;
  int16_t* codesChanged_;
  FieldDef field_;
};

// One line of the Validation Codes list; `line` -1 adds one.
class ValidationCodeDialog : public AppDialog {
 public:
  ValidationCodeDialog(owl::Window* parent, int resourceId, int line, HWND list, const FieldDef& field);
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  int line_;
  HWND list_;
  FieldDef field_;
  FilteredEdit* code_;
};
