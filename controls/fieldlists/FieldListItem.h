// An entry of a field list: a drag list item whose text is a field's name
// and description composed for its list's display mode, with a copy of the
// field's definition (none for entries made from plain text).
#pragma once

#include <windows.h>

#include <memory>

#include "controls/fieldlists/DragListItem.h"
#include "db/dictionary/DictRecords.h"

class FieldListItem : public DragListItem {
 public:
  // The text is composed in `mode`, the display mode of the owner list.
  FieldListItem(DragListBox* owner, const string& name, const FieldDef* def, int mode,
                std::unique_ptr<GadgetArray> gadgets);
  // An entry of plain text.
  FieldListItem(DragListBox* owner, const string& text, std::unique_ptr<GadgetArray> gadgets);

  // Part 1 of the text in modes 0 and 2, part 2 in mode 3, empty in mode 1.
  virtual string GetName(int mode) const;
  // Part 1 in modes 1 and 3, part 2 in mode 2, empty in mode 0.
  virtual string GetDescription(int mode) const;
  // The text up to the first tab (1) or after it (2); a text without a
  // tab is both.
  virtual string GetPart(int part) const;

  // The field's definition, null for plain text.
  const FieldDef* Def() const { return def_.get(); }

 private:
  std::unique_ptr<FieldDef> def_;
};
