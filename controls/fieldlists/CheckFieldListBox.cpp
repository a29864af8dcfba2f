/*
 * Creates entries that carry marks and paints them from those marks instead of from the selection.
 * Both drawing overrides hand over to FieldListBox when check drawing is off. Otherwise they share
 * GetItemRects and EntryBrush, so an unfocused entry's frame has the colour of its interior and
 * does not show.
 */
#include "controls/fieldlists/CheckFieldListBox.h"

#include "controls/fieldlists/FieldListLayout.h"
#include "db/views/ViewField.h"

CheckFieldListBox::CheckFieldListBox(owl::Window* parent, int resourceId, uint16_t options, int mode,
                                     Table* source, const string& sourceName)
    : FieldListBox(parent, resourceId, options, mode, source, sourceName) {}

FieldListItem* CheckFieldListBox::CreateFieldItem(const string& name, const FieldDef& def) {
  return new CheckFieldListItem(this, name, def, Mode(), CreateGadgets());
}

CheckFieldListItem* CheckFieldListBox::CreateViewFieldItem(const ViewField& field) {
  return new CheckFieldListItem(this, field.name, field.def, Mode(), CreateGadgets(),
                                ViewFieldKindMark(field.kind));
}

// Entries made from plain text are field items without the marks.
CheckFieldListItem* CheckFieldListBox::GetCheckItem(int index) const {
  return dynamic_cast<CheckFieldListItem*>(GetItem(index));
}

// The item data is read as the base type and then cast down at run time. An entry made from plain
// text, or an empty slot, fails the cast and gets the list's own brush.
HBRUSH CheckFieldListBox::EntryBrush(const DRAWITEMSTRUCT& item) const {
  auto* entry = dynamic_cast<CheckFieldListItem*>(reinterpret_cast<DragListItem*>(item.itemData));
  if (entry && entry->HasMark(kMarkChecked)) return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  return ListBrush(item.hDC);
}

void CheckFieldListBox::DrawEntry(const DRAWITEMSTRUCT& item) {
  if (!checkDrawing_) {
    FieldListBox::DrawEntry(item);
    return;
  }
  RECT textRect;
  RECT inner;
  GetItemRects(item, textRect, inner);
  FillRect(item.hDC, &inner, EntryBrush(item));
  SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
  if (auto* entry = reinterpret_cast<DragListItem*>(item.itemData)) {
    string text;
    entry->GetText(text);
    DrawTextPieces(item.hDC, text, inner, 4);
  }
}

void CheckFieldListBox::DrawFocusFrame(const DRAWITEMSTRUCT& item) {
  if (!checkDrawing_) {
    FieldListBox::DrawFocusFrame(item);
    return;
  }
  RECT textRect;
  RECT inner;
  GetItemRects(item, textRect, inner);
  // An item id of -1 means the list is empty, so there is no entry to frame and the whole area
  // gets the focus rectangle. For real entries the last branch also paints over a highlight frame
  // left by a lost focus.
  if (item.itemID == static_cast<UINT>(-1))
    DrawFocusRect(item.hDC, &textRect);
  else if ((item.itemState & ODS_FOCUS) != 0)
    FrameRect(item.hDC, &textRect, GetSysColorBrush(COLOR_HIGHLIGHT));
  else
    FrameRect(item.hDC, &textRect, EntryBrush(item));
}
