// A field list whose entries carry check gadgets and marks (the data view
// editor's field lists). With the check drawing on, an entry shows its mark
// rather than a selection: a checked entry on light grey, every text in the
// window-text colour, the focused entry framed in the highlight colour.
#pragma once

#include "controls/fieldlists/CheckFieldListItem.h"
#include "controls/fieldlists/FieldListBox.h"

struct ViewField;

class CheckFieldListBox : public FieldListBox {
 public:
  CheckFieldListBox(owl::Window* parent, int resourceId, uint16_t options, int mode, Table* source = nullptr,
                    const string& sourceName = string());

  FieldListItem* CreateFieldItem(const string& name, const FieldDef& def) override;
  // An item for a field of a data view: its name and definition, marked
  // by its kind.
  virtual CheckFieldListItem* CreateViewFieldItem(const ViewField& field);

  void SetCheckDrawing(bool on) { checkDrawing_ = on; }
  bool CheckDrawing() const { return checkDrawing_; }
  CheckFieldListItem* GetCheckItem(int index) const;

 protected:
  void DrawEntry(const DRAWITEMSTRUCT& item) override;
  void DrawFocusFrame(const DRAWITEMSTRUCT& item) override;

 private:
  HBRUSH EntryBrush(const DRAWITEMSTRUCT& item) const;

  bool checkDrawing_ = true;
};
