/*
 * Reads a view's compiled filter rules to find what a link fixes. FindFilterRule does the search
 * by field id, and GetKeyText calls it for one index segment after another to build the key
 * prefix; CopyFieldValues goes through the rules itself and writes their values into the view's
 * fields.
 */
#include "forms/links/LinkRules.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "db/views/DatabaseView.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "db/fields/FixedText.h"

namespace {

constexpr size_t kMaxValueText = 60;

Filter* FilterOf(DatabaseView* view) { return view ? view->GetFilter() : nullptr; }

bool InGroup(const CompiledRule& rule, int group) { return group == -1 || rule.group == group; }

}  // namespace

int FindFilterRule(DatabaseView* view, const char* fieldId, CompiledRule* out, int group) {
  Filter* filter = FilterOf(view);
  if (!filter || !fieldId) return 0;
  const SArray<CompiledRule>& rules = filter->GetRules();
  for (int i = 0; i < rules.Count(); ++i) {
    const CompiledRule& rule = *rules.At(i);
    if (!InGroup(rule, group) || !rule.field) continue;
    if (!SameId(rule.field->GetFieldId(), fieldId)) continue;
    // The caller gets a copy of the rule; on a miss `out` is left as it was.
    if (out) *out = rule;
    return 1;
  }
  return 0;
}

void CopyFieldValues(DatabaseView* view, int group) {
  Filter* filter = FilterOf(view);
  if (!filter) return;
  const SArray<CompiledRule>& rules = filter->GetRules();
  for (int i = 0; i < rules.Count(); ++i) {
    const CompiledRule& rule = *rules.At(i);
    // Other operators describe a range or a condition and give no single value to store.
    if (!InGroup(rule, group) || !rule.field || !rule.value || rule.op != kFilterEq) continue;
    if (Field* field = view->FindField(string(rule.fieldName))) field->Assign(*rule.value);
  }
}

int GetKeyText(DatabaseView* view, char* buffer, int size, int group) {
  if (!FilterOf(view)) return 0;
  std::string text;
  IndexDef index;
  if (view->GetIndex() >= 0 && view->GetIndexDef(view->GetIndex(), &index) == 0) {
    const int segments = std::min(index.SegmentCount(), kMaxSegments);
    for (int i = 0; i < segments; ++i) {
      CompiledRule rule;
      // The key text must be an unbroken prefix: with index fields A, B, C and rules on A and C,
      // the text holds A's value alone.
      if (!FindFilterRule(view, index.Segment(i).c_str(), &rule, group)) break;
      if (rule.op != kFilterEq || !rule.value) break;
      text += rule.value->TextOf().substr(0, kMaxValueText);
      text += ",";
    }
  }
  if (!buffer) return static_cast<int>(text.size());
  if (size <= 0 || text.empty()) return 0;
  // Room is kept for the terminator: "AB,CD," into a buffer of 4 copies "AB," and answers 3.
  const size_t copied = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<int>(copied);
}
