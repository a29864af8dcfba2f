/*
 * Maps a status and the attempted operation to a status-bar text, a beep and a detail flag.
 */
#include "forms/records/RecordStatus.h"

#include "db/EngineStatus.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"

RecordStatusReport ReportForStatus(int status, int operation) {
  switch (status) {
    case kDbOk:
      return {IDS_STATUS_OK, false, false};
    case btr::kStatusEndOfFile:
    case kDbFiltered:
      // The end of the file and a filtered-out record read alike, so the operation tells which end
      // was met.
      if (operation == btr::kOpGetPrevious) return {IDS_STATUS_FIRST_RECORD, true, false};
      if (operation == btr::kOpGetFirst || operation == btr::kOpGetLast)
        return {IDS_STATUS_NO_RECORDS, true, false};
      return {IDS_STATUS_LAST_RECORD, true, false};
    case btr::kStatusRecordInUse:
      return {IDS_STATUS_RECORD_IN_USE, true, false};
    case btr::kStatusFileInUse:
      return {IDS_STATUS_FILE_LOCKED, true, false};
    default:
      // An insert that finds its record in use never gets here, as the lock cases above come
      // first.
      if (operation == btr::kOpInsert) return {IDS_STATUS_NOT_INSERTED, false, true};
      if (operation == btr::kOpUpdate) return {IDS_STATUS_NOT_UPDATED, false, true};
      return {IDS_STATUS_POSITION_ERROR, false, true};
  }
}
