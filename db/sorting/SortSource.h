// What the view sorter needs of the view it sorts: the view's open state,
// its fields (names, dictionary definitions, values), a read of its records
// in order, their count, and the call that tells the view the sort stopped.
// The names and meanings are those of the view's own operations, so that a
// view offers them as they stand.
#pragma once

#include <cstdint>

#include "db/dictionary/DictRecords.h"

class Field;

class SortSource {
 public:
  virtual ~SortSource() = default;

  virtual int IsOpen() const = 0;
  virtual int GetFieldCount() = 0;
  // Null when out of range.
  virtual const char* GetFieldName(int index) const = 0;
  // GetFieldCount() definitions, one per view field.
  virtual const FieldDef* GetFieldDefs() const = 0;
  // The value of view field `index` in the current record.
  virtual Field* GetField(int index) const = 0;
  // Get First (12) and Get Next (6); `position` gets the record's position.
  virtual int Get(int op, int32_t* position) = 0;
  virtual int GetRecordCount(int32_t* count) = 0;
  // The sort stopped; with useSortOrder set the sort file is ready.
  virtual void EndSort(int useSortOrder) = 0;
};
