/*
 * Decides from a snapshot of the form's controls and the view's indexes, touching neither record
 * nor window, and answers by place in the controls vector, so a caller must keep that order when
 * it clears fields or sets the focus.
 */
#include "forms/records/NewRecord.h"

#include "db/views/DatabaseView.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/FixedText.h"
#include "designs/ControlDesc.h"

namespace {

bool IsDisplayOnly(const RecordControl& control) { return (control.descFlags & kControlDisplayOnly) != 0; }

// One matching segment is enough: an index without duplicates over A and B makes both fields
// count, though neither need be unique by itself.
bool IsUniqueSegment(const std::string& fieldId, const std::vector<IndexDef>& indexes) {
  for (const IndexDef& index : indexes) {
    if (index.Flags() & kIndexDuplicates) continue;
    for (int i = 0; i < index.SegmentCount() && i < kMaxSegments; ++i)
      if (SameId(index.Segment(i), fieldId.c_str())) return true;
  }
  return false;
}

}  // namespace

std::vector<bool> FieldsClearedForNewRecord(int mode, const std::vector<RecordControl>& controls,
                                            const std::vector<IndexDef>& indexes) {
  std::vector<bool> cleared(controls.size(), false);
  for (size_t i = 0; i < controls.size(); ++i) {
    const RecordControl& c = controls[i];
    if (mode == kNewRecordKeepSelected)
      cleared[i] = c.hasField && !(c.descFlags & kControlKeepValue);
    else if (mode == kNewRecordKeepNonUnique)
      cleared[i] = c.hasField && c.hasWindow && !IsDisplayOnly(c) && !(c.fieldFlags & kFieldFromLink) &&
                   IsUniqueSegment(c.fieldId, indexes);
  }
  return cleared;
}

bool IsNewRecordKeyControl(const RecordControl& control) {
  return control.hasField && control.hasWindow && (control.fieldFlags & kFieldFixedSegment) &&
         !(control.fieldFlags & kFieldFromLink) && !IsDisplayOnly(control);
}

int FirstKeyControl(const std::vector<RecordControl>& controls) {
  for (size_t i = 0; i < controls.size(); ++i) {
    const RecordControl& c = controls[i];
    if (!c.hasField || IsDisplayOnly(c)) continue;
    // A primary-key segment counts even when it comes from a linked table, a fixed segment only
    // from the root table: flags 0x1020 pass, 0x1010 do not.
    const bool rootFixed = (c.fieldFlags & kFieldFixedSegment) && !(c.fieldFlags & kFieldFromLink);
    if ((c.fieldFlags & kFieldPrimarySegment) || rootFixed) return static_cast<int>(i);
  }
  return -1;
}
