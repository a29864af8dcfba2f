// ListNotice: how a list answers a change notice, decided without a
// window. The list cancels a shown edit form for every answer but
// kListNoticeIgnore.
#pragma once

#include <string>

struct ChangeNotice;

enum ListNoticeAnswer {
  kListNoticeIgnore,
  kListNoticeReload,          // re-read from the first shown record
  kListNoticeRowGone,         // the record went: re-read from the row before it
  kListNoticeReloadReselect,  // re-read, then select the noted record again
};

struct ListNoticeState {
  std::string databaseId;
  std::string rootTableId;
  bool fromEditForm = false;    // the list's own edit form sent it
  bool positionLoaded = false;  // the notice's record is among the loaded rows
};

ListNoticeAnswer AnswerListNotice(const ChangeNotice& notice, const ListNoticeState& state);
