// Form and list designs in _FORMS records: FORMID, FORMDESC and FORMTYPE
// (the FormsEntry behind the length word) and the whole stored design as
// the FORM value. The caller owns and opens the table; the messages of
// the save command (an id in use, a table error) are the caller's too.
#pragma once

#include <memory>

class DesignBody;
class KeyedTable;
class MsgMgr;

// Makes the record with the id current: the record manager's status (0
// found). The table's index is kept.
int FindStoredDesign(KeyedTable& forms, const char* id);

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
