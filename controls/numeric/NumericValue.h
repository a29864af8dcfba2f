// What a numeric edit control holds and decides without its window: the
// scaled value, its range and list of allowed values, the spin step, the
// unit suffix and the option flags, and the moves of a spin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Option flags.
constexpr unsigned kNumReportInvalid = 0x01;  // report an invalid entry on focus loss
constexpr unsigned kNumDefaultBit = 0x04;     // set by default, not examined
constexpr unsigned kNumNotifySpin = 0x08;     // a spin step notifies the parent
constexpr unsigned kNumListOnly = 0x10;       // the value must be one of the list
constexpr unsigned kNumShowSuffix = 0x100;    // the unit suffix is shown
constexpr unsigned kNumDefaultFlags = 13;

constexpr size_t kMaxUnitSuffix = 19;

// The creation record of a control of a dialog resource; the list is owned.
struct NumericEditSpec {
  int32_t step = 1;
  int32_t max = INT32_MAX;
  int32_t min = 0;
  int decimals = 0;
  std::string unitSuffix;
  std::vector<int32_t> values;
  unsigned flags = kNumDefaultFlags;
};

class NumericValue {
 public:
  NumericValue() = default;
  // A negative step becomes 0; no suffix, no list, flags 13.
  NumericValue(int32_t value, int32_t step, int decimals, int32_t min, int32_t max);
  // Everything from the edit's spec (the suffix shows only when its flags say so);
  // the value starts at 0 moved into the range.
  explicit NumericValue(const NumericEditSpec& spec);

  // min <= v <= max and, with kNumListOnly and a list, v is in the list.
  bool IsValid(int32_t v) const;
  // The text shown for v: the number with `decimals` digits, and with
  // kNumShowSuffix a blank and the suffix.
  std::string Format(int32_t v) const;

  // The value a spin up or down moves to; false when it cannot move: at an
  // end of the range or list, or with a step of 0 and no list.
  bool StepUp(int32_t* out) const;
  bool StepDown(int32_t* out) const;

  void SetStep(int32_t step) { step_ = step < 0 ? 0 : step; }
  void SetDecimals(int decimals) { decimals_ = decimals < 0 ? 0 : decimals; }
  void SetRange(int32_t min, int32_t max) {
    min_ = min;
    max_ = max;
  }
  // A copy of count values; none (count 0 or no values) empties the list.
  void SetValueList(int count, const int32_t* values);
  // A non-empty text (cut to 19 characters) sets kNumShowSuffix; none or an
  // empty one clears the suffix and the flag.
  void SetUnitSuffix(const char* text);
  // Copies the suffix without touching kNumShowSuffix.
  void CopyUnitSuffix(const char* text);
  void SetFlags(unsigned mask, bool on) { flags_ = on ? (flags_ | mask) : (flags_ & ~mask); }
  unsigned TestFlags(unsigned mask) const { return flags_ & mask; }
  void Store(int32_t value) { value_ = value; }

  int32_t Value() const { return value_; }
  int32_t Step() const { return step_; }
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int Decimals() const { return decimals_; }
  const std::string& UnitSuffix() const { return suffix_; }
  const std::vector<int32_t>& ValueList() const { return list_; }
  unsigned Flags() const { return flags_; }

 private:
  int32_t value_ = 0;
  int32_t step_ = 0;
  int32_t max_ = INT32_MAX;
  int32_t min_ = 0;
  int decimals_ = 0;
  std::string suffix_;
  std::vector<int32_t> list_;
  unsigned flags_ = kNumDefaultFlags;
};
