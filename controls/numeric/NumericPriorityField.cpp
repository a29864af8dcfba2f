/*
 * Builds a numeric edit from a step and a range and hands it out as a PriorityField.
 */
#include "controls/numeric/NumericPriorityField.h"

namespace {

NumericEditSpec SpecOf(int32_t step, int32_t min, int32_t max) {
  // Fields not set here keep the defaults of NumericEditSpec.
  NumericEditSpec spec;
  spec.step = step;
  spec.min = min;
  spec.max = max;
  return spec;
}

}  // namespace

NumericPriorityField::NumericPriorityField(owl::Window* parent, int id, int32_t step, int32_t min,
                                           int32_t max)
    : NumericEdit(parent, id, SpecOf(step, min, max)) {}

PriorityField* NumericPriorityField::Make(owl::Window* parent, int id, int32_t step, int32_t min,
                                          int32_t max) {
  // Callers get the interface, so they needn't know the control's class.
  return new NumericPriorityField(parent, id, step, min, max);
}
