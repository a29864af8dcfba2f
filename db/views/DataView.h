// DataView: the editable definition of a view: primary table, fields
// (database fields as a comma list or as ViewFields, counters, computed and
// built-in fields), links, sort and break lists, filter and report events.
// It is built from and written to the compact ViewSpec kept in designs; the
// view editors change it and a DatabaseView is opened from it.
//
// List modes (`listMode`):
//   0: the database fields are the comma list `fieldList`
//   1: they are ViewFields of kind 1; `fieldList` is empty
//   SetFieldListMode(1) builds the ViewFields from the list (dropping names
//   the dictionary does not know); SetFieldListMode(0) writes them back.
//
// Names of view fields and events compare exactly (case counts) and link ids
// without regard to case, whatever case rule other code last set for the
// run-time string class.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/RtString.h"
#include "db/filters/FilterDef.h"
#include "db/views/ReportViewEvent.h"
#include "db/views/ViewField.h"
#include "db/views/ViewLink.h"

class Database;
class ViewSpec;

// Kinds of data views.
constexpr int kDataViewPlain = 0;
constexpr int kDataViewReport = 2;

// How EditFieldNames changes the database field list.
constexpr int kEditNamesSet = 0;
constexpr int kEditNamesAppend = 1;
constexpr int kEditNamesRemove = 2;
constexpr int kEditNamesAddMissing = 3;

// AddField: the database field went into the comma list.
constexpr int kFieldAddedToList = -2;

// A name with a 16-bit data type, kept for the report engine.
struct NamedValue {
  string name;
  int type = 0;
};

class DataView {
 public:
  explicit DataView(Database* database);
  DataView(const ViewSpec* spec, Database* database);
  DataView(const DataView& other);
  DataView& operator=(const DataView& other);
  virtual ~DataView();

  // Resets the view from a stored spec, keeping the list mode.
  void ReadSpec(const ViewSpec& spec);

  virtual void SetFieldListMode(int mode);
  virtual int GetFieldListMode() const { return listMode_; }
  virtual string GetPrimaryTable() const { return primaryTable_; }
  virtual int GetKind() const { return kind_; }
  // Only the database fields, the sort list and the filter reach the view spec.
  virtual void WriteSpec(ViewSpec& spec) const;
  // The index of the field of that name, existing or new; -1 for a database
  // field the dictionary does not know; kFieldAddedToList in list mode 0.
  virtual int AddField(const string& name, int kind);
  // Both answer the number of fields left.
  virtual int RemoveField(const string& name);
  virtual int RemoveFieldAt(int index);
  // Takes ownership; answers the link's index.
  virtual int AddLink(std::unique_ptr<ViewLink> link);
  virtual int RemoveLinkAt(int index);
  // Whether the name is an item of the sort list ("A-" is not "A").
  virtual int IsSortField(const string& name) const { return FindInSortList(name); }
  virtual int IsFilterField(const string& name) const;
  // The index of the last field of that name, or -1.
  virtual int FindField(const string& name) const;
  virtual int FindLink(const string& linkId) const;
  virtual int FindEvent(const string& name) const;
  virtual int FindEventById(int id) const;
  // Calls `function` for each field of that kind (0: every field); answers
  // the number of fields.
  virtual int ForEachField(const std::function<void(ViewField&)>& function, int kind);
  // 1 when the path resolves through the view's links and the dictionary.
  virtual int LookupFieldDef(const string& path, FieldDef& out) const;
  virtual ViewLink* GetLink(int index) const;
  // Comma list of the names of the fields of that kind (-1: all).
  virtual string GetFieldNames(int kind) const;
  virtual void EditFieldNames(const string& names, int how);
  virtual void SyncBreakEvents();
  virtual void Reset(int kind, const string& tableId, const string& fieldList, const string& specId);
  virtual void InitFields();
  virtual void InitEvents();
  // 0: every field; -1: every field that is not built in.
  virtual void RemoveFieldsOfKind(int kind);
  virtual void RemoveLinks();
  virtual void RemoveNamedValues();
  virtual void RemoveEvents();
  // Deletes every stale event (a break event whose field left the break
  // list) that `inUse` does not claim; answers how many went.
  int RemoveStaleEvents(const std::function<bool(const ReportViewEvent&)>& inUse);
  virtual void Clear();
  virtual void AddListedFields();

  Database* GetDatabase() const { return database_; }
  const string& GetSpecId() const { return specId_; }
  const string& GetFieldList() const { return fieldList_; }
  const string& GetSortList() const { return sortList_; }
  void SetSortList(const string& list) { sortList_ = list; }
  const string& GetBreakList() const { return breakList_; }
  void SetBreakList(const string& list) { breakList_ = list; }
  FilterDef& GetFilter() { return filter_; }
  const FilterDef& GetFilter() const { return filter_; }
  int GetFieldCount() const { return static_cast<int>(fields_.size()); }
  // Null when out of range, like GetLink and GetEvent.
  ViewField* GetViewField(int index) const;
  int GetLinkCount() const { return static_cast<int>(links_.size()); }
  int GetEventCount() const { return static_cast<int>(events_.size()); }
  ReportViewEvent* GetEvent(int index) const;
  std::vector<NamedValue>& NamedValues() { return namedValues_; }

 protected:
  // Report views add their standard events and built-in fields.
  int AppendEvent(std::unique_ptr<ReportViewEvent> event);
  int AppendField(std::unique_ptr<ViewField> field);

 private:
  void CopyFrom(const DataView& other);
  int FindInSortList(const string& name) const;
  // The filter's id is the primary table's when it has none.
  void FixFilterId();

  int kind_ = kDataViewPlain;
  int listMode_ = 0;
  string primaryTable_;
  Database* database_;
  string specId_;
  string fieldList_;
  string sortList_;
  string breakList_;
  FilterDef filter_;
  std::vector<std::unique_ptr<ViewField>> fields_;
  std::vector<std::unique_ptr<ViewLink>> links_;
  std::vector<std::unique_ptr<ReportViewEvent>> events_;
  std::vector<NamedValue> namedValues_;
};
