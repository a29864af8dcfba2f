/*
 * Keeps a whole design form in plain vectors, so that undo steps can be recorded and put back
 * without a window. Callers name controls by index, so removal, re-creation and tab moves also
 * renumber the selection. Rectangles are stored in document pixels, while the placement calls work
 * in client pixels and convert by the current scroll offset. Deferred placement runs as begin,
 * defer, end: positions wait in a pending list, and controls move only at the end.
 */
#include "tests/formdesign/UndoFakeForm.h"

#include <algorithm>

#include "designs/StoredDesign.h"
#include "forms/controls/TabOrder.h"

namespace {

// The downcast relies on CopyDesign returning a body of the same type as its argument, here a
// ListDesign. Null stays null, so a control without a lookup window is copied as one without.
std::unique_ptr<ListDesign> CopyList(const ListDesign* design) {
  if (!design) return nullptr;
  std::unique_ptr<DesignBody> copy = CopyDesign(*design);
  return std::unique_ptr<ListDesign>(static_cast<ListDesign*>(copy.release()));
}

Rect Shift(const Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

FakeControl& UndoFakeForm::Add(int16_t kind, const char* title, Rect doc) {
  FakeControl control;
  control.id = nextId_++;
  control.doc = doc;
  control.desc.Clear(kind);
  control.desc.title = title;
  std::vector<int16_t> kinds;
  for (const FakeControl& c : controls) kinds.push_back(c.desc.type);
  // Frames go last; other kinds take the index TabInsertIndex works out from the kinds already
  // present. The returned reference holds only until a control is next inserted or removed.
  size_t at = kind == kControlFrame ? controls.size() : TabInsertIndex(kinds);
  return *controls.insert(controls.begin() + static_cast<std::ptrdiff_t>(at), std::move(control));
}

void UndoFakeForm::AddList(int index, const char* table, bool linked) {
  auto list = std::make_shared<FakeList>();
  list->design = std::make_unique<ListDesign>();
  list->design->def.description = table;
  list->design->def.viewSpec.SetTableId(table);
  list->hasLink = linked;
  if (linked) {
    FilterRule rule;
    rule.SetFieldName("CUSTNO");
    rule.flags = kRuleFieldValue;
    rule.valueLength = 6;
    list->link.rules.push_back(rule);
    list->link.blob.assign({'C', 'U', 'S', 'T', 'N', 'O'});
  }
  // The control and the form's vector share one object; EmbeddedListOf finds the list's position
  // by comparing these pointers.
  At(index).list = list;
  lists.push_back(list);
}

FakeControl* UndoFakeForm::Named(const char* title) {
  int index = IndexOf(title);
  return index < 0 ? nullptr : &At(index);
}

int UndoFakeForm::IndexOf(const char* title) const {
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i].desc.title == title) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> UndoFakeForm::Titles() const {
  std::vector<std::string> titles;
  for (const FakeControl& c : controls) titles.push_back(c.desc.title);
  return titles;
}

std::vector<std::string> UndoFakeForm::ListTables() const {
  std::vector<std::string> tables;
  for (const auto& list : lists) tables.push_back(list->design->def.description);
  return tables;
}

std::string UndoFakeForm::ListIn(const char* title) const {
  int index = IndexOf(title);
  if (index < 0 || !At(index).list) return "";
  return At(index).list->design->def.description;
}

std::vector<std::string> UndoFakeForm::SelectedTitles() const {
  std::vector<std::string> titles;
  for (int index : selection) titles.push_back(At(index).desc.title);
  return titles;
}

void UndoFakeForm::Select(const std::vector<std::string>& titles) {
  selection.clear();
  // An unknown title is stored as -1, and a later At with it throws.
  for (const std::string& title : titles) selection.push_back(IndexOf(title.c_str()));
}

Rect UndoFakeForm::ControlRect(int index) const { return Shift(At(index).doc, -scrollX, -scrollY); }

std::unique_ptr<ListDesign> UndoFakeForm::LookupWindowDesign(int index) const {
  return CopyList(At(index).lookupWindow.get());
}

int UndoFakeForm::EmbeddedListOf(int index) const {
  auto it = std::find(lists.begin(), lists.end(), At(index).list);
  return At(index).list && it != lists.end() ? static_cast<int>(it - lists.begin()) : -1;
}

std::unique_ptr<ListDesign> UndoFakeForm::EmbeddedListDesign(int list) const {
  return CopyList(lists.at(static_cast<size_t>(list))->design.get());
}

bool UndoFakeForm::EmbeddedListLink(int list, FilterDef* link) const {
  const FakeList& entry = *lists.at(static_cast<size_t>(list));
  if (entry.hasLink) *link = entry.link;
  return entry.hasLink;
}

void UndoFakeForm::AddToSelection(int index) {
  if (std::find(selection.begin(), selection.end(), index) == selection.end()) selection.push_back(index);
}

void UndoFakeForm::RemoveFromSelection(int index) {
  selection.erase(std::remove(selection.begin(), selection.end(), index), selection.end());
}

// Inverse of ControlRect: with scrollY 20, a client top of 50 is stored as document top 70.
void UndoFakeForm::MoveControl(int index, const Rect& rect) { At(index).doc = Shift(rect, scrollX, scrollY); }

void UndoFakeForm::RemoveControl(int index) {
  std::shared_ptr<FakeList> list = At(index).list;
  if (list) lists.erase(std::remove(lists.begin(), lists.end(), list), lists.end());
  controls.erase(controls.begin() + index);
  // The selection holds indexes: those behind the removed control move up.
  RemoveFromSelection(index);
  // The removed index must leave the selection before this renumbering. With 2 and 3 selected,
  // removing 2 leaves 3, which becomes 2; renumbering first would give 2 twice and drop both.
  for (int& selected : selection)
    if (selected > index) --selected;
}

// Brings the control back with its saved id and copies of its designs, leaving the saved record
// intact. No rectangle is set here, so the caller must place the control afterwards.
int UndoFakeForm::RecreateControl(const DeletedControl& saved, int listPosition) {
  std::vector<int16_t> kinds;
  for (const FakeControl& c : controls) kinds.push_back(c.desc.type);
  size_t at = saved.block.kind == kControlFrame ? controls.size() : TabInsertIndex(kinds);
  FakeControl control;
  control.id = saved.block.id;
  control.desc = saved.block.desc;
  control.style = saved.block.style;
  control.lookupWindow = CopyList(saved.lookupWindow.get());
  if (saved.list) {
    auto list = std::make_shared<FakeList>();
    list->design = CopyList(saved.list.get());
    list->hasLink = saved.hasLink;
    list->link = saved.link;
    // A negative position appends and one past the end is cut to the end: position 3 among two
    // lists inserts at 2. The order in which lists come back therefore affects where they finally
    // stand.
    size_t position =
        listPosition < 0 ? lists.size() : std::min(static_cast<size_t>(listPosition), lists.size());
    lists.insert(lists.begin() + static_cast<std::ptrdiff_t>(position), list);
    control.list = list;
  }
  controls.insert(controls.begin() + static_cast<std::ptrdiff_t>(at), std::move(control));
  for (int& selected : selection)
    if (selected >= static_cast<int>(at)) ++selected;
  return static_cast<int>(at);
}

void UndoFakeForm::ApplyControl(int index, const ControlDesc& desc, const ControlStyle& style) {
  At(index).desc = desc;
  At(index).style = style;
}

// The target is the final index, since the insertion follows the removal. Moving 1 to 3 turns A B
// C D into A C D B, and selected indexes 2 and 3 become 1 and 2.
void UndoFakeForm::MoveInTabOrder(int from, int to) {
  FakeControl moved = std::move(At(from));
  controls.erase(controls.begin() + from);
  controls.insert(controls.begin() + to, std::move(moved));
  // The selection keeps its controls where they now stand.
  for (int& selected : selection) {
    if (selected == from)
      selected = to;
    else if (from < to && selected > from && selected <= to)
      --selected;
    else if (to < from && selected >= to && selected < from)
      ++selected;
  }
}

bool UndoFakeForm::BeginPlacement(int) {
  defers_ = 0;
  pending_.clear();
  return !beginFails;
}

bool UndoFakeForm::DeferPlacement(int index, const Rect& rect) {
  // Calls count from 0 after each BeginPlacement, so 2 fails the third call and -1 matches none.
  if (defers_++ == deferFailsAt) {
    // As the system's deferred positioning does, a failure loses every
    // position deferred so far.
    pending_.clear();
    return false;
  }
  pending_.emplace_back(index, rect);
  return true;
}

bool UndoFakeForm::EndPlacement() {
  if (endFails) return false;
  // The scroll offset in force now, not the one at the time of deferring, converts these
  // rectangles.
  for (const auto& [index, rect] : pending_) MoveControl(index, rect);
  pending_.clear();
  return true;
}
