// What the Open and Delete dialog of stored forms shows without a window:
// the filter that keeps the checked kinds of _FORMS records, and the text
// of one record's row.
#pragma once

#include <cstdint>
#include <string>

#include "db/filters/FilterDef.h"

// Matches no FORMTYPE: the value of an unchecked kind.
constexpr int16_t kNoFormType = 999;

// Three rules on FORMTYPE joined by "or": form (1), list (3) and desktop
// (4) for the checked kinds.
FilterDef FormsTypeFilter(bool forms, bool lists, bool desktops);

// Tab, the description (at most 33 bytes), tab, "Form", "List" or "Desktop"
// by the type (nothing for others), tab.
std::string FormsRowText(const std::string& description, int16_t type);
