// The tool strip of forms, lists and report windows: a bordered child
// window with a row of small bitmap buttons, gaps and child controls laid
// out by groups. It draws the buttons, tracks presses with the mouse
// captured, repeats held buttons by timer, shows a button's help line while
// it is held, and tells its owner which item was used. Item order, layout
// and states live in its PadModel.
//
// Notices to the owner: a released button as WM_COMMAND (wParam the item
// id) or, with a notify mode, as CPN_NOTIFY with code 0; a right click on a
// control item and the child notifications 1, 0x60 and 0x61 as CPN_NOTIFY.
#pragma once

#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "services/fonts/AppFont.h"
#include "controls/numeric/NumericValue.h"
#include "controls/toolstrip/PadModel.h"
#include "platform/owl/Window.h"

class NumericEdit;

// SendMessage to the owner: wParam the pad id, lParam MAKELPARAM(item id, code).
constexpr UINT CPN_NOTIFY = 2239;
constexpr int kPadCodeClick = 0;
constexpr int kPadCodeRightClick = WM_RBUTTONDOWN;
constexpr UINT kPadRepeatTimer = 100;
constexpr UINT kPadFirstRepeatMs = 500;
constexpr UINT kPadRepeatMs = 125;
constexpr int kPadDefaultHeight = 28;

class ControlPad : public owl::Window {
 public:
  // Height 0 means 28; the pad is that high plus its borders. The owner gets
  // button notices as WM_COMMAND until SetOwner gives another mode.
  ControlPad(owl::Window* parent, int id, owl::Window* owner, int height = 0);
  ~ControlPad() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "ControlPad"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  // Restores saved items and removes all, keeping the controls, which go
  // with the window.
  void Destroy() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
  void DefChildProc(owl::Message& msg) override;

  virtual void SetOwner(owl::Window* owner, int mode);
  virtual void SaveItems();
  virtual void RestoreItems();
  virtual int GetExtent() const { return model_.Extent(); }
  virtual int FindItem(int id) const { return model_.FindItem(id); }
  virtual int FindGroup(int id) const { return model_.FindGroup(id); }
  // Places the control windows by their items; nothing while automatic
  // layout is off. Without useHeight, or with height 0, the window's height.
  virtual void LayoutControls(bool useHeight, int height, bool repaint);
  virtual int AddGroup(int id, uint32_t flags, int position);
  // Removes the group's items and the group; answers how many items went.
  virtual int RemoveGroup(int id);
  virtual int AppendItem(int id, unsigned bitmapId, int image, uint32_t flags, int32_t value, int group);
  // -1 when the bitmap cannot be loaded; the pad is then unchanged.
  virtual int AddItem(int id, unsigned bitmapId, int image, int position, uint32_t flags, int32_t value,
                      int group);
  virtual void RemoveItem(int id, bool relayout);
  virtual void SetItemState(int id, int32_t state);
  virtual int32_t GetItemValue(int id) const;
  // For a button with a bitmap: new id and image, the state unless
  // kPadKeepState, the flags when not 0; redraws it.
  virtual void SetItem(int id, int newId, int image, uint32_t flags = 0, int32_t value = kPadKeepState);
  virtual void AddSpace(int width, int group, int id);
  virtual void InsertSpace(int position, int width, int group, int id);
  virtual void RemoveAll(bool keepControls = false);
  virtual void TruncateItems(int index);
  virtual void SetAutoLayout(bool on, bool relayout);
  virtual int InsertItem(const PadItem& item, int position);
  // A child control made by the caller (with the pad as parent object).
  virtual int AddControl(int id, owl::Window* control, int position = -1, int group = -1);
  // A control the pad made itself; flags CPI_CONTROL | CPI_OWNED.
  virtual int CreateChildControl(int id, uint32_t flags, owl::Window* control, int position, int group);
  // A numeric edit made from its description, width x height (24 when 0).
  virtual int AddNumericEditFromSpec(int id, const NumericEditSpec& spec, int width, int height, int position,
                                     int group);
  // A numeric edit with the value 0; the 32-bit argument is not used.
  virtual int AddNumericEdit(int id, int32_t unused, const char* unitSuffix, int width, int height,
                             int32_t step, int decimals, int32_t min, int32_t max, int position, int group);
  virtual int ButtonFromPoint(int x, int y) const;
  virtual int ControlFromPoint(POINT point) const;
  virtual int ControlIdFromPoint(int x, int y) const;
  virtual void RemoveItemsById(int id);
  // For a numeric edit the pad made: its SetValue (value, no notice); 0
  // without one.
  virtual int SendToControl(int id, int32_t value);
  // For a numeric edit the pad made: its value after taking over typed
  // text; 0 without one.
  virtual int32_t GetControlValue(int id);
  virtual void SetControlText(int id, const char* text);
  virtual void ForceLayout();
  virtual void DrawButton(HDC dc, int index, bool pressed);
  virtual void ComputeItemRects();

  // The answer to WM_MOUSEACTIVATE for a click of `button` at the point
  // (client coordinates): over a control item a right click goes to the
  // owner and is eaten, a left click is the control's (0); -1 elsewhere,
  // for the default handling.
  LRESULT MouseActivateAt(POINT point, UINT button);

  const PadModel& Model() const { return model_; }
  int PadId() const { return padId_; }
  int OffsetY() const { return offsetY_; }
  // The loaded strips, one handle per resource id.
  int BitmapCount() const { return static_cast<int>(bitmaps_.size()); }

 protected:
  void WMLButtonDown(owl::Message& msg);
  void WMLButtonUp(owl::Message& msg);
  void WMTimer(owl::Message& msg);
  void WMMouseMove(owl::Message& msg);
  void WMSetCursor(owl::Message& msg);
  void WMMouseActivate(owl::Message& msg);

 private:
  using Bitmaps = std::vector<std::pair<unsigned, HBITMAP>>;

  HBITMAP BitmapFor(unsigned bitmapId) const;
  void ReleaseBitmap(unsigned bitmapId);
  // Destroys the window of a removed control item: a control the pad made
  // goes with its object.
  void DropControl(const PadItem& item);
  void MeasureControl(PadItem& item) const;
  NumericEdit* OwnedEdit(int id) const;
  void Redraw(const std::vector<int>& indexes);
  void Notify(int id, int code);
  void ShowButtonHelp(int id, bool closed);
  void EnsureFont();
  RECT WindowRectOf(const Rect& rect) const;

  PadModel model_;
  std::unique_ptr<AppFont> font_;
  owl::Window* owner_;
  int padId_;
  int notifyMode_ = 0;
  Bitmaps bitmaps_;
  Bitmaps savedBitmaps_;
  int contentHeight_;
  int offsetX_ = 0;
  int offsetY_ = 0;
  bool repeatTimer_ = false;
  bool autoLayout_ = true;
};
