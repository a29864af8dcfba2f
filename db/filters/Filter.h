// Filter: a FilterDef compiled against the fields of its owner table. Each
// rule finds the owner's Field it tests and a value Field (made by the
// filter to hold the rule's constant, or a field of a value source); the
// filter then answers whether the owner's current record passes. A constant
// given as text is held in a type wide enough for it (RuleTest.h) and given
// back by GetFilterDef as it was written.
//
// Instead of a table, the owner may be a list of fields (a report run's
// fields, which an element's filter tests): rules find their fields there
// by name.
//
// Several definitions can be added; each becomes a numbered rule group.
// A group is folded left to right by its own connectors ("and", else OR),
// without precedence; the groups are joined by AND, so adding a group can
// only narrow what passes. A rule whose field the owner lacks is left out
// of the fold, as if it were not there.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/SArray.h"
#include "db/DbObject.h"
#include "db/fields/FieldList.h"
#include "db/filters/FilterDef.h"

class Field;
class Table;

constexpr int kClassFilter = 15;

struct CompiledRule {
  char fieldName[kFieldNameWidth];
  Field* field;  // the owner's field; null while unbound or when it has none
  Field* value;  // the value field
  int16_t valueOwned;
  int16_t op;
  int16_t connector;
  uint16_t flags;
  int16_t group;
};

template <>
struct SArrayElement<CompiledRule, void> {
  static constexpr int kSize = 83;  // as the stored programs counted it
  static constexpr bool kStreamable = false;
};

class Filter : public DbObject {
 public:
  explicit Filter(Table* owner);
  // REQUIRES: `fields` outlives the filter.
  explicit Filter(FieldList* fields);
  ~Filter() override;
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  int IsA() const override { return kClassFilter; }
  const char* NameOf() const override { return "Filter"; }
  std::string GetId() const override { return "Filter"; }
  virtual int IsEnabled() const { return enabled_; }
  // Compiles the rules, finding field values by name in `valueSource`
  // (may be null): the new group number, or -1 when no rule was compiled.
  virtual int AddRules(const FilterDef* def, FieldList* valueSource);
  virtual int AddRulesFromTable(const FilterDef* def, Table* valueSource);
  // Copies the rules of one group of another filter (-1: all) as a new group.
  virtual int AddRulesFrom(Filter* other, int group);
  // Removes one group (-1: all): 1 when no rule is left, else 0.
  virtual int RemoveRules(int group);
  virtual int GetRuleCount() const { return rules_.Count(); }
  virtual const SArray<CompiledRule>& GetRules() const { return rules_; }
  // Rebuilds a definition from one group (-1: all), every constant as text:
  // the number of rules written.
  virtual int GetFilterDef(FilterDef* out, int group);
  // 1: each rule finds its field in the owner; 0: every rule loses it.
  virtual void Bind(int flag);
  virtual int Matches();

  // Whether rule `index` takes part in the match and is ANDed with
  // everything else, so that no record can pass without passing it.
  bool IsRequired(int index) const;

 private:
  int Compile(const FilterDef* def, FieldList* list, Table* table);
  // The owner's field of that name, or null.
  Field* OwnerField(const char* name) const;
  // An own-buffer value field for the rule's field, holding `text` when
  // given (MakeRuleValue); null when the owner has no such field.
  Field* CreateValueField(const char* fieldName, Field* bound, const std::string* text);
  // Appends the rule or, when the array is full, drops its value field.
  bool Append(const CompiledRule& rule);
  // Whether the rule takes part in the match at all.
  static bool Counts(const CompiledRule& rule);
  static bool Evaluate(const CompiledRule& rule);
  // The text that stands for the rule's value in a definition: a constant
  // given as text is given back as it was written.
  std::string ValueText(const CompiledRule& rule) const;

  int enabled_ = 1;
  Table* owner_;
  FieldList* ownerFields_ = nullptr;
  SArray<CompiledRule> rules_{5, 2};
  FieldList values_;
  // The text of each constant given as text, by its value field.
  std::map<const Field*, std::string> givenTexts_;
  int nextGroup_ = 0;
};
