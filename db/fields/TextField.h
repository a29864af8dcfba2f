// TextField: a Text value (type 5), a variable-length value holding a text
// and its terminating zero (the stored length counts it). Null when there
// is no text or it is empty. Comparisons go through Field::Compare.
#pragma once

#include "db/fields/VariableLengthField.h"

class TextField : public VariableLengthField {
 public:
  using VariableLengthField::VariableLengthField;

  int IsA() const override { return kClassTextField; }
  const char* NameOf() const override { return "Text Field"; }
  int GetTextLength() const override;
  int IsNull() const override;
  void SetNull() override;
  int GetText(char* buffer, int size) const override;
  int SetText(const char* text) override;
  int IsEqual(const Field& other) const override { return Compare(other) == 0; }
  int IsNotEqual(const Field& other) const override { return Compare(other) != 0; }
  int IsGreater(const Field& other) const override { return Compare(other) > 0; }
  int IsLess(const Field& other) const override { return Compare(other) < 0; }
  int IsGreaterOrEqual(const Field& other) const override { return Compare(other) >= 0; }
  int IsLessOrEqual(const Field& other) const override { return Compare(other) <= 0; }

 private:
  // The text's bytes and how many of them may be read.
  const uint8_t* TextBytes(int* length) const;
};
