/*
 * Judges dialog entries and list button states from plain values, so the rules can run without a
 * window. An edit dialog's values arrive as one entry struct, and the answer is either a default
 * EntryFailure, which means passed, or the first rule that failed. RegionNeighbours works out the
 * two height modes that CheckRegionEntry compares for a floating region. Nothing is kept between
 * calls.
 */
#include "reportdesign/dialogs/ItemChecks.h"

#include "reports/model/ReportRegion.h"
#include "resources/ResourceIds.h"

namespace {

// Both ends count as valid: 0 and 30000 pass, -1 and 30001 fail.
bool InDesignRange(int value) { return value >= 0 && value <= kMaxDesignSize; }

EntryFailure Fail(int message, int control, std::vector<int> numbers = {}, std::string word = {}) {
  EntryFailure failure;
  failure.message = message;
  failure.control = control;
  failure.numbers = std::move(numbers);
  failure.word = std::move(word);
  return failure;
}

// The last line is the empty one, so it never counts as an item. With 4 lines, selections 0 to 2
// are real and 3 is not; with a single line nothing is.
bool RealItemSelected(int lines, int selection) {
  return lines >= 2 && selection >= 0 && selection != lines - 1;
}

}  // namespace

EntryFailure CheckElementEntry(const ElementEntry& e) {
  if (e.name.empty()) return Fail(IDS_ELEMENT_NO_DESCRIPTION, IDC_ELEMENT_NAME);
  if (!e.triggerChosen) return Fail(IDS_ELEMENT_NO_TRIGGER, IDC_ELEMENT_TRIGGER);
  if (e.triggerOrphaned) return Fail(IDS_ELEMENT_TRIGGER_INVALID, IDC_ELEMENT_TRIGGER);
  if (!e.regionChosen) return Fail(IDS_ELEMENT_NO_REGION, IDC_ELEMENT_REGION);
  // Width and height are judged only for a fixed size; otherwise whatever they hold is ignored.
  if (e.fixedSize) {
    if (!InDesignRange(e.width))
      return Fail(IDS_ELEMENT_SIZE_RANGE, IDC_ELEMENT_WIDTH, {0, kMaxDesignInches});
    if (!InDesignRange(e.height))
      return Fail(IDS_ELEMENT_SIZE_RANGE, IDC_ELEMENT_HEIGHT, {0, kMaxDesignInches});
  }
  if (!InDesignRange(e.left)) return Fail(IDS_ELEMENT_LEFT_MARGIN, IDC_ELEMENT_LEFT, {kMaxDesignInches});
  if (!InDesignRange(e.top)) return Fail(IDS_ELEMENT_TOP_MARGIN, IDC_ELEMENT_TOP, {kMaxDesignInches});
  if (!InDesignRange(e.right)) return Fail(IDS_ELEMENT_RIGHT_MARGIN, IDC_ELEMENT_RIGHT, {kMaxDesignInches});
  if (!InDesignRange(e.bottom))
    return Fail(IDS_ELEMENT_BOTTOM_MARGIN, IDC_ELEMENT_BOTTOM, {kMaxDesignInches});
  if (e.fixedSize) {
    // Runs after the range checks, so each sum is at most 60000 and cannot overflow. Margins may
    // use up the whole size: width 2000 with left and right 1000 each passes, with right 1001 it
    // fails.
    if (e.width < e.left + e.right) return Fail(IDS_ELEMENT_MARGINS_WIDTH, IDC_ELEMENT_LEFT);
    if (e.height < e.top + e.bottom) return Fail(IDS_ELEMENT_MARGINS_HEIGHT, IDC_ELEMENT_TOP);
  }
  if (e.spacingSetTo && (e.points < kMinSpacingPoints || e.points > kMaxSpacingPoints))
    return Fail(IDS_ELEMENT_LINE_SPACING, IDC_ELEMENT_POINTS, {kMinSpacingPoints, kMaxSpacingPoints});
  return EntryFailure();
}

EntryFailure CheckRegionEntry(const RegionEntry& e) {
  if (e.name.empty()) return Fail(IDS_REGION_NO_DESCRIPTION, IDC_REGION_NAME);
  if (e.widthMode == kRegionFixed && !InDesignRange(e.width))
    return Fail(IDS_REGION_SIZE_RANGE, IDC_REGION_WIDTH, {0, kMaxDesignInches});
  if (e.heightMode == kRegionFixed && !InDesignRange(e.height))
    return Fail(IDS_REGION_SIZE_RANGE, IDC_REGION_HEIGHT, {0, kMaxDesignInches});
  // Two floating regions may not be adjacent. Above is tested first, so when both neighbours float
  // the message says "above".
  if (e.heightMode == kRegionFloat) {
    if (e.aboveHeightMode == kRegionFloat)
      return Fail(IDS_REGION_FLOATING, IDC_REGION_HEIGHT_MODE, {}, "above");
    if (e.belowHeightMode == kRegionFloat)
      return Fail(IDS_REGION_FLOATING, IDC_REGION_HEIGHT_MODE, {}, "below");
  }
  if (e.widthMode != kRegionMargins && !InDesignRange(e.horizontalOffset))
    return Fail(IDS_REGION_HORIZONTAL_OFFSET, IDC_REGION_HORIZONTAL_OFFSET, {kMaxDesignInches});
  // The offset is skipped in the two modes that do not use it here, so a stale value in that field
  // cannot block OK.
  if (e.heightMode != kRegionMargins && e.heightMode != kRegionFloat && !InDesignRange(e.verticalOffset))
    return Fail(IDS_REGION_VERTICAL_OFFSET, IDC_REGION_VERTICAL_OFFSET, {kMaxDesignInches});
  return EntryFailure();
}

void RegionNeighbours(const std::vector<int>& heightModes, int index, bool isNew, int* above, int* below) {
  const int count = static_cast<int>(heightModes.size());
  int at = index;
  // Any out-of-range place for a new region means append. With 3 regions, -1 becomes 3: above is
  // region 2 and below is none.
  if (isNew && (at < 0 || at > count)) at = count;
  const int up = at - 1;
  // A new region pushes the one now at its index down, so that one becomes its lower neighbour. At
  // index 1, a new region has neighbours 0 and 1, an existing one 0 and 2.
  const int down = isNew ? at : at + 1;
  *above = up >= 0 && up < count ? heightModes[static_cast<size_t>(up)] : -1;
  *below = down >= 0 && down < count ? heightModes[static_cast<size_t>(down)] : -1;
}

ListButtons ElementListButtons(int lines, int selection, bool styled) {
  ListButtons b;
  const bool real = RealItemSelected(lines, selection);
  b.edit = real;
  // Styled reports have a fixed set of elements: they can be edited, but not added, inserted or
  // removed.
  b.remove = real && !styled;
  b.add = b.insert = !styled;
  b.editIsDefault = b.edit;
  return b;
}

ListButtons RegionListButtons(int lines, int selection) {
  ListButtons b;
  b.edit = b.remove = RealItemSelected(lines, selection);
  b.add = b.insert = true;
  b.editIsDefault = b.edit;
  return b;
}
