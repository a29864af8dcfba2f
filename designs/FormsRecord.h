// Form and list designs in _FORMS records: FORMID, FORMDESC and FORMTYPE
// (the FormsEntry behind the length word) and the whole stored design as
// the FORM value. The caller owns and opens the table; the messages of
// the save command (an id in use, a table error) are the caller's too.
#pragma once

#include <memory>

class DesignBody;
class KeyedTable;
class MsgMgr;
struct DesktopBody;

// Makes the record with the id current: the record manager's status (0
// found). The table's index is kept.
int FindStoredDesign(KeyedTable& forms, const char* id);

// The FORMTYPE of the current record (1 form, 3 list, 4 desktop); 0 for a
// table without the field.
int StoredDesignType(KeyedTable& forms);

// Stores the design under its id: updates the record when one with the id
// exists, else inserts one. Answers 0, kDesignTooLarge (message 4039 when
// `msg` is given; the table is not touched), kDbNoField for a table without
// the FORM field, or the table's status.
int StoreDesign(KeyedTable& forms, const DesignBody& body, const char* databaseId, MsgMgr* msg);

// Reads the design of the current record (DecodeDesign): its kind, or
// kDesignDamaged after message 4031 for a record without a design value
// or with a damaged one.
int LoadStoredDesign(KeyedTable& forms, const char* databaseId, MsgMgr* msg,
                     std::unique_ptr<DesignBody>& body, int* version);

// Stores a desktop under the id with the description (FORMTYPE 4): updates
// the record when one with the id exists, else inserts one. Answers as
// StoreDesign; a desktop too large for its record stores nothing. The caller
// checks first that an existing record of the id is a desktop.
int StoreDesktop(KeyedTable& forms, const char* id, const char* description, const DesktopBody& body,
                 const char* databaseId, MsgMgr* msg);

// Reads the desktop of the current record (DecodeDesktop): kDesignDesktop,
// or kDesignDamaged after message 4031 for a record without a value, with
// a damaged one or with a design that is no desktop.
int LoadStoredDesktop(KeyedTable& forms, const char* databaseId, MsgMgr* msg, DesktopBody& body);
