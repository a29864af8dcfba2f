/*
 * Keeps a short run of consecutive records in rows_ in step with an owner that hands out one
 * record per request. Changes of header, tabs, ruler, grid lines or row width end in Layout, which
 * derives the rectangles and the number of rows that fit, and reloads when that number grows.
 * ReloadRows and ScrollRows fetch through Ask, extending rows_ at its front or back, then settle
 * the current row, the selection and the thumb. BeginAction and EndAction bracket work that may
 * alter the selection, so that nested steps give one notice.
 */
#include "controls/scrollwindow/ScrollWindowState.h"

#include <algorithm>
#include <utility>

bool ScrollWindowState::inLayout_ = false;

namespace {

constexpr int kThumbTop = 0;
constexpr int kThumbMiddle = 1;
constexpr int kThumbBottom = 2;

}  // namespace

ScrollWindowState::ScrollWindowState(ScrollHost& host, uint32_t style, int scrollBarWidth)
    : host_(host),
      style_(style),
      multiSelect_((style & SWS_MULTISELECT) != 0),
      trackThumb_((style & SWS_TRACKTHUMB) != 0),
      scrollBarWidth_(scrollBarWidth) {
  rows_.reserve(10);
}

ScrollWindowState::~ScrollWindowState() = default;

// ---- Fonts, header, tabs, style ----

void ScrollWindowState::SetMetrics(int rowCharWidth, int rowLineHeight, int headerCharWidth,
                                   int headerLineHeight) {
  // The floor of 1 keeps the divisors valid: Layout and RowsIn divide by a row height built from
  // the line height, and the tab arithmetic divides by a character width.
  rowCharWidth_ = std::max(1, rowCharWidth);
  rowLineHeight_ = std::max(1, rowLineHeight);
  headerCharWidth_ = std::max(1, headerCharWidth);
  headerLineHeight_ = std::max(1, headerLineHeight);
  ComputeTabPixels();
}

// The header values are passed back unchanged. SetMetrics does no layout itself, so the new row
// height takes effect only through the Layout call here.
void ScrollWindowState::SetRowMetrics(int charWidth, int lineHeight) {
  SetMetrics(charWidth, lineHeight, headerCharWidth_, headerLineHeight_);
  Layout();
}

void ScrollWindowState::SetHeaderMetrics(int charWidth, int lineHeight) {
  SetMetrics(rowCharWidth_, rowLineHeight_, charWidth, lineHeight);
  Layout();
}

void ScrollWindowState::SetHeader(const char* text) {
  headerText_ = text ? text : "";
  // Lines are separated by '\r' alone, so "Name\rCity" counts as 2 lines; a null or empty text
  // counts as 0 and takes the header area away.
  headerLines_ = headerText_.empty()
                     ? 0
                     : static_cast<int>(std::count(headerText_.begin(), headerText_.end(), '\r')) + 1;
  // Must run before Layout: the header's presence can change the character width used for tabs,
  // and Layout takes the row width from the last tab's pixel x.
  ComputeTabPixels();
  Layout();
}

void ScrollWindowState::SetTabs(const int16_t* pairs, int n) {
  tabs_.Set(pairs, n);
  ComputeTabPixels();
  Layout();
}

void ScrollWindowState::ShowRuler(bool show) {
  rulerHeight_ = show ? kRulerHeight : 0;
  Layout();
}

void ScrollWindowState::SetGridLines(bool on) {
  style_ = on ? (style_ | SWS_GRIDLINES) : (style_ & ~SWS_GRIDLINES);
  Layout();
}

void ScrollWindowState::SetRowWidth(int characters) {
  rowWidthChars_ = std::clamp(characters, 1, 32767);
  // Dropping every row makes the layout reload from the first record.
  if (visibleRows_ > 0) visibleRows_ = 0;
  Layout();
}

void ScrollWindowState::SetCount(int32_t count) {
  count_ = count < 0 ? kNoKey : count;
  // The last useful top row leaves a full page below it: 100 records with 20 visible rows give a
  // range of 80. An unknown count gives the range 0 to 2 for the three thumb places.
  host_.SetVerticalRange(count_ >= 0 ? std::max(0, count_ - visibleRows_) : kThumbBottom);
}

int ScrollWindowState::TabCharWidth() const {
  // Header and rows share one set of tab pixels, so the wider font decides: with 8 for the header
  // and 6 for the rows, 8 is used, but only while header text is set.
  return headerLines_ > 0 && headerCharWidth_ > rowCharWidth_ ? headerCharWidth_ : rowCharWidth_;
}

void ScrollWindowState::ComputeTabPixels() { tabs_.ComputePixels(TabCharWidth()); }

// ---- Layout ----

void ScrollWindowState::Layout() {
  if (inLayout_) return;
  inLayout_ = true;
  // Kept for the comparison below, which tells whether rows were gained. SetRowWidth zeroes
  // visibleRows_ beforehand so that this reads 0.
  int oldVisible = visibleRows_;
  client_ = host_.ClientRect();
  // Tab stops, when there are some, replace the width in characters. Without them 255 characters
  // of 6 pixels and a scroll bar of 17 give 1547 pixels.
  rowPixelWidth_ = (tabs_.Count() > 0 ? tabs_.LastX() : rowCharWidth_ * rowWidthChars_) + scrollBarWidth_;
  if (style_ & kStyleHScroll) {
    hRange_ = std::max(0, rowPixelWidth_ - client_.Width());
    host_.SetHorizontalRange(hRange_);
    // A wider client shrinks the range, so the position is pulled back before the thumb is set;
    // otherwise the rows would stay scrolled past their right edge.
    hPos_ = std::min(hPos_, hRange_);
    host_.SetHorizontalThumb(hPos_);
    // Showing or hiding the bar changed the client area.
    client_ = host_.ClientRect();
  }
  headerHeight_ = headerLines_ > 0 ? headerLines_ * headerLineHeight_ + 4 : 0;
  rowHeight_ = rowLineHeight_ + (GridLines() ? 2 : 0);
  rowsRect_ = client_;
  rowsRect_.top = client_.top + headerHeight_ + rulerHeight_;
  // Only whole rows count. With a client from 0 to 300, a header of 36, a ruler of 16 and rows of
  // 18 pixels, 248 pixels remain: 13 rows, and rowsRect_ ends at 286.
  visibleRows_ = std::max(0, client_.bottom - rowsRect_.top) / rowHeight_;
  rowsRect_.bottom = rowsRect_.top + visibleRows_ * rowHeight_;
  host_.SetVerticalRange(count_ >= 0 ? std::max(0, count_ - visibleRows_) : kThumbBottom);
  // A smaller window drops rows from the bottom, so the top row stays where it is and nothing is
  // asked of the owner.
  if (static_cast<int>(rows_.size()) > visibleRows_) rows_.resize(visibleRows_);
  if (visibleRows_ > oldVisible && loaded_) {
    // A reload can change the selection, so it runs as an action of its own or as part of one
    // already open. Growing from 10 to 13 rows keeps rows 0 to 9 and asks for what follows row 9;
    // if fewer than 10 were loaded, ReloadRows starts from the first record instead.
    SelectionMark mark = BeginAction();
    if (oldVisible == 0)
      ReloadRows(kReloadFirst, 0);
    else
      ReloadRows(kReloadAfterRow | kReloadKeepCurrent, oldVisible - 1);
    EndAction(mark);
  }
  // Rows may have been dropped or replaced, so the index is looked up again. A current key that is
  // no longer loaded gives -1 but is itself kept, and a later lookup can find it again.
  currentIndex_ = FindKey(currentKey_);
  inLayout_ = false;
  host_.InvalidateAll();
  host_.Update();
}

// ---- Requests ----

bool ScrollWindowState::Ask(int message, int32_t referenceKey, Row& answer) {
  if (!host_.HasOwner()) return false;
  // The same struct carries the reference key out and the record back. A zero result or a key of
  // kNoKey means no record, and `answer` is then left untouched.
  ScrollRow row;
  row.key = referenceKey;
  long result = host_.Request(message, row);
  if (result == 0 || row.key == kNoKey) return false;
  answer.key = row.key;
  answer.text = row.text ? row.text : "";
  answer.colour = row.colour;
  answer.font = row.font;
  answer.reserved = row.reserved;
  return true;
}

void ScrollWindowState::FillForwards() {
  // back() needs a row to continue from, so the caller must have placed the first one. The loop
  // stops at the first refusal, leaving fewer rows than fit.
  while (!rows_.empty() && static_cast<int>(rows_.size()) < visibleRows_) {
    Row next;
    if (!Ask(SWM_GETNEXT, rows_.back().key, next)) break;
    rows_.push_back(std::move(next));
  }
}

void ScrollWindowState::FillBackwards() {
  while (!rows_.empty() && static_cast<int>(rows_.size()) < visibleRows_) {
    Row previous;
    if (!Ask(SWM_GETPREV, rows_.front().key, previous)) break;
    // Each insertion at the front raises the index of the rows already loaded, so indices taken
    // before this call no longer hold; ReloadRows sets currentIndex_ only afterwards.
    rows_.insert(rows_.begin(), std::move(previous));
  }
}

// ---- Reload ----

void ScrollWindowState::SetThumb(int position) { host_.SetVerticalThumb(position); }

// Normalises the mode, keeps the rows up to the reference row if there is one, fetches a first
// record and fills from it in the direction the mode calls for. Current row, selection and thumb
// follow once rows_ is complete.
void ScrollWindowState::ReloadRows(int modeAndFlags, int32_t argument) {
  int mode = modeAndFlags & kReloadModeMask;
  bool keep = (modeAndFlags & kReloadKeepCurrent) != 0;
  host_.ShowWaitCursor(true);
  host_.Notify(SWN_FETCHBEGIN);
  busy_ = true;
  loaded_ = true;

  // The last row kept; -1 keeps none. A row index that is not both visible and loaded turns the
  // request into a reload from the first record.
  int after = -1;
  if (mode == kReloadAfterRow) {
    if (argument >= 0 && argument < visibleRows_ && argument < static_cast<int32_t>(rows_.size()))
      after = argument;
    else
      mode = kReloadFirst;
  } else if (mode < kReloadAfterRow || mode > kReloadAtKeyEnd) {
    mode = kReloadFirst;
  }
  ShowFocus(false);
  rows_.resize(after + 1);
  // False when no row fits or when the kept rows already fill the page; the owner is then asked
  // for nothing.
  bool room = visibleRows_ > static_cast<int>(rows_.size());
  bool unknown = count_ < 0;

  Row row;
  switch (mode) {
    case kReloadAfterRow:
      if (room && Ask(SWM_GETNEXT, rows_.back().key, row)) {
        rows_.push_back(std::move(row));
        FillForwards();
      }
      break;
    case kReloadAtKey:
      if (argument == kNoKey || !room || !Ask(SWM_GETKEY, argument, row)) {
        // Nothing to show: no current row is left behind on a freed row.
        currentIndex_ = -1;
        if (!keep) currentKey_ = kNoKey;
        host_.InvalidateAll();
        EndReload();
        return;
      }
      if (!keep) currentKey_ = row.key;
      rows_.push_back(std::move(row));
      // Forwards first, so that the key lands at the top when enough records follow it. With 10
      // visible rows and key 95 of 0 to 99, this loads 95 to 99 and the backward fill then puts 90
      // to 94 above them.
      FillForwards();
      if (unknown) SetThumb(kThumbMiddle);
      FillBackwards();
      break;
    case kReloadFirst:
      if (room && Ask(SWM_GETFIRST, kNoKey, row)) {
        rows_.push_back(std::move(row));
        FillForwards();
      }
      if (unknown) SetThumb(kThumbTop);
      break;
    case kReloadLast:
      if (room && Ask(SWM_GETLAST, kNoKey, row)) {
        rows_.push_back(std::move(row));
        FillBackwards();
      }
      if (unknown) SetThumb(kThumbBottom);
      break;
    case kReloadAtKeyEnd:
      if (room && argument != kNoKey && Ask(SWM_GETKEY, argument, row)) {
        rows_.push_back(std::move(row));
        // No forward fill here: the record asked for stays the bottom loaded row, with its
        // predecessors above it.
        FillBackwards();
      }
      if (unknown) SetThumb(kThumbMiddle);
      break;
  }

  int loadedCount = static_cast<int>(rows_.size());
  // The key is searched for because a backward fill may have moved its row down. The other modes
  // take the top row, or the bottom one when the rows were filled backwards; with no rows
  // SetCurrent clears the current key.
  if (mode == kReloadAtKey || keep) {
    currentIndex_ = FindKey(currentKey_);
  } else {
    SetCurrent(mode == kReloadAfterRow || mode == kReloadFirst ? 0 : loadedCount - 1);
  }
  // Holding Ctrl moves the current row without touching the selection.
  if (!keep && !host_.CtrlDown()) UpdateSelection();

  if (after >= 0) {
    Rect below = rowsRect_;
    below.top = rowsRect_.top + rowHeight_ * after;
    host_.Invalidate(below);
  } else {
    host_.InvalidateAll();
  }
  // With a known count the keys are ordinals, so the top row's key is the thumb position itself.
  if (!unknown) SetThumb(rows_.empty() ? 0 : rows_.front().key);
  EndReload();
}

void ScrollWindowState::EndReload() {
  busy_ = false;
  host_.Notify(SWN_FETCHEND);
  host_.ShowWaitCursor(false);
}

int ScrollWindowState::Refresh(int modeAndFlags, int32_t argument) {
  SelectionMark mark = BeginAction();
  ReloadRows(modeAndFlags, argument);
  EndAction(mark);
  return 1;
}

// ---- Scrolling ----

void ScrollWindowState::ScrollRows(int n, bool keepCurrent) {
  if (rows_.empty() || n == 0) return;
  host_.Notify(SWN_FETCHBEGIN);
  ShowFocus(false);
  int moved = 0;    // records that came into view, negative up
  int shifted = 0;  // rows whose pixels moved, negative up
  int added = -1;   // first row added below the last one without a shift
  bool ended = false;
  if (n < 0) {
    for (int k = 0; k < -n; ++k) {
      Row row;
      // The request comes before a row is dropped, so a refusal at the first record leaves the
      // rows as they were.
      if (!Ask(SWM_GETPREV, rows_.front().key, row)) {
        ended = true;
        break;
      }
      if (static_cast<int>(rows_.size()) >= visibleRows_) rows_.pop_back();
      rows_.insert(rows_.begin(), std::move(row));
      --moved;
      --shifted;
    }
  } else {
    for (int k = 0; k < n; ++k) {
      Row row;
      if (!Ask(SWM_GETNEXT, rows_.back().key, row)) {
        ended = true;
        break;
      }
      // A full page loses its top row and shifts; a page with empty space below just gains a row
      // there, without a shift.
      if (static_cast<int>(rows_.size()) >= visibleRows_) {
        rows_.erase(rows_.begin());
        ++shifted;
      } else if (added < 0) {
        added = static_cast<int>(rows_.size());
      }
      rows_.push_back(std::move(row));
      ++moved;
    }
  }

  int thumb;
  // With an unknown count, one extra request shows whether the edge has been reached, so the thumb
  // goes to its end place as soon as the last record is in view. The probed record is not kept.
  Row probe;
  if (count_ >= 0)
    thumb = rows_.front().key;
  else if (n < 0)
    thumb = ended || !Ask(SWM_GETPREV, rows_.front().key, probe) ? kThumbTop : kThumbMiddle;
  else
    thumb = ended || !Ask(SWM_GETNEXT, rows_.back().key, probe) ? kThumbBottom : kThumbMiddle;

  if (shifted != 0) host_.ScrollPixels(0, -rowHeight_ * shifted, rowsRect_);
  if (added >= 0) {
    // Rows added into empty space below the last one move no pixels.
    Rect below = rowsRect_;
    // Later shifts carry the added rows up. With 8 of 10 rows loaded and a scroll by 4, rows 8 and
    // 9 are added, then 2 shifts follow, so repainting starts at row 6.
    below.top = RowRect(std::max(0, added - shifted)).top;
    host_.Invalidate(below);
  }
  if (keepCurrent) {
    currentIndex_ = FindKey(currentKey_);
  } else {
    SetCurrent(n > 0 ? visibleRows_ - 1 : 0);
    if (!host_.CtrlDown()) UpdateSelection();
  }
  // If nothing moved, no repaint is forced and the focus rectangle must be put back here;
  // otherwise AfterPaint shows it again.
  if (moved == 0)
    ShowFocus(true);
  else
    host_.Update();
  SetThumb(thumb);
  host_.Notify(SWN_FETCHEND);
}

// ---- Current row and selection ----

void ScrollWindowState::SetCurrent(int i) {
  // Clamps instead of failing: an index past the end becomes the last loaded row, and a negative
  // one, or an empty list, means no current row.
  int last = static_cast<int>(rows_.size()) - 1;
  if (i > last) i = last;
  if (i < 0) i = -1;
  currentIndex_ = i;
  currentKey_ = i < 0 ? kNoKey : rows_[i].key;
}

void ScrollWindowState::MoveCurrent(int d, bool select) {
  ShowFocus(false);
  SetCurrent(currentIndex_ + d);
  if (select) UpdateSelection();
  ShowFocus(true);
}

void ScrollWindowState::UpdateSelection() {
  if (currentKey_ == kNoKey) {
    selectedKey_ = kNoKey;
    if (selection_.Count() > 0) ++selectionVersion_;
    selection_.Clear();
    return;
  }
  // Single selection is compared by key in NotifyIfChanged, so the version is not counted here.
  // Both the old and the new row need repainting; an old row scrolled out of view gives -1 and is
  // skipped.
  if (!multiSelect_) {
    int old = FindKey(selectedKey_);
    if (old >= 0) InvalidateRow(old);
    InvalidateRow(currentIndex_);
    selectedKey_ = currentKey_;
    selection_.Add(currentKey_, true);
    return;
  }
  // Without Shift the set is emptied first, so the toggle below always adds the current key; with
  // Shift it adds or removes that key alone. The version counts both steps, so choosing the only
  // selected row again still registers as a change.
  if (!host_.ShiftDown()) {
    for (int i = 0; i < selection_.Count(); ++i) {
      int r = FindKey(selection_.At(i));
      if (r >= 0) InvalidateRow(r);
    }
    if (selection_.Count() > 0) ++selectionVersion_;
    selection_.Clear();
  }
  ToggleCurrent();
}

void ScrollWindowState::ToggleCurrent() {
  if (currentKey_ == kNoKey) return;
  int i = selection_.Find(currentKey_);
  if (i >= 0)
    selection_.RemoveAt(i);
  else
    selection_.Add(currentKey_, false);
  ++selectionVersion_;
  InvalidateRow(currentIndex_);
}

bool ScrollWindowState::IsKeySelected(int32_t key) const {
  if (multiSelect_) return selection_.Contains(key);
  return key != kNoKey && key == selectedKey_;
}

int ScrollWindowState::GetSelectedKeys(int32_t* keys, int n) const {
  if (!multiSelect_) return -1;
  int count = std::clamp(n, 0, selection_.Count());
  for (int i = 0; i < count; ++i) keys[i] = selection_.At(i);
  return count;
}

void ScrollWindowState::SelectKey(int32_t key) {
  int r = FindKey(key);
  if (r >= 0) {
    // The difference also works without a current row: from -1 to row 4 it is 5, and -1 + 5 gives
    // 4.
    MoveCurrent(r - currentIndex_, true);
    return;
  }
  // The keep flag stops the reload from altering the selection by itself; that is done once below.
  // If the owner has no such record, FindKey gives -1 and UpdateSelection clears the selection.
  ReloadRows(kReloadAtKey | kReloadKeepCurrent, key);
  ShowFocus(false);
  SetCurrent(FindKey(key));
  UpdateSelection();
  host_.InvalidateAll();
}

int ScrollWindowState::Select(int32_t key) {
  if (multiSelect_ || key == kNoKey) return -1;
  SelectionMark mark = BeginAction();
  SelectKey(key);
  EndAction(mark);
  return 0;
}

int ScrollWindowState::SelectMulti(bool keep, int32_t key) {
  if (!multiSelect_) return -1;
  if (key == kNoKey) {
    if (keep) return -1;
    if (selection_.Count() > 0) ++selectionVersion_;
    selection_.Clear();
    host_.InvalidateAll();
    return 0;
  }
  SelectKey(key);
  return 0;
}

ScrollWindowState::SelectionMark ScrollWindowState::BeginAction() {
  ++actionDepth_;
  return SelectionMark{selectedKey_, selectionVersion_};
}

void ScrollWindowState::EndAction(const SelectionMark& mark) {
  // Only the outermost action compares, using its own mark; the marks of nested actions, such as a
  // reload inside Layout, are ignored.
  if (--actionDepth_ == 0) NotifyIfChanged(mark);
}

void ScrollWindowState::NotifyIfChanged(const SelectionMark& mark) {
  bool changed = multiSelect_ ? mark.version != selectionVersion_ : mark.key != selectedKey_;
  if (changed) host_.Notify(SWN_SELCHANGE);
}

// ---- Rows ----

int ScrollWindowState::FindKey(int32_t key) const {
  if (key == kNoKey) return -1;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].key == key) return static_cast<int>(i);
  return -1;
}

int32_t ScrollWindowState::TopKey() const {
  return rows_.empty() || visibleRows_ == 0 ? kNoKey : rows_.front().key;
}

int ScrollWindowState::RefreshKey(int32_t key) {
  int r = FindKey(key);
  if (r < 0) return 0;
  host_.Notify(SWN_FETCHBEGIN);
  Row row;
  bool found = Ask(SWM_GETKEY, key, row);
  host_.Notify(SWN_FETCHEND);
  // If the owner no longer has the record, the old row stays on show and the answer is still 1. An
  // answer under another key replaces the row, and the current key follows it.
  if (found) {
    rows_[r] = std::move(row);
    if (r == currentIndex_) currentKey_ = rows_[r].key;
    InvalidateRow(r);
  }
  return 1;
}

int ScrollWindowState::HitZone(int y) const {
  if (y < rulerHeight_) return kHitRuler;
  if (y < rulerHeight_ + headerHeight_) return kHitHeader;
  return kHitRows;
}

Rect ScrollWindowState::RowRect(int r) const {
  Rect rect = rowsRect_;
  rect.top = rowsRect_.top + r * rowHeight_;
  rect.bottom = rect.top + rowHeight_;
  return rect;
}

void ScrollWindowState::RowsIn(const Rect& area, int& first, int& last) const {
  // The bottom edge is exclusive. With rows from y 52 and 18 pixels high, an area from 52 to 70
  // gives only row 0, since (70 - 1 - 52) / 18 is 0.
  first = std::max(0, (area.top - rowsRect_.top) / rowHeight_);
  last = std::min(
      {visibleRows_ - 1, static_cast<int>(rows_.size()) - 1, (area.bottom - 1 - rowsRect_.top) / rowHeight_});
  // Division truncates towards zero, so an area ending at 50 would compute (50 - 1 - 52) / 18 = 0
  // and claim row 0; this makes it none.
  if (area.bottom <= rowsRect_.top) last = -1;
}

void ScrollWindowState::InvalidateRow(int r) {
  // Ignores -1, so callers can pass a lookup result or currentIndex_ unchecked.
  if (r >= 0) host_.Invalidate(RowRect(r));
}

// ---- Focus ----

void ScrollWindowState::ShowFocus(bool on) {
  if (!on) {
    // Inverting the same pixels twice restores them, so the rectangle remembered from drawing is
    // used: the current row may have moved since. focusShown_ keeps the two calls paired.
    if (focusShown_) host_.InvertFocusRect(focusDrawn_);
    focusShown_ = false;
    return;
  }
  // With a paint pending the rectangle would be painted over while still marked as shown;
  // AfterPaint calls again once painting has ended.
  if (focusShown_ || currentIndex_ < 0 || currentKey_ == kNoKey || host_.PaintPending() || !host_.HasFocus())
    return;
  focusDrawn_ = RowRect(currentIndex_);
  host_.InvertFocusRect(focusDrawn_);
  focusShown_ = true;
}

void ScrollWindowState::FocusChanged(bool gotFocus) {
  if (!loaded_) return;
  ShowFocus(gotFocus);
  host_.Notify(gotFocus ? SWN_SETFOCUS : SWN_KILLFOCUS);
}
