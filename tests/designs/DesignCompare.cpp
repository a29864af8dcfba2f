/*
 * Compares designs by value, from single records up to whole trees of windows. A form reaches
 * lists through its controls, embedded lists and search window, and a list reaches a form through
 * its edit form, so the operators call one another until an owned part is absent on both sides.
 * The vectors of rules, controls and embedded lists rely on the element operators defined here. A
 * member added to a record must be added to its operator too, or the round-trip tests will not
 * notice its loss.
 */
#include "tests/designs/DesignCompare.h"

#include <cstring>

namespace {

// Two owned parts: both absent, or both present and equal.
template <typename T>
bool SameOwned(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
  // The pointees are compared, since two separately built designs never share a pointer. The check
  // of b comes before the dereference, so a part present on one side alone gives false.
  return a ? (b && *a == *b) : !b;
}

}  // namespace

bool operator==(const FontSpec& a, const FontSpec& b) { return a.IsEqual(b); }

bool operator==(const FilterRule& a, const FilterRule& b) {
  // Offset and length say where the value lies, not what it is; the value's bytes are compared
  // with the blob in FilterDef. Two filters with the same values in a different blob order are
  // therefore unequal.
  return a.FieldName() == b.FieldName() && a.op == b.op && a.connector == b.connector && a.flags == b.flags &&
         a.valueOffset == b.valueOffset && a.valueLength == b.valueLength;
}

bool operator==(const FilterDef& a, const FilterDef& b) {
  return a.Id() == b.Id() && a.rules == b.rules && a.blob == b.blob;
}

bool operator==(const ViewSpec& a, const ViewSpec& b) {
  // Presence is compared besides the text, so a missing list does not equal one that is there,
  // even if both read as empty.
  return a.SpecId() == b.SpecId() && a.TableId() == b.TableId() && a.HasFieldList() == b.HasFieldList() &&
         a.FieldList() == b.FieldList() && a.HasSortList() == b.HasSortList() &&
         a.SortList() == b.SortList() && a.Filter() == b.Filter();
}

bool operator==(const DesignRect& a, const DesignRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool operator==(const FormDef& a, const FormDef& b) {
  return a.id == b.id && a.description == b.description && a.objectType == b.objectType &&
         a.windowStyle == b.windowStyle && a.viewSpec == b.viewSpec && a.reportId == b.reportId &&
         a.placement == b.placement && a.titleFont == b.titleFont && a.dataFont == b.dataFont &&
         a.dxEnabled == b.dxEnabled && a.hasSearchWindow == b.hasSearchWindow && a.sortIndex == b.sortIndex &&
         a.formColor == b.formColor && a.formColorSet == b.formColorSet &&
         a.dataBackColor == b.dataBackColor && a.dataBackColorSet == b.dataBackColorSet &&
         a.titleColorSet == b.titleColorSet && a.dataColorSet == b.dataColorSet &&
         a.permissions == b.permissions && a.reportOptions == b.reportOptions && a.options == b.options &&
         a.ownedPopup == b.ownedPopup;
}

bool operator==(const ControlDesc& a, const ControlDesc& b) {
  return a.type == b.type && a.fieldName == b.fieldName && a.flags == b.flags && a.left == b.left &&
         a.top == b.top && a.right == b.right && a.bottom == b.bottom && a.title == b.title;
}

bool operator==(const ControlStyle& a, const ControlStyle& b) {
  // The reserved array goes through memcmp because == on arrays would compare their addresses,
  // which differ for two objects.
  return a.font == b.font && a.backColor == b.backColor && a.ownFont == b.ownFont &&
         a.ownTextColor == b.ownTextColor && a.ownBackColor == b.ownBackColor && a.reserved == b.reserved &&
         std::memcmp(a.reservedText, b.reservedText, sizeof a.reservedText) == 0;
}

bool operator==(const DxTemplate& a, const DxTemplate& b) {
  // The four reserved stretches count as content: bytes that a reader dropped make the templates
  // unequal.
  return std::memcmp(a.reserved1, b.reserved1, sizeof a.reserved1) == 0 &&
         std::memcmp(a.reserved2, b.reserved2, sizeof a.reserved2) == 0 &&
         std::memcmp(a.reserved3, b.reserved3, sizeof a.reserved3) == 0 && a.recordFormat == b.recordFormat &&
         a.dateFormat == b.dateFormat && a.upperCase == b.upperCase && a.delimiter == b.delimiter &&
         a.widths == b.widths && a.fieldNames == b.fieldNames &&
         std::memcmp(a.reserved4, b.reserved4, sizeof a.reserved4) == 0;
}

bool operator==(const ListOptions& a, const ListOptions& b) {
  // Equal sizes come first, as the loop indexes both vectors by the length of one. Tab stops have
  // no operator of their own here, so their two members are compared directly.
  if (a.tabStops.size() != b.tabStops.size()) return false;
  for (size_t i = 0; i < a.tabStops.size(); ++i)
    if (a.tabStops[i].position != b.tabStops[i].position ||
        a.tabStops[i].alignment != b.tabStops[i].alignment)
      return false;
  return a.flags == b.flags && a.reserved == b.reserved && a.headings == b.headings && a.columns == b.columns;
}

bool operator==(const ControlDesign& a, const ControlDesign& b) {
  // The style is compared even where the control's flags do not ask for one, so an unused style
  // must read back with the same values too.
  return a.desc == b.desc && a.style == b.style && SameOwned(a.lookupWindow, b.lookupWindow);
}

bool operator==(const EmbeddedList& a, const EmbeddedList& b) {
  return SameOwned(a.list, b.list) && a.link == b.link;
}

bool operator==(const ListDesign& a, const ListDesign& b) {
  return a.def == b.def && a.rect == b.rect && a.list == b.list && SameOwned(a.editForm, b.editForm);
}

// The exchange template and the search window may be absent; a form that lost either on the way is
// unequal to its source.
bool operator==(const FormDesign& a, const FormDesign& b) {
  return a.def == b.def && a.rect == b.rect && SameOwned(a.exchange, b.exchange) &&
         a.controls == b.controls && a.embeddedLists == b.embeddedLists &&
         SameOwned(a.searchWindow, b.searchWindow);
}
