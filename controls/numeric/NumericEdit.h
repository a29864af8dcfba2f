// The edit control of every number a dialog asks for: a scaled value shown
// with its decimals and unit suffix, stepped by a spin control's scroll
// messages, checked against a range and a list, and announced to the parent
// with WM_COMMAND codes 0x60 (value changed, posted) and 0x61 (invalid
// entry, sent). The value and its rules are a NumericValue; this is the
// window over it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "controls/numeric/NumericValue.h"
#include "platform/owl/Edit.h"

constexpr WORD kNumericChanged = 0x60;
constexpr WORD kNumericInvalid = 0x61;

class NumericEdit : public owl::Edit {
 public:
  static constexpr int kTextLimit = 30;

  // A new control at the given place; a negative step becomes 0.
  NumericEdit(owl::Window* parent, int id, int32_t value, int32_t step, int decimals, int32_t min,
              int32_t max, int x = 0, int y = 0, int w = 0, int h = 0);
  // The control of the parent's dialog resource with that id.
  NumericEdit(owl::Window* parent, int resourceId, const NumericEditSpec& spec);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  // Shows the value.
  void SetupWindow() override;

  virtual bool IsValid(int32_t value) const { return value_.IsValid(value); }
  // 1, or 0 when the value is not valid (nothing changes then).
  virtual int SetValue(int32_t value, bool notify);
  virtual int SetRealValue(double real, bool notify);
  virtual void SetStep(int32_t step) { value_.SetStep(step); }
  virtual void SetDecimals(int decimals) { value_.SetDecimals(decimals); }
  virtual void SetRange(int32_t min, int32_t max) { value_.SetRange(min, max); }
  // Takes over typed text; an invalid one stays as typed and, with report,
  // beeps and sends 0x61. Answers the stored value.
  virtual int32_t ReadValue(bool report);
  virtual double GetRealValue();
  // Decimals, a given suffix (the flag 0x100 untouched) and the value;
  // answers the current value.
  virtual int32_t Configure(int32_t value, int decimals, const char* suffix, bool notify);
  virtual void SetFlags(unsigned mask, bool on) { value_.SetFlags(mask, on); }
  virtual unsigned TestFlags(unsigned mask) const { return value_.TestFlags(mask); }
  virtual void SetValueList(int count, const int32_t* values) { value_.SetValueList(count, values); }
  virtual void SetUnitSuffix(const char* text) { value_.SetUnitSuffix(text); }

  int32_t Value() const { return value_.Value(); }
  const NumericValue& Model() const { return value_; }

 private:
  void WMVScroll(owl::Message& msg);
  void WMKillFocus(owl::Message& msg);
  void Notify(WORD code, bool post) const;

  NumericValue value_;
};
