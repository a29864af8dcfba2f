/*
 * Keeps a view's filter rules as objects, binds them to fields and evaluates them on the current
 * record. Rules come from a stored definition or another view filter, get a group number, and
 * count in Evaluate only once binding has found what they need. PushDown hands a group to a table
 * and marks its rules; ComputeState reads those marks, so adding, removing and pushing rules
 * refresh state_. GetFilterDef turns the rules back into a definition for Store and PushDown.
 */
#include "db/filters/ViewFilter.h"

#include <algorithm>
#include <cstring>

#include "db/fields/Field.h"
#include "db/filters/RuleTest.h"
#include "db/fields/FieldList.h"
#include "db/views/FilteredView.h"
#include "db/fields/MakeField.h"
#include "db/tables/Table.h"
#include "db/views/ViewNames.h"
#include "base/PStream.h"

namespace {

// Value offsets and lengths of a stored rule are signed 16 bits.
constexpr size_t kMaxBlob = 32767;

// A rule that does not count also loses its connector: RuleGroupsPass joins the next rule by the
// connector of the last one that counted.
bool RuleCounts(const ViewFilterRule& rule) {
  return rule.field != nullptr &&
         (rule.value != nullptr || rule.op == kFilterNotNull || rule.op == kFilterNull);
}

// One rule on the current joined record, as a Filter tests a compiled rule.
bool RulePasses(const ViewFilterRule& rule) {
  return TestRule(*rule.field, *rule.value, rule.op, rule.flags);
}

// Names in value lists are field names, compared as view field names are.
Field* FindValueField(const FieldList& list, const string& name) {
  return FindFieldNamed(list, name, [](const string& a, const string& b) { return SameNameNoCase(a, b); });
}

}  // namespace

// Needs a bound field, whose definition shapes the value field. When no value field can be made,
// value stays null and RuleCounts leaves the rule out, unless it is a null test.
void ViewFilterRule::MakeValueField() {
  FieldDef def = field->GetFieldDef();
  std::unique_ptr<Field> made;
  if (IsRawValue()) {
    def.SetOffset(0);
    made = MakeField(def, nullptr, 1);
    if (!made || !made->IsValid()) return;
    made->SetBytes(rawValue.data(), static_cast<int>(rawValue.size()));
  } else {
    made = MakeRuleValue(def, valueText);
    if (!made) return;
  }
  ownedValue = std::move(made);
  value = ownedValue.get();
}

// A constant's value field is made once and kept when the rule is bound again. Unbinding drops
// only a value this rule owns; one found in a value list stays.
void ViewFilterRule::BindToView(FilteredView* view, FieldList* values, bool withValues) {
  if (view) {
    field = view->FindMemberField(string(fieldName.c_str()));
    if (field && !IsFieldValued() && !value) MakeValueField();
  } else {
    field = nullptr;
    if (ownedValue) {
      ownedValue.reset();
      value = nullptr;
    }
  }
  // A given value list is the only place searched; the view's own fields serve only when there is
  // no list. A name that is not found replaces an earlier value with null.
  if (withValues && IsFieldValued()) {
    const string name(valueText.c_str());
    value = values ? FindValueField(*values, name) : view ? view->FindField(name) : nullptr;
  }
}

void ViewFilterRule::BindToFieldList(FieldList* fields, FieldList* values, bool withValues) {
  field = fields ? FindValueField(*fields, string(fieldName.c_str())) : nullptr;
  if (field && !IsFieldValued() && !value) MakeValueField();
  if (withValues && IsFieldValued())
    value = values ? FindValueField(*values, string(valueText.c_str())) : nullptr;
}

ViewFilter::ViewFilter(FilteredView* view) : Filter(static_cast<Table*>(nullptr)), view_(view) { Enable(1); }

ViewFilter::~ViewFilter() { ruleObjects_.clear(); }

int ViewFilter::AddRules(const FilterDef* def, FieldList* values) { return AddRuleSet(def, values, -1); }

int ViewFilter::AddRulesFromTable(const FilterDef* def, Table* values) {
  if (!values) return -1;
  // The list lives only for this call: rules keep the Field pointers found through it, never the
  // list itself.
  FieldList fields;
  for (int i = 0; i < values->GetFieldCount(); ++i)
    if (Field* field = values->GetField(i)) fields.Add(field, 0, values);
  return AddRuleSet(def, &fields, -1);
}

int ViewFilter::AddRulesFrom(Filter*, int) { return -1; }

// Answers 1 only when the whole filter is empty afterwards, so removing one group while another
// remains gives 0.
int ViewFilter::RemoveRules(int group) { return RemoveRuleSet(group) == 0 ? 1 : 0; }

int ViewFilter::Enable(int flag) {
  active_ = flag;
  if (active_) state_ = ComputeState();
  return GetState();
}

int ViewFilter::ComputeState() const {
  if (ruleObjects_.empty()) return 0;
  for (const auto& rule : ruleObjects_)
    if (!rule->pushedTable) return 2;
  return 1;
}

int ViewFilter::Finish(bool appended, int group) {
  if (!appended) return -1;
  state_ = ComputeState();
  return group;
}

int ViewFilter::AddRuleSet(const FilterDef* def, FieldList* values, int group) {
  if (!def) return -1;
  if (group == -1) group = nextRuleGroup_++;
  bool appended = false;
  for (const FilterRule& stored : def->rules) {
    const int offset = stored.valueOffset;
    const int length = stored.valueLength;
    // Skips just this rule and keeps the others, where FilterDef::Read refuses the whole
    // definition; a definition built in memory has not been through Read.
    if (offset < 0 || length < 0 || offset + length > def->BlobLength()) continue;
    auto rule = std::make_unique<ViewFilterRule>();
    rule->fieldName.assign(stored.fieldName, strnlen(stored.fieldName, kFieldNameWidth - 1));
    rule->op = stored.op;
    rule->connector = stored.connector;
    rule->flags = stored.flags;
    rule->group = group;
    const char* at = reinterpret_cast<const char*>(def->blob.data()) + offset;
    // Raw bytes are taken at full length, zeros included, while text ends at its NUL: the 5 stored
    // bytes of "1999" give 4 characters.
    if (rule->IsRawValue())
      rule->rawValue.assign(def->blob.begin() + offset, def->blob.begin() + offset + length);
    else if (length > 0)
      rule->valueText.assign(at, strnlen(at, static_cast<size_t>(length)));
    if (rule->IsFieldValued() && values)
      rule->value = FindValueField(*values, string(rule->valueText.c_str()));
    // Passing false keeps the value just found in the list; true would search the view for it and
    // overwrite it.
    if (view_ && view_->IsOpen()) rule->BindToView(view_, nullptr, false);
    ruleObjects_.push_back(std::move(rule));
    appended = true;
  }
  return Finish(appended, group);
}

int ViewFilter::AddRuleSetFrom(ViewFilter* other, int group, int newGroup) {
  if (!other || !other->IsEnabled()) return -1;
  if (newGroup == -1) newGroup = nextRuleGroup_++;
  bool appended = false;
  for (const auto& from : other->ruleObjects_) {
    if (group != -1 && from->group != group) continue;
    auto rule = std::make_unique<ViewFilterRule>();
    rule->fieldName = from->fieldName;
    rule->valueText = from->valueText;
    rule->rawValue = from->rawValue;
    rule->op = from->op;
    rule->connector = from->connector;
    rule->flags = from->flags;
    rule->group = newGroup;
    // Only a field-valued rule shares the pointer. A constant's value field belongs to the source
    // rule and would dangle once that rule is removed, so BindToView makes a new one for the copy.
    if (rule->IsFieldValued()) rule->value = from->value;
    if (view_) rule->BindToView(view_, nullptr, false);
    ruleObjects_.push_back(std::move(rule));
    appended = true;
  }
  return Finish(appended, newGroup);
}

int ViewFilter::RemoveRuleSet(int group) {
  // Must come before the erase: the rules themselves hold the table and group number needed to
  // take the pushed filter back.
  PushDown(nullptr, group, nullptr);
  for (size_t i = ruleObjects_.size(); i-- > 0;)
    if (group == -1 || ruleObjects_[i]->group == group) ruleObjects_.erase(ruleObjects_.begin() + i);
  state_ = ComputeState();
  return static_cast<int>(ruleObjects_.size());
}

void ViewFilter::Bind(int flag) {
  for (auto& rule : ruleObjects_) rule->BindToView(flag == 1 ? view_ : nullptr, nullptr, false);
}

void ViewFilter::BindToView(FilteredView* view, FieldList* values) {
  view_ = view;
  for (auto& rule : ruleObjects_) rule->BindToView(view, values, true);
}

void ViewFilter::BindToFieldList(FieldList* fields, FieldList* values) {
  for (auto& rule : ruleObjects_) rule->BindToFieldList(fields, values, true);
}

int ViewFilter::GetFilterDef(FilterDef* out, int group) {
  if (!out) return 0;
  out->Clear();
  std::vector<FilterRule> rules;
  std::vector<uint8_t> blob;
  for (const auto& rule : ruleObjects_) {
    if (group != -1 && rule->group != group) continue;
    FilterRule stored;
    std::memcpy(stored.fieldName, rule->fieldName.c_str(),
                std::min(rule->fieldName.size(), sizeof stored.fieldName - 1));
    stored.op = static_cast<int16_t>(rule->op);
    stored.connector = static_cast<int16_t>(rule->connector);
    stored.flags = static_cast<uint16_t>(rule->flags);
    // A stored constant stays the bytes it was; any other value is text.
    std::vector<uint8_t> value = rule->rawValue;
    if (!rule->IsRawValue()) {
      value.assign(rule->valueText.begin(), rule->valueText.end());
      value.push_back(0);
      if (!rule->IsFieldValued()) stored.flags |= kRuleTextValue;
    }
    // Offsets and lengths have to fit a signed 16-bit number. At 32760 bytes an 8-byte value would
    // reach 32768, so the whole definition is given up rather than cut short.
    if (blob.size() + value.size() > kMaxBlob) {
      out->Clear();
      return 0;
    }
    // The offset is the blob's size before the value is added: the texts "CA" and "NY" get offsets
    // 0 and 3, each of length 3 with its NUL.
    stored.valueOffset = static_cast<int16_t>(blob.size());
    stored.valueLength = static_cast<int16_t>(value.size());
    blob.insert(blob.end(), value.begin(), value.end());
    rules.push_back(stored);
  }
  if (rules.empty()) return 0;
  out->rules = std::move(rules);
  out->blob = std::move(blob);
  return out->RuleCount();
}

int ViewFilter::Evaluate() {
  // State 1 needs no test here because the tables' own filters hold every rule. In state 2 all
  // rules are tested, pushed ones too.
  if (GetState() != 2) return 1;
  auto rule = [this](size_t i) -> const ViewFilterRule& { return *ruleObjects_[i]; };
  return RuleGroupsPass(ruleObjects_.size(), rule, RuleCounts, RulePasses) ? 1 : 0;
}

int ViewFilter::PushDown(Table* table, int group, FieldList* values) {
  int result = -1;
  if (table) {
    FilterDef def;
    GetFilterDef(&def, group);
    bool linked = false;
    // One field path with a dot keeps the whole group here, since its rules are joined by
    // connectors and cannot be split.
    for (const auto& rule : ruleObjects_)
      if ((group == -1 || rule->group == group) && rule->fieldName.find('.') != std::string::npos)
        linked = true;
    if (!linked && def.RuleCount() > 0) result = table->AddFilter(&def, values);
    if (result != -1) {
      for (auto& rule : ruleObjects_) {
        if (group != -1 && rule->group != group) continue;
        rule->pushedTable = table;
        rule->pushedGroup = result;
      }
    }
  } else {
    Table* lastTable = nullptr;
    int lastGroup = -1;
    for (auto& rule : ruleObjects_) {
      if ((group != -1 && rule->group != group) || !rule->pushedTable) continue;
      // Rules pushed together share one table group, so it is removed once per run: three
      // neighbouring rules with pushedGroup 4 cause a single RemoveFilter(4).
      if (rule->pushedTable != lastTable || rule->pushedGroup != lastGroup)
        rule->pushedTable->RemoveFilter(rule->pushedGroup);
      lastTable = rule->pushedTable;
      lastGroup = rule->pushedGroup;
      rule->pushedTable = nullptr;
      rule->pushedGroup = -1;
    }
  }
  state_ = ComputeState();
  return result;
}

int ViewFilter::Load(PStream& stream, int replace) {
  FilterDef def;
  // Reading comes before the removal, so a bad stream leaves the present rules in place.
  if (!def.Read(stream)) return kViewFilterBadData;
  if (replace) RemoveRuleSet(-1);
  // No value list is given, so field-valued rules stay without a value until a later bind with
  // values.
  return AddRuleSet(&def, nullptr, -1);
}

int ViewFilter::Store(PStream& stream) {
  FilterDef def;
  GetFilterDef(&def, -1);
  const uint32_t start = stream.Tell();
  if (!def.Write(stream)) return -1;
  // Two rules with 3-byte values come to 21 + 150 + 6 = 177 bytes.
  return static_cast<int>(stream.Tell() - start);
}

// The filter keeps ownership. The pointer survives the adding of rules, since each is allocated on
// its own, but not the removal of its rule, which also shifts later indexes.
const ViewFilterRule* ViewFilter::GetRule(int index) const {
  return index >= 0 && index < GetRuleCount() ? ruleObjects_[index].get() : nullptr;
}
