/*
 * Builds a FilterDef from text rules, packing their values into one blob.
 */
#include "tests/db/FilterRules.h"

#include <cstdio>
#include <cstring>

FilterDef MakeFilter(std::initializer_list<RuleText> rules, const char* id) {
  FilterDef def;
  std::snprintf(def.id, sizeof def.id, "%s", id);
  for (const RuleText& text : rules) {
    FilterRule rule;
    std::snprintf(rule.fieldName, sizeof rule.fieldName, "%s", text.field);
    rule.op = static_cast<int16_t>(text.op);
    rule.connector = static_cast<int16_t>(text.connector);
    rule.flags = static_cast<uint16_t>(text.flags);
    // Read before the insert below, so it marks where this rule's text starts; the length counts
    // the closing zero, so "40" takes 3 bytes.
    rule.valueOffset = static_cast<int16_t>(def.blob.size());
    const size_t length = std::strlen(text.value) + 1;
    rule.valueLength = static_cast<int16_t>(length);
    def.blob.insert(def.blob.end(), text.value, text.value + length);
    def.rules.push_back(rule);
  }
  return def;
}
