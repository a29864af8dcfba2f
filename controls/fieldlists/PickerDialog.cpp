/*
 * Runs a dialog with up to two field lists: comma lists of names become entries through the
 * dictionary, buttons, double clicks and drags change them, and OK turns them back into text.
 * Set-up connects the lists and places the divider before it fills them. A divider drag goes from
 * button down through mouse moves to button up, and only its end resizes the lists. During it
 * divider_ is in client coordinates but dragRange_ in screen coordinates, so the two must not be
 * mixed without mapping.
 */
#include "controls/fieldlists/PickerDialog.h"

#include <string>

#include "base/Tokenizer.h"
#include "controls/fieldlists/FieldText.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"

namespace {

Rect ToList(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// A null parent leaves the rectangle in screen coordinates; otherwise both corners are mapped into
// the parent's client area.
RECT WindowRectIn(HWND window, HWND parent) {
  RECT r;
  GetWindowRect(window, &r);
  if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A list that was not asked for, or has no window yet, counts as missing, so it is not queried.
PickerListState StateOf(const FieldListBox* list) {
  if (!list || !list->Handle()) return PickerListState{false, false, false, 0};
  return PickerListState{true, list->GetSelIndex() >= 0, GetFocus() == list->Handle(), list->GetCount()};
}

}  // namespace

PickerDialog::PickerDialog(owl::Window* parent, int resourceId, string* availableText, string* selectedText,
                           uint16_t flags, Database* database, const string& tableId)
    : AppDialog(parent, resourceId),
      database_(database),
      tableId_(tableId),
      availableText_(availableText),
      selectedText_(selectedText),
      flags_(flags) {
  // A list whose flag is not set stays null, which is why the methods below test the pointers.
  if ((flags_ & kPickerAvailableList) != 0)
    availableList_ = new FieldListBox(this, kPickerAvailableId, kDragOut, kFieldShowNameDescription);
  // Only this list gets the reorder option. ListToText writes entries in list order, so a reorder
  // changes the saved text.
  if ((flags_ & kPickerSelectedList) != 0)
    selectedList_ =
        new FieldListBox(this, kPickerSelectedId, kDragOut | kDragReorder, kFieldShowNameDescription);
}

const owl::MessageMap& PickerDialog::ClassMap() {
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {
                                       owl::OnMessage(WM_LBUTTONDOWN, &PickerDialog::WMLButtonDown),
                                       owl::OnMessage(WM_MOUSEMOVE, &PickerDialog::WMMouseMove),
                                       owl::OnMessage(WM_LBUTTONUP, &PickerDialog::WMLButtonUp),
                                   });
  return map;
}

FieldListBox* PickerDialog::ListOfId(int id) const {
  if (id == kPickerAvailableId) return availableList_;
  if (id == kPickerSelectedId) return selectedList_;
  return nullptr;
}

void PickerDialog::SetupWindow() {
  // The base set-up comes first because the code below needs the window handles of the lists.
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  ConnectLists();
  if (HasDivider() && availableList_ && selectedList_) {
    RECT availableRect = WindowRectIn(availableList_->Handle(), nullptr);
    RECT selectedRect = WindowRectIn(selectedList_->Handle(), nullptr);
    // The order comes from the positions on screen, so the dialog resource may put either list on
    // the left or on top. Without a divider firstList_ stays null, and the mouse handlers stop on
    // that.
    bool availableFirst =
        SideBySide() ? availableRect.left < selectedRect.left : availableRect.top < selectedRect.top;
    firstList_ = availableFirst ? availableList_ : selectedList_;
    secondList_ = availableFirst ? selectedList_ : availableList_;
    const RECT& first = availableFirst ? availableRect : selectedRect;
    const RECT& second = availableFirst ? selectedRect : availableRect;
    divider_ = ToRect(DividerBetween(ToList(first), ToList(second), SideBySide()));
    UnionRect(&dragRange_, &first, &second);
    LimitDivider(SideBySide(), dragRange_, firstList_, secondList_);
    // Hit tests and drawing need client coordinates. dragRange_ stays in screen coordinates, which
    // ClipCursor expects.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&divider_), 2);
  }
  FillLists();
  UpdateButtons();
  FocusControl(availableList_, false);
}

void PickerDialog::ConnectLists() {
  if (!availableList_ || !selectedList_) return;
  // Each direction takes two calls: the giving list learns its target and the receiving list its
  // source.
  if ((flags_ & kPickerDragIn) != 0) {
    availableList_->SetDragTarget(selectedList_);
    selectedList_->SetDropSource(availableList_);
  }
  if ((flags_ & kPickerDragBack) != 0) {
    selectedList_->SetDragTarget(availableList_);
    availableList_->SetDropSource(selectedList_);
  }
}

void PickerDialog::FillLists() {
  for (auto [list, text] :
       {std::pair{availableList_, availableText_}, std::pair{selectedList_, selectedText_}}) {
    if (!list || !text) continue;
    TextToList(list, *text);
    list->SetSelIndex(0);
  }
}

bool PickerDialog::AcceptsAvailableField(const FieldDef&) { return true; }

bool PickerDialog::AcceptsSelectedField(const FieldDef&) { return true; }

// Names that do not resolve from tableId_, or that the accept hook refuses, are skipped, so they
// are also absent from a text later written from this list. Without a dictionary nothing is added.
void PickerDialog::TextToList(FieldListBox* list, const string& text) {
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  if (!list || !dictionary) return;
  const bool stars = (flags_ & kPickerStars) != 0;
  Tokenizer names(text);
  for (const char* token = names.NextToken(); token; token = names.NextToken()) {
    std::string name = token;
    if (name.empty()) continue;
    FieldDef def;
    // With stars allowed, "Region*" is looked up as "Region", but the entry keeps the name with
    // its star.
    std::string lookup = PickerLookupName(name, stars);
    if (dictionary->FindFieldPath(lookup.c_str(), tableId_.CStr(), def) != 1) continue;
    bool accepted = list == availableList_ ? AcceptsAvailableField(def) : AcceptsSelectedField(def);
    if (!accepted) continue;
    list->AddFieldDef(name.c_str(), def);
    // In the available list a field validated by lookup is offered twice: "Region" also brings
    // "Region*". The second name is built from `lookup`, so a star already there is not doubled.
    if (list == availableList_ && stars && def.Validation() == kValidateLookup)
      list->AddFieldDef((lookup + "*").c_str(), def);
  }
}

// An empty list gives an empty text, while a null list leaves the text as it was.
void PickerDialog::ListToText(FieldListBox* list, string& text) {
  if (!list) return;
  string names;
  for (int i = 0, count = list->GetCount(); i < count; ++i) {
    if (i > 0) names += ',';
    names += list->GetFieldName(i);
  }
  text = names;
}

// Each text depends on the flag for drops into its list; without that flag the caller's string
// keeps the value it came with.
void PickerDialog::SaveLists() {
  if ((flags_ & kPickerDragBack) != 0 && availableText_) ListToText(availableList_, *availableText_);
  if ((flags_ & kPickerDragIn) != 0 && selectedText_) ListToText(selectedList_, *selectedText_);
}

void PickerDialog::Ok(owl::Message& msg) {
  // The lists are read before the base class handles OK, while their windows still exist.
  SaveLists();
  AppDialog::Ok(msg);
}

// The focus moves before the buttons are set: they follow where it is.
void PickerDialog::FocusList(FieldListBox* list) {
  if (list && list->Handle()) SetFocus(list->Handle());
}

// Copies the entry and leaves it in the available list. The click on the button took the focus
// away, and Add is enabled only while the available list has it, so the focus goes back before the
// buttons are updated.
void PickerDialog::AddSelected() {
  if ((flags_ & kPickerDragIn) == 0 || !availableList_ || !selectedList_) return;
  int index = availableList_->GetSelIndex();
  FieldListItem* item = availableList_->GetFieldItem(index);
  if (item && item->Def()) {
    int at = selectedList_->AddFieldDef(availableList_->GetFieldName(index), *item->Def());
    if (at >= 0) selectedList_->SetSelIndex(at);
  }
  FocusList(availableList_);
  UpdateButtons();
}

void PickerDialog::InsertSelected() {
  if ((flags_ & kPickerDragIn) == 0 || !availableList_ || !selectedList_) return;
  int index = availableList_->GetSelIndex();
  FieldListItem* item = availableList_->GetFieldItem(index);
  if (item && item->Def()) {
    // The position passed is the selected list's current selection. The new entry becomes the
    // selection, so the next insert starts from it.
    int at = selectedList_->InsertFieldDef(availableList_->GetFieldName(index), *item->Def(),
                                           selectedList_->GetSelIndex());
    if (at >= 0) selectedList_->SetSelIndex(at);
  }
  FocusList(availableList_);
  UpdateButtons();
}

void PickerDialog::DeleteSelected() {
  if ((flags_ & kPickerDragIn) == 0 || !selectedList_) return;
  int index = selectedList_->GetSelIndex();
  if (index >= 0) {
    int remaining = selectedList_->DeleteString(index);
    // The selection passes to the entry that moved up, or to the last one: deleting index 0 of 3
    // selects 0, deleting index 2 of 3 selects 1. This keeps Delete usable for repeated clicks.
    if (remaining > 0) selectedList_->SetSelIndex(index < remaining ? index : remaining - 1);
  }
  FocusList(selectedList_);
  UpdateButtons();
}

// Appends to what the selected list already holds, without clearing it first; entries without a
// definition are passed over.
void PickerDialog::AddAll() {
  if (!availableList_ || !selectedList_) return;
  for (int i = 0, count = availableList_->GetCount(); i < count; ++i) {
    FieldListItem* item = availableList_->GetFieldItem(i);
    if (item && item->Def()) selectedList_->AddFieldDef(availableList_->GetFieldName(i), *item->Def());
  }
  FocusList(selectedList_);
  selectedList_->SetSelIndex(0);
  UpdateButtons();
}

void PickerDialog::DeleteAll() {
  if (!selectedList_) return;
  // Redraw is off so that the list does not repaint for each deletion. Turning it on again does
  // not repaint by itself, hence the InvalidateRect.
  selectedList_->Send(WM_SETREDRAW, FALSE);
  while (selectedList_->GetCount() > 0) selectedList_->DeleteString(0);
  selectedList_->Send(WM_SETREDRAW, TRUE);
  InvalidateRect(selectedList_->Handle(), nullptr, TRUE);
  FocusList(availableList_);
  UpdateButtons();
}

void PickerDialog::UpdateButtons() {
  PickerButtonStates states = PickerButtons(StateOf(availableList_), StateOf(selectedList_));
  // Delete All is not in this table, so its state is left alone. A button that the dialog resource
  // lacks is skipped below.
  const std::pair<int, bool> buttons[] = {{kPickerAdd, states.add},
                                          {kPickerInsert, states.insert},
                                          {kPickerDelete, states.remove},
                                          {kPickerAddAll, states.addAll}};
  for (const auto& [id, enabled] : buttons)
    if (HWND button = GetDlgItem(Handle(), id)) EnableWindow(button, enabled);
}

// Buttons, double clicks and selection changes; a list taking the focus
// also sets the buttons, which follow the focus.
void PickerDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    if (code == BN_CLICKED) {
      switch (id) {
        case kPickerAdd:
          AddSelected();
          break;
        case kPickerInsert:
          InsertSelected();
          break;
        case kPickerDelete:
          DeleteSelected();
          break;
        case kPickerDeleteAll:
          DeleteAll();
          break;
        case kPickerAddAll:
          AddAll();
          break;
        default:
          break;
      }
    }
    // Notification codes overlap between control classes, for example LBN_SELCHANGE and BN_PAINT
    // are both 1, so list codes are compared only after the id is known to be a list's.
    if (ListOfId(id)) {
      if (code == LBN_SELCHANGE || code == LBN_SETFOCUS)
        UpdateButtons();
      else if (code == LBN_DBLCLK && id == kPickerAvailableId)
        AddSelected();
      else if (code == LBN_DBLCLK && id == kPickerSelectedId)
        DeleteSelected();
    }
  }
  // The base class sees the message too, after the lists and buttons have been changed.
  AppDialog::DefChildProc(msg);
}

// Windows sends owner-draw messages to the parent of the list, so they are handed on here. The
// lookup goes by control id, which also works for WM_MEASUREITEM, sent while the list window is
// still being created. Messages for other controls go to the base class.
void PickerDialog::DefWndProc(owl::Message& msg) {
  switch (msg.message) {
    case WM_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam);
      if (FieldListBox* list = ListOfId(static_cast<int>(item.CtlID))) {
        msg.result = list->MeasureItem(item) ? TRUE : FALSE;
        return;
      }
      break;
    }
    case WM_DELETEITEM: {
      auto& item = *reinterpret_cast<DELETEITEMSTRUCT*>(msg.lParam);
      if (FieldListBox* list = ListOfId(static_cast<int>(item.CtlID))) {
        list->WMDeleteItem(item);
        msg.result = TRUE;
        return;
      }
      break;
    }
    case WM_COMPAREITEM: {
      auto& item = *reinterpret_cast<COMPAREITEMSTRUCT*>(msg.lParam);
      if (FieldListBox* list = ListOfId(static_cast<int>(item.CtlID))) {
        msg.result = list->CompareItem(item);
        return;
      }
      break;
    }
    default:
      break;
  }
  AppDialog::DefWndProc(msg);
}

// Keeps part of each list visible at the ends of the drag: its first tab stop when side by side,
// one row when stacked. No tab stops means no margin. Besides `range` this also changes divider_,
// so it must run after divider_ is set.
void PickerDialog::LimitDivider(bool sideBySide, RECT& range, FieldListBox* first, FieldListBox* second) {
  auto firstStop = [sideBySide](FieldListBox* list) {
    if (!sideBySide) return list->ItemHeight();
    return list->TabStops().empty() ? 0 : list->TabStops().front();
  };
  range = ToRect(LimitDragRange(ToList(range), sideBySide, firstStop(first), firstStop(second)));
  divider_ = ToRect(WidenThinDivider(ToList(divider_), sideBySide));
}

// An outline is two lines in inverting mode, at the divider's two edges.
void PickerDialog::DrawOutline(HDC dc, int at) {
  if (SideBySide()) {
    const int width = divider_.right - divider_.left;
    for (int x : {at, at + width}) {
      MoveToEx(dc, x, divider_.top, nullptr);
      LineTo(dc, x, divider_.bottom);
    }
  } else {
    const int height = divider_.bottom - divider_.top;
    for (int y : {at, at + height}) {
      MoveToEx(dc, divider_.left, y, nullptr);
      LineTo(dc, divider_.right, y);
    }
  }
}

// R2_NOT inverts pixels, so drawing an outline a second time at the same place removes it. That is
// why the previous position is drawn again first, and why lastOutline_ must match what is on the
// screen. Positions are mouse positions: a divider at 200 grabbed at 203 has an offset of 3, and a
// mouse at 250 puts the outline at 247.
void PickerDialog::TrackDivider(int, int position) {
  HDC dc = GetDC(Handle());
  int mode = SetROP2(dc, R2_NOT);
  if (lastOutline_ >= 0) DrawOutline(dc, lastOutline_ - grabOffset_);
  lastOutline_ = position;
  if (position >= 0) DrawOutline(dc, position - grabOffset_);
  SetROP2(dc, mode);
  ReleaseDC(Handle(), dc);
}

void PickerDialog::EndDividerDrag(POINT point) {
  // The old outline is erased first, while divider_ still has the size it was drawn with. Capture
  // and cursor clipping then end before any return below, so no path leaves the mouse confined.
  TrackDivider(Orientation(), -1);
  lastOutline_ = -1;
  ReleaseCapture();
  ClipCursor(nullptr);
  dividerDragging_ = false;
  if (!firstList_ || !secondList_) return;
  // A copy is mapped to client coordinates to match the mouse point and the divider; dragRange_
  // itself must stay in screen coordinates for the next drag.
  RECT range = dragRange_;
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&range), 2);
  Rect divider = ToList(divider_);
  Rect first = ToList(WindowRectIn(firstList_->Handle(), Handle()));
  Rect second = ToList(WindowRectIn(secondList_->Handle(), Handle()));
  int position = SideBySide() ? point.x : point.y;
  // False means the divider would not move, so the lists keep their places.
  if (!MoveDivider(divider, first, second, ToList(range), position, grabOffset_, SideBySide())) return;
  divider_ = ToRect(divider);
  // Both lists are moved in one batch, so that one is not shown at its new size beside the other
  // at its old one.
  HDWP moves = BeginDeferWindowPos(2);
  moves = DeferWindowPos(moves, firstList_->Handle(), nullptr, first.left, first.top, first.Width(),
                         first.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  moves = DeferWindowPos(moves, secondList_->Handle(), nullptr, second.left, second.top, second.Width(),
                         second.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  EndDeferWindowPos(moves);
}

void PickerDialog::WMLButtonDown(owl::Message& msg) {
  DefWndProc(msg);
  POINT p = msg.Point();
  if (!HasDivider() || !firstList_ || !PtInRect(&divider_, p)) return;
  dividerDragging_ = true;
  lastOutline_ = -1;
  SetCapture(Handle());
  ClipCursor(&dragRange_);
  // This must be set before the first outline is drawn, because TrackDivider subtracts it from the
  // mouse position.
  grabOffset_ = SideBySide() ? p.x - divider_.left : p.y - divider_.top;
  TrackDivider(Orientation(), SideBySide() ? p.x : p.y);
}

void PickerDialog::WMMouseMove(owl::Message& msg) {
  DefWndProc(msg);
  if (!HasDivider() || !firstList_) return;
  POINT p = msg.Point();
  if (dividerDragging_) TrackDivider(Orientation(), SideBySide() ? p.x : p.y);
  // Without capture, WM_SETCURSOR precedes the move and can restore the default cursor, so the
  // sizing cursor is set again on each move over the divider.
  if (dividerDragging_ || PtInRect(&divider_, p))
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(SideBySide() ? IDC_SIZEWE : IDC_SIZENS)));
}

void PickerDialog::WMLButtonUp(owl::Message& msg) {
  if (dividerDragging_)
    EndDividerDrag(msg.Point());
  else
    DefWndProc(msg);
}
