// A field entry with check gadgets and mark bits: marks 0x1, 0x2 and 0x4
// follow the gadgets of columns 0 to 2, marks 0x10 to 0x40 record the kind
// of view field the entry was made from, and the gadget of column 3 shows
// a required field.
#pragma once

#include <cstdint>

#include "controls/fieldlists/FieldListItem.h"

class CheckFieldListItem : public FieldListItem {
 public:
  // Marks start at `marks`; a required field's column-3 gadget is set.
  CheckFieldListItem(DragListBox* owner, const string& name, const FieldDef& def, int mode,
                     std::unique_ptr<GadgetArray> gadgets, uint16_t marks = 0);

  // A click on column 0 sets or clears the checked mark first.
  void GadgetChanged(int column, int state) override;
  // Draws, with gadgets right of the text, a white and a black line at the
  // text's right edge.
  void Draw(const DRAWITEMSTRUCT& item, const RECT& textRect) override;

  virtual uint16_t HasMark(uint16_t bits) const { return marks_ & bits; }
  // Sets or clears the bits, then sets the visible gadgets of columns 0 to
  // 2 from marks 0x1, 0x2 and 0x4; whether the marks changed.
  virtual bool SetMarks(uint16_t bits, bool on);

  uint16_t Marks() const { return marks_; }

 private:
  uint16_t marks_;
};
