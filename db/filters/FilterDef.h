// FilterDef: the stored form of a filter, a list of FilterRules (each
// compares one field with a value by one of nine operators, joined to the
// next rule by "and" or "or") with the rule values packed into one blob.
//
// Stream form (little-endian), the record then its parts:
//   0   9   id: the table the rules were written for, NUL-terminated
//   9   2   ruleCount, signed
//   11  4   rules pointer (written 0, ignored when read)
//   15  2   blobLength, signed
//   17  4   blob pointer (written 0, ignored when read)
//   21      ruleCount rules of 75 bytes:
//             0   65  fieldName, NUL-terminated (a field path in a view)
//             65  2   op, signed (kFilterEq ... kFilterNull)
//             67  2   connector to the next rule, signed (0 none, 1 and, 2 or)
//             69  2   flags (kRule...)
//             71  2   valueOffset in the blob, signed
//             73  2   valueLength, signed (a text counts its NUL)
//   ..      blobLength bytes of blob
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/fields/FixedText.h"

class PStream;

// Operators.
constexpr int kFilterEq = 0;
constexpr int kFilterGt = 1;
constexpr int kFilterLt = 2;
constexpr int kFilterNe = 3;
constexpr int kFilterGe = 4;
constexpr int kFilterLe = 5;
constexpr int kFilterContains = 6;
constexpr int kFilterNotNull = 7;
constexpr int kFilterNull = 8;

// Connectors.
constexpr int kConnectNone = 0;
constexpr int kConnectAnd = 1;
constexpr int kConnectOr = 2;

// Rule flags.
constexpr int kRuleCaseSensitive = 0x01;
constexpr int kRuleFieldValue = 0x02;  // the value names a field of a value source
constexpr int kRuleMonthDay = 0x04;    // dates: month and day only
constexpr int kRuleNullPasses = 0x08;  // a null value passes the rule
constexpr int kRuleTextValue = 0x10;   // the constant is stored as text

constexpr int kFieldNameWidth = 65;
constexpr int kFilterRuleSize = 75;
constexpr int kFilterDefSize = 21;

struct FilterRule {
  char fieldName[kFieldNameWidth] = {};
  int16_t op = 0;
  int16_t connector = 0;
  uint16_t flags = 0;
  int16_t valueOffset = 0;
  int16_t valueLength = 0;

  std::string FieldName() const {
    return FixedText(reinterpret_cast<const uint8_t*>(fieldName), kFieldNameWidth);
  }
  // Cut to 64 characters.
  void SetFieldName(const char* name) {
    PutFixedText(reinterpret_cast<uint8_t*>(fieldName), kFieldNameWidth, name);
  }
};

struct FilterDef {
  char id[kIdWidth] = {};
  std::vector<FilterRule> rules;
  std::vector<uint8_t> blob;

  std::string Id() const { return FixedText(reinterpret_cast<const uint8_t*>(id), kIdWidth); }
  // Cut to 8 characters.
  void SetId(const char* table) { PutFixedText(reinterpret_cast<uint8_t*>(id), kIdWidth, table); }
  int RuleCount() const { return static_cast<int>(rules.size()); }
  // REQUIRES: 0 <= index < RuleCount().
  const FilterRule& Rule(int index) const { return rules[static_cast<size_t>(index)]; }
  int BlobLength() const { return static_cast<int>(blob.size()); }
  // Blanks the id and drops the rules and the blob.
  void Clear();

  // Writes the stream form: true when every byte was written.
  bool Write(PStream& stream) const;
  // Reads the stream form. False for a short stream, negative counts, a
  // rule whose name is not terminated or whose value lies outside the
  // blob; the definition is then unchanged.
  bool Read(PStream& stream);
};

// The 3-character code ("EQ" ... "NU") and the word ("equals" ...) of an
// operator, and the word of a connector ("", "and", "or"); null for other
// numbers.
const char* FilterOperatorCode(int op);
const char* FilterOperatorName(int op);
const char* FilterConnectorName(int connector);
