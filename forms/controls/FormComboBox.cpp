/*
 * Runs a drop-down list whose item indices stand for field codes. Bind asks the host for the
 * field's valid values, lets values_ turn them into items and copies those into the window.
 * LoadValue selects the item that matches the field's text, and StoreValue turns the selected
 * index back into a code. Both directions need the window's list and values_ to hold the same
 * items in the same order. The list can be filled only once the window exists, so SetupWindow
 * binds again before it loads.
 */
#include "forms/controls/FormComboBox.h"

#include <algorithm>
#include <vector>

#include "db/fields/Field.h"
#include "forms/controls/ControlHost.h"
#include "platform/ctl3d/Ctl3d.h"
#include "services/fonts/AppFont.h"

FormComboBox::FormComboBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
                           ControlHost* host, DatabaseView* view)
    : FormControl(parent, id, desc, style, host, view) {
  // Without CBS_SORT the window keeps the items in the order they were added, which SelectionFor
  // and CodeAt need because their numbers are indices into values_. The assignment replaces the
  // style set by the base, WS_BORDER included.
  attr.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | CBS_DROPDOWNLIST;
  if (!displayOnly_) attr.style |= WS_TABSTOP;
  Bind(view);
}

void FormComboBox::Bind(DatabaseView* view) {
  // An existing binding is kept, while the values, the limit and the list are renewed on each
  // call. This is how Apply brings new descriptor flags into the list.
  if (!binding_.IsBound()) FormControl::Bind(view);
  if (!binding_.IsBound()) return;
  std::vector<ValidValue> values;
  if (host_) host_->GetValidValues(binding_.GetField()->GetName(), values);
  values_.Fill(values, desc_.flags, binding_.GetField()->IsRequired() != 0);
  textLimit_ = binding_.TextLimit();
  FillList();
}

void FormComboBox::FillList() {
  if (!Handle()) return;
  SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : values_.Items())
    SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void FormComboBox::Unbind() {
  if (Handle()) SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
  values_.Clear();
  FormControl::Unbind();
}

void FormComboBox::GetPixelSize(int& width, int& height) {
  EditMetrics metrics;
  metrics.bound = binding_.IsBound();
  metrics.fieldSize = binding_.GetField() ? binding_.GetField()->GetSize() : 0;
  metrics.scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
  ControlPixelSize(desc_, FormUnits(), metrics, &width, &height);
  // The system keeps the window at the height of its selection field and
  // may resize it itself; this height is the list's reach.
  givenHeight_ = height;
}

void FormComboBox::SetupWindow() {
  owl::Control::SetupWindow();
  SetWindowLongPtrA(Handle(), GWLP_ID, id_);
  Ctl3dSubclassCtl(Handle());
  // WM_SETFONT makes the base's DefWndProc reposition the window, which ends in StorePosition. The
  // flag stops that store, so the descriptor is not rewritten while the combo is still taking its
  // new font.
  positioning_ = true;
  if (host_ && host_->GetDataFont())
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(host_->GetDataFont()->Handle()), FALSE);
  positioning_ = false;
  Reposition();
  if (textLimit_ > 0) SendMessageA(Handle(), CB_LIMITTEXT, static_cast<WPARAM>(textLimit_ - 1), 0);
  FindEditChild();
  // FillList did nothing while there was no window, so the list is filled now, before LoadValue,
  // which can select only an item already in it.
  Bind(binding_.GetView());
  LoadValue();
}

void FormComboBox::FindEditChild() {
  if (!editChild_) {
    // Only an edit part is one: a list part must not take edit styles.
    HWND child = GetWindow(Handle(), GW_CHILD);
    char name[16] = "";
    if (child && ::GetClassNameA(child, name, sizeof name) && lstrcmpiA(name, "Edit") == 0)
      editChild_ = child;
  }
  if (!editChild_) return;
  LONG_PTR style = GetWindowLongPtrA(editChild_, GWL_STYLE);
  style = binding_.WantsUpperCase() ? (style | ES_UPPERCASE) : (style & ~static_cast<LONG_PTR>(ES_UPPERCASE));
  SetWindowLongPtrA(editChild_, GWL_STYLE, style);
}

PixelRect FormComboBox::GetRect() const {
  PixelRect box = WindowBox();
  if (!Handle()) return box;
  RECT list;
  SendMessageA(Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
  MapWindowPoints(nullptr, GetParent(Handle()), reinterpret_cast<POINT*>(&list), 2);
  // Some systems answer only the list's height from the combo's top: the
  // height the window was given reaches at least as far.
  RECT window = {box.left, box.top, box.right, std::max(box.bottom, box.top + givenHeight_)};
  // With a box from 100 to 121 and a given height of 150, the window part reaches down to 250. A
  // list ending at 230 leaves the union at 250, one ending at 270 extends it.
  RECT both;
  UnionRect(&both, &window, &list);
  return {both.left, both.top, both.right, both.bottom};
}

void FormComboBox::StorePosition() {
  if (positioning_ || !Handle()) return;
  StorePixelBox(GetRect(), GetScrollX(), GetScrollY(), FormUnits(), &desc_);
}

void FormComboBox::SetText(const char* text) {
  if (!Handle()) return;
  SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(values_.SelectionFor(text ? text : "")), 0);
  // Reads back what the window really selected: an index it refuses leaves CB_ERR (-1), and
  // IsModified must compare with that, not with the index asked for.
  loadedSelection_ = static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0));
}

std::string FormComboBox::GetText() const {
  if (!Handle()) return std::string();
  return values_.CodeAt(static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0)));
}

void FormComboBox::LoadValue() {
  if (binding_.IsBound()) {
    std::string text = binding_.LoadPlainText();
    // The limit counts the terminating null, so a limit of 11 keeps at most 10 characters.
    // StoreValue cuts in the same way.
    if (textLimit_ > 0 && text.size() >= static_cast<size_t>(textLimit_)) text.resize(textLimit_ - 1);
    if (host_) host_->SuspendChangeTracking(true);
    SetText(text.c_str());
    if (host_) host_->SuspendChangeTracking(false);
  }
  FormControl::LoadValue();
}

int FormComboBox::StoreValue() {
  if (!binding_.IsBound()) return kStoreUnbound;
  std::string text = GetText();
  if (textLimit_ > 0 && text.size() >= static_cast<size_t>(textLimit_)) text.resize(textLimit_ - 1);
  // An empty code sets an optional field to null. For a required field the empty text goes on to
  // StoreText, whose result is returned to the caller.
  if (text.empty() && !binding_.GetField()->IsRequired()) {
    binding_.GetField()->SetNull();
    return kStoreOk;
  }
  return binding_.StoreText(text.c_str());
}

bool FormComboBox::IsModified() const {
  if (modified_) return true;
  if (Handle() && SendMessageA(Handle(), CB_GETCURSEL, 0, 0) != loadedSelection_) return true;
  if (!values_.DescriptionMode() && editChild_) return SendMessageA(editChild_, EM_GETMODIFY, 0, 0) != 0;
  return false;
}

bool FormComboBox::IsDirty() const {
  if (dirty_) return true;
  return binding_.IsBound() && binding_.Differs(GetText().c_str());
}

void FormComboBox::DrawTitle(HDC dc) {
  FormControl::DrawTitle(dc);
  if (!IsDesignMode() || !Handle()) return;
  // The designer shows how far the list reaches.
  PixelRect reach = GetRect();
  RECT list = {reach.left, reach.top, reach.right, reach.bottom};
  // GetRect answers in client coordinates while the device context is scrolled, so the scroll
  // origin is added back.
  OffsetRect(&list, GetScrollX(), GetScrollY());
  FrameRect(dc, &list, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

void FormComboBox::DefWndProc(owl::Message& msg) {
  if (msg.IsCtlColor()) {
    // The list and the edit part take the form's colours.
    msg.result = SendMessageA(GetParent(Handle()), msg.message, msg.wParam, msg.lParam);
    return;
  }
  // An open list is a window of its own and would stay behind, so it is closed before the base
  // handles the move.
  if (msg.message == WM_MOVE) SendMessageA(Handle(), CB_SHOWDROPDOWN, FALSE, 0);

  FormControl::DefWndProc(msg);
}

void FormComboBox::DefCommandProc(owl::Message& msg) {
  if (SendEditCommand(msg.CommandId())) return;
  FormControl::DefCommandProc(msg);
}
