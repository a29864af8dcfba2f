// BufferView: a database view whose members have no file. Its values are
// Fields that other code fills (the report start-up dialog hands it what
// the user types); the view gives them the field names, links and lookups
// of a data view definition, so that expressions, filters and lookups read
// them like the fields of any view. It never owns the data view or the
// Fields, which must outlive it.
#pragma once

#include "db/views/DatabaseView.h"

class BufferTable;
class DataView;

class BufferView : public DatabaseView {
 public:
  // Valid when the data view names a primary table; not open.
  BufferView(Database* database, DataView* dataView, FieldList* extraFields, int addLookups);
  ~BufferView() override;

  // The data view's field of that name: its definition and index, or 511.
  int FindFieldDef(const string& name, FieldDef* out, int* index) override;
  // Puts the extra Fields into the root table and opens the view: 1, or 0
  // (nothing opened) when there was no Field to put in.
  int OpenView(int mode, int filterWhileSorting) override;
  int GetLinkCount() override;
  // The data view's link of that id, or 512.
  int FindLinkDef(const string& linkId, LinkDef* out) override;
  std::unique_ptr<Table> CreateMemberTable(Database* database, const string& tableId) override;
  // The data view's link at that index, or 512.
  virtual int GetLinkDefAt(int index, LinkDef* out);

  DataView* GetDataView() const { return dataView_; }
  BufferTable* GetRootTable() const { return rootTable_; }

 private:
  DataView* dataView_;
  BufferTable* rootTable_ = nullptr;
  FieldList* extraFields_;
};
