/*
 * Runs a strip window whose items live in model_: a mouse message goes to the model, which answers
 * what to redraw and whether to notify, and the pad then draws, handles the capture and timer, and
 * sends messages. Item rectangles are kept in strip coordinates and shifted by offsetX_ and
 * offsetY_ for drawing, button hits and placing child windows. Bitmaps are loaded when an item
 * first needs them and freed once no current item uses them, so an item must leave the model
 * before its bitmap is released. Saving sets items and bitmaps aside together, and restoring
 * brings both back.
 */
#include "controls/toolstrip/ControlPad.h"

#include <algorithm>

#include "services/fonts/FontSpec.h"
#include "controls/numeric/NumericEdit.h"
#include "platform/owl/Application.h"

namespace {

constexpr int kImageWidth = 21;
constexpr int kImageHeight = 16;

// Without an application object the running executable's own module serves for the bitmap
// resources.
HINSTANCE ModuleInstance() {
  owl::Application* app = owl::Application::Current();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

// LineTo leaves out its end pixel, so the third point must lie one pixel beyond the last one to be
// drawn. The corner at the second point is drawn by the second LineTo.
void Line(HDC dc, int x1, int y1, int x2, int y2, int x3, int y3) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  LineTo(dc, x3, y3);
}

// The pad's own numeric edit. The pad eats a right button press on a
// control and tells its owner; the release still reaches the edit, and its
// default processing would open the edit's context menu. A menu asked for
// from the keyboard (lParam -1) stays the edit's. Enter takes the typed
// value at once, as leaving the edit does.
class PadNumericEdit : public NumericEdit {
 public:
  using NumericEdit::NumericEdit;
  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&NumericEdit::ClassMap(),
                                     {
                                         owl::OnMessage(WM_CONTEXTMENU, &PadNumericEdit::WMContextMenu),
                                         owl::OnMessage(WM_KEYDOWN, &PadNumericEdit::WMKeyDown),
                                         owl::OnMessage(WM_CHAR, &PadNumericEdit::WMChar),
                                     });
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

 private:
  void WMContextMenu(owl::Message& msg) {
    if (msg.lParam == -1)
      DefWndProc(msg);
    else
      msg.result = 0;
  }
  void WMKeyDown(owl::Message& msg) {
    if (msg.wParam != VK_RETURN) {
      DefWndProc(msg);
      return;
    }
    ReadValue(true);
    // Selects the whole text, so that the next typed character replaces the value just taken.
    SendMessageA(Handle(), EM_SETSEL, 0, -1);
    msg.result = 0;
  }
  // The edit would beep at the Enter character.
  void WMChar(owl::Message& msg) {
    if (msg.wParam == '\r')
      msg.result = 0;
    else
      DefWndProc(msg);
  }
};

}  // namespace

// contentHeight_ counts both borders because LayoutControls compares it with a height from
// GetWindowRect, which includes them. With height 0 and borders one pixel thick it is 28 + 2 = 30.
ControlPad::ControlPad(owl::Window* parent, int id, owl::Window* owner, int height)
    : owl::Window(parent, nullptr),
      owner_(owner),
      padId_(id),
      contentHeight_((height == 0 ? kPadDefaultHeight : height) + 2 * GetSystemMetrics(SM_CXBORDER)) {
  attr.style = WS_CHILD | WS_BORDER;
  attr.x = 0;
  attr.y = 0;
  attr.w = 0;
  attr.h = contentHeight_;
  attr.id = id;
}

// Both lists can hold handles when the pad goes while a set of items is still put aside.
ControlPad::~ControlPad() {
  for (auto& entry : bitmaps_) DeleteObject(entry.second);
  for (auto& entry : savedBitmaps_) DeleteObject(entry.second);
}

const owl::MessageMap& ControlPad::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(WM_LBUTTONDOWN, &ControlPad::WMLButtonDown),
                                       owl::OnMessage(WM_LBUTTONUP, &ControlPad::WMLButtonUp),
                                       owl::OnMessage(WM_TIMER, &ControlPad::WMTimer),
                                       owl::OnMessage(WM_MOUSEMOVE, &ControlPad::WMMouseMove),
                                       owl::OnMessage(WM_SETCURSOR, &ControlPad::WMSetCursor),
                                       owl::OnMessage(WM_MOUSEACTIVATE, &ControlPad::WMMouseActivate),
                                   });
  return map;
}

void ControlPad::GetWindowClass(WNDCLASSA& wc) {
  owl::Window::GetWindowClass(wc);
  // Without these styles a change of size does not invalidate the whole strip. The brush set below
  // is read back by DrawButton as the colour of a button's face.
  wc.style &= ~(CS_HREDRAW | CS_VREDRAW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
}

// Controls added before the pad had a window were made with it.
void ControlPad::SetupWindow() {
  owl::Window::SetupWindow();
  SetWindowLongPtrA(Handle(), GWLP_ID, padId_);
  for (int i = 0; i < model_.Count(); ++i) {
    // This is a copy, so the measured size has to be written back with SetControlSize, which also
    // moves the items behind it.
    PadItem item = model_.Item(i);
    if (!item.IsControl()) continue;
    auto* control = static_cast<owl::Window*>(item.control);
    // The font exists only once a control has been added.
    if (font_) control->Send(WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
    MeasureControl(item);
    model_.SetControlSize(i, item.controlWidth, item.controlHeight);
  }
  LayoutControls(false, 0, true);
}

// The saved set comes back first so that one RemoveAll empties the model and frees the bitmaps.
// Controls added since the save are destroyed by RestoreItems; those of the restored set are kept.
void ControlPad::Destroy() {
  if (model_.HasSaved()) RestoreItems();
  RemoveAll(true);
  owl::Window::Destroy();
}

void ControlPad::SetOwner(owl::Window* owner, int mode) {
  owner_ = owner;
  notifyMode_ = mode;
}

// Only one set can be put aside: a second call before RestoreItems changes nothing. The windows of
// the saved controls are not hidden or moved here.
void ControlPad::SaveItems() {
  if (!model_.SaveItems()) return;
  savedBitmaps_.swap(bitmaps_);
  // No handle is lost: savedBitmaps_ is empty whenever nothing is saved, so the swap has already
  // left this list empty.
  bitmaps_.clear();
}

void ControlPad::RestoreItems() {
  if (!model_.HasSaved()) return;
  // Must come before the swap of the bitmap lists: it deletes the handles in bitmaps_, which after
  // the swap would be those of the restored items.
  RemoveAll(false);
  for (const PadItem& item : model_.RestoreItems()) DropControl(item);
  bitmaps_.swap(savedBitmaps_);
  savedBitmaps_.clear();
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

void ControlPad::LayoutControls(bool useHeight, int height, bool repaint) {
  // Returns before the offsets are touched, so while automatic layout is off, drawing and button
  // hits go on with the last ones.
  if (!autoLayout_ || !Handle()) return;
  if (!useHeight || height == 0) {
    RECT r;
    GetWindowRect(Handle(), &r);
    height = r.bottom - r.top;
  }
  offsetX_ = 0;
  // Centres the strip in the window: a height of 40 with a content height of 30 gives 5, and a
  // window lower than the content gives a negative offset.
  offsetY_ = (height - contentHeight_) / 2;
  for (const PadItem& item : model_.Items()) {
    if (!item.IsControl()) continue;
    HWND control = static_cast<owl::Window*>(item.control)->Handle();
    if (!control) continue;
    RECT now;
    GetWindowRect(control, &now);
    // GetWindowRect answers in screen coordinates, while a child is placed in its parent's client
    // coordinates. Mapping both corners makes the two comparable, and a control already in place
    // is not moved again.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&now), 2);
    int x = item.rect.left + offsetX_;
    int y = item.rect.top + offsetY_;
    if (now.left != x || now.top != y)
      SetWindowPos(control, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (repaint) InvalidateRect(Handle(), nullptr, TRUE);
}

int ControlPad::AddGroup(int id, uint32_t flags, int position) {
  return model_.AddGroup(id, flags, position);
}

int ControlPad::RemoveGroup(int id) {
  if (model_.FindGroup(id) < 0) return 0;
  int removed = 0;
  // Runs from the end, so that an erase shifts only items already looked at.
  for (int i = model_.Count() - 1; i >= 0; --i) {
    if (model_.Item(i).group != id) continue;
    // The item has to be out of the model before ReleaseBitmap asks whether the bitmap is in use,
    // or it would count as a user itself and the bitmap would stay loaded.
    PadItem item = model_.RemoveAt(i);
    if (item.IsControl())
      DropControl(item);
    else
      ReleaseBitmap(item.bitmapId);
    ++removed;
  }
  model_.DropGroup(id);
  ComputeItemRects();
  LayoutControls(false, 0, true);
  return removed;
}

int ControlPad::AppendItem(int id, unsigned bitmapId, int image, uint32_t flags, int32_t value, int group) {
  // Position -1 does not have to mean the end: the flags of the item or its group can still place
  // it behind a run of items or by x.
  return AddItem(id, bitmapId, image, -1, flags, value, group);
}

int ControlPad::AddItem(int id, unsigned bitmapId, int image, int position, uint32_t flags, int32_t value,
                        int group) {
  PadItem item;
  item.id = id;
  item.bitmapId = bitmapId;
  item.image = image;
  item.flags = flags;
  item.value = value;
  item.group = group;
  return InsertItem(item, position);
}

int ControlPad::InsertItem(const PadItem& item, int position) {
  // The bitmap is loaded before the model is touched, so a failed load leaves nothing to undo.
  // Items with the same bitmap id share one handle.
  if (item.bitmapId != 0 && !BitmapFor(item.bitmapId)) {
    HBITMAP bitmap = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(item.bitmapId));
    if (!bitmap) return -1;
    bitmaps_.emplace_back(item.bitmapId, bitmap);
  }
  int index = model_.InsertItem(item, position);
  if (Handle()) LayoutControls(false, 0, true);
  return index;
}

HBITMAP ControlPad::BitmapFor(unsigned bitmapId) const {
  for (const auto& entry : bitmaps_)
    if (entry.first == bitmapId) return entry.second;
  return nullptr;
}

void ControlPad::ReleaseBitmap(unsigned bitmapId) {
  // Only current items count. Saved items keep their handles in savedBitmaps_, so one id can be
  // loaded twice while a set is put aside.
  if (bitmapId == 0 || model_.UsesBitmap(bitmapId)) return;
  for (auto it = bitmaps_.begin(); it != bitmaps_.end(); ++it) {
    if (it->first == bitmapId) {
      DeleteObject(it->second);
      bitmaps_.erase(it);
      return;
    }
  }
}

// Deleting an owned control leaves the item's pointer dangling, so pass only an item that has
// already been taken out of the model.
void ControlPad::DropControl(const PadItem& item) {
  if (!item.IsControl()) return;
  auto* control = static_cast<owl::Window*>(item.control);
  if (item.IsOwnedControl())
    delete control;
  else
    control->Destroy();
}

// Takes the first item with the id. With relayout false the others keep their old rectangles until
// these are next computed, which lets several removals share one layout.
void ControlPad::RemoveItem(int id, bool relayout) {
  int index = model_.FindItem(id);
  if (index < 0) return;
  PadItem item = model_.RemoveAt(index);
  if (item.IsControl())
    DropControl(item);
  else
    ReleaseBitmap(item.bitmapId);
  if (relayout) {
    ComputeItemRects();
    if (Handle()) LayoutControls(false, 0, true);
  }
}

// The model answers every button whose state changed, including radio buttons released by this
// one, and just those are redrawn.
void ControlPad::SetItemState(int id, int32_t state) { Redraw(model_.SetItemState(id, state)); }

// An unknown id gives 0, the same as an item whose value is 0. For a gap the value is its width.
int32_t ControlPad::GetItemValue(int id) const {
  int index = model_.FindItem(id);
  return index < 0 ? 0 : model_.Item(index).value;
}

void ControlPad::SetItem(int id, int newId, int image, uint32_t flags, int32_t value) {
  int index = model_.SetItem(id, newId, image, flags, value);
  if (index >= 0) Redraw({index});
}

void ControlPad::AddSpace(int width, int group, int id) { InsertSpace(-1, width, group, id); }

void ControlPad::InsertSpace(int position, int width, int group, int id) {
  InsertItem(model_.MakeGap(width, group, id), position);
}

// The bitmaps go without a check for users, since no item stays. The groups remain defined, so
// items added later can still join them.
void ControlPad::RemoveAll(bool keepControls) {
  for (auto& entry : bitmaps_) DeleteObject(entry.second);
  bitmaps_.clear();
  for (const PadItem& item : model_.TakeAll())
    if (!keepControls) DropControl(item);
  model_.ComputeItemRects();
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

// Keeps the items up to and including index. With five items and index 2, items 4 and 3 go, and
// the strip is repainted from the leftmost edge they had to the right end of the window.
void ControlPad::TruncateItems(int index) {
  bool layout = autoLayout_;
  autoLayout_ = false;
  std::vector<PadItem> removed;
  int left = model_.TruncateAfter(index, removed);
  for (const PadItem& item : removed) {
    if (item.IsControl())
      DropControl(item);
    else
      ReleaseBitmap(item.bitmapId);
  }
  autoLayout_ = layout;
  // A negative edge means nothing was removed. The edge is in strip coordinates, hence the offset
  // added below.
  if (left >= 0 && Handle()) {
    RECT strip;
    GetClientRect(Handle(), &strip);
    strip.left = left + offsetX_;
    InvalidateRect(Handle(), &strip, TRUE);
  }
}

void ControlPad::SetAutoLayout(bool on, bool relayout) {
  autoLayout_ = on;
  if (on && relayout) LayoutControls(false, 0, true);
}

// One font serves all controls of the pad. WM_SETFONT passes a handle without giving up ownership,
// so the font is held in font_ for as long as the pad lives.
void ControlPad::EnsureFont() {
  if (!font_)
    font_ = std::make_unique<AppFont>("MS Sans Serif", 8, kFontBold, nullptr, GetSysColor(COLOR_WINDOWTEXT));
}

int ControlPad::AddControl(int id, owl::Window* control, int position, int group) {
  if (control->attr.h == 0) control->attr.h = kPadControlHeight;
  PadItem item;
  item.id = id;
  item.flags = CPI_CONTROL;
  item.control = control;
  item.group = group;
  item.controlWidth = control->attr.w;
  item.controlHeight = control->attr.h;
  // Before the pad has a window the control gets none either, and SetupWindow sends the font and
  // measures it later.
  if (Handle()) control->Create();
  EnsureFont();
  // The font goes first, because a combo box takes its height from it and MeasureControl reads the
  // resulting window.
  control->Send(WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
  MeasureControl(item);
  int index = InsertItem(item, position);
  control->Show(SW_SHOW);
  return index;
}

int ControlPad::CreateChildControl(int id, uint32_t flags, owl::Window* control, int position, int group) {
  PadItem item;
  item.id = id;
  item.flags = flags;
  item.control = control;
  item.group = group;
  item.controlWidth = control->attr.w;
  item.controlHeight = control->attr.h;
  // The item enters the model with the size from attr, before the control has been created here.
  // The size measured afterwards is put in by SetControlSize, and a second layout moves the
  // windows to match.
  int index = InsertItem(item, position);
  if (Handle()) control->Create();
  EnsureFont();
  control->Send(WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
  MeasureControl(item);
  model_.SetControlSize(index, item.controlWidth, item.controlHeight);
  LayoutControls(false, 0, true);
  control->Show(SW_SHOW);
  return index;
}

// A control is laid out by its window's size once it has one: a drop-down
// combo box is made as high as its open list, which would push the buttons
// out of the strip.
void ControlPad::MeasureControl(PadItem& item) const {
  HWND window = static_cast<owl::Window*>(item.control)->Handle();
  RECT r;
  // Without a window the item keeps the size it was given from the control's attr.
  if (!window || !GetWindowRect(window, &r)) return;
  item.controlWidth = r.right - r.left;
  item.controlHeight = r.bottom - r.top;
}

int ControlPad::AddNumericEditFromSpec(int id, const NumericEditSpec& spec, int width, int height,
                                       int position, int group) {
  NumericValue start(spec);
  auto* edit = new PadNumericEdit(this, id, start.Value(), spec.step, spec.decimals, spec.min, spec.max, 0, 0,
                                  width, height == 0 ? kPadControlHeight : height);
  edit->Configure(start.Value(), spec.decimals, spec.unitSuffix.c_str(), false);
  // All flags are cleared first, so that the edit ends up with exactly those of the description
  // and none of its defaults.
  edit->SetFlags(~0u, false);
  edit->SetFlags(spec.flags, true);
  edit->SetValueList(static_cast<int>(spec.values.size()), spec.values.data());
  return CreateChildControl(id, CPI_CONTROL | CPI_OWNED, edit, position, group);
}

int ControlPad::AddNumericEdit(int id, int32_t, const char* unitSuffix, int width, int height, int32_t step,
                               int decimals, int32_t min, int32_t max, int position, int group) {
  auto* edit = new PadNumericEdit(this, id, 0, step, decimals, min, max, 0, 0, width,
                                  height == 0 ? kPadControlHeight : height);
  int index = CreateChildControl(id, CPI_CONTROL | CPI_OWNED, edit, position, group);
  edit->SetUnitSuffix(unitSuffix);
  edit->SetValue(edit->Value(), false);
  return index;
}

NumericEdit* ControlPad::OwnedEdit(int id) const {
  int index = model_.FindItem(id);
  // A control the caller made is refused here, even if it is a numeric edit. An owned control of
  // another kind turns into null in the cast below.
  if (index < 0 || !model_.Item(index).IsOwnedControl()) return nullptr;
  return dynamic_cast<NumericEdit*>(static_cast<owl::Window*>(model_.Item(index).control));
}

int ControlPad::SendToControl(int id, int32_t value) {
  NumericEdit* edit = OwnedEdit(id);
  return edit ? edit->SetValue(value, false) : 0;
}

int32_t ControlPad::GetControlValue(int id) {
  NumericEdit* edit = OwnedEdit(id);
  return edit ? edit->ReadValue(false) : 0;
}

int ControlPad::ButtonFromPoint(int x, int y) const {
  return model_.ButtonFromPoint(x, y, offsetX_, offsetY_);
}

int ControlPad::ControlFromPoint(POINT point) const { return model_.ControlFromPoint(point.x, point.y); }

int ControlPad::ControlIdFromPoint(int x, int y) const {
  int index = ControlFromPoint(POINT{x, y});
  return index < 0 ? 0 : model_.Item(index).id;
}

// Removes every item with the id, where RemoveItem takes only the first, and goes from the end so
// that the indexes still to come stay valid.
void ControlPad::RemoveItemsById(int id) {
  for (int i = model_.Count() - 1; i >= 0; --i) {
    if (model_.Item(i).id != id) continue;
    PadItem item = model_.RemoveAt(i);
    if (item.IsControl())
      DropControl(item);
    else
      ReleaseBitmap(item.bitmapId);
  }
  ComputeItemRects();
  LayoutControls(false, 0, true);
}

void ControlPad::SetControlText(int id, const char* text) {
  int index = model_.FindItem(id);
  if (index < 0 || !model_.Item(index).IsControl()) return;
  static_cast<owl::Window*>(model_.Item(index).control)->SetCaption(text);
}

void ControlPad::ForceLayout() {
  // LayoutControls does nothing while automatic layout is off, so it is switched on for this one
  // call and then put back as it was.
  bool layout = autoLayout_;
  autoLayout_ = true;
  LayoutControls(false, 0, true);
  autoLayout_ = layout;
}

void ControlPad::ComputeItemRects() { model_.ComputeItemRects(); }

RECT ControlPad::WindowRectOf(const Rect& rect) const {
  return RECT{rect.left + offsetX_, rect.top + offsetY_, rect.right + offsetX_, rect.bottom + offsetY_};
}

// The look of a button, its rectangle 25 x 20 inside a black frame:
//   highlight  (l+1, b-3) up to (l+1, t+1), across to (l+22, t+1); white
//              when up, the shadow colour when pressed
//   shadow     (l+1, b-2) to (l+23, b-2), up to (l+23, t+1); when up only
//   face       21 x 16 at (l+2, t+2), one pixel right and down when pressed
void ControlPad::DrawButton(HDC dc, int index, bool pressed) {
  const PadItem& item = model_.Item(index);
  RECT r = WindowRectOf(item.rect);
  const int l = r.left;
  const int t = r.top;
  const int b = r.bottom;
  HBRUSH face = reinterpret_cast<HBRUSH>(GetClassLongPtrA(Handle(), GCLP_HBRBACKGROUND));
  HPEN shadowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  // A pressed button has its top and left edges drawn in the shadow colour, so both cases share
  // the Line call below.
  HPEN old = static_cast<HPEN>(SelectObject(dc, pressed ? shadowPen : GetStockObject(WHITE_PEN)));
  if (pressed) {
    // The face moves: clear what it leaves and the shadow it covers.
    RECT inner{l + 2, t + 2, l + 24, b - 1};
    FillRect(dc, &inner, face);
  }
  // Going to l + 23 colours pixels up to l + 22, as LineTo stops one short. In the same way the
  // shadow's end at t draws up to t + 1.
  Line(dc, l + 1, b - 3, l + 1, t + 1, l + 23, t + 1);
  if (!pressed) {
    SelectObject(dc, shadowPen);
    Line(dc, l + 1, b - 2, l + 23, b - 2, l + 23, t);
  }
  // The old pen has to be selected back first, since a pen still selected into a device context
  // cannot be deleted properly.
  SelectObject(dc, old);
  DeleteObject(shadowPen);
  HBITMAP bitmap = BitmapFor(item.bitmapId);
  if (!bitmap) return;
  const int shift = pressed ? 1 : 0;
  RECT faceRect{l + 2 + shift, t + 2 + shift, l + 2 + shift + kImageWidth, t + 2 + shift + kImageHeight};
  FillRect(dc, &faceRect, face);
  // A disabled button shows an empty face: the fill above has wiped its image and none is copied.
  if (item.IsDisabled()) return;
  int image = item.image;
  // The image for the down state stands right after the one for the up state. A toggle with image
  // 3 that is down shows image 4, copied from x = 4 * 21 = 84 of the strip.
  if ((item.flags & (CPI_TOGGLE | CPI_RADIO)) != 0 && item.value == kPadDown) ++image;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(dc, faceRect.left, faceRect.top, kImageWidth, kImageHeight, memory, image * kImageWidth, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

// The black frame is drawn only here, as pressing and releasing do not change it. Child controls
// are windows and paint themselves.
void ControlPad::Paint(HDC dc, bool, PAINTSTRUCT& ps) {
  for (int i = 0; i < model_.Count(); ++i) {
    const PadItem& item = model_.Item(i);
    if (!item.IsButton()) continue;
    RECT r = WindowRectOf(item.rect);
    RECT meet;
    if (!IntersectRect(&meet, &r, &ps.rcPaint)) continue;
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawButton(dc, i, i == model_.Pressed());
  }
}

// Draws at once instead of invalidating, so a press shows without waiting for WM_PAINT. After the
// model's Release no button counts as pressed, so the one let go is drawn up.
void ControlPad::Redraw(const std::vector<int>& indexes) {
  if (!Handle() || indexes.empty()) return;
  HDC dc = GetDC(Handle());
  for (int index : indexes) DrawButton(dc, index, index == model_.Pressed());
  ReleaseDC(Handle(), dc);
}

// SendMessage returns only after the owner has handled the notice, and the owner may change the
// items meanwhile, so callers fetch the id first and notify last. Ids are cut to 16 bits: 70000
// would arrive as 4464.
void ControlPad::Notify(int id, int code) {
  if (!owner_ || !owner_->Handle()) return;
  if (notifyMode_ != 0 || code != kPadCodeClick)
    SendMessageA(owner_->Handle(), CPN_NOTIFY, static_cast<WPARAM>(padId_),
                 MAKELPARAM(static_cast<WORD>(id), static_cast<WORD>(code)));
  else
    SendMessageA(owner_->Handle(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

// The help line of a held button is the menu help of its command: the main
// window answers WM_MENUSELECT with the string-table text of the id.
void ControlPad::ShowButtonHelp(int id, bool closed) {
  owl::Application* app = owl::Application::Current();
  owl::Window* main = app ? app->MainWindow() : nullptr;
  if (!main || !main->Handle()) return;
  // Flags of 0xFFFF with no menu handle are the Windows sign that a menu has closed, which ends
  // the help line.
  WPARAM wParam = closed ? MAKEWPARAM(0, 0xFFFF) : MAKEWPARAM(static_cast<WORD>(id), 0);
  SendMessageA(main->Handle(), WM_MENUSELECT, wParam, 0);
}

// A press lasts from the button-down to the button-up, with the mouse
// captured; a repeating button runs timer 100 meanwhile.
void ControlPad::WMLButtonDown(owl::Message& msg) {
  POINT p = msg.Point();
  // A press on a disabled button, a gap or empty space gives -1 and starts nothing.
  int index = model_.Press(p.x, p.y, offsetX_, offsetY_);
  msg.result = 0;
  if (index < 0) return;
  const PadItem& item = model_.Item(index);
  ShowButtonHelp(item.id, false);
  Redraw({index});
  // With the capture the button-up arrives even when the mouse has left the window.
  SetCapture(Handle());
  if ((item.flags & CPI_REPEAT) != 0) {
    SetTimer(Handle(), kPadRepeatTimer, kPadFirstRepeatMs, nullptr);
    repeatTimer_ = true;
  }
}

void ControlPad::WMTimer(owl::Message& msg) {
  msg.result = 0;
  if (msg.wParam != kPadRepeatTimer || model_.Pressed() < 0) return;
  int id = model_.Item(model_.Pressed()).id;
  // Only the first tick answers true. Setting a timer with the same id replaces it, so the notices
  // come about 500, 625 and 750 ms after the press, and so on.
  if (model_.RepeatTick()) SetTimer(Handle(), kPadRepeatTimer, kPadRepeatMs, nullptr);
  Notify(id, kPadCodeClick);
}

void ControlPad::WMLButtonUp(owl::Message& msg) {
  msg.result = 0;
  // Done before the check for a pressed button, because removing the held item clears that index
  // while the timer still runs.
  if (repeatTimer_) {
    KillTimer(Handle(), kPadRepeatTimer);
    repeatTimer_ = false;
  }
  if (model_.Pressed() < 0) return;
  // Read before Release, which forgets the pressed button.
  int id = model_.Item(model_.Pressed()).id;
  ShowButtonHelp(0, true);
  POINT p = msg.Point();
  PadRelease release = model_.Release(p.x, p.y, offsetX_, offsetY_);
  Redraw(release.redraw);
  // The capture is given up before the owner hears of the click, so that it can open a window or
  // take the mouse itself.
  ReleaseCapture();
  if (release.notify) Notify(id, kPadCodeClick);
}

void ControlPad::WMMouseMove(owl::Message& msg) { msg.result = 0; }

void ControlPad::WMSetCursor(owl::Message& msg) {
  // A child's default handling asks its parent first. FALSE lets the child go on and set its own
  // cursor, such as the text cursor of an edit.
  if (reinterpret_cast<HWND>(msg.wParam) != Handle())
    msg.result = FALSE;
  else
    DefWndProc(msg);
}

// Every click on a child window asks its parent first. A right click on a
// control item is the owner's (its pop-up menu) and never reaches the
// control; a left click is the control's, so that its text can be edited.
LRESULT ControlPad::MouseActivateAt(POINT point, UINT button) {
  int index = ControlFromPoint(point);
  if (index < 0) return -1;
  if (button == WM_RBUTTONDOWN) {
    Notify(model_.Item(index).id, kPadCodeRightClick);
    return MA_NOACTIVATEANDEAT;
  }
  return 0;
}

void ControlPad::WMMouseActivate(owl::Message& msg) {
  UINT button = HIWORD(msg.lParam);
  bool click = button == WM_LBUTTONDOWN || button == WM_LBUTTONDBLCLK || button == WM_RBUTTONDOWN;
  if (LOWORD(msg.lParam) == HTCLIENT && click) {
    POINT p;
    // The message carries the hit code and the mouse message but no position, so the cursor is
    // asked for it.
    GetCursorPos(&p);
    ScreenToClient(Handle(), &p);
    LRESULT answer = MouseActivateAt(p, button);
    // The MA_ codes are positive and a left click on a control gives 0, so -1 cannot be mistaken
    // for an answer.
    if (answer >= 0) {
      msg.result = answer;
      return;
    }
  }
  DefWndProc(msg);
}

void ControlPad::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    int code = msg.NotifyCode();
    // These codes go on as CPN_NOTIFY whatever the notify mode, and end here even without an
    // owner.
    if (code == 1 || code == 0x60 || code == 0x61) {
      if (owner_ && owner_->Handle())
        SendMessageA(owner_->Handle(), CPN_NOTIFY, static_cast<WPARAM>(padId_),
                     MAKELPARAM(static_cast<WORD>(msg.CommandId()), static_cast<WORD>(code)));
      msg.result = 0;
      return;
    }
  }
  owl::Window::DefChildProc(msg);
}
