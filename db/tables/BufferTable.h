// BufferTable: the member table of a buffer view. It has no file, record
// buffer or indexes: its Fields are put in from outside, and its field and
// link definitions come from the view that made it. Record operations
// succeed without doing anything.
#pragma once

#include <string>

#include "db/tables/KeyedTable.h"

class BufferView;

constexpr int kClassBufferTable = 0;

class BufferTable : public KeyedTable {
 public:
  // `memberName` is the table id of the view member it stands for; the
  // table's own id is always "BUFFERTL".
  BufferTable(Database* database, const string& memberName, BufferView* owner);
  ~BufferTable() override;

  int IsA() const override { return kClassBufferTable; }
  const char* NameOf() const override { return "Buffer Table"; }
  std::string GetId() const override { return tableDef_.Id(); }
  int SetDataLength(int) override { return kDbOk; }
  int Open(int) override { return kDbOk; }
  int Close() override { return kDbOk; }
  int Get(int, int32_t*) override { return kDbOk; }
  int GetDirect(int32_t, int) override { return kDbOk; }
  int Insert(int32_t*) override { return kDbOk; }
  int Update(int32_t*) override { return kDbOk; }
  int Delete() override { return kDbOk; }
  int GetPosition(int32_t*) override { return kDbOk; }
  int Step(int, int32_t*) override { return kDbOk; }
  int Lock(int) override { return kDbOk; }
  int Unlock(int32_t) override { return kDbOk; }
  void ReservedHook() override {}
  int AddFilter(const FilterDef*, FieldList*) override { return 0; }
  int AddFilterFromTable(const FilterDef*, Table*) override { return 0; }
  int AddFilterFrom(Filter*, int) override { return 0; }
  int RemoveFilter(int) override { return 0; }
  void EnableFilter(int) override {}
  int GetFieldCount() override { return fields_.Count(); }
  int GetFieldDef(int index, FieldDef* out) override;
  // The owner view's.
  int FindFieldDef(const string& name, FieldDef* out, int* index) override;
  // Counting is not supported: 1, the count untouched.
  int GetRecordCount(int32_t*) override { return kDbNotSupported; }
  void ClearKey() override {}
  int SetIndex(int) override { return kDbOk; }
  int ReservedQueryA() override { return 0; }
  int ReservedQueryB() override { return 0; }
  int GetIndexCount() override { return 0; }
  int GetIndexDef(int, IndexDef*) override { return kDbNoIndex; }
  int GetLinkCount() override;
  int FindLinkDef(const string& linkId, LinkDef* out) override;
  int GetLinkDef(int index, LinkDef* out) override;
  // The data view's link: the field named for that segment, by FindFieldDef.
  int GetLinkSegmentField(const string& linkId, int segment) override;
  int FindLinkOfField(const string& fieldName, string* linkId) override;

  virtual void GetTableDefCopy(TableDef& out) const { out = tableDef_; }
  virtual void SetTableDef(const TableDef& def) { tableDef_ = def; }
  // Appends the Field, owned or not: 1.
  virtual int AddField(Field* field, int owned);
  // Null empties the field list (deleting owned Fields); a comma list of
  // names removes each one's entry without deleting the Field. Answers 1.
  virtual int RemoveFields(const char* names);
  // Removes the entry of each Field of the list without deleting it: 1.
  virtual int RemoveFieldsOf(const FieldList& list);

  const std::string& GetMemberName() const { return memberName_; }

 private:
  std::string memberName_;
  BufferView* owner_;
};
