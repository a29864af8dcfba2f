/*
 * Holds a number with its range, step, allowed values and suffix, and works out where a spin step
 * leads. StepUp and StepDown only propose a value; the caller checks it with IsValid and keeps it
 * with Store. A non-empty list replaces the step as the source of proposals.
 */
#include "controls/numeric/NumericValue.h"

#include <algorithm>

#include "controls/numeric/NumericText.h"

namespace {

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

NumericValue::NumericValue(int32_t value, int32_t step, int decimals, int32_t min, int32_t max)
    : value_(value), max_(max), min_(min) {
  SetStep(step);
  SetDecimals(decimals);
}

NumericValue::NumericValue(const NumericEditSpec& spec) : max_(spec.max), min_(spec.min), flags_(spec.flags) {
  SetStep(spec.step);
  SetDecimals(spec.decimals);
  // Copying the suffix leaves the show flag as the spec gave it, which SetUnitSuffix would not.
  CopyUnitSuffix(spec.unitSuffix.c_str());
  SetValueList(static_cast<int>(spec.values.size()), spec.values.data());
  // The start value is the one in range nearest zero: -1 for -10..-1, 5 for 5..10.
  if (max_ < 0)
    value_ = max_;
  else if (min_ > 0 && min_ <= max_)
    value_ = min_;
}

bool NumericValue::IsValid(int32_t v) const {
  if (v < min_ || v > max_) return false;
  if ((flags_ & kNumListOnly) && !list_.empty())
    return std::find(list_.begin(), list_.end(), v) != list_.end();
  return true;
}

std::string NumericValue::Format(int32_t v) const {
  std::string text = FormatScaled(v, decimals_);
  if (flags_ & kNumShowSuffix) text += " " + suffix_;
  return text;
}

bool NumericValue::StepUp(int32_t* out) const {
  // The first larger entry wins, so the list has to be in ascending order for single steps.
  if (!list_.empty()) {
    for (int32_t v : list_) {
      if (v > value_) {
        *out = v;
        return true;
      }
    }
    return false;
  }
  // With no step there is nowhere to move: the spin is refused.
  if (step_ == 0 || value_ >= max_) return false;
  // Steps land on multiples of the step: with step 5, 12 goes to 15 and -12 to -10. The 64-bit
  // product can't overflow before max_ cuts it.
  int64_t next = (FloorDiv(value_, step_) + 1) * int64_t{step_};
  *out = static_cast<int32_t>(std::min<int64_t>(next, max_));
  return true;
}

bool NumericValue::StepDown(int32_t* out) const {
  if (!list_.empty()) {
    for (auto v = list_.rbegin(); v != list_.rend(); ++v) {
      if (*v < value_) {
        *out = *v;
        return true;
      }
    }
    return false;
  }
  if (step_ == 0 || value_ <= min_) return false;
  // Subtracting 1 first makes a multiple move too: 15 goes to 10, as does 12.
  int64_t previous = (FloorDiv(int64_t{value_} - 1, step_)) * int64_t{step_};
  *out = static_cast<int32_t>(std::max<int64_t>(previous, min_));
  return true;
}

void NumericValue::SetValueList(int count, const int32_t* values) {
  if (count <= 0 || !values)
    list_.clear();
  else
    list_.assign(values, values + count);
}

void NumericValue::SetUnitSuffix(const char* text) {
  if (text && *text) {
    CopyUnitSuffix(text);
    flags_ |= kNumShowSuffix;
  } else {
    suffix_.clear();
    flags_ &= ~kNumShowSuffix;
  }
}

void NumericValue::CopyUnitSuffix(const char* text) {
  suffix_ = text ? std::string(text).substr(0, kMaxUnitSuffix) : std::string();
}
