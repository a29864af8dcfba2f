/*
 * Keeps a list of fields whose entry texts and tab stops follow a display mode. The add and insert
 * methods build an item, from composed text or from a field definition, and pass it to
 * PlaceFieldItem, which settles who owns it. Lookups by name go through the items and read each
 * name under the current mode. A drop on another field list builds a new item there from the
 * definition instead of moving the old one.
 */
#include "controls/fieldlists/FieldListBox.h"

#include "controls/fieldlists/FieldListLayout.h"
#include "controls/fieldlists/FieldText.h"

FieldListBox::FieldListBox(owl::Window* parent, int resourceId, uint16_t options, int mode, Table* source,
                           const string& sourceName)
    : DragListBox(parent, resourceId, options), mode_(mode), source_(source), sourceName_(sourceName) {}

void FieldListBox::SetupWindow() {
  DragListBox::SetupWindow();
  // Must be read before SetDisplayMode sets stops of its own; otherwise those would pass for the
  // caller's and later mode changes would leave them as they are.
  callerTabStops_ = HasTabStops();
  SetDisplayMode(mode_, true);
}

// Changes the mode, the append option and, unless the caller set them, the tab stops. No entry's
// text is composed anew here.
void FieldListBox::SetDisplayMode(int mode, bool keepOrder) {
  mode_ = mode;
  SetOption(kDragAppendSorted, !keepOrder);
  if (callerTabStops_) return;
  std::vector<int> stops = FieldModeTabStops(mode, MaxCharWidth(), ListWidth());
  SetTabStops(static_cast<int>(stops.size()), stops.data());
}

// Items made from plain text carry no definition, so AcceptDrop does not copy them to another
// field list.
DragListItem* FieldListBox::CreateItem(const string& text) { return new FieldListItem(this, text, nullptr); }

FieldListItem* FieldListBox::CreateFieldItem(const string& name, const FieldDef& def) {
  return new FieldListItem(this, name, &def, mode_, CreateGadgets());
}

// Field items are made for every entry of a field list, so the cast holds
// for any item it owns.
FieldListItem* FieldListBox::GetFieldItem(int index) const {
  return static_cast<FieldListItem*>(GetItem(index));
}

string FieldListBox::GetFieldName(int index) const {
  FieldListItem* item = GetFieldItem(index);
  return item ? item->GetName(mode_) : string();
}

string FieldListBox::GetFieldDescription(int index) const {
  FieldListItem* item = GetFieldItem(index);
  return item ? item->GetDescription(mode_) : string();
}

string FieldListBox::GetSelFieldName() const { return GetFieldName(GetSelIndex()); }

string FieldListBox::GetSelFieldDescription() const { return GetFieldDescription(GetSelIndex()); }

int FieldListBox::FindField(const string& name) const {
  for (int i = 0, count = GetCount(); i < count; ++i)
    if (GetFieldName(i) == name) return i;
  return -1;
}

int FieldListBox::SelectField(const string& name) {
  // In description-only mode no search is made. Whenever the answer is -1 the selection stays as
  // it was.
  if (name.IsEmpty() || mode_ == kFieldShowDescription) return -1;
  int index = FindField(name);
  if (index >= 0) SetSelIndex(index);
  return index;
}

int FieldListBox::AddField(const string& name, const string& description) {
  return InsertField(name, description, -1);
}

int FieldListBox::InsertField(const string& name, const string& description, int index) {
  std::string text = ComposeFieldText(name.CStr(), description.CStr(), mode_);
  return PlaceFieldItem(new FieldListItem(this, text.c_str(), nullptr), index);
}

int FieldListBox::AddFieldDef(const string& name, const FieldDef& def) {
  return PlaceFieldItem(CreateFieldItem(name, def), -1);
}

int FieldListBox::InsertFieldDef(const string& name, const FieldDef& def, int index) {
  return PlaceFieldItem(CreateFieldItem(name, def), index);
}

// A refused item (a duplicate) is the caller's, here this list's.
int FieldListBox::PlaceFieldItem(FieldListItem* item, int index) {
  // A negative index means add, which is how AddField and AddFieldDef come through here. After a
  // result of -1 the item is gone, so callers must not keep the pointer.
  int at = index < 0 ? AddItem(item) : InsertItem(item, index);
  if (at < 0) delete item;
  return at;
}

void FieldListBox::AcceptDrop(DragState& state) {
  auto* target = dynamic_cast<FieldListBox*>(state.list);
  // A null state.list also fails the cast and takes the base class's path.
  if (!target) {
    DragListBox::AcceptDrop(state);
    return;
  }
  FieldListItem* item = GetFieldItem(state.startIndex);
  if (target == this || !item || !item->Def()) return;
  // The name is read under this list's mode, while the target composes the copy under its own mode
  // and with its own gadgets, so the two lists may show the same field differently.
  FieldListItem* copy = target->CreateFieldItem(item->GetName(mode_), *item->Def());
  int at = target->InsertItem(copy, state.dropIndex);
  if (at < 0) {
    delete copy;
    return;
  }
  target->SetSelIndex(at);
  // The source entry goes only after the insert succeeded, so a refused drop loses nothing. The
  // insert went into another list, so startIndex still names the dragged entry, and its item and
  // definition are no longer needed here.
  if ((Options() & kDragRemoveOnDrop) != 0) DeleteString(state.startIndex);
  SetFocus(target->Handle());
}
