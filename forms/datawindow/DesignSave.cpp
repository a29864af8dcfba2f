/*
 * Writes the design through WriteDesignFile and announces kDesignFileError alone; any other status
 * goes back to the caller without a message.
 */
#include "forms/datawindow/DesignSave.h"

#include "designs/DesignFile.h"
#include "resources/ResourceIds.h"
#include "services/messages/MsgMgr.h"

int SaveDesignToFile(const char* path, const DesignBody& body, const char* databaseId, MsgMgr* msg) {
  int status = WriteDesignFile(path, body, databaseId, msg);
  if (status == kDesignFileError && msg) msg->Notify(IDS_DESIGN_FILE_NOT_WRITTEN, path);
  return status;
}
