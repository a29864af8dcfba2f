// Filter definitions for the view tests, written as the Filter Rules
// dialog stores them: one text value per rule in the blob.
#pragma once

#include <initializer_list>

#include "db/filters/FilterDef.h"

struct RuleText {
  const char* field;
  int op;
  const char* value;
  int connector = kConnectNone;
  int flags = kRuleTextValue;
};

FilterDef MakeFilter(std::initializer_list<RuleText> rules, const char* id = "");
