// Whether a form can add records: its view can insert, it does not sort
// through a view sorter, its permissions allow adding, and the user can
// enter every required field of the root table that the view holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DatabaseView;

struct AddRecordsQuery {
  DatabaseView* view = nullptr;
  bool sortsThroughSorter = false;
  int16_t permissions = 0;
  // The field names of the controls that are not display only.
  std::vector<std::string> enteredFields;
  // For the edit form of an embedded list with a link restriction: whether
  // the list's link fills the field (a rule on it in the link's group).
  // Empty otherwise.
  std::function<bool(const std::string& fieldName)> linkFills;
};

bool CanAddRecords(const AddRecordsQuery& query);
