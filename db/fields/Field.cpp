/*
 * Holds what the typed field classes share: finding a value's bytes, copying them, checking them
 * against the dictionary and comparing them as text. Stored bytes are reached through BufferBase,
 * which picks the Field's own buffer or the bound one, and ValueAddress, which adds the
 * definition's offset. The typed getters and setters here are defaults that refuse, so a class
 * overrides just the forms it has. Validate settles null first and then lets the definition choose
 * between range, lookup and set; these checks work on the text that the virtual GetText gives.
 */
#include "db/fields/Field.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "base/AnsiCase.h"
#include "db/dictionary/DataDictionary.h"
#include "db/EngineStatus.h"
#include "db/fields/FixedText.h"

namespace {

// Bound texts of ranges.
constexpr int kBoundSize = 100;
// Room for a set of the longest length the definition editor stores (200).
constexpr int kSetSize = 256;
// A lookup code is at most 16 characters.
constexpr int kCodeSize = 17;

// The text answers of the lookup: found, or found with a description too
// long for the (absent) buffer.
constexpr int kLookupFound = 0;
constexpr int kLookupTooSmall = -3;

}  // namespace

// Keeps the address and not the bytes, so the buffer, or the pointer variable when `indirect` is
// set, must outlive the Field.
Field::Field(void* location, const FieldDef& def, int indirect, int creatorTag)
    : def_(def), location_(location), indirect_(indirect), creatorTag_(creatorTag) {}

Field::Field(const FieldDef& def, const char* alias, int creatorTag) : def_(def), creatorTag_(creatorTag) {
  // The offset counts from the start of a record, while the own buffer holds this one value at its
  // start; a kept offset would point past it.
  def_.SetOffset(0);
  int size = Span(def_);
  ownBuffer_.reset(new (std::nothrow) uint8_t[size > 0 ? size : 1]());
  // location_ is null as well in this case, so ValueAddress answers null and GetBytes and SetBytes
  // do nothing.
  if (!ownBuffer_) valid_ = 0;
  SetAlias(alias);
}

Field::~Field() = default;

std::string Field::GetName() const { return hasAlias_ ? alias_ : def_.Id(); }

// The flag is separate from the text so that an empty alias still counts as one: GetName then
// answers "" and not the field id.
void Field::SetAlias(const char* alias) {
  hasAlias_ = alias != nullptr;
  alias_ = alias ? alias : "";
}

// The larger of two sizes wins: a definition that says 2 bytes for a type the dictionary puts at 4
// gets 4. Character has no size of its own, so its storage size alone counts.
int Field::Span(const FieldDef& def) {
  int intrinsic = def.Type() == kFieldCharacter
                      ? 0
                      : DataDictionary::GetStorageSize(kTableTypeBtrieve, def.Type(), def.Size());
  return std::max(def.StorageSize(), intrinsic);
}

// The end is cut first, which bounds the scan from the front; text of spaces alone ends up empty.
// "  ab " gives n = 4 and start = 2, and three bytes move: 'a', 'b' and the NUL.
void Field::TrimBlanks(char* text) {
  if (text == nullptr) return;
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  text[n] = '\0';
  size_t start = 0;
  while (start < n && text[start] == ' ') ++start;
  // Source and target overlap, hence memmove; the extra byte carries the NUL along.
  if (start > 0) std::memmove(text, text + start, n - start + 1);
}

std::string Field::Trimmed(const char* text) {
  std::string copy = text ? text : "";
  size_t end = copy.find_last_not_of(' ');
  // Empty or all blank: without this return, start would be npos and substr would throw.
  if (end == std::string::npos) return std::string();
  size_t start = copy.find_first_not_of(' ');
  return copy.substr(start, end - start + 1);
}

double Field::NanValue() {
  // A quiet NaN with the sign bit clear: what converting "+NAN" gives.
  static const uint8_t kBytes[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
  uint64_t bits = DecodeFixed64(kBytes);
  double value;
  // Copies the bit pattern; converting the integer to double would give its magnitude instead.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint8_t* Field::BufferBase() const {
  if (ownBuffer_) return ownBuffer_.get();
  if (location_ == nullptr) return nullptr;
  // The pointer is read afresh on each call, which is how a Field follows a replaced buffer. An
  // address got earlier must not be kept across such a replacement.
  if (indirect_) return *static_cast<uint8_t**>(location_);
  return static_cast<uint8_t*>(location_);
}

uint8_t* Field::ValueAddress() const {
  uint8_t* base = BufferBase();
  return base ? base + def_.Offset() : nullptr;
}

std::string Field::TextOf() const {
  // At least 65 bytes: a size of 30 gives 65, a size of 200 gives 201. The zero fill makes the
  // result empty when GetText writes nothing, as the base version does.
  std::vector<char> text(static_cast<size_t>(std::max(GetTextLength(), 64)) + 1, '\0');
  GetText(text.data(), static_cast<int>(text.size()));
  return text.data();
}

std::string Field::GetId() const { return def_.Id(); }
int Field::GetSize() const { return def_.Size(); }
int Field::GetType() const { return def_.Type(); }
int Field::GetStorageSize() const { return def_.StorageSize(); }
int Field::GetTextLength() const { return def_.Size(); }
int Field::GetDataLength() const { return def_.StorageSize(); }
// A detached value takes precedence over the bytes in the record.
const uint8_t* Field::GetData() const { return detached_ ? detached_.get() : ValueAddress(); }
int Field::IsVariableLength() const { return 0; }
std::string Field::GetDescription() const { return def_.Description(); }
int Field::IsRequired() const { return (def_.Flags() & kFieldRequired) ? 1 : 0; }
int Field::IsNull() const { return 1; }
void Field::SetNull() {}
int Field::HasDetachedData() const { return 0; }
void Field::FreeDetachedData() {}

void Field::GetBytes(void* buffer, int size) const {
  const uint8_t* value = ValueAddress();
  // Bytes of the caller's buffer beyond the storage size stay untouched, so a caller that needs
  // zeros there clears it first, as Assign does.
  int n = std::min(size, def_.StorageSize());
  if (buffer == nullptr || value == nullptr || n <= 0) return;
  std::memcpy(buffer, value, static_cast<size_t>(n));
}

void Field::SetBytes(const void* bytes, int size) {
  uint8_t* value = ValueAddress();
  // Input shorter than the storage size replaces just the front of the value; the rest keeps its
  // old bytes.
  int n = std::min(size, def_.StorageSize());
  if (bytes == nullptr || value == nullptr || n <= 0) return;
  std::memcpy(value, bytes, static_cast<size_t>(n));
}

int Field::GetText(char*, int) const { return kFieldWrongType; }
int Field::SetText(const char*) { return kFieldWrongType; }
int Field::GetDate(Date&) const { return kFieldWrongType; }
int Field::SetDate(const Date&) { return kFieldWrongType; }
int Field::GetLong(int32_t&) const { return kFieldWrongType; }
int Field::ReservedGet() const { return kFieldWrongType; }
int Field::GetDouble(double&) const { return kFieldWrongType; }
int Field::SetLong(int32_t) { return kFieldWrongType; }
int Field::SetDouble(double) { return kFieldWrongType; }
int Field::GetShort(int16_t&) const { return kFieldWrongType; }

int Field::Validate(DataDictionary& dictionary) {
  // A null value never reaches the rules below; being required is all that counts for it.
  if (IsNull()) return IsRequired() ? kFieldMissing : kFieldOk;
  switch (def_.Validation()) {
    case kValidateRange:
      return CheckRange(dictionary);
    case kValidateLookup: {
      char code[kCodeSize] = {};
      GetText(code, kCodeSize);
      // No description buffer is passed, since the answer alone matters: a description that does
      // not fit still proves that the code exists.
      int found = dictionary.LookupCode(def_.TableId().c_str(), def_.Id().c_str(), code, nullptr, 0);
      if (found == kLookupFound || found == kLookupTooSmall) return kFieldOk;
      if (found == kDdNotFound) return kFieldWrongType;
      return kFieldRefused;
    }
    case kValidateSet:
      return CheckSet(dictionary);
    default:
      return kFieldOk;
  }
}

// Compares as text, not by magnitude: against a low bound of "10" the text "9" passes, because '9'
// sorts after '1'. Classes with another order override this. Both bounds are inclusive, and a
// bound that is empty or cannot be had sets no limit.
int Field::CheckRange(DataDictionary& dictionary) {
  std::string text = TextOf();
  if (text.empty()) return IsRequired() ? kFieldMissing : kFieldOk;
  char bound[kBoundSize] = {};
  if (dictionary.GetRangeLow(def_.TableId().c_str(), def_.Id().c_str(), bound, kBoundSize) == 0 &&
      bound[0] != '\0' && CompareNoCase(text.c_str(), bound, text.size() + kBoundSize) < 0)
    return kFieldRefused;
  // Cleared so that the low bound cannot pass for the high one if the next call leaves the buffer
  // alone.
  bound[0] = '\0';
  if (dictionary.GetRangeHigh(def_.TableId().c_str(), def_.Id().c_str(), bound, kBoundSize) == 0 &&
      bound[0] != '\0' && CompareNoCase(text.c_str(), bound, text.size() + kBoundSize) > 0)
    return kFieldRefused;
  return kFieldOk;
}

// Tests characters one by one, not the text as a whole: with the set "ABC" the text "CAB" passes
// and "AD" is refused at 'D'.
int Field::CheckSet(DataDictionary& dictionary) {
  std::string text = TextOf();
  if (text.empty()) return IsRequired() ? kFieldMissing : kFieldOk;
  // The set is read whole, however long it was stored; no stored text is
  // longer than a record.
  std::vector<char> allowed(kSetSize, '\0');
  int caseFlag = 0;
  int found = dictionary.GetSetCodes(def_.TableId().c_str(), def_.Id().c_str(), allowed.data(),
                                     static_cast<int>(allowed.size()), &caseFlag);
  if (found == kDdTooSmall) {
    allowed.assign(static_cast<size_t>(kDbMaxRecord) + 1, '\0');
    found = dictionary.GetSetCodes(def_.TableId().c_str(), def_.Id().c_str(), allowed.data(),
                                   static_cast<int>(allowed.size()), &caseFlag);
  }
  // A field without a set record has nothing to check; a set that cannot be
  // read allows nothing.
  if (found == kDdNoCode) return kFieldOk;
  if (found == kDdNotFound) return kFieldWrongType;
  if (found != 0) return kFieldRefused;
  std::string set = allowed.data();
  // Without the case flag both sides are folded; folding one alone would make equal letters miss
  // each other.
  if (!caseFlag) {
    text = ToUpperAnsi(text);
    set = ToUpperAnsi(set);
  }
  for (char c : text)
    if (set.find(c) == std::string::npos) return kFieldRefused;
  return kFieldOk;
}

// Copies the value between Fields of the same type; with another type, or itself, nothing happens
// and no status tells. Variable-length values go to a detached copy, others straight into the
// buffer.
Field& Field::Assign(const Field& other) {
  if (&other == this || other.GetType() != GetType()) return *this;
  if (IsVariableLength()) {
    int length = other.GetDataLength();
    if (length <= 0) {
      // A null value replaces this one, whether it is detached or stored.
      SetNull();
      return *this;
    }
    // Allocated before detached_ is touched, so a failed allocation leaves the old value in place.
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[length]);
    if (!copy) return *this;
    other.GetBytes(copy.get(), length);
    detached_ = std::move(copy);
    detachedLength_ = length;
    return *this;
  }
  uint8_t* value = ValueAddress();
  if (value == nullptr) return *this;
  // A shorter value must not leave the tail of the old one behind.
  std::memset(value, 0, static_cast<size_t>(def_.StorageSize()));
  other.GetBytes(value, def_.StorageSize());
  return *this;
}

// The base answers 0 to equal and to not equal alike, so neither may be taken as the opposite of
// the other here.
int Field::IsEqual(const Field&) const { return 0; }
int Field::IsNotEqual(const Field&) const { return 0; }
int Field::IsGreater(const Field&) const { return 0; }
int Field::IsLess(const Field&) const { return 0; }
int Field::IsGreaterOrEqual(const Field&) const { return 0; }
int Field::IsLessOrEqual(const Field&) const { return 0; }
void Field::SetDateFormat(int) {}
void Field::SetNumericFormat(const char*) {}

// A field not marked comparable answers 0, the same as equal. This Field's option decides about
// case; the other's is not consulted.
int Field::Compare(const Field& other) const {
  if (!(def_.Flags() & kFieldComparable)) return 0;
  std::string mine = TextOf();
  std::string theirs = other.TextOf();
  if (compareOption_) {
    int order = std::strcmp(mine.c_str(), theirs.c_str());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  // One more than the longer text takes in its NUL, so a prefix sorts first: "AB" comes before
  // "ABC".
  return CompareNoCase(mine.c_str(), theirs.c_str(), std::max(mine.size(), theirs.size()) + 1);
}
