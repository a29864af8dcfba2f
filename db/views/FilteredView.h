// FilteredView: the database view whose filter may also name fields of
// linked tables. Its rules live in a ViewFilter that tests the joined
// record after each read; rule groups on primary-table fields alone are
// also pushed down to the primary table's own filter. Stepping reads skip
// records the view filter rejects; reads by key or position answer 64.
#pragma once

#include <memory>

#include "db/views/DatabaseView.h"
#include "db/filters/ViewFilter.h"

class FilteredView : public DatabaseView {
 public:
  FilteredView(Database* database, const ViewSpec* spec, int addLookups, ProcessList* processList,
               FieldList* filterValues, int showProgress);
  FilteredView(Database* database, DataView* dataView, int addLookups, ProcessList* processList,
               FieldList* filterValues, int showProgress);
  FilteredView(Database* database, const string& tableId, const string& fieldList, int addLookups);
  FilteredView(DatabaseView* master, int memberIndex);
  ~FilteredView() override;

  int Close() override;
  int GetDirect(int32_t position, int lockBias) override;
  // A further rule group in the view filter: the group, or -1.
  int AddFilter(const FilterDef* def, FieldList* values) override;
  int AddFilterFromTable(const FilterDef* def, Table* values) override;
  // A view filter takes no compiled rules: -1.
  int AddFilterFrom(Filter* other, int group) override;
  int RemoveFilter(int group) override;
  void EnableFilter(int flag) override;
  int OpenView(int mode, int filterWhileSorting) override;
  Filter* GetFilter() const override;
  void JoinMembers() override;
  int GetPrimary(int op, int32_t* position) override;

  virtual int HasViewFilter() const;
  // The member table's Field behind the view field of that name.
  virtual Field* FindMemberField(const string& name) const;
  // Copies a group of another view filter into a view that has none yet.
  virtual int AddViewFilterFrom(ViewFilter* other, int group);

  ViewFilter* GetViewFilter() const { return viewFilter_.get(); }

 private:
  // The stepping reads of the view skip what the view filter rejects.
  void SyncFilterFlag() { filterEnabled_ = HasViewFilter(); }
  void TakeBackPrimaryRules(const FilterDef* def, FieldList* values);

  std::unique_ptr<ViewFilter> viewFilter_;
  int joined_ = 0;
};
