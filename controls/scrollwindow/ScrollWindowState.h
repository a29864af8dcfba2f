// The row engine of a ScrollWindow list control: it holds only the rows that
// are visible and asks its owner for every row it shows. It decides what to
// ask for, which rows are shown, where the thumb sits, how the five reload
// modes fill the rows and which keys are selected; the window is a thin
// shell that measures fonts, paints what this says and turns messages into
// calls on it. It talks to the window through ScrollHost only.
//
// Keys are 32-bit values chosen by the owner; -1 is no record. With a known
// record count the keys are taken as the ordinal positions 0 .. count - 1
// (the thumb sits at row 0's key); with an unknown count the thumb has the
// three places 0 (at the first record), 1 (somewhere in between) and 2 (at
// the last record).
//
// States:
//   unloaded --Refresh/Reload (or a key action)--> loaded
//   loaded: busy while ReloadRows runs; rows are not drawn while busy.
//   The rows never outnumber the visible rows; the current row, when there
//   is one, is a loaded row; the selected key may be scrolled out of view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/scrollwindow/KeySet.h"
#include "controls/scrollwindow/ScrollHost.h"
#include "controls/scrollwindow/ScrollProtocol.h"
#include "controls/scrollwindow/TabStops.h"

class ScrollInput;

class ScrollWindowState {
 public:
  // A loaded row: the owner's answer with the control's own copy of the text.
  struct Row {
    int32_t key = kNoKey;
    std::string text;
    uint32_t colour = 0;
    void* font = nullptr;
    uint16_t reserved = 0;
  };

  // What the selection was at the start of an action.
  struct SelectionMark {
    int32_t key;
    unsigned version;
  };

  static constexpr int kRulerHeight = 16;

  // `style` is the window style; `scrollBarWidth` the width of a vertical
  // scroll bar, added to the row width.
  ScrollWindowState(ScrollHost& host, uint32_t style, int scrollBarWidth);
  ~ScrollWindowState();
  ScrollWindowState(const ScrollWindowState&) = delete;
  ScrollWindowState& operator=(const ScrollWindowState&) = delete;

  // False when one of the arrays could not be allocated.
  bool IsAllocated() const { return tabs_.IsAllocated() && selection_.IsAllocated(); }

  // Fonts, as the window measured them: the average character width and the
  // line height (height plus external leading). The header's are the row's
  // when there is no header font. Both recompute the tab pixels and lay out.
  void SetRowMetrics(int charWidth, int lineHeight);
  void SetHeaderMetrics(int charWidth, int lineHeight);
  // Both at once, without a layout (creation).
  void SetMetrics(int rowCharWidth, int rowLineHeight, int headerCharWidth, int headerLineHeight);

  // The control messages.
  void SetHeader(const char* text);
  void SetCount(int32_t count);
  int SelectMulti(bool keep, int32_t key);
  int Select(int32_t key);
  int32_t Count() const { return count_; }
  int32_t SelectedKey() const { return multiSelect_ ? kNoKey : selectedKey_; }
  int SelectedCount() const { return multiSelect_ ? selection_.Count() : -1; }
  // Copies the first min(n, count) selected keys; -1 in single selection.
  // REQUIRES: keys holds n keys.
  int GetSelectedKeys(int32_t* keys, int n) const;
  bool IsKeySelected(int32_t key) const;
  void ShowRuler(bool show);
  // REQUIRES: pairs holds n pairs.
  void SetTabs(const int16_t* pairs, int n);
  const TabStops& Tabs() const { return tabs_; }
  void SetRowWidth(int characters);
  // SWM_REFRESH (mode and flags, row index or key) and SWM_RELOAD; both
  // notify a selection change and answer 1.
  int Refresh(int modeAndFlags, int32_t argument);
  int Reload() { return Refresh(kReloadFirst, 0); }
  void SetGridLines(bool on);
  int32_t TopKey() const;
  // Re-reads the key's row: 0 when it is not loaded (nothing asked), else 1.
  int RefreshKey(int32_t key);
  // Index of the loaded row holding the key, -1.
  int FindKey(int32_t key) const;
  // Zone of a client point: kHitRuler, kHitHeader or kHitRows.
  int HitZone(int y) const;

  // Lays the control out for its client rectangle (after a size, font,
  // header, tab, ruler, style or row width change); a layout that runs
  // while another one runs does nothing.
  void Layout();

  // Focus: draws or removes the focus rectangle once loaded and notifies.
  void FocusChanged(bool gotFocus);
  // Removes the focus rectangle before the window paints over it; shows it
  // again once the paint has ended.
  void BeforePaint() { ShowFocus(false); }
  void AfterPaint() { ShowFocus(true); }

  // What the painter reads.
  const std::vector<Row>& Rows() const { return rows_; }
  bool Busy() const { return busy_; }
  bool Loaded() const { return loaded_; }
  bool GridLines() const { return (style_ & SWS_GRIDLINES) != 0; }
  int VisibleRows() const { return visibleRows_; }
  int RowHeight() const { return rowHeight_; }
  const Rect& RowsRect() const { return rowsRect_; }
  const Rect& Client() const { return client_; }
  int HorizontalPos() const { return hPos_; }
  int HorizontalRange() const { return hRange_; }
  int RulerHeight() const { return rulerHeight_; }
  int HeaderHeight() const { return headerHeight_; }
  int HeaderLines() const { return headerLines_; }
  int HeaderLineHeight() const { return headerLineHeight_; }
  const std::string& HeaderText() const { return headerText_; }
  int RowPixelWidth() const { return rowPixelWidth_; }
  int RowWidthChars() const { return rowWidthChars_; }
  int CurrentIndex() const { return currentIndex_; }
  int32_t CurrentKey() const { return currentKey_; }
  bool IsRowSelected(int r) const { return IsKeySelected(rows_[r].key); }
  // The rectangle of row r in client coordinates, full width.
  Rect RowRect(int r) const;
  // The loaded rows that meet the rectangle: first > last when none.
  void RowsIn(const Rect& area, int& first, int& last) const;
  // The tab being dragged on the ruler (its mark is not drawn), -1 none.
  int DraggedTab() const { return draggedTab_; }

 private:
  friend class ScrollInput;

  // Asks the owner; true with `answer` filled when a record came. A request
  // without an owner is never sent and brings no record.
  bool Ask(int message, int32_t referenceKey, Row& answer);
  void FillForwards();
  void FillBackwards();
  // The reload of SWM_REFRESH, without its selection notice.
  void ReloadRows(int modeAndFlags, int32_t argument);
  void EndReload();
  // Scrolls by n rows (n < 0 up), asking only for the rows that come into view.
  void ScrollRows(int n, bool keepCurrent);
  void SetCurrent(int i);
  void MoveCurrent(int d, bool select);
  void UpdateSelection();
  void ToggleCurrent();
  // Moves the current row to the key, loading it when it is not loaded.
  void SelectKey(int32_t key);
  void ShowFocus(bool on);
  void InvalidateRow(int r);
  void ComputeTabPixels();
  int TabCharWidth() const;
  void SetThumb(int position);

  SelectionMark BeginAction();
  void EndAction(const SelectionMark& mark);
  void NotifyIfChanged(const SelectionMark& mark);

  ScrollHost& host_;
  uint32_t style_;
  bool multiSelect_;
  bool trackThumb_;
  int scrollBarWidth_;
  Rect client_;
  int32_t count_ = kNoKey;
  int rowWidthChars_ = 255;
  bool loaded_ = false;
  bool busy_ = false;
  Rect rowsRect_;
  int rowCharWidth_ = 1;
  int rowLineHeight_ = 1;
  int headerCharWidth_ = 1;
  int headerLineHeight_ = 1;
  int rowHeight_ = 1;
  int rowPixelWidth_ = 0;
  int visibleRows_ = 0;
  int hRange_ = 0;
  int hPos_ = 0;
  std::vector<Row> rows_;
  int headerHeight_ = 0;
  int headerLines_ = 0;
  std::string headerText_;
  int rulerHeight_ = 0;
  TabStops tabs_;
  int rulerMenuTab_ = -1;
  int draggedTab_ = -1;
  int currentIndex_ = -1;
  int32_t currentKey_ = kNoKey;
  bool focusShown_ = false;
  Rect focusDrawn_;  // where the shown focus rectangle was drawn
  int32_t selectedKey_ = kNoKey;
  KeySet selection_;
  unsigned selectionVersion_ = 0;  // counts changes of the selection set
  int actionDepth_ = 0;

  // One layout at a time in the program: the WM_SIZE a layout causes by
  // showing or hiding a scroll bar is ignored.
  static bool inLayout_;
};
