// A whole stored design, header and body, as bytes: what a _FORMS record's
// FORM value and a template file (*.frm) hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "designs/FormsEntry.h"

class DesignBody;
class MsgMgr;

// The _FORMS entry of a design: its id, description and kind.
FormsEntry EntryOf(const DesignBody& body);

// Writes the header (version 200, the database's id) and the body into
// `bytes`: kDesignOk, or kDesignTooLarge (message 4039 when `msg` is given)
// when they do not fit the record limit; `bytes` is then empty.
int EncodeDesign(const DesignBody& body, const char* databaseId, MsgMgr* msg, std::vector<uint8_t>& bytes);

// Reads a header and the body it announces. Answers the kind: kDesignForm
// or kDesignList with `body` made, kDesignDesktop (a desktop's body is not
// read here) with `body` null; or kDesignDamaged after message 4031 for a
// cut or damaged design, with `body` null. Warning 4030 for a design of
// another database. `version` (when given) takes the header's version.
// `msg` may be null: nothing is shown then.
int DecodeDesign(const uint8_t* data, size_t size, const char* databaseId, MsgMgr* msg,
                 std::unique_ptr<DesignBody>& body, int* version);

// A copy of a body through its stored bytes (a window gets its own copy of
// a design it is built from); null when the body does not fit the record
// limit.
std::unique_ptr<DesignBody> CopyDesign(const DesignBody& body);
