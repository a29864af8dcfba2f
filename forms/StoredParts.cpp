/*
 * Writes and reads the view and filter parts of a stored design. A filter is stored compactly as
 * rule count, rules, value length and value, without its leading record; reading rebuilds that
 * record around the stored bytes so that the filter's own Read can parse them. Writers answer a
 * byte count, or -1 on failure.
 */
#include "forms/StoredParts.h"

#include <cstring>
#include <vector>

#include "db/FilterDef.h"
#include "db/ViewSpec.h"
#include "forms/DesignInput.h"
#include "base/Coding.h"
#include "base/MemoryStream.h"

namespace {

// In the view's block: the ids' last bytes and the filter's rule count.
constexpr int kSpecIdEnd = 8;
constexpr int kTableIdEnd = 17;
constexpr int kFilterIdEnd = 34;
constexpr int kRuleCountAt = 35;
// In a filter's own stream form: its rule count and value length.
constexpr int kFormRuleCountAt = 9;
constexpr int kFormBlobLengthAt = 15;

}  // namespace

int WriteViewSpec(const ViewSpec& spec, PStream& stream) { return spec.WriteParts(stream); }

int WriteFilterDef(const FilterDef& filter, PStream& stream) {
  // Both numbers are read back as signed 16-bit counts, so larger ones are refused before anything
  // is written.
  if (filter.RuleCount() > 0x7FFF || filter.BlobLength() > 0x7FFF) return -1;
  // The filter's own stream form, without its 21-byte record.
  MemoryStream form(kFilterDefSize + filter.rules.size() * kFilterRuleSize + filter.blob.size());
  if (!filter.Write(form)) return -1;
  const uint32_t start = stream.Tell();
  const uint8_t* rules = form.Data() + kFilterDefSize;
  const size_t rulesSize = filter.rules.size() * kFilterRuleSize;
  const bool written = stream.WriteWord(static_cast<uint16_t>(filter.RuleCount())) &&
                       (rulesSize == 0 || stream.WriteBytes(rules, rulesSize)) &&
                       stream.WriteWord(static_cast<uint16_t>(filter.BlobLength())) &&
                       (filter.blob.empty() || stream.WriteBytes(filter.blob.data(), filter.blob.size()));
  // Two rules and a 10-byte value answer 2 + 2 * kFilterRuleSize + 2 + 10.
  return written ? static_cast<int>(stream.Tell() - start) : -1;
}

bool ReadViewSpec(ViewSpec& spec, const uint8_t* block, DesignInput& in) {
  // The caller's block is const, so a copy takes the forced zeros; they end each of the three ids
  // within its own bytes even when the stored block has no terminator.
  uint8_t forced[ViewSpec::kBlockSize];
  std::memcpy(forced, block, sizeof forced);
  forced[kSpecIdEnd] = forced[kTableIdEnd] = forced[kFilterIdEnd] = 0;
  // Two text lengths, the rules and the value length at the least.
  if (!in.Fits(DecodeSigned16(forced + kRuleCountAt), kFilterRuleSize)) return false;
  return spec.Read(forced, in.Stream()) >= 0;
}

bool ReadFilterDef(FilterDef& filter, DesignInput& in) {
  int16_t ruleCount = 0;
  if (!in.ReadCount(ruleCount, kFilterRuleSize)) return false;
  // The vector starts zeroed, so apart from the two numbers set below, the rebuilt record is all
  // zeros.
  std::vector<uint8_t> form(kFilterDefSize + static_cast<size_t>(ruleCount) * kFilterRuleSize);
  int16_t blobLength = 0;
  if (!in.Read(form.data() + kFilterDefSize, form.size() - kFilterDefSize) || !in.ReadCount(blobLength, 1))
    return false;
  const size_t blobAt = form.size();
  form.resize(blobAt + static_cast<size_t>(blobLength));
  if (!in.Read(form.data() + blobAt, static_cast<size_t>(blobLength))) return false;
  // Filled in after the resize, which may move the buffer. Three stored rules, for example, put 3
  // at offset 9, where the filter's Read expects its rule count.
  EncodeFixed16(form.data() + kFormRuleCountAt, static_cast<uint16_t>(ruleCount));
  EncodeFixed16(form.data() + kFormBlobLengthAt, static_cast<uint16_t>(blobLength));
  MemoryStream stream(form.data(), form.size());
  return filter.Read(stream);
}
