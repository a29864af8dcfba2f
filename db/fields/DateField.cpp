/*
 * Keeps a date in four bytes: day, month, then a signed 16-bit little-endian year, with four zeros
 * standing for null. Text goes through Date in both directions, and SetText ends in SetDate, which
 * stores the bytes. Compare works on the raw bytes through OrderKey instead of building dates.
 * CheckRange asks the dictionary for the field's limits as text and parses them.
 */
#include "db/fields/DateField.h"

#include <cstring>
#include <string>

#include "base/Date.h"
#include "db/dictionary/DataDictionary.h"

namespace {

constexpr int kBoundSize = 100;

Date Today() {
  Date today;
  today.SetToday();
  return today;
}

// Taken once during static initialization, so parsing keeps the same reference date even when the
// program runs past midnight.
const Date kStartDate = Today();

// The date in four stored bytes; one that is no valid date reads as empty.
Date FromBytes(const uint8_t* bytes) {
  Date date;
  date.Set(DecodeSigned16(bytes + 2), bytes[1], bytes[0]);
  return date;
}

// Year, month and day of four stored bytes as one ordered number.
long OrderKey(const uint8_t* bytes, bool ignoreYear) {
  long year = ignoreYear ? 0 : DecodeSigned16(bytes + 2);
  // 15 March 2024 becomes 20240315, or 315 without the year, so that plain number order is date
  // order.
  return year * 10000 + bytes[1] * 100 + bytes[0];
}

// A bound of the range: a date that parses, else none.
bool ReadBound(int status, const char* text, Date& out) {
  // The order of the tests matters: the text is looked at only after a status of 0, and IsEmpty
  // only after SetText has accepted it.
  return status == 0 && text[0] != '\0' && out.SetText(text) && !out.IsEmpty();
}

}  // namespace

const Date& DateField::ProgramStartDate() { return kStartDate; }

int DateField::IsNull() const {
  const uint8_t* at = ValueAddress();
  return at == nullptr || (at[0] == 0 && at[1] == 0 && at[2] == 0 && at[3] == 0);
}

void DateField::SetNull() {
  uint8_t* at = ValueAddress();
  if (at != nullptr) std::memset(at, 0, 4);
}

int DateField::GetText(char* buffer, int size) const {
  if (buffer == nullptr || size <= 0) return kFieldBadBuffer;
  buffer[0] = '\0';
  const uint8_t* at = ValueAddress();
  if (at != nullptr) FromBytes(at).Format(format_, size, buffer);
  return kFieldOk;
}

int DateField::SetText(const char* text) {
  if (text == nullptr) {
    SetNull();
    return kFieldOk;
  }
  std::string trimmed = Trimmed(text);
  if (trimmed.empty()) {
    SetNull();
    return kFieldOk;
  }
  Date date;
  // Text that does not parse returns before SetDate, so the stored value stays as it was.
  if (!date.Parse(trimmed.c_str(), ProgramStartDate())) return kFieldMissing;
  return SetDate(date);
}

int DateField::GetDate(Date& out) const {
  const uint8_t* at = ValueAddress();
  out = at ? FromBytes(at) : Date();
  return IsNull() ? kFieldEmpty : kFieldOk;
}

int DateField::SetDate(const Date& date) {
  uint8_t* at = ValueAddress();
  if (at == nullptr) return kFieldOk;
  at[0] = static_cast<uint8_t>(date.Day());
  at[1] = static_cast<uint8_t>(date.Month());
  EncodeFixed16(at + 2, static_cast<uint16_t>(date.Year()));
  return kFieldOk;
}

// The two limits are tested independently. One that is absent or does not parse restricts nothing,
// so a field with neither is accepted.
int DateField::CheckRange(DataDictionary& dictionary) {
  Date value;
  GetDate(value);
  char bound[kBoundSize] = {};
  Date limit;
  if (ReadBound(dictionary.GetRangeLow(def_.TableId().c_str(), def_.Id().c_str(), bound, kBoundSize), bound,
                limit) &&
      limit.IsAfter(value))
    return kFieldRefused;
  // The buffer is shared by both calls; emptying it keeps the low limit's text from being taken
  // for the high one.
  bound[0] = '\0';
  if (ReadBound(dictionary.GetRangeHigh(def_.TableId().c_str(), def_.Id().c_str(), bound, kBoundSize), bound,
                limit) &&
      limit.IsBefore(value))
    return kFieldRefused;
  return kFieldOk;
}

void DateField::SetDateFormat(int format) {
  // A number outside the known formats is ignored and the previous format stays.
  if (format >= 0 && format < kDateFormatCount) format_ = format;
}

int DateField::Compare(const Field& other) const {
  const uint8_t* at = ValueAddress();
  // Zeros stand in when there is no storage, so such a field compares like a null date, with key
  // 0, ahead of dates with a positive year.
  uint8_t mine[4] = {};
  if (at != nullptr) std::memcpy(mine, at, sizeof mine);
  uint8_t theirs[4] = {};
  other.GetBytes(theirs, sizeof theirs);
  bool ignoreYear = GetCompareOption() != 0;
  long a = OrderKey(mine, ignoreYear);
  long b = OrderKey(theirs, ignoreYear);
  return a < b ? -1 : a > b ? 1 : 0;
}
