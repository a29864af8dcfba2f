// What Quick Layout makes of the fields chosen for an empty form, without
// windows: one edit box per field that has a text form and a fixed length,
// titled on its left by the field's description, stacked down the form,
// then moved right together until the widest title starts at the margin.
// The live form measures its controls with their windows; a design made
// without windows measures them with the control geometry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"
#include "designs/FormDesign.h"
#include "forms/controls/ControlGeometry.h"

struct QuickLayoutSettings {
  int verticalSep = 4;  // dialog units between the boxes
  int leftMargin = 4;   // dialog units for the boxes, pixels for the widest title
  uint32_t border = 0;  // 0, or the underline (16) or border (32) style bit
};

// Whether Quick Layout offers the field: it has a text form and a fixed
// length.
bool QuickLayoutOffers(const FieldDef& def);

// The edit box of the field with its top at `top` (dialog units).
ControlDesign QuickLayoutControl(const std::string& name, const FieldDef& def,
                                 const QuickLayoutSettings& settings, int top);

// The top of the next box: the separation below this one, whose outer
// rectangle (box and title) is `outerHeight` pixels high at the form's
// line height `lineHeight`.
int QuickLayoutNextTop(int top, const QuickLayoutSettings& settings, int outerHeight, int lineHeight);

// How many pixels every control moves right so that the leftmost title
// edge (`titleLefts`, pixels) is the margin; never negative.
int QuickLayoutShift(const std::vector<int>& titleLefts, const QuickLayoutSettings& settings);

// The whole layout over the named fields (comma list) without windows:
// `find` gives a field's definition (false: the dictionary does not know
// it), `units` are the form's base units (its data font's) and
// `titleWidth` the pixel width of a title in the form's title font, whose
// line is as high as the data font's.
std::vector<ControlDesign> PlanQuickLayout(const std::string& names,
                                           const std::function<bool(const std::string&, FieldDef&)>& find,
                                           const QuickLayoutSettings& settings, BaseUnits units,
                                           const std::function<int(const std::string&)>& titleWidth);
