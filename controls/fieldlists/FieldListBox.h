// A drag list of dictionary fields, each shown by name, description or
// both in tab columns by the list's display mode and carrying a copy of its
// FieldDef. A field dragged into another field list arrives there with its
// definition.
#pragma once

#include "controls/fieldlists/DragListBox.h"
#include "controls/fieldlists/FieldListItem.h"
#include "db/dictionary/DictRecords.h"

class Table;

class FieldListBox : public DragListBox {
 public:
  // `source` (a table or view) and `sourceName` are kept for derived lists.
  FieldListBox(owl::Window* parent, int resourceId, uint16_t options, int mode, Table* source = nullptr,
               const string& sourceName = string());

  void SetupWindow() override;
  // Every entry of a field list is a field item; plain text has no FieldDef.
  DragListItem* CreateItem(const string& text) override;
  void AcceptDrop(DragState& state) override;

  virtual FieldListItem* CreateFieldItem(const string& name, const FieldDef& def);
  virtual string GetSelFieldName() const;
  virtual string GetSelFieldDescription() const;
  virtual string GetFieldName(int index) const;
  virtual string GetFieldDescription(int index) const;
  // The first entry whose name (in the list's mode) equals the name; -1.
  virtual int FindField(const string& name) const;
  // Selects that entry; -1 for an empty name, in mode 1, or when not found.
  virtual int SelectField(const string& name);
  virtual int AddField(const string& name, const string& description);
  virtual int InsertField(const string& name, const string& description, int index);
  virtual int AddFieldDef(const string& name, const FieldDef& def);
  virtual int InsertFieldDef(const string& name, const FieldDef& def, int index);

  // Sets the mode for entries added from now on; keepOrder clears the
  // sorted-append option, otherwise it is set. The tab stops follow the
  // mode unless the caller set its own before set-up.
  void SetDisplayMode(int mode, bool keepOrder);
  int Mode() const { return mode_; }
  FieldListItem* GetFieldItem(int index) const;
  Table* Source() const { return source_; }
  const string& SourceName() const { return sourceName_; }

 private:
  int PlaceFieldItem(FieldListItem* item, int index);

  int mode_;
  Table* source_;
  string sourceName_;
  bool callerTabStops_ = false;
};
