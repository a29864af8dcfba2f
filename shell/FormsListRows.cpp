/*
 * Builds the filter on record kinds and the tabbed row text that the stored-forms dialog hands to
 * its table and list.
 */
#include "shell/FormsListRows.h"

#include "base/Coding.h"

namespace {

constexpr int kDescriptionLimit = 33;
constexpr const char* kTypeField = "FORMTYPE";

}  // namespace

FilterDef FormsTypeFilter(bool forms, bool lists, bool desktops) {
  // An unchecked kind keeps its rule but compares with 999: forms and desktops checked gives 1,
  // 999, 4.
  const int16_t values[] = {forms ? int16_t{1} : kNoFormType, lists ? int16_t{3} : kNoFormType,
                            desktops ? int16_t{4} : kNoFormType};
  FilterDef filter;
  filter.blob.resize(6);
  for (int i = 0; i < 3; ++i) {
    FilterRule rule;
    rule.SetFieldName(kTypeField);
    rule.op = kFilterEq;
    rule.flags = 0;
    // Operands sit at bytes 0, 2 and 4 of the 6-byte blob, so resize, valueOffset and
    // EncodeFixed16 must agree.
    rule.valueOffset = static_cast<int16_t>(2 * i);
    rule.valueLength = 2;
    rule.connector = i < 2 ? kConnectOr : kConnectNone;
    filter.rules.push_back(rule);
    EncodeFixed16(&filter.blob[static_cast<size_t>(2 * i)], static_cast<uint16_t>(values[i]));
  }
  return filter;
}

std::string FormsRowText(const std::string& description, int16_t type) {
  std::string row = "\t" + description.substr(0, kDescriptionLimit) + "\t";
  switch (type) {
    case 1:
      row += "Form";
      break;
    case 3:
      row += "List";
      break;
    case 4:
      row += "Desktop";
      break;
    // The closing tab still follows, so the row keeps three tabs.
    default:
      break;
  }
  return row + "\t";
}
