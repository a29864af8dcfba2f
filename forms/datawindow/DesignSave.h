// Saving an open design to a template file (*.frm) with what the user is
// told when the file cannot be written.
#pragma once

class DesignBody;
class MsgMgr;

// WriteDesignFile, then for a file that could not be written message 4044
// naming it: the design was not saved. Answers the status of
// WriteDesignFile (0 when saved).
int SaveDesignToFile(const char* path, const DesignBody& body, const char* databaseId, MsgMgr* msg);
