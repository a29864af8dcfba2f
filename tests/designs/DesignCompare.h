// Field-by-field equality of the design records, so that a test can say a
// design read back equals the one written.
#pragma once

#include "designs/FormDesign.h"
#include "designs/ListDesign.h"

bool operator==(const FontSpec& a, const FontSpec& b);
bool operator==(const FilterRule& a, const FilterRule& b);
bool operator==(const FilterDef& a, const FilterDef& b);
bool operator==(const ViewSpec& a, const ViewSpec& b);
bool operator==(const DesignRect& a, const DesignRect& b);
bool operator==(const FormDef& a, const FormDef& b);
bool operator==(const ControlDesc& a, const ControlDesc& b);
bool operator==(const ControlStyle& a, const ControlStyle& b);
bool operator==(const DxTemplate& a, const DxTemplate& b);
bool operator==(const ListOptions& a, const ListOptions& b);
bool operator==(const ControlDesign& a, const ControlDesign& b);
bool operator==(const EmbeddedList& a, const EmbeddedList& b);
bool operator==(const ListDesign& a, const ListDesign& b);
bool operator==(const FormDesign& a, const FormDesign& b);
