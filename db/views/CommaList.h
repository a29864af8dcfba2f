// Items of the comma lists that views keep (field, sort and break lists):
// whole-item search with an exact comparison, and the span an item takes
// with its comma, for removing it.
#pragma once

#include "base/RtString.h"

// Whether `name` is an item of `list`; 0 for an empty list.
int FindInCommaList(const string& name, const string& list);

// The first item equal to `name`: its start and a length that covers the
// item and the comma after it (for the last item, the rest of the list).
// Answers 1, or 0 when no item is equal.
int LocateInCommaList(const string& name, const string& list, int* start, int* length);
