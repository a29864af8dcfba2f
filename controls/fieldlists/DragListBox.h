// An owner-drawn list box of a dialog resource whose entries are item
// objects: it draws their texts in tab-stop columns with gadget columns
// beside them, lets the user reorder entries by dragging and drag them into
// a partner list, and reports every change to its parent with message 1779
// and a DragListNotify record. The list owns its items: an entry that goes
// takes its item with it unless it was detached.
//
// A mouse gesture, from button-down to button-up, keeps a DragState:
//   button-down on a gadget       the gadget is pressed; the button-up goes to it
//   button-down on an entry       selected; dragging when options allow it
//   moves while dragging          cursors, the drop line, the list under the cursor
//   button-up while dragging      reorder here, or hand the entry to the drag target
// Gadget changes during a gesture are queued and reported after it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "services/fonts/AppFont.h"
#include "base/RtString.h"
#include "controls/fieldlists/DragListItem.h"
#include "platform/owl/ListBox.h"

class DragListBox;

// Sent (never posted) to the parent: wParam the list's id, lParam a DragListNotify.
constexpr UINT kDragListNotify = WM_USER + 755;

// Notification codes.
constexpr int kDragListAdded = 1;
constexpr int kDragListInserted = 2;
constexpr int kDragListDeleted = 4;
constexpr int kDragListMoved = 8;
constexpr int kDragListDeleting = 0x14;
constexpr int kDragListGadget = 0x0400;
constexpr uint16_t kDragListDefaultMask = 0x061F;
// Mask bit: SetSelIndex also sends LBN_SELCHANGE to the parent.
constexpr uint16_t kDragListNotifySelChange = 0x0200;

// Options.
constexpr uint16_t kDragReorder = 0x0001;
constexpr uint16_t kDragOut = 0x0002;
constexpr uint16_t kDragRemoveOnDrop = 0x0004;
constexpr uint16_t kDragDuplicates = 0x0010;
constexpr uint16_t kDragNoHighlight = 0x0100;
constexpr uint16_t kDragAlwaysHighlight = 0x0200;
constexpr uint16_t kDragAppendSorted = 0x0400;

constexpr int kDragGadgetColumns = 6;
constexpr int kDragCursorMove = 1210;
constexpr int kDragCursorNoDrop = 1211;

struct DragListNotify {
  DragListBox* list;
  int16_t code;
  int16_t index;
  int16_t otherIndex;  // code 8: where the entry came from; else -1
  uint32_t extra;      // code 0x0400: column (low word), new state (high word)
  DragListItem* item;
};

struct DragState {
  int dropIndex = -1;           // the entry under the cursor
  bool gadgetTook = false;      // a gadget took the button-down; the mouse is captured
  DragListBox* list = nullptr;  // the list under the cursor: this one, the target or none
  POINT point{0, 0};
  UINT message = 0;
  bool dragging = false;
  bool reordering = false;
  bool cursorMoved = false;
  int startIndex = -1;
  int lineIndex = -1;  // the entry that shows the drop line
};

struct GadgetChange {
  int kind;  // 1: a gadget changed
  DragListItem* item;
  int column;
  int state;
};

class DragListBox : public owl::ListBox {
 public:
  // The list box of the parent's dialog resource with that id; the resource
  // gives the owner-draw and sort styles.
  DragListBox(owl::Window* parent, int resourceId, uint16_t options);
  ~DragListBox() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;
  void DrawItem(DRAWITEMSTRUCT& item) override;
  // Entries are ItemHeight() high and the list's inner width wide.
  bool MeasureItem(MEASUREITEMSTRUCT& item) override;

  virtual int SetSelIndex(int index);
  virtual int InsertString(const string& text, int index);
  virtual int AddString(const string& text);
  virtual int AddItem(DragListItem* item);
  virtual int InsertItem(DragListItem* item, int index);
  virtual int DeleteString(int index);
  virtual void DeleteItem(int index);
  virtual DragListItem* CreateItem(const string& text);
  virtual std::unique_ptr<GadgetArray> CreateGadgets();
  virtual void SetColumnGadget(unsigned bitmapId, int state, int xOffset, int column, int cellWidth);
  virtual DragListItem* GetItem(int index) const;
  virtual DragListItem* DetachItem(int index);
  virtual int ReplaceItem(int index, DragListItem* item);
  virtual string GetItemText(int index) const;
  // Copies the entry's text with its terminating zero, at most size - 1
  // characters; the length copied, -1 when there is no item.
  virtual int CopyItemText(char* buffer, int size, int index) const;
  virtual int CopySelText(char* buffer, int size) const;
  virtual int GetItemTextLength(int index) const;
  virtual int FindText(const string& text, int start, bool exact) const;
  virtual int FindString(const string& text, int start) const;
  virtual int FindExactString(const string& text, int start) const;
  // On WM_DELETEITEM: deletes the entry's item; whether it was selected.
  virtual bool WMDeleteItem(DELETEITEMSTRUCT& item);
  virtual int CompareItem(const COMPAREITEMSTRUCT& item) const;
  virtual void SetDropSource(DragListBox* list) { dropSource_ = list; }
  virtual void SetDragTarget(DragListBox* list) { dragTarget_ = list; }
  virtual void SetNotifyMask(uint16_t mask) { notifyMask_ = mask; }
  virtual void SetOption(uint16_t bits, bool on);
  virtual void InvalidateItem(int index);
  virtual void ComputeItemHeight();
  virtual int ItemFromPoint(POINT point) const;
  virtual bool UpdateDrag(DragState& state);
  // A gadget change from an item: queued during a gesture, else notified.
  virtual void GadgetEvent(const GadgetChange& change);
  virtual void GetItemRects(const DRAWITEMSTRUCT& item, RECT& textRect, RECT& innerRect);
  virtual void AcceptDrop(DragState& state);
  // Sends the notification when the mask lets it through and answers the
  // parent's reply; 1 otherwise.
  virtual LRESULT Notify(int code, int index, DragListItem* item, uint32_t extra = 0, int otherIndex = -1);

  // Replaces the tab stops (x in the list's client area) and repaints.
  void SetTabStops(int count, const int* positions);
  bool HasTabStops() const { return !tabStops_.empty(); }
  const std::vector<int>& TabStops() const { return tabStops_; }

  int ItemHeight() const { return itemHeight_; }
  int MaxCharWidth() const { return maxCharWidth_; }
  int ListWidth() const { return listWidth_; }
  uint16_t Options() const { return options_; }
  int GadgetColumnCount() const { return gadgetColumns_; }
  bool IsSorted() const { return sorted_; }
  DragListBox* DragTarget() const { return dragTarget_; }
  DragListBox* DropSource() const { return dropSource_; }
  const DragState* Drag() const { return drag_.get(); }
  HFONT ListFont() const { return listFont_.Handle(); }
  // The brush the parent answers for list boxes (the window brush without one).
  HBRUSH ListBrush(HDC dc) const;

 protected:
  void WMLButtonDown(owl::Message& msg);
  void WMLButtonUp(owl::Message& msg);
  void WMMouseMove(owl::Message& msg);

  // Owner-draw parts, for derived lists that draw their own way.
  virtual void DrawEntry(const DRAWITEMSTRUCT& item);
  virtual void DrawFocusFrame(const DRAWITEMSTRUCT& item);
  void DrawTextPieces(HDC dc, const string& text, const RECT& inner, int indent);
  bool IsDragRunning() const { return drag_ && drag_->dragging; }
  // The index of the entry whose item it is, -1.
  int IndexOf(const DragListItem* item) const;

  AppFont listFont_;

 private:
  int PlaceEntry(DragListItem* item, int index, bool insert);
  bool IsDuplicate(const string& text) const;
  void SetDropLine(int index);
  void ReplayGadgetEvents();
  void DeleteAllItems();

  int listWidth_ = 0;
  int itemHeight_ = 0;
  int maxCharWidth_ = 0;
  std::vector<int> tabStops_;
  uint16_t options_;
  bool sorted_ = false;
  bool hasStrings_ = false;
  std::unique_ptr<DragState> drag_;
  DragListBox* dropSource_ = nullptr;
  DragListBox* dragTarget_ = nullptr;
  std::vector<GadgetChange> pendingEvents_;
  int gadgetColumns_ = 0;
  unsigned columnBitmap_[kDragGadgetColumns] = {};
  int columnState_[kDragGadgetColumns] = {};
  int columnOffset_[kDragGadgetColumns] = {};
  int columnCellWidth_[kDragGadgetColumns] = {};
  uint16_t notifyMask_ = kDragListDefaultMask;
};
