// IntegerField: a Short (type 1, 16 bits) or Long Integer (type 2, 32 bits)
// value, signed and little-endian; the most negative number of each width
// is its null value and is never stored as a number.
#pragma once

#include "db/fields/Field.h"

class IntegerField : public Field {
 public:
  using Field::Field;

  int IsA() const override { return kClassIntegerField; }
  const char* NameOf() const override { return "Integer Field"; }
  int IsNull() const override;
  void SetNull() override;
  int GetText(char* buffer, int size) const override;
  // Text that is no number of the field's width (above 32767 for a Short,
  // for instance) answers kFieldRefused and keeps the value.
  int SetText(const char* text) override;
  int GetLong(int32_t& out) const override;
  int GetShort(int16_t& out) const override;
  int GetDouble(double& out) const override;
  int SetLong(int32_t value) override;
  int SetDouble(double value) override;
  int CheckRange(DataDictionary& dictionary) override;
  // Against another integer field, or against a Numeric one (a filter's
  // constant too large for this field) as doubles.
  int IsEqual(const Field& other) const override;
  int IsNotEqual(const Field& other) const override;
  int IsGreater(const Field& other) const override;
  int IsLess(const Field& other) const override;
  int IsGreaterOrEqual(const Field& other) const override;
  int IsLessOrEqual(const Field& other) const override;

 private:
  bool IsShort() const { return GetType() == kFieldShort; }
  bool IsInteger() const { return GetType() == kFieldShort || GetType() == kFieldLong; }
  // The stored number, null values included.
  int32_t Raw() const;
  void Store(int32_t value);
  // Whether the number can be stored (it is inside the width and not null).
  bool Fits(int64_t value) const;
};
