#include "designs/StoredParts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "db/filters/FilterDef.h"
#include "db/views/ViewSpec.h"
#include "designs/DesignInput.h"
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

// Ends the field name of each of `count` rules stored from `rules` on
// within `size` bytes.
void ForceRuleNames(uint8_t* rules, size_t size, int count) {
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    const size_t end = i * kFilterRuleSize + kFieldNameWidth - 1;
    if (end < size) rules[end] = 0;
  }
}

// The offset behind the two texts at the head of a view's part of `size`
// bytes (at most `size`).
size_t TextsEnd(const uint8_t* data, size_t size) {
  size_t at = 0;
  for (int text = 0; text < 2 && at + 2 <= size; ++text)
    at += 2 + static_cast<size_t>(std::max<int>(0, DecodeSigned16(data + at)));
  return std::min(at, size);
}

// The bytes of a view's part with `ruleCount` rules at the head of `data`,
// as far as its lengths tell (at most `size`).
size_t ViewPartSize(const uint8_t* data, size_t size, int ruleCount) {
  size_t at = TextsEnd(data, size) + static_cast<size_t>(ruleCount) * kFilterRuleSize;
  if (at + 2 > size) return size;
  at += 2 + static_cast<size_t>(std::max<int>(0, DecodeSigned16(data + at)));
  return std::min(at, size);
}

}  // namespace

int WriteViewSpec(const ViewSpec& spec, PStream& stream) { return spec.WriteParts(stream); }

int WriteFilterDef(const FilterDef& filter, PStream& stream) {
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
  return written ? static_cast<int>(stream.Tell() - start) : -1;
}

bool ReadViewSpec(ViewSpec& spec, const uint8_t* block, DesignInput& in) {
  uint8_t forced[ViewSpec::kBlockSize];
  std::memcpy(forced, block, sizeof forced);
  forced[kSpecIdEnd] = forced[kTableIdEnd] = forced[kFilterIdEnd] = 0;
  const int ruleCount = DecodeSigned16(forced + kRuleCountAt);
  if (!in.Fits(ruleCount, kFilterRuleSize)) return false;
  // The part is read from a copy whose rule names are ended.
  const MemoryStream& stream = in.Stream();
  const uint8_t* rest = stream.Data() + stream.Tell();
  std::vector<uint8_t> part(rest, rest + ViewPartSize(rest, in.Left(), ruleCount));
  const size_t rulesAt = TextsEnd(part.data(), part.size());
  if (rulesAt < part.size()) ForceRuleNames(part.data() + rulesAt, part.size() - rulesAt, ruleCount);
  MemoryStream copy(part.data(), part.size());
  const int used = spec.Read(forced, copy);
  return used >= 0 && in.Skip(static_cast<size_t>(used));
}

bool ReadFilterDef(FilterDef& filter, DesignInput& in) {
  int16_t ruleCount = 0;
  if (!in.ReadCount(ruleCount, kFilterRuleSize)) return false;
  std::vector<uint8_t> form(kFilterDefSize + static_cast<size_t>(ruleCount) * kFilterRuleSize);
  int16_t blobLength = 0;
  if (!in.Read(form.data() + kFilterDefSize, form.size() - kFilterDefSize) || !in.ReadCount(blobLength, 1))
    return false;
  const size_t blobAt = form.size();
  form.resize(blobAt + static_cast<size_t>(blobLength));
  if (!in.Read(form.data() + blobAt, static_cast<size_t>(blobLength))) return false;
  ForceRuleNames(form.data() + kFilterDefSize, form.size() - kFilterDefSize, ruleCount);
  EncodeFixed16(form.data() + kFormRuleCountAt, static_cast<uint16_t>(ruleCount));
  EncodeFixed16(form.data() + kFormBlobLengthAt, static_cast<uint16_t>(blobLength));
  MemoryStream stream(form.data(), form.size());
  return filter.Read(stream);
}
