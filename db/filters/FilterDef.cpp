/*
 * Packs a filter definition into bytes, unpacks it again, and names operators and connectors.
 * Write sends the head, the rules and the blob in that order, because the counts in the head tell
 * Read how much follows. Read gathers everything in locals and checks it before it changes the
 * object. The name lookups index small tables by the stored numbers.
 */
#include "db/filters/FilterDef.h"

#include <cstring>

#include "base/Coding.h"
#include "base/PStream.h"

namespace {

// The operator table: a 3-byte code and a 22-byte word per row.
struct OperatorRow {
  char code[3];
  char word[22];
};
// Indexed by operator number, so the rows must keep the order kFilterEq to kFilterNull: "LE" is at
// index 5 because kFilterLe is 5.
const OperatorRow kOperators[] = {
    {"EQ", "equals"},        {"GT", "greater"},          {"LT", "less"},
    {"NE", "doesn't equal"}, {"GE", "greater or equal"}, {"LE", "less or equal"},
    {"CO", "contains"},      {"NN", "not null"},         {"NU", "null"},
};
const char kConnectors[3][4] = {"", "and", "or"};

// Members are placed one by one because the packed record has its 16-bit numbers at odd offsets,
// where a struct copy would bring in padding: 65 name bytes and five numbers of 2 bytes make 75.
void EncodeRule(const FilterRule& rule, uint8_t* out) {
  std::memcpy(out, rule.fieldName, kFieldNameWidth);
  EncodeFixed16(out + 65, static_cast<uint16_t>(rule.op));
  EncodeFixed16(out + 67, static_cast<uint16_t>(rule.connector));
  EncodeFixed16(out + 69, rule.flags);
  EncodeFixed16(out + 71, static_cast<uint16_t>(rule.valueOffset));
  EncodeFixed16(out + 73, static_cast<uint16_t>(rule.valueLength));
}

void DecodeRule(const uint8_t* in, FilterRule& rule) {
  std::memcpy(rule.fieldName, in, kFieldNameWidth);
  rule.op = DecodeSigned16(in + 65);
  rule.connector = DecodeSigned16(in + 67);
  rule.flags = DecodeFixed16(in + 69);
  rule.valueOffset = DecodeSigned16(in + 71);
  rule.valueLength = DecodeSigned16(in + 73);
}

}  // namespace

void FilterDef::Clear() {
  std::memset(id, 0, sizeof id);
  rules.clear();
  blob.clear();
}

bool FilterDef::Write(PStream& stream) const {
  uint8_t head[kFilterDefSize] = {};
  std::memcpy(head, id, kIdWidth);
  EncodeFixed16(head + 9, static_cast<uint16_t>(RuleCount()));
  EncodeFixed16(head + 15, static_cast<uint16_t>(BlobLength()));
  if (!stream.WriteBytes(head, sizeof head)) return false;
  std::vector<uint8_t> bytes(rules.size() * kFilterRuleSize);
  for (size_t i = 0; i < rules.size(); ++i) EncodeRule(rules[i], bytes.data() + i * kFilterRuleSize);
  if (!bytes.empty() && !stream.WriteBytes(bytes.data(), bytes.size())) return false;
  return blob.empty() || stream.WriteBytes(blob.data(), blob.size());
}

bool FilterDef::Read(PStream& stream) {
  uint8_t head[kFilterDefSize];
  if (!stream.ReadBytes(head, sizeof head)) return false;
  int ruleCount = DecodeSigned16(head + 9);
  int blobLength = DecodeSigned16(head + 15);
  // Negative counts must be refused before the casts to size_t below, which would turn -1 into a
  // huge size.
  if (ruleCount < 0 || blobLength < 0 || !IsTerminated(head, kIdWidth)) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(ruleCount) * kFilterRuleSize);
  if (!bytes.empty() && !stream.ReadBytes(bytes.data(), bytes.size())) return false;
  std::vector<uint8_t> readBlob(static_cast<size_t>(blobLength));
  if (!readBlob.empty() && !stream.ReadBytes(readBlob.data(), readBlob.size())) return false;
  std::vector<FilterRule> readRules(static_cast<size_t>(ruleCount));
  for (int i = 0; i < ruleCount; ++i) {
    const uint8_t* in = bytes.data() + static_cast<size_t>(i) * kFilterRuleSize;
    if (!IsTerminated(in, kFieldNameWidth)) return false;
    FilterRule& rule = readRules[static_cast<size_t>(i)];
    DecodeRule(in, rule);
    // The sum is made in int, so two 16-bit values cannot overflow it. With a 10-byte blob, offset
    // 8 and length 2 pass; length 3 reaches 11 and fails.
    if (rule.valueOffset < 0 || rule.valueLength < 0 || rule.valueOffset + rule.valueLength > blobLength)
      return false;
  }
  std::memcpy(id, head, kIdWidth);
  rules = std::move(readRules);
  blob = std::move(readBlob);
  return true;
}

const char* FilterOperatorCode(int op) {
  return op >= 0 && op <= kFilterNull ? kOperators[op].code : nullptr;
}

const char* FilterOperatorName(int op) {
  return op >= 0 && op <= kFilterNull ? kOperators[op].word : nullptr;
}

const char* FilterConnectorName(int connector) {
  return connector >= 0 && connector <= kConnectOr ? kConnectors[connector] : nullptr;
}
