// What a data window reads from its view's compiled filter rules: the rule
// on a field, the key values a link fixes, and the values a new record of
// a linked window takes. A group of -1 means every group.
#pragma once

class DatabaseView;
struct CompiledRule;

// The first rule of the group whose field's id is `fieldId` (case
// ignored): 1 and the rule copied to `out` (when given), 0 without a view,
// a filter or such a rule.
int FindFilterRule(DatabaseView* view, const char* fieldId, CompiledRule* out, int group);
// Every equality rule of the group that has a field and a value gives the
// view's field of its name that value.
void CopyFieldValues(DatabaseView* view, int group);
// The values that equality rules fix for the leading key fields of the
// view's current index, each (at most 60 characters) followed by ",". With
// a buffer the text is copied (at most size - 1 characters and a
// terminator) and the copied length answered; without one the whole
// length. 0 without a view, a filter or a fixed leading key field.
int GetKeyText(DatabaseView* view, char* buffer, int size, int group);
