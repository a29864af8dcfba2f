// The priority field of a process window, as a numeric edit.
#pragma once

#include "controls/numeric/NumericEdit.h"
#include "services/process/PriorityField.h"

class NumericPriorityField : public NumericEdit, public PriorityField {
 public:
  NumericPriorityField(owl::Window* parent, int id, int32_t step, int32_t min, int32_t max);

  // The maker the program installs (SetPriorityFieldMaker).
  static PriorityField* Make(owl::Window* parent, int id, int32_t step, int32_t min, int32_t max);

  using NumericEdit::SetValue;
  HWND Handle() const override { return NumericEdit::Handle(); }
  int32_t Value() const override { return NumericEdit::Value(); }
  void SetValue(int32_t value) override { NumericEdit::SetValue(value, false); }
  WORD ChangedCode() const override { return kNumericChanged; }
};
