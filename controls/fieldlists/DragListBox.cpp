/*
 * Keeps a DragListItem behind each list box entry, stored as the entry's item data and owned by
 * the list, and runs mouse drags that reorder entries or copy them to another list. New entries
 * pass through PlaceEntry, and removals end in DefWndProc, which frees the item; Notify tells the
 * parent what its mask lets through. A gesture lives in drag_ from WMLButtonDown through
 * WMMouseMove to WMLButtonUp. Gadget changes made meanwhile wait in pendingEvents_ until drag_ is
 * gone.
 */
#include "controls/fieldlists/DragListBox.h"

#include <algorithm>
#include <cstring>

#include "services/fonts/FontSpec.h"
#include "controls/fieldlists/DragListLayout.h"
#include "platform/owl/Application.h"

namespace {

HINSTANCE ModuleInstance() {
  owl::Application* app = owl::Application::Current();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

HCURSOR Cursor(int id) { return LoadCursorA(ModuleInstance(), MAKEINTRESOURCEA(id)); }
HCURSOR Arrow() { return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)); }

const COLORREF kDropLineColor = RGB(0, 0, 128);

}  // namespace

DragListBox::DragListBox(owl::Window* parent, int resourceId, uint16_t options)
    : owl::ListBox(parent, resourceId),
      listFont_("MS Sans Serif", 8, kFontBold, nullptr, GetSysColor(COLOR_WINDOWTEXT)),
      options_(options) {
  // The height is measured on a screen device context, so it is known before the window exists and
  // MeasureItem can answer as soon as it is asked. It needs listFont_, which is already built
  // here.
  ComputeItemHeight();
}

// The items go while the object is whole: a window destroyed later would
// hand them to a parent that no longer knows this list.
DragListBox::~DragListBox() {
  if (Handle()) {
    // With an empty mask Notify sends nothing, so the parent hears no notices from a list that is
    // being torn down.
    notifyMask_ = 0;
    DeleteAllItems();
    DestroyWindow(Handle());
  }
}

const owl::MessageMap& DragListBox::ClassMap() {
  static const owl::MessageMap map(&owl::ListBox::ClassMap(),
                                   {
                                       owl::OnMessage(WM_LBUTTONDOWN, &DragListBox::WMLButtonDown),
                                       owl::OnMessage(WM_LBUTTONUP, &DragListBox::WMLButtonUp),
                                       owl::OnMessage(WM_MOUSEMOVE, &DragListBox::WMMouseMove),
                                   });
  return map;
}

void DragListBox::SetupWindow() {
  owl::ListBox::SetupWindow();
  RECT client;
  GetClientRect(Handle(), &client);
  listWidth_ = client.right - client.left;
  LONG style = GetWindowLongA(Handle(), GWL_STYLE);
  sorted_ = (style & LBS_SORT) != 0;
  hasStrings_ = (style & LBS_HASSTRINGS) != 0;
}

void DragListBox::DeleteAllItems() {
  for (int i = 0, count = GetCount(); i < count; ++i) {
    DragListItem* item = GetItem(i);
    // The slot is cleared before the item is deleted, so a later WM_DELETEITEM for this entry
    // finds null and does not delete it twice.
    owl::ListBox::SetItemData(i, 0);
    delete item;
  }
}

// Entries that go through the list box's own messages take their items
// with them, so that no item depends on the parent passing WM_DELETEITEM on.
void DragListBox::DefWndProc(owl::Message& msg) {
  switch (msg.message) {
    case LB_DELETESTRING: {
      // The pointer has to be fetched first, because after the removal the same index belongs to
      // the next entry. Its slot is cleared so that WMDeleteItem has nothing to free, and the item
      // is deleted here once the entry is gone.
      DragListItem* item = GetItem(static_cast<int>(msg.wParam));
      if (item) owl::ListBox::SetItemData(static_cast<int>(msg.wParam), 0);
      owl::ListBox::DefWndProc(msg);
      delete item;
      return;
    }
    case LB_RESETCONTENT:
      DeleteAllItems();
      break;
    case WM_DESTROY:
      notifyMask_ = 0;
      DeleteAllItems();
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
      POINT p = msg.Point();
      int index = ItemFromPoint(p);
      if (DragListItem* item = GetItem(index)) {
        RECT r;
        Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        // The entry may have scrolled, so its gadgets are laid out at its current rectangle before
        // the hit test. A double click on a gadget stops here and does not reach the list box.
        item->LayoutGadgets(r, nullptr);
        if (item->HitGadget(p)) {
          msg.result = 0;
          return;
        }
      }
      break;
    }
    default:
      break;
  }
  owl::ListBox::DefWndProc(msg);
}

int DragListBox::SetSelIndex(int index) {
  int result = static_cast<int>(Send(LB_SETCURSEL, static_cast<WPARAM>(index)));
  // LB_SETCURSEL does not make the list box send LBN_SELCHANGE, so the parent is told by hand when
  // the mask asks for it.
  if ((notifyMask_ & kDragListNotifySelChange) != 0 && Parent() && Parent()->Handle())
    SendMessageA(Parent()->Handle(), WM_COMMAND, MAKEWPARAM(Id(), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Handle()));
  return result;
}

bool DragListBox::IsDuplicate(const string& text) const {
  return (options_ & kDragDuplicates) == 0 && FindExactString(text, -1) >= 0;
}

// Puts the item into the list box: added (at the end of a sorted list with
// kDragAppendSorted) or inserted at the index. Answers the entry's index.
int DragListBox::PlaceEntry(DragListItem* item, int index, bool insert) {
  string text;
  item->GetText(text);
  // A list with strings takes the text here and gets the item pointer afterwards through
  // SetItemData. A list without strings stores the value it is given as the item data, so the
  // pointer itself is passed.
  LPARAM data = hasStrings_ ? reinterpret_cast<LPARAM>(text.CStr()) : reinterpret_cast<LPARAM>(item);
  LRESULT at;
  if (insert)
    at = Send(LB_INSERTSTRING, static_cast<WPARAM>(index), data);
  else if (sorted_ && (options_ & kDragAppendSorted) != 0)
    at = Send(LB_INSERTSTRING, static_cast<WPARAM>(-1), data);
  else
    at = Send(LB_ADDSTRING, 0, data);
  // LB_ERR and LB_ERRSPACE are both negative and become -1. The item is not freed here: AddString
  // and InsertString delete the one they made, while DetachItem's and AddItem's callers still hold
  // theirs.
  if (at < 0) return -1;
  if (hasStrings_) owl::ListBox::SetItemData(static_cast<int>(at), reinterpret_cast<LPARAM>(item));
  return static_cast<int>(at);
}

int DragListBox::AddString(const string& text) {
  if (IsDuplicate(text)) return -1;
  DragListItem* item = CreateItem(text);
  int at = PlaceEntry(item, -1, false);
  if (at < 0) {
    delete item;
    return -1;
  }
  Notify(kDragListAdded, at, item);
  return at;
}

int DragListBox::InsertString(const string& text, int index) {
  // With three entries, indices 0 to 2 insert, while -1 or 3 add at the end. A sorted list ignores
  // the index altogether. On this path the parent gets kDragListAdded rather than
  // kDragListInserted.
  if (index < 0 || index >= GetCount() || sorted_) return AddString(text);
  if (IsDuplicate(text)) return -1;
  DragListItem* item = CreateItem(text);
  int at = PlaceEntry(item, index, true);
  if (at < 0) {
    delete item;
    return -1;
  }
  Notify(kDragListInserted, at, item);
  return at;
}

// Takes over the item only on success. On -1, for a duplicate as well as for a refusal by the list
// box, it still belongs to the caller.
int DragListBox::AddItem(DragListItem* item) {
  string text;
  item->GetText(text);
  if (IsDuplicate(text)) return -1;
  int at = PlaceEntry(item, -1, false);
  if (at >= 0) Notify(kDragListAdded, at, item);
  return at;
}

int DragListBox::InsertItem(DragListItem* item, int index) {
  if (index < 0 || index >= GetCount() || sorted_) return AddItem(item);
  string text;
  item->GetText(text);
  if (IsDuplicate(text)) return -1;
  int at = PlaceEntry(item, index, true);
  if (at >= 0) Notify(kDragListInserted, at, item);
  return at;
}

int DragListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return -1;
  // The first notice goes out while the item still exists, so the parent can read it. The second
  // follows the removal and therefore carries index -1 and no item. The parent's answer to the
  // first does not stop the deletion.
  Notify(kDragListDeleting, index, GetItem(index));
  int remaining = static_cast<int>(Send(LB_DELETESTRING, static_cast<WPARAM>(index)));
  Notify(kDragListDeleted, -1, nullptr);
  return remaining;
}

void DragListBox::DeleteItem(int index) { DeleteString(index); }

DragListItem* DragListBox::CreateItem(const string& text) {
  return new DragListItem(this, text, CreateGadgets());
}

std::unique_ptr<GadgetArray> DragListBox::CreateGadgets() {
  if (gadgetColumns_ == 0) return nullptr;
  auto gadgets = std::make_unique<GadgetArray>(gadgetColumns_);
  for (int column = 0; column < gadgetColumns_; ++column) {
    // The gadgets start without an owner because they are built as an argument for the item's
    // constructor, before the item exists.
    auto gadget = std::make_unique<CheckGadget>(nullptr, static_cast<uint16_t>(columnState_[column]), column,
                                                columnBitmap_[column], columnCellWidth_[column], Handle());
    gadgets->Add(std::move(gadget), columnOffset_[column]);
  }
  return gadgets;
}

void DragListBox::SetColumnGadget(unsigned bitmapId, int state, int xOffset, int column, int cellWidth) {
  if (column < 0 || column >= kDragGadgetColumns) return;
  columnBitmap_[column] = bitmapId;
  columnState_[column] = state;
  columnOffset_[column] = xOffset;
  columnCellWidth_[column] = cellWidth;
  // The count runs up to the highest column with a bitmap, gaps included: if only column 3 has
  // one, gadgetColumns_ is 4. A gadget's place in the array thus equals its column number.
  for (int highest = kDragGadgetColumns - 1; highest >= 0; --highest) {
    if (columnBitmap_[highest] != 0) {
      gadgetColumns_ = highest + 1;
      break;
    }
  }
}

// Null can mean no window, an index out of range or a slot that was cleared, so callers have to
// test the result.
DragListItem* DragListBox::GetItem(int index) const {
  if (!Handle() || index < 0 || index >= GetCount()) return nullptr;
  LRESULT data = Send(LB_GETITEMDATA, static_cast<WPARAM>(index));
  return data == LB_ERR ? nullptr : reinterpret_cast<DragListItem*>(data);
}

DragListItem* DragListBox::DetachItem(int index) {
  DragListItem* item = GetItem(index);
  if (!item) return nullptr;
  // Clearing the slot keeps the item alive: DefWndProc then finds nothing to delete for this
  // entry, and the item passes to the caller.
  owl::ListBox::SetItemData(index, 0);
  Send(LB_DELETESTRING, static_cast<WPARAM>(index));
  return item;
}

// Only an existing entry can be replaced: an index at the end has no item
// to give way and nowhere to keep the new one.
int DragListBox::ReplaceItem(int index, DragListItem* item) {
  if (index < 0 || index >= GetCount()) return -1;
  // The old item is freed at once, so the new one must be a different object. It belongs to the
  // list from here on; after a -1 above, it stays with the caller.
  delete GetItem(index);
  owl::ListBox::SetItemData(index, reinterpret_cast<LPARAM>(item));
  InvalidateItem(index);
  return index;
}

string DragListBox::GetItemText(int index) const {
  string text;
  if (DragListItem* item = GetItem(index)) item->GetText(text);
  return text;
}

int DragListBox::CopyItemText(char* buffer, int size, int index) const {
  DragListItem* item = GetItem(index);
  if (!item || !buffer || size <= 0) return -1;
  string text;
  item->GetText(text);
  // One byte is kept for the terminator: with a size of 5, "Customer" is cut to "Cust" and 4 is
  // returned. An empty text gives 0, which differs from the -1 for a missing item.
  size_t n = std::min(text.Length(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.CStr(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int DragListBox::CopySelText(char* buffer, int size) const {
  return CopyItemText(buffer, size, GetSelIndex());
}

int DragListBox::GetItemTextLength(int index) const {
  DragListItem* item = GetItem(index);
  if (!item) return -1;
  string text;
  item->GetText(text);
  return static_cast<int>(text.Length());
}

// The texts come from the items and not from the list box's own strings, so the search also works
// in a list without strings. Entries with a cleared slot do not match.
int DragListBox::FindText(const string& text, int start, bool exact) const {
  return FindInWrapOrder(GetCount(), start, [&](int index) {
    DragListItem* item = GetItem(index);
    if (!item) return false;
    string entry;
    item->GetText(entry);
    return exact ? entry == text : entry.StartsWith(text);
  });
}

int DragListBox::FindString(const string& text, int start) const { return FindText(text, start, false); }

int DragListBox::FindExactString(const string& text, int start) const { return FindText(text, start, true); }

bool DragListBox::MeasureItem(MEASUREITEMSTRUCT& item) {
  item.itemHeight = static_cast<UINT>(itemHeight_);
  item.itemWidth = static_cast<UINT>(listWidth_);
  return true;
}

bool DragListBox::WMDeleteItem(DELETEITEMSTRUCT& item) {
  // The selection has to be asked for before the item goes. LB_GETSEL answers a negative value on
  // error, which counts as not selected.
  bool selected = Handle() && Send(LB_GETSEL, item.itemID) > 0;
  delete reinterpret_cast<DragListItem*>(item.itemData);
  return selected;
}

int DragListBox::CompareItem(const COMPAREITEMSTRUCT& item) const {
  auto* first = reinterpret_cast<const DragListItem*>(item.itemData1);
  auto* second = reinterpret_cast<const DragListItem*>(item.itemData2);
  // Entries without an item sort first. For the others the sign of Compare is turned into the -1,
  // 0 or 1 that WM_COMPAREITEM expects.
  if (!first) return -1;
  if (!second) return 1;
  string a;
  string b;
  first->GetText(a);
  second->GetText(b);
  int order = a.Compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void DragListBox::SetOption(uint16_t bits, bool on) {
  if (on)
    options_ |= bits;
  else
    options_ = static_cast<uint16_t>(options_ & ~bits);
}

void DragListBox::InvalidateItem(int index) {
  if (!Handle() || index < 0) return;
  RECT r;
  if (Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
    InvalidateRect(Handle(), &r, FALSE);
}

void DragListBox::ComputeItemHeight() {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, listFont_.Handle());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The two extra pixels leave room for the one-pixel frame above and below, which GetItemRects
  // takes off again. A font of height 13 with no external leading gives entries of 15.
  itemHeight_ = metrics.tmHeight + metrics.tmExternalLeading + 2;
  maxCharWidth_ = metrics.tmMaxCharWidth;
}

int DragListBox::ItemFromPoint(POINT point) const {
  if (!Handle()) return -1;
  RECT client;
  GetClientRect(Handle(), &client);
  if (!PtInRect(&client, point)) return -1;
  LRESULT hit = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  if (HIWORD(hit) != 0) return -1;
  int index = LOWORD(hit);
  // The bound covers an empty list, where index 0 is not an entry.
  return index < GetCount() ? index : -1;
}

// Works out which list and entry lie under the point. Over a list's blank area `list` is set but
// dropIndex is -1; outside both lists `list` is null. The point is in this window's coordinates.
bool DragListBox::UpdateDrag(DragState& state) {
  RECT client;
  GetClientRect(Handle(), &client);
  state.dropIndex = -1;
  if (PtInRect(&client, state.point)) {
    state.dropIndex = ItemFromPoint(state.point);
    // Entries see the mouse only while no drag is running, which is how a gadget can take the
    // press before the list box gets it.
    if (!state.dragging) {
      if (DragListItem* item = GetItem(state.dropIndex)) {
        RECT r;
        Send(LB_GETITEMRECT, static_cast<WPARAM>(state.dropIndex), reinterpret_cast<LPARAM>(&r));
        item->MouseEvent(state, r);
      }
    }
    state.list = this;
  } else if (dragTarget_ && dragTarget_->Handle()) {
    POINT p = state.point;
    MapWindowPoints(Handle(), dragTarget_->Handle(), &p, 1);
    RECT target;
    GetClientRect(dragTarget_->Handle(), &target);
    if (PtInRect(&target, p)) {
      state.list = dragTarget_;
      state.dropIndex = dragTarget_->ItemFromPoint(p);
    } else {
      state.list = nullptr;
    }
  } else {
    state.list = nullptr;
  }
  return state.dropIndex >= 0;
}

// Only pointers are compared and the item is not touched, so it is allowed to ask about an item
// that has already been deleted; the answer is then -1.
int DragListBox::IndexOf(const DragListItem* item) const {
  for (int i = 0, count = GetCount(); i < count; ++i)
    if (GetItem(i) == item) return i;
  return -1;
}

void DragListBox::GadgetEvent(const GadgetChange& change) {
  if (change.kind != 1) return;
  // During a gesture drag_ holds indices into this list, and a parent that changed the list in
  // answer to a notice would shift them. The change is therefore queued until the gesture ends.
  if (drag_) {
    pendingEvents_.push_back(change);
    return;
  }
  int index = IndexOf(change.item);
  if (index < 0) return;
  Notify(kDragListGadget, index, change.item,
         MAKELONG(static_cast<WORD>(change.column), static_cast<WORD>(change.state)));
}

// Events of items that went during the gesture are dropped with them.
void DragListBox::ReplayGadgetEvents() {
  std::vector<GadgetChange> events;
  // The queue is emptied into a local vector first, since a parent's handler may cause new events
  // to be queued while this loop runs.
  events.swap(pendingEvents_);
  for (const GadgetChange& change : events) GadgetEvent(change);
}

void DragListBox::GetItemRects(const DRAWITEMSTRUCT& item, RECT& textRect, RECT& innerRect) {
  auto* entry = reinterpret_cast<DragListItem*>(item.itemData);
  if (item.itemID == static_cast<UINT>(-1) || !entry || !entry->GetTextRect(item.rcItem, textRect))
    textRect = item.rcItem;
  innerRect = textRect;
  InflateRect(&innerRect, -1, -1);
}

void DragListBox::AcceptDrop(DragState& state) {
  DragListBox* target = state.list;
  DragListItem* item = GetItem(state.startIndex);
  if (!target || target == this || !item) return;
  string text;
  item->GetText(text);
  // Only the text travels: the target makes its own item from it, so gadget states stay behind. If
  // the target refuses the text, for example as a duplicate, the source entry is kept even with
  // kDragRemoveOnDrop.
  int at = target->InsertString(text, state.dropIndex);
  if (at < 0) return;
  target->SetSelIndex(at);
  if ((options_ & kDragRemoveOnDrop) != 0) DeleteString(state.startIndex);
  SetFocus(target->Handle());
}

LRESULT DragListBox::Notify(int code, int index, DragListItem* item, uint32_t extra, int otherIndex) {
  // The deleting notice has no mask bit of its own here and follows that of kDragListDeleted. A
  // notice that is not sent counts as answered with 1.
  bool pass = code == kDragListDeleting ? (notifyMask_ & kDragListDeleted) != 0 : (code & notifyMask_) != 0;
  if (!pass || !Parent() || !Parent()->Handle()) return 1;
  // The notice lives on the stack, so the parent may use the pointer only while it handles the
  // message.
  DragListNotify notice{
      this, static_cast<int16_t>(code), static_cast<int16_t>(index), static_cast<int16_t>(otherIndex), extra,
      item};
  return SendMessageA(Parent()->Handle(), kDragListNotify, static_cast<WPARAM>(Id()),
                      reinterpret_cast<LPARAM>(&notice));
}

void DragListBox::SetTabStops(int count, const int* positions) {
  // A count of zero or less removes the tab stops.
  tabStops_.assign(positions, positions + std::max(count, 0));
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

HBRUSH DragListBox::ListBrush(HDC dc) const {
  HBRUSH brush = nullptr;
  if (Parent() && Parent()->Handle())
    brush = reinterpret_cast<HBRUSH>(SendMessageA(Parent()->Handle(), WM_CTLCOLORLISTBOX,
                                                  reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(Handle())));
  return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

void DragListBox::DrawTextPieces(HDC dc, const string& text, const RECT& inner, int indent) {
  // The font must be selected before the layout, because the width function measures with whatever
  // font the device context holds.
  HGDIOBJ old = SelectObject(dc, listFont_.Handle());
  SetBkMode(dc, TRANSPARENT);
  auto width = [dc](const std::string& piece) {
    SIZE size;
    GetTextExtentPoint32A(dc, piece.c_str(), static_cast<int>(piece.size()), &size);
    return static_cast<int>(size.cx);
  };
  for (const TabPiece& piece :
       LayoutTabPieces(text.CStr(), inner.left + indent, tabStops_, maxCharWidth_, width))
    ExtTextOutA(dc, piece.x, inner.top, ETO_CLIPPED, &inner, piece.text.c_str(),
                static_cast<UINT>(piece.text.size()), nullptr);
  SelectObject(dc, old);
}

void DragListBox::DrawEntry(const DRAWITEMSTRUCT& item) {
  RECT textRect;
  RECT inner;
  GetItemRects(item, textRect, inner);
  HDC dc = item.hDC;
  // The brush is fetched before the text colour is set, since the parent may change the colours of
  // the device context while it answers.
  HBRUSH background = ListBrush(dc);
  COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool focus = (item.itemState & ODS_FOCUS) != 0;
  const int index = static_cast<int>(item.itemID);
  // The highlight needs a selected entry, no running drag and no kDragNoHighlight; without the
  // focus it also needs kDragAlwaysHighlight.
  if (selected && !IsDragRunning() && (options_ & kDragNoHighlight) == 0 &&
      (focus || (options_ & kDragAlwaysHighlight) != 0)) {
    background = GetSysColorBrush(COLOR_HIGHLIGHT);
    color = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (IsDragRunning() && drag_->reordering && index == drag_->startIndex && !selected) {
    color = GetSysColor(COLOR_BTNFACE);
  }
  FillRect(dc, &inner, background);
  SetTextColor(dc, color);
  if (auto* entry = reinterpret_cast<DragListItem*>(item.itemData)) {
    string text;
    entry->GetText(text);
    DrawTextPieces(dc, text, inner, 2);
  }
  if (drag_ && drag_->lineIndex == index) {
    HPEN pen = CreatePen(PS_DOT, 1, kDropLineColor);
    HGDIOBJ old = SelectObject(dc, pen);
    // The line shows where the entry will land. Moving entry 3 to 1 puts it before the old entry
    // 1, so the upper edge is used; moving 1 to 3 puts it after the old entry 3, because the
    // removal shifts that one up.
    int y = index < drag_->startIndex ? item.rcItem.top : item.rcItem.bottom - 1;
    MoveToEx(dc, item.rcItem.left, y, nullptr);
    LineTo(dc, item.rcItem.right, y);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

void DragListBox::DrawFocusFrame(const DRAWITEMSTRUCT& item) {
  RECT textRect;
  RECT inner;
  GetItemRects(item, textRect, inner);
  if (item.itemID == static_cast<UINT>(-1) || (item.itemState & ODS_FOCUS) != 0)
    DrawFocusRect(item.hDC, &textRect);
  else if ((item.itemState & ODS_SELECTED) != 0)
    FrameRect(item.hDC, &textRect, GetSysColorBrush(COLOR_HIGHLIGHT));
  else
    FrameRect(item.hDC, &textRect, ListBrush(item.hDC));
}

// Full redraw: entry, focus frame (not while dragging), gadgets. A
// selection change redraws the entry; a focus change, outside a drag, the
// selected entry and then the frame.
void DragListBox::DrawItem(DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) {
    DrawFocusFrame(item);
    return;
  }
  switch (item.itemAction) {
    case ODA_DRAWENTIRE: {
      DrawEntry(item);
      if (!IsDragRunning()) DrawFocusFrame(item);
      if (auto* entry = reinterpret_cast<DragListItem*>(item.itemData)) {
        RECT textRect;
        RECT inner;
        GetItemRects(item, textRect, inner);
        entry->Draw(item, textRect);
      }
      break;
    }
    case ODA_SELECT:
      // DrawEntry fills only the area inside the frame, so the frame and the gadgets outside the
      // text stay as they are.
      DrawEntry(item);
      break;
    case ODA_FOCUS:
      if (IsDragRunning()) break;
      if ((item.itemState & ODS_SELECTED) != 0) DrawEntry(item);
      DrawFocusFrame(item);
      break;
    default:
      break;
  }
}

void DragListBox::SetDropLine(int index) {
  if (!drag_ || drag_->lineIndex == index) return;
  int old = drag_->lineIndex;
  drag_->lineIndex = index;
  // The line is painted as part of its entry, so both the entry losing it and the one gaining it
  // must be redrawn. InvalidateItem ignores -1, which stands for no line.
  InvalidateItem(old);
  InvalidateItem(index);
}

void DragListBox::WMLButtonDown(owl::Message& msg) {
  drag_ = std::make_unique<DragState>();
  drag_->point = msg.Point();
  drag_->message = WM_LBUTTONDOWN;
  UpdateDrag(*drag_);
  drag_->startIndex = drag_->dropIndex;
  // A press taken by a gadget is kept from the list box, so the selection does not change. The
  // focus must then be set by hand, and the capture makes sure that the release arrives here even
  // outside the window.
  if (drag_->gadgetTook) {
    SetCapture(Handle());
    if (GetFocus() != Handle()) SetFocus(Handle());
    msg.result = 0;
    return;
  }
  // Read before DefWndProc, which moves the selection to the pressed entry. The earlier entry is
  // needed below for its repaint.
  int previous = GetSelIndex();
  DefWndProc(msg);
  if ((options_ & (kDragReorder | kDragOut)) != 0 && drag_->dropIndex >= 0) {
    drag_->dragging = true;
    drag_->reordering = (options_ & kDragReorder) != 0;
    if (previous != drag_->dropIndex) InvalidateItem(previous);
    InvalidateItem(drag_->startIndex);
    SetCapture(Handle());
  }
}

void DragListBox::WMMouseMove(owl::Message& msg) {
  DefWndProc(msg);
  if (!drag_ || !drag_->dragging) return;
  drag_->point = msg.Point();
  drag_->message = WM_MOUSEMOVE;
  UpdateDrag(*drag_);
  const bool here = drag_->list == this;
  if (here && drag_->dropIndex == drag_->startIndex) {
    SetCursor(Arrow());
  } else if ((drag_->list && drag_->list == dragTarget_) || (here && (options_ & kDragReorder) != 0)) {
    SetCursor(Cursor(kDragCursorMove));
    // This stays set for the rest of the gesture and tells WMLButtonUp that entries need
    // repainting, even if the pointer returns to the start.
    drag_->cursorMoved = true;
  } else {
    SetCursor(Cursor(kDragCursorNoDrop));
  }
  bool line = drag_->reordering && here && drag_->dropIndex >= 0 && drag_->dropIndex != drag_->startIndex;
  SetDropLine(line ? drag_->dropIndex : -1);
}

void DragListBox::WMLButtonUp(owl::Message& msg) {
  if (!drag_) {
    DefWndProc(msg);
    return;
  }
  DragState& state = *drag_;
  state.point = msg.Point();
  state.message = WM_LBUTTONUP;
  UpdateDrag(state);
  // The list box ends its own tracking of the press.
  DefWndProc(msg);
  if (GetCapture() == Handle()) ReleaseCapture();
  if (state.dragging) {
    SetCursor(Arrow());
    // A drop below the target's last entry goes to its end.
    if (state.list && state.list == dragTarget_ && state.dropIndex < 0)
      state.dropIndex = dragTarget_->GetCount();
    if (state.list == this && state.reordering && state.dropIndex >= 0 &&
        state.dropIndex != state.startIndex) {
      const int start = state.startIndex;
      // The mask is emptied while the entry is taken out and put back, then restored before
      // kDragListMoved, so the parent sees one move with the new and the old index.
      uint16_t mask = notifyMask_;
      notifyMask_ = 0;
      Send(WM_SETREDRAW, FALSE);
      // The same item object is put back, so its gadgets survive the move. Dragging entry 0 of A,
      // B, C, D to 2 leaves B, C, D and then gives B, C, A, D: the entry ends at the index it was
      // dropped on.
      DragListItem* item = DetachItem(start);
      int at = item ? PlaceEntry(item, state.dropIndex, true) : -1;
      notifyMask_ = mask;
      state.lineIndex = -1;
      if (at >= 0) {
        Notify(kDragListMoved, at, item, 0, start);
        SetSelIndex(at);
      }
      Send(WM_SETREDRAW, TRUE);
      // Switching redraw back on does not repaint what changed while it was off, so the whole list
      // is invalidated.
      InvalidateRect(Handle(), nullptr, TRUE);
    } else {
      int line = state.lineIndex;
      state.lineIndex = -1;
      if (state.cursorMoved) {
        InvalidateItem(state.startIndex);
        InvalidateItem(line);
      }
      // The list box may have moved the selection while it tracked the mouse. It goes back to the
      // starting entry by a plain message, without telling the parent.
      if (GetSelIndex() != state.startIndex) Send(LB_SETCURSEL, static_cast<WPARAM>(state.startIndex));
      if (state.list && state.list == dragTarget_) AcceptDrop(state);
    }
  } else if (state.gadgetTook) {
    // UpdateDrag offered the release only to the entry under the pointer. The entry that took the
    // press must see it too, or its gadget would stay pressed after a release elsewhere. A gadget
    // that is no longer pressed ignores a second release.
    if (DragListItem* item = GetItem(state.startIndex)) {
      RECT r;
      Send(LB_GETITEMRECT, static_cast<WPARAM>(state.startIndex), reinterpret_cast<LPARAM>(&r));
      item->MouseEvent(state, r);
    }
  }
  // The order matters: with drag_ still set, GadgetEvent would queue the replayed events again.
  // `state` refers to the object freed here and must not be used afterwards. The selected entry is
  // repainted because its highlight was held back during the drag.
  drag_.reset();
  if (Handle()) InvalidateItem(GetSelIndex());
  ReplayGadgetEvents();
}
