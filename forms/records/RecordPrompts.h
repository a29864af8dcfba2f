// The questions and notices that the record operations of forms and lists
// share: the delete confirmation that the DeleteRecord setting asks for,
// and what referential integrity asks and tells about a dependent table.
#pragma once

#include <string>

// True when the record may be deleted: the setting is off, or the user
// answered Yes to 4022.
bool ConfirmRecordDelete();
// A question with Yes, No and Cancel naming the table: the answer as the
// message boxes number it; Cancel without messages.
int AskAboutTable(int message, const std::string& table);
// An exclamation box with the text as its argument.
void TellAboutTable(int message, const std::string& text);
// The change notice of a table-wide change of its records.
void BroadcastTableChange(const void* sender, const std::string& table);
