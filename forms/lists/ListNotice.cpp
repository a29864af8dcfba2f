/*
 * Narrows a change notice from database to table to record and answers how much the list must
 * re-read.
 */
#include "forms/lists/ListNotice.h"

#include "db/notices/ChangeNotice.h"
#include "db/fields/FixedText.h"

ListNoticeAnswer AnswerListNotice(const ChangeNotice& notice, const ListNoticeState& state) {
  if (!notice.IsFor(state.databaseId.c_str()) || state.fromEditForm) return kListNoticeIgnore;
  if (notice.scope == kNoticeEveryTable) return kListNoticeReload;
  if (notice.scope != kNoticeTable && notice.scope != kNoticeRecord) return kListNoticeIgnore;
  if (!SameId(notice.tableId, state.rootTableId.c_str())) return kListNoticeIgnore;
  if (notice.scope == kNoticeTable) return kListNoticeReload;
  // A deleted record that is not among the loaded rows leaves the shown rows as they are.
  if (notice.kind == kNoticeDelete) return state.positionLoaded ? kListNoticeRowGone : kListNoticeIgnore;
  return kListNoticeReloadReselect;
}
