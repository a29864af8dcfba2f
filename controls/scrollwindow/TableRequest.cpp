/*
 * Translates a list's row request into one or two reads on a keyed table, passing the table's
 * status straight back to the caller.
 */
#include "controls/scrollwindow/TableRequest.h"

#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/KeyedTable.h"
#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kNoLock = 0;

}  // namespace

int ReadRequestedRecord(KeyedTable& table, int message, int32_t referenceKey, int32_t& position) {
  int status;
  switch (message) {
    case SWM_GETFIRST:
      return table.Get(btr::kOpGetFirst, &position);
    case SWM_GETLAST:
      return table.Get(btr::kOpGetLast, &position);
    case SWM_GETNEXT:
    case SWM_GETPREV:
      // The neighbour of a record that cannot be read is no record.
      status = table.GetDirect(referenceKey, kNoLock);
      if (status != 0) return status;
      return table.Get(message == SWM_GETNEXT ? btr::kOpGetNext : btr::kOpGetPrevious, &position);
    case SWM_GETKEY:
      status = table.GetDirect(referenceKey, kNoLock);
      // Written only on success, so a failed lookup leaves the caller's position as it was.
      if (status == 0) position = referenceKey;
      return status;
    default:
      // Nonzero, so a caller testing for 0 sees no record; the table is not touched.
      return kNotARowRequest;
  }
}
