// A list's answers to change notices: which ones it ignores, and how it
// re-reads its rows for the others.
#include <gtest/gtest.h>

#include "db/notices/ChangeNotice.h"
#include "forms/lists/ListNotice.h"

namespace {

// Checks how a list chooses its answer to a change notice. NoticeOf builds the notice, the test
// describes the list in a ListNoticeState, and AnswerListNotice weighs the two without a window or
// a database. The position is the same in every notice; whether the list has that row loaded is
// told by the state.
ChangeNotice NoticeOf(const char* database, int scope, int kind, const char* table) {
  ChangeNotice notice;
  notice.databaseId = database;
  notice.scope = scope;
  notice.kind = kind;
  notice.tableId = table;
  notice.position = 7;
  return notice;
}

// A notice from the list's own edit form or for another database is ignored even when it covers
// every table. Database and table names match whatever their case. Whether the row is loaded
// decides only between the two delete rows: a loaded one is gone from the list, an unloaded one
// needs no answer. An insert is answered by a reload although its row is not loaded.
TEST(ListNoticeTest, AnswersByDatabaseTableScopeAndKind) {
  struct Case {
    const char* what;
    ChangeNotice notice;
    bool fromEditForm;
    bool loaded;
    ListNoticeAnswer answer;
  } cases[] = {
      {"other database", NoticeOf("OTHER", kNoticeRecord, kNoticeInsert, "PRODUCT"), false, true,
       kListNoticeIgnore},
      {"own edit form", NoticeOf("SAMPLE", kNoticeRecord, kNoticeUpdate, "PRODUCT"), true, true,
       kListNoticeIgnore},
      {"other table", NoticeOf("SAMPLE", kNoticeRecord, kNoticeInsert, "CUSTOMER"), false, true,
       kListNoticeIgnore},
      {"whole table", NoticeOf("SAMPLE", kNoticeTable, kNoticeUpdate, "product"), false, false,
       kListNoticeReload},
      {"insert", NoticeOf("sample", kNoticeRecord, kNoticeInsert, "PRODUCT"), false, false,
       kListNoticeReloadReselect},
      {"update", NoticeOf("SAMPLE", kNoticeRecord, kNoticeUpdate, "PRODUCT"), false, true,
       kListNoticeReloadReselect},
      {"shown row deleted", NoticeOf("SAMPLE", kNoticeRecord, kNoticeDelete, "PRODUCT"), false, true,
       kListNoticeRowGone},
      {"unshown row deleted", NoticeOf("SAMPLE", kNoticeRecord, kNoticeDelete, "PRODUCT"), false, false,
       kListNoticeIgnore},
      {"no database", NoticeOf("", kNoticeTable, kNoticeUpdate, "PRODUCT"), false, true, kListNoticeIgnore},
      // What a copy that fell behind reads: it used to change nothing.
      {"every table", NoticeOf("SAMPLE", kNoticeEveryTable, kNoticeUpdate, ""), false, false,
       kListNoticeReload},
      {"every table, own edit form", NoticeOf("SAMPLE", kNoticeEveryTable, kNoticeUpdate, ""), true, false,
       kListNoticeIgnore},
      {"every table of another database", NoticeOf("OTHER", kNoticeEveryTable, kNoticeUpdate, ""), false,
       false, kListNoticeIgnore},
  };
  for (const Case& c : cases) {
    // A new state for each row, so the flags of one case cannot reach the next.
    ListNoticeState state;
    state.databaseId = "SAMPLE";
    state.rootTableId = "PRODUCT";
    state.fromEditForm = c.fromEditForm;
    state.positionLoaded = c.loaded;
    EXPECT_EQ(c.answer, AnswerListNotice(c.notice, state)) << c.what;
  }
}

}  // namespace
