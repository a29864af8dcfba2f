// DatabaseView: a keyed table whose record is put together from tables of
// the database joined along the dictionary's links. The primary table
// (member 0) is read in order and written to; every other member is reached
// from its parent member through one link and read by key (Get Equal on its
// index 0) from the parent's link fields whenever the primary record
// changes. A view field is named by a field path: link ids, each followed
// by ".", then a field id.
//
// States:
//   constructed (valid when Define or the dependent import succeeded)
//   --OpenView--> open, possibly sorting until the sorter calls EndSort
//   --Close--> closed; a view may be opened again.
// A member table that cannot be opened leaves the view open over the others
// (OpenView answers 120): that member's fields read as null and it is not
// joined. In sort-file order (index -1) every position the view hands out
// is a position in the sort file.
//
// View field names and field ids compare without regard to case, as the
// dictionary's identifiers do, whatever case rule the run-time string class
// was last given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/RtString.h"
#include "db/tables/KeyedTable.h"
#include "db/sorting/SortSource.h"

class DataView;
class Filter;
class ProcessList;
class ViewSorter;
class ViewSpec;

constexpr int kClassDatabaseView = 3;
// FieldDef flag of a view field that comes from a linked table.
constexpr int kFieldFromLink = 0x1000;
// The master of a dependent view is closed; a sort ended without a file.
constexpr int kViewNotReady = 3;

struct ViewMember {
  std::string tableId;
  int parent = -1;     // the parent member; -1 for the primary table
  std::string linkId;  // the parent's link to this table; empty for the primary
  Table* table = nullptr;
  int segmentCount = 0;
  // For link key field k, the index of the parent table's field with its value.
  int parentFields[kMaxSegments] = {-1, -1, -1, -1, -1, -1, -1, -1};
  // The view opened the table (a buffer table opens without a file).
  int opened = 0;
  // In a dependent view, the index of the same member in the master.
  int masterMember = -1;
};

struct ViewFieldRef {
  int member = 0;
  int fieldIndex = 0;
  // For a primary-table field that is a link key field, the member added for
  // the link (lookup); -1 otherwise.
  int lookupMember = -1;
  // In a dependent view, the same field's index in the master.
  int masterIndex = -1;
};

// The view is also what its sorter reads (SortSource): the operations of
// that interface are the view's own.
class DatabaseView : public KeyedTable, public SortSource {
 public:
  DatabaseView(Database* database, const ViewSpec* spec, int addLookups, ProcessList* processList,
               FieldList* filterValues, int showProgress);
  DatabaseView(Database* database, DataView* dataView, int addLookups, ProcessList* processList,
               FieldList* filterValues, int showProgress);
  DatabaseView(Database* database, const string& tableId, const string& fieldList, int addLookups);
  // A dependent view over one member of `master` and that member's children.
  DatabaseView(DatabaseView* master, int memberIndex);
  ~DatabaseView() override;

  int IsA() const override { return kClassDatabaseView; }
  const char* NameOf() const override { return "Database View"; }
  std::string GetId() const override { return tableDef_.Id(); }
  int IsOpen() const override { return open_; }
  void ClearRecord() override;
  int SetDataLength(int) override { return kDbNotSupported; }
  int Close() override;
  int Get(int op, int32_t* position) override;
  int GetDirect(int32_t position, int lockBias) override;
  int Insert(int32_t* position) override;
  int Update(int32_t* position) override;
  int Delete() override;
  int GetPosition(int32_t* position) override;
  int Step(int op, int32_t* position) override;
  int Lock(int lockBias) override;
  int Unlock(int32_t position) override;
  void ReservedHook() override {}
  int AddFilter(const FilterDef* def, FieldList* values) override;
  int AddFilterFromTable(const FilterDef* def, Table* values) override;
  int AddFilterFrom(Filter* other, int group) override;
  int RemoveFilter(int group) override;
  void EnableFilter(int flag) override;
  int GetFieldCount() override { return static_cast<int>(fieldNames_.size()); }
  int GetFieldDef(int index, FieldDef* out) override;
  // 516 for a field of the primary table that is not in the view.
  int FindFieldDef(const string& name, FieldDef* out, int* index) override;
  Field* GetField(int index) const override { return fields_.Get(index); }
  Field* FindField(const string& name) const override;
  int GetRecordCount(int32_t* count) override;
  void ClearKey() override;
  int SetIndex(int index) override;
  int GetIndex() const override { return currentIndex_; }
  int ReservedQueryA() override { return 1; }
  int ReservedQueryB() override { return 1; }
  int GetIndexCount() override;
  int GetIndexDef(int index, IndexDef* out) override;
  // A view offers no links of its own.
  int GetLinkCount() override { return 0; }
  int FindLinkDef(const string&, LinkDef*) override { return kDbNotSupported; }
  int GetLinkDef(int, LinkDef*) override { return kDbNotSupported; }

  virtual string GetPrimaryTableId() const;
  // 501 open, 1 invalid, 3 dependent on a closed master or a sort that ended
  // at once without a file, 120 a member other than the primary did not
  // open (the view is open over the others), else the primary's status.
  virtual int OpenView(int mode, int filterWhileSorting);
  // Called by the report engine's record loop when the records run out.
  virtual void EndOfRecords() {}
  virtual int FilterAccepts();
  // The view's filter: here the primary table's.
  virtual Filter* GetFilter() const;
  // After a form changed primary-table field `changedFieldIndex`: re-reads
  // the lookup member of view field `fieldIndex`. 1 read or a key field
  // changed, -1 not found, 0 no lookup.
  virtual int RefreshLookup(int fieldIndex, int changedFieldIndex);
  const FieldDef* GetFieldDefs() const override { return fieldDefs_.data(); }
  virtual int FindFieldIndex(const string& name) const;
  // Null when out of range.
  const char* GetFieldName(int index) const override;
  virtual int IsReady() const { return sorting_ ? 0 : 1; }
  virtual int GetLookupMember(const string& name) const;
  virtual int LoadMasterKey();
  virtual int ReloadMasterMember();
  virtual void BuildViewFields();
  virtual void ClearViewFields();
  virtual int Define(const string& tableId, const string& fieldList, int addLookups);
  // The member holding the field, -1 for an unknown link, -2 for an unknown
  // field; `fieldIndex` gets its index in that member's table.
  virtual int ResolveFieldPath(const string& path, FieldDef* out, int* fieldIndex);
  virtual int AddMember(const string& tableId, int parent, const string& linkId);
  virtual std::unique_ptr<Table> CreateMemberTable(Database* database, const string& tableId);
  virtual int AddLookupMember(const string& fieldId);
  virtual void ImportMasterFields(int masterMember, int ownMember);
  virtual void JoinMembers();
  virtual int HasRequiredFields();
  virtual int GetPrimary(int op, int32_t* position);
  // Called by the sorter when it stops.
  void EndSort(int useSortOrder) override;

  // Re-reads member `memberIndex` from its parent's link fields and then its
  // children.
  int ReadMember(int memberIndex);

  int GetMemberCount() const { return static_cast<int>(members_.size()); }
  const ViewMember* GetMember(int index) const;
  const ViewFieldRef* GetFieldRef(int index) const;
  int IsInsertable() const { return insertable_; }
  Table* GetPrimaryTable() const { return primary_; }
  ViewSorter* GetSorter() const { return sorter_.get(); }
  int IsDependent() const { return master_ != nullptr; }

 protected:
  // The keyed-table part only, over the database with no table id; nothing
  // is defined. For views that define themselves.
  explicit DatabaseView(Database* database);

  void SetUpSort(Database* database, const string& sortList, ProcessList* processList, int showProgress);
  // OpenView's step after the tables are open: index or sort.
  int SelectOrder(int filterWhileSorting);
  // Whether the sorter has finished with a usable sort file.
  bool SortOrderReady() const;
  bool InSortOrder() const { return currentIndex_ == -1; }
  // Whether member `index` and every member above it were opened.
  bool MemberReadable(int index) const;

  int insertable_ = 0;
  std::unique_ptr<ViewSorter> sorter_;
  Table* primary_ = nullptr;
  std::vector<std::string> fieldNames_;
  std::vector<FieldDef> fieldDefs_;
  std::vector<ViewFieldRef> fieldRefs_;
  std::vector<ViewMember> members_;
  int sorting_ = 0;
  int filterWhileSorting_ = 0;
  DatabaseView* master_ = nullptr;
  int masterMember_ = -1;

 private:
  void ClearDefinition();
  // The member's key fields take the values of its parent's link fields.
  void LoadLinkKey(const ViewMember& member);
  // The sort-file position of the record last read in sort-file order.
  int32_t sortPosition_ = -1;
  // The last GetPrimary's 64 came from the primary table's own filtered
  // read, which has already searched on without finding a record.
  bool primaryGaveUp_ = false;
  std::vector<std::unique_ptr<Table>> ownedTables_;
  // Fields standing in for the view fields of members that did not open.
  std::vector<std::unique_ptr<Field>> nullFields_;
};
