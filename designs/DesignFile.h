// Form and list designs in template files (*.frm): the whole stored design,
// header and body, as a _FORMS record holds it.
#pragma once

#include <memory>

class DesignBody;
class MsgMgr;

// The file could not be opened, read or written.
constexpr int kDesignFileError = -4;

// A template file is read whole, and one longer than this is no design.
constexpr long kDesignFileLimit = 1 << 20;

// Writes the design: 0, kDesignTooLarge (message 4039 when `msg` is given;
// no file is made), or kDesignFileError (a file that could not be written
// whole is removed).
int WriteDesignFile(const char* path, const DesignBody& body, const char* databaseId, MsgMgr* msg);

// Reads a design (DecodeDesign): its kind, kDesignDamaged after message
// 4031, or kDesignFileError when the file cannot be read.
int ReadDesignFile(const char* path, const char* databaseId, MsgMgr* msg, std::unique_ptr<DesignBody>& body,
                   int* version);
