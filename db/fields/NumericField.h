// NumericField: a Numeric value (type 3), an IEEE double; null is the NaN
// of Field::NanValue, compared byte for byte. Shown with the FieldDef's
// decimals, or through a display picture that holds one floating-point
// conversion.
#pragma once

#include <string>

#include "db/fields/Field.h"

class NumericField : public Field {
 public:
  using Field::Field;

  int IsA() const override { return kClassNumericField; }
  const char* NameOf() const override { return "Numeric Field"; }
  int IsNull() const override;
  void SetNull() override;
  int GetText(char* buffer, int size) const override;
  int SetText(const char* text) override;
  int GetLong(int32_t& out) const override;
  int GetShort(int16_t& out) const override;
  int GetDouble(double& out) const override;
  int SetLong(int32_t value) override;
  int SetDouble(double value) override;
  int CheckRange(DataDictionary& dictionary) override;
  // Takes the first 10 characters when they are literal text ("%%" for a
  // percent sign) with exactly one conversion: '%', flags "-+ #0", up to
  // two digits of width, '.' and up to two digits of precision, then 'f',
  // 'e' or 'g'. Null or anything else empties the picture, so that the
  // default format is used.
  void SetNumericFormat(const char* picture) override;
  const std::string& GetNumericFormat() const { return picture_; }
  int IsEqual(const Field& other) const override;
  int IsNotEqual(const Field& other) const override;
  int IsGreater(const Field& other) const override;
  int IsLess(const Field& other) const override;
  int IsGreaterOrEqual(const Field& other) const override;
  int IsLessOrEqual(const Field& other) const override;

  // The whole text as a number: sign, digits, '.', digits and an exponent,
  // nothing else (blanks around it are the caller's to trim). False for
  // text that is no number, and beyond the range of a double.
  static bool ParseNumber(const std::string& text, double& out);

 private:
  double Value() const;
  void Store(double value);
  // Both values when the other Field is Numeric too and neither is null.
  bool Comparable(const Field& other, double& mine, double& theirs) const;

  std::string picture_;
};
