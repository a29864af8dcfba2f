// A database view as its sorter sees it: each operation is the view's own.
// The sorter's constructor for a view is defined beside it.
#pragma once

#include "db/sorting/SortSource.h"

class DatabaseView;

class ViewSortSource : public SortSource {
 public:
  // REQUIRES: the view outlives this object.
  explicit ViewSortSource(DatabaseView* view) : view_(view) {}

  int IsOpen() const override;
  int GetFieldCount() override;
  const char* GetFieldName(int index) const override;
  const FieldDef* GetFieldDefs() const override;
  Field* GetField(int index) const override;
  int Get(int op, int32_t* position) override;
  int GetRecordCount(int32_t* count) override;
  void EndSort(int useSortOrder) override;

 private:
  DatabaseView* view_;
};
