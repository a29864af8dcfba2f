// The field pairs of a link between two data windows, as the Edit Link
// dialog edits them: each pair says that a field of the child's view equals
// a field of the parent's. Works on its own copy of the link's filter and
// writes it back only when asked.
#pragma once

#include <string>
#include <vector>

#include "db/filters/FilterDef.h"

class DataDictionary;
class ViewSpec;

struct LinkPair {
  std::string childField;
  std::string parentField;
};

class LinkPairs {
 public:
  explicit LinkPairs(const FilterDef& filter);

  const std::vector<LinkPair>& Pairs() const { return pairs_; }
  // The parent field paired with the child field (case ignored), or "".
  std::string PartnerOf(const std::string& childField) const;
  // Pairs the child field with the parent field; an empty parent removes
  // the pair.
  void Set(const std::string& childField, const std::string& parentField);
  void Clear() { pairs_.clear(); }
  // One line per pair, "%s in %s matches %s in %s\r", each at most 100
  // characters, the whole at most 500.
  std::string Summary(const std::string& dependentName, const std::string& masterName) const;
  // The pairs as equality rules on the child's fields whose values name the
  // parent's: the texts one after another in the value area.
  void WriteTo(FilterDef& filter) const;

 private:
  std::vector<LinkPair> pairs_;
};

// The field ids of the dependent view's primary table, in dictionary order.
std::vector<std::string> LinkChildFields(DataDictionary& dictionary, const ViewSpec& dependent);
// The master view's fields whose type and storage size match the child
// field's, in the order of its field list.
std::vector<std::string> LinkMatchingFields(DataDictionary& dictionary, const ViewSpec& master,
                                            const ViewSpec& dependent, const std::string& childField);
