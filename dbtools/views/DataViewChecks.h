// What the Data View dialog decides without drawing about the view it
// edits: the qualified name of a field reached through links, the
// clean-ups of the view's own links, and the checks of OK.
#pragma once

#include <string>

class DataView;

// The link path (each link id followed by ".") and the field id.
std::string QualifiedFieldName(const std::string& linkPath, const std::string& fieldId);

// Removes every view link that has a key field name which is not the name
// of a field of the view.
void DropBrokenLinks(DataView& view);
// Removes every field whose name has a "." and whose part before the first
// "." is the id of no link of the view.
void DropUnlinkedFields(DataView& view);

// The event check of OK, also run at once after the sort changed: 2051 a
// counter whose event is no event of the view, or a field whose event is a
// stale break event (`field` gets its index), else 0.
int CheckViewEvents(const DataView& view, int* field);

// The checks of OK, in order: 2049 no primary table and 2050 no database
// field (both skipped when the table is fixed); 2051 a counter whose event
// is no event of the view, or a field whose event is a stale break event;
// 2052 a counter whose target is neither a field of the view nor a
// database field that can be added. An equivalent field of a computed
// field is added the same way, and emptied when it cannot be. 0 when all
// pass; `field` gets the index of the offending field (-1 for none).
int CheckDataViewOk(DataView& view, bool tableFixed, int* field);
