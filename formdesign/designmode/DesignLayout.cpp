/*
 * Computes new window rectangles for a selection by lining up or centring, by spreading evenly, or
 * by giving a common width or height. The three placing functions first refuse foreign commands
 * and selections that are too small, leaving `placed` untouched. Otherwise they fill it with one
 * rectangle per item in selection order, so a result belongs to the item of the same index.
 */
#include "formdesign/designmode/DesignLayout.h"

#include <algorithm>
#include <numeric>

#include "designs/ControlDesc.h"
#include "formdesign/designmode/DesignGeometry.h"

bool IsAlignCommand(int c) {
  // There are two ranges because 374 to 379, between them, are the resize and space commands.
  // Renumbering the constants would break these tests.
  return (c >= kCmAlignLeft && c <= kCmAlignBottom) || (c >= kCmAlignMiddles && c <= kCmCentreBoth);
}
bool IsSpaceCommand(int c) { return c == kCmSpaceAcross || c == kCmSpaceDown; }
bool IsResizeCommand(int c) { return c >= kCmGrowWidth && c <= kCmShrinkHeight; }

namespace {

PixelRect MovedTo(const PixelRect& r, int x, int y) { return OffsetRect(r, x - r.left, y - r.top); }

// The first item of largest width (height): the reference of the centre
// alignments.
const LayoutItem& Widest(const std::vector<LayoutItem>& items, bool across) {
  const LayoutItem* best = &items.front();
  for (const LayoutItem& item : items) {
    int size = across ? item.rect.Width() : item.rect.Height();
    if (size > (across ? best->rect.Width() : best->rect.Height())) best = &item;
  }
  return *best;
}

}  // namespace

bool AlignItems(int command, const std::vector<LayoutItem>& items, const PixelRect& area,
                std::vector<PixelRect>* placed) {
  if (!IsAlignCommand(command)) return false;
  // This single comparison is enough only because IsAlignCommand has already passed the command.
  bool centring = command >= kCmCentreVertically;
  if (items.size() < (centring ? 1u : 2u)) return false;
  std::vector<PixelRect> bounds;
  // Centring measures the windows with their titles, so that the whole visible group is centred;
  // alignment lines up the windows alone.
  for (const LayoutItem& item : items) bounds.push_back(centring ? item.outer : item.rect);
  PixelRect b = BoundingRect(bounds, 0);
  // The shift is common to the group, so the items keep their distances. In an area from 0 to 400,
  // bounds from 50 to 150 give a shift of 100.
  int shiftX = area.left + (area.Width() - b.Width()) / 2 - b.left;
  int shiftY = area.top + (area.Height() - b.Height()) / 2 - b.top;
  const LayoutItem& wide = Widest(items, true);
  const LayoutItem& tall = Widest(items, false);
  placed->clear();
  for (const LayoutItem& item : items) {
    const PixelRect& r = item.rect;
    int x = r.left;
    int y = r.top;
    switch (command) {
      case kCmAlignLeft:
        x = b.left;
        break;
      case kCmAlignTop:
        y = b.top;
        break;
      case kCmAlignRight:
        x = b.right - r.Width();
        break;
      case kCmAlignBottom:
        y = b.bottom - r.Height();
        break;
      case kCmAlignMiddles:
        // The tallest item is the reference and stays where it is. If its top is 10 and its height
        // 40, an item 21 high goes to 10 + 19 / 2 = 19.
        y = tall.rect.top + (tall.rect.Height() - r.Height()) / 2;
        break;
      case kCmAlignCentres:
        x = wide.rect.left + (wide.rect.Width() - r.Width()) / 2;
        break;
      case kCmCentreVertically:
        y += shiftY;
        break;
      case kCmCentreHorizontally:
        x += shiftX;
        break;
      case kCmCentreBoth:
        x += shiftX;
        y += shiftY;
        break;
    }
    placed->push_back(MovedTo(r, x, y));
  }
  return true;
}

bool SpaceItems(int command, const std::vector<LayoutItem>& items, std::vector<PixelRect>* placed) {
  if (!IsSpaceCommand(command) || items.size() < 2) return false;
  bool across = command == kCmSpaceAcross;
  auto start = [across](const PixelRect& r) { return across ? r.left : r.top; };
  auto size = [across](const PixelRect& r) { return across ? r.Width() : r.Height(); };
  std::vector<PixelRect> rects;
  for (const LayoutItem& item : items) rects.push_back(item.rect);
  PixelRect b = BoundingRect(rects, 0);
  int sum = 0;
  for (const PixelRect& r : rects) sum += size(r);
  // Widths 20, 21 and 22 spanning 0 to 100 leave 37 free pixels for two gaps: gap 18, remainder 1.
  // The items then start at 0, 39 and 78, and the last still ends at 100.
  int free = (across ? b.Width() : b.Height()) - sum;
  int gaps = static_cast<int>(items.size()) - 1;
  int gap = free / gaps;
  int remainder = free % gaps;
  // Items that overlap too much to leave a gap are laid end to end, so the group may outgrow its
  // old span.
  if (gap < 0) gap = remainder = 0;
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices by position, not the rectangles, so that `placed` keeps selection order; items
  // with equal starts stay in the order they were selected.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t c) { return start(rects[a]) < start(rects[c]); });
  *placed = rects;
  int at = start(rects[order.front()]);
  for (size_t i = 0; i < order.size(); ++i) {
    PixelRect& r = (*placed)[order[i]];
    r = across ? MovedTo(r, at, r.top) : MovedTo(r, r.left, at);
    // The first `remainder` gaps take one extra pixel each, which uses up the free space exactly.
    at += size(r) + gap + (static_cast<int>(i) < remainder ? 1 : 0);
  }
  return true;
}

bool ResizeItems(int command, const std::vector<LayoutItem>& items, std::vector<PixelRect>* placed) {
  if (!IsResizeCommand(command) || items.empty()) return false;
  bool widths = command == kCmGrowWidth || command == kCmShrinkWidth;
  bool grow = command == kCmGrowWidth || command == kCmGrowHeight;
  auto size = [widths](const PixelRect& r) { return widths ? r.Width() : r.Height(); };
  int target = size(items.front().rect);
  for (const LayoutItem& item : items)
    target = grow ? std::max(target, size(item.rect)) : std::min(target, size(item.rect));
  placed->clear();
  for (const LayoutItem& item : items) {
    PixelRect r = item.rect;
    bool frame = item.kind == kControlFrame;
    // For a line frame, the size across the line is kept: a vertical line keeps its width but can
    // change height. The flag bits are consulted only for frames.
    bool keep = widths ? frame && (item.flags & kFrameVerticalLine)
                       : item.kind == kControlCheck || (frame && (item.flags & kFrameHorizontalLine));
    if (!keep) {
      if (widths)
        r.right = r.left + target;
      else
        r.bottom = r.top + target;
    }
    placed->push_back(r);
  }
  return true;
}
