// ViewFilter: the filter of a filtered view. It keeps its rules as rule
// objects that name view fields by field path, so that a rule may test a
// field of a linked table; it tests the whole joined record. A rule group
// that names no linked field is also pushed down to the primary table's own
// Filter, so that the record manager's reads already skip what it rejects.
//
// The rules are folded as a Filter folds them: each group left to right by
// its own connectors ("and", else OR), the groups joined by AND; a rule
// whose field path names no view field is left out. Field paths and the
// names in value lists compare without regard to case.
//
// States (GetState): 0 no rules or disabled, 1 every rule was pushed down,
// 2 at least one rule must be tested here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/filters/Filter.h"

class Field;
class FieldList;
class FilteredView;
class PStream;
class Table;

// Load: the stream holds no sound filter definition.
constexpr int kViewFilterBadData = -1;

struct ViewFilterRule {
  // With a view, binds to the member table's Field behind the view field and
  // makes the value field of a constant; without one, unbinds and drops it.
  // `withValues` also finds the field a field-valued rule compares with.
  void BindToView(FilteredView* view, FieldList* values, bool withValues);
  void BindToFieldList(FieldList* fields, FieldList* values, bool withValues);
  bool IsFieldValued() const { return (flags & kRuleFieldValue) != 0; }
  // Whether the constant is the stored bytes of a value, not text.
  bool IsRawValue() const { return (flags & (kRuleFieldValue | kRuleTextValue)) == 0; }

  std::string fieldName;
  std::string valueText;  // the constant as text, or the value field's name
  std::vector<uint8_t> rawValue;
  Field* field = nullptr;
  Field* value = nullptr;
  std::unique_ptr<Field> ownedValue;  // the value field when this rule made it
  int op = 0;
  int connector = 0;
  int flags = 0;
  int group = 0;
  int pushedGroup = -1;
  Table* pushedTable = nullptr;

 private:
  void MakeValueField();
};

class ViewFilter : public Filter {
 public:
  explicit ViewFilter(FilteredView* view);
  ~ViewFilter() override;

  int AddRules(const FilterDef* def, FieldList* values) override;
  int AddRulesFromTable(const FilterDef* def, Table* values) override;
  // A view filter takes no compiled rules: -1.
  int AddRulesFrom(Filter* other, int group) override;
  int RemoveRules(int group) override;
  int GetRuleCount() const override { return static_cast<int>(ruleObjects_.size()); }
  int GetFilterDef(FilterDef* out, int group) override;
  void Bind(int flag) override;
  int Matches() override { return Evaluate(); }

  virtual int GetState() const { return active_ ? state_ : 0; }
  virtual int Enable(int flag);
  virtual int ComputeState() const;
  virtual int AddRuleSet(const FilterDef* def, FieldList* values, int group);
  virtual int AddRuleSetFrom(ViewFilter* other, int group, int newGroup);
  // Answers the number of rule objects left.
  virtual int RemoveRuleSet(int group);
  virtual void BindToView(FilteredView* view, FieldList* values);
  virtual void BindToFieldList(FieldList* fields, FieldList* values);
  virtual int Evaluate();
  // With a table, gives it the group unless a rule names a linked field
  // (the table's group, or -1); without one, takes the group back.
  virtual int PushDown(Table* table, int group, FieldList* values);
  // Reads one definition in its stream form and adds it as a group (after
  // removing every rule with `replace`): the group, or kViewFilterBadData.
  virtual int Load(PStream& stream, int replace);
  // Writes every rule as one definition: the bytes written, or -1.
  virtual int Store(PStream& stream);

  const ViewFilterRule* GetRule(int index) const;

 private:
  int Finish(bool appended, int group);

  int state_ = 0;
  FilteredView* view_;
  std::vector<std::unique_ptr<ViewFilterRule>> ruleObjects_;
  int nextRuleGroup_ = 0;
  int active_ = 1;
};
