// An entry of a drag list box: its text and the gadgets of the list's
// gadget columns. The list owns its items; derived items carry more (a
// field definition, marks, a link).
#pragma once

#include <windows.h>

#include <memory>

#include "base/RtString.h"
#include "controls/fieldlists/CheckGadget.h"

class DragListBox;
struct DragState;

class DragListItem {
 public:
  // The gadgets may be null (a list without gadget columns).
  DragListItem(DragListBox* owner, const string& text, std::unique_ptr<GadgetArray> gadgets);
  DragListItem(const DragListItem&) = delete;
  DragListItem& operator=(const DragListItem&) = delete;

  // Reports a toggled gadget to the owner list.
  virtual void GadgetChanged(int column, int state);
  virtual ~DragListItem();
  virtual void GetText(string& out) const;
  // Fills the gadget columns beside the text rectangle with light grey and
  // draws the gadgets.
  virtual void Draw(const DRAWITEMSTRUCT& item, const RECT& textRect);
  // Places the gadgets in the entry's rectangle; draws them when a device
  // context is given.
  virtual void LayoutGadgets(const RECT& rect, HDC dc);
  // Gives a mouse message to the gadgets; marks the state when one took it.
  virtual void MouseEvent(DragState& state, const RECT& entryRect);
  virtual bool HitGadget(POINT point) const;
  // The rectangle left for the text; 0 without gadgets.
  virtual int GetTextRect(const RECT& in, RECT& out) const;
  // The state bits (low 10) of a column's gadget, 0 when there is none.
  virtual int GetGadgetState(int column) const;
  // Sets the low 10 bits and repaints the gadget when they changed.
  virtual void SetGadgetState(int state, int column);

  DragListBox* Owner() const { return owner_; }
  const string& Text() const { return text_; }
  GadgetArray* Gadgets() const { return gadgets_.get(); }

 protected:
  CheckGadget* GadgetOfColumn(int column) const;

  DragListBox* owner_;
  string text_;
  std::unique_ptr<GadgetArray> gadgets_;
};
