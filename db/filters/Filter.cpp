/*
 * Turns stored rules into CompiledRules that point at live fields, tests the owner's current
 * values against them, and writes them back as a definition. Compile and AddRulesFrom build rules
 * the same way: find the owner's field, make or find the value field, then Append; a group number
 * is used up only if a rule was kept. Value fields made here are held in values_ and the texts
 * they came from in givenTexts_, keyed by the field's pointer, so both must change together with
 * rules_. Matches and IsRequired share Counts to decide which rules take part.
 */
#include "db/filters/Filter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Date.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"
#include "db/filters/RuleTest.h"
#include "db/tables/Table.h"

namespace {

// Value offsets and lengths of a stored rule are signed 16 bits.
constexpr size_t kMaxBlob = 32767;

// Copies a field name of at most 64 characters; `from` need not be terminated.
void CopyName(char (&to)[kFieldNameWidth], const char* from) {
  std::memset(to, 0, sizeof to);
  std::memcpy(to, from, strnlen(from, sizeof to - 1));
}

// The shortest decimal text that reads back as the same double.
std::string RoundTripNumber(double value) {
  char text[40];
  // 0.1 reads back at 15 digits as "0.1"; 0.1 + 0.2 needs 17, "0.30000000000000004". 17
  // significant digits are enough for any finite double.
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace

Filter::Filter(Table* owner) : owner_(owner) {}

Filter::Filter(FieldList* fields) : owner_(nullptr), ownerFields_(fields) {}

Field* Filter::OwnerField(const char* name) const {
  if (owner_) return owner_->FindField(string(name));
  return ownerFields_ ? ownerFields_->FindByName(string(name)) : nullptr;
}

// Rules point at fields held in values_, so they go first.
Filter::~Filter() { rules_.Clear(); }

bool Filter::Counts(const CompiledRule& rule) {
  return rule.field != nullptr &&
         (rule.value != nullptr || rule.op == kFilterNotNull || rule.op == kFilterNull);
}

// The value takes the type of the tested field, from the bound field itself or else from the owner
// table's definition; a filter over a field list has no such second source.
Field* Filter::CreateValueField(const char* fieldName, Field* bound, const std::string* text) {
  FieldDef def;
  if (bound != nullptr)
    def = bound->GetFieldDef();
  else if (owner_ == nullptr || owner_->FindFieldDef(string(fieldName), &def, nullptr) != kDbOk)
    return nullptr;
  if (text != nullptr) return MakeRuleValue(def, *text).release();
  def.SetOffset(0);
  std::unique_ptr<Field> field = MakeField(def, nullptr, 1);
  if (!field || !field->IsValid()) return nullptr;
  return field.release();
}

bool Filter::Append(const CompiledRule& rule) {
  if (rules_.Append(rule) >= 0) return true;
  // The value field was added to values_ before the rule, so it has to be taken out again.
  if (rule.valueOwned) values_.RemoveAt(values_.IndexOf(rule.value));
  return false;
}

int Filter::Compile(const FilterDef* def, FieldList* list, Table* table) {
  if (def == nullptr) return -1;
  bool compiled = false;
  for (const FilterRule& stored : def->rules) {
    CompiledRule rule = {};
    CopyName(rule.fieldName, stored.fieldName);
    rule.field = OwnerField(rule.fieldName);
    rule.op = stored.op;
    rule.connector = stored.connector;
    rule.flags = stored.flags;
    rule.group = static_cast<int16_t>(nextGroup_);
    int offset = stored.valueOffset;
    int length = stored.valueLength;
    // Rules whose bytes do not lie wholly in the blob are skipped. The sum is taken in int, so two
    // 16-bit values cannot overflow it.
    if (offset < 0 || length < 0 || offset + length > def->BlobLength()) continue;
    const uint8_t* at = def->blob.data() + offset;
    std::string text(reinterpret_cast<const char*>(at),
                     length > 0 ? strnlen(reinterpret_cast<const char*>(at), length) : 0);
    // kRuleFieldValue wins when both flags are set.
    const bool asText = (stored.flags & (kRuleFieldValue | kRuleTextValue)) == kRuleTextValue;
    if (stored.flags & kRuleFieldValue) {
      if (length == 0 || (list == nullptr && table == nullptr)) continue;
      rule.value = list ? list->FindByName(string(text.c_str())) : table->FindField(string(text.c_str()));
      if (rule.value == nullptr) continue;
      rule.valueOwned = 0;
    } else {
      Field* value = CreateValueField(rule.fieldName, rule.field, asText ? &text : nullptr);
      if (value == nullptr) continue;
      if (values_.Add(value, 1, &values_) < 0) {
        delete value;
        continue;
      }
      if (!asText) value->SetBytes(at, length);
      rule.value = value;
      rule.valueOwned = 1;
    }
    if (!Append(rule)) continue;
    compiled = true;
    // Noted only after Append succeeded, so no entry remains for a value field that was dropped.
    if (asText) givenTexts_[rule.value] = text;
  }
  return compiled ? nextGroup_++ : -1;
}

int Filter::AddRules(const FilterDef* def, FieldList* valueSource) {
  return Compile(def, valueSource, nullptr);
}

int Filter::AddRulesFromTable(const FilterDef* def, Table* valueSource) {
  if (valueSource == nullptr) return -1;
  return Compile(def, nullptr, valueSource);
}

// With -1 the rules of several groups end up in one new group and are folded together by their
// connectors.
int Filter::AddRulesFrom(Filter* other, int group) {
  if (other == nullptr || !other->IsEnabled()) return -1;
  bool copied = false;
  for (int i = 0; i < other->rules_.Count(); ++i) {
    const CompiledRule& from = *other->rules_.At(i);
    if (group != -1 && from.group != group) continue;
    CompiledRule rule = {};
    CopyName(rule.fieldName, from.fieldName);
    rule.field = OwnerField(rule.fieldName);
    // A constant given as text is made again from its text, which a value
    // wider than its field's type could not be assigned from.
    const auto given = other->givenTexts_.find(from.value);
    const bool asText = !(from.flags & kRuleFieldValue) && given != other->givenTexts_.end();
    const std::string text = asText ? given->second : std::string();
    if (from.flags & kRuleFieldValue) {
      if (from.value == nullptr) continue;
      // The field is shared with the other filter, not copied, and valueOwned stays 0, so it must
      // outlive this rule.
      rule.value = from.value;
    } else {
      Field* value = CreateValueField(rule.fieldName, rule.field, asText ? &text : nullptr);
      if (value == nullptr) continue;
      if (values_.Add(value, 1, &values_) < 0) {
        delete value;
        continue;
      }
      if (!asText && from.value != nullptr) value->Assign(*from.value);
      rule.value = value;
      rule.valueOwned = 1;
    }
    rule.op = from.op;
    rule.connector = from.connector;
    rule.flags = from.flags;
    rule.group = static_cast<int16_t>(nextGroup_);
    if (!Append(rule)) continue;
    copied = true;
    if (asText) givenTexts_[rule.value] = text;
  }
  return copied ? nextGroup_++ : -1;
}

int Filter::RemoveRules(int group) {
  if (group >= nextGroup_) return 0;
  // Backwards, so that a removal does not shift rules still to be visited.
  for (int i = rules_.Count() - 1; i >= 0; --i) {
    CompiledRule& rule = *rules_.At(i);
    if (group != -1 && rule.group != group) continue;
    if (rule.valueOwned) {
      // Erased with the field: a later value field at the same address would otherwise inherit
      // this text.
      givenTexts_.erase(rule.value);
      values_.RemoveAt(values_.IndexOf(rule.value));
    }
    rules_.Remove(i);
  }
  return rules_.Count() == 0 ? 1 : 0;
}

// Sources in order: the field's name, the text as given, then a text formatted by type. Null
// numbers and dates give an empty text.
std::string Filter::ValueText(const CompiledRule& rule) const {
  const Field* value = rule.value;
  if (value == nullptr) return std::string();
  if (rule.flags & kRuleFieldValue) return value->GetName();
  const auto given = givenTexts_.find(value);
  if (given != givenTexts_.end()) return given->second;
  if (value->IsNull() && (value->GetType() == kFieldNumeric || value->GetType() == kFieldDate))
    return std::string();
  if (value->GetType() == kFieldNumeric) {
    double number = 0.0;
    value->GetDouble(number);
    return RoundTripNumber(number);
  }
  if (value->GetType() == kFieldDate) {
    // A full year, so that the text reads back as the same date.
    Date date;
    value->GetDate(date);
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d/%04d", date.Month(), date.Day(), date.Year());
    return text;
  }
  return value->TextOf();
}

int Filter::GetFilterDef(FilterDef* out, int group) {
  if (out == nullptr) return 0;
  out->Clear();
  if (owner_ != nullptr) out->SetId(owner_->GetId().c_str());
  std::vector<FilterRule> rules;
  std::vector<uint8_t> blob;
  for (int i = 0; i < rules_.Count(); ++i) {
    const CompiledRule& rule = *rules_.At(i);
    if (group != -1 && rule.group != group) continue;
    std::string text = ValueText(rule);
    // With 32760 bytes used, a 6-character text and its zero just fit; 7 characters are refused.
    if (blob.size() + text.size() + 1 > kMaxBlob) {
      // Beyond what a stored rule can address.
      out->Clear();
      return 0;
    }
    FilterRule stored;
    std::memcpy(stored.fieldName, rule.fieldName, sizeof stored.fieldName);
    stored.op = rule.op;
    stored.connector = rule.connector;
    stored.flags = rule.flags;
    // ValueText has made text of the constant whatever its first form, so the flag tells Compile
    // to read it as text.
    if (!(rule.flags & kRuleFieldValue)) stored.flags |= kRuleTextValue;
    stored.valueOffset = static_cast<int16_t>(blob.size());
    stored.valueLength = static_cast<int16_t>(text.size() + 1);
    blob.insert(blob.end(), text.begin(), text.end());
    blob.push_back(0);
    rules.push_back(stored);
  }
  if (rules.empty()) return 0;
  out->rules = std::move(rules);
  out->blob = std::move(blob);
  return out->RuleCount();
}

void Filter::Bind(int flag) {
  for (int i = 0; i < rules_.Count(); ++i) {
    CompiledRule& rule = *rules_.At(i);
    // Value fields are left as they are; only the tested field is looked up again or dropped.
    rule.field = flag ? OwnerField(rule.fieldName) : nullptr;
  }
}

bool Filter::Evaluate(const CompiledRule& rule) {
  return TestRule(*rule.field, *rule.value, rule.op, rule.flags);
}

int Filter::Matches() {
  if (!enabled_) return 1;
  auto rule = [this](size_t i) -> const CompiledRule& { return *rules_.At(static_cast<int>(i)); };
  return RuleGroupsPass(static_cast<size_t>(rules_.Count()), rule, Counts, Evaluate) ? 1 : 0;
}

// A rule's connector joins it to the next counted rule. In "a OR b AND c", folded as (a OR b) AND
// c, c is required but a and b are not: an OR just before a rule or anywhere after it lets a
// record pass without it. The last rule's connector joins nothing.
bool Filter::IsRequired(int index) const {
  if (index < 0 || index >= rules_.Count() || !Counts(*rules_.At(index))) return false;
  int group = rules_.At(index)->group;
  std::vector<int> kept;
  for (int i = 0; i < rules_.Count(); ++i)
    if (rules_.At(i)->group == group && Counts(*rules_.At(i))) kept.push_back(i);
  // The search ends because `index` passed Counts above and is therefore in `kept`.
  size_t k = 0;
  while (kept[k] != index) ++k;
  if (k > 0 && rules_.At(kept[k - 1])->connector != kConnectAnd) return false;
  for (size_t j = k; j + 1 < kept.size(); ++j)
    if (rules_.At(kept[j])->connector != kConnectAnd) return false;
  return true;
}
