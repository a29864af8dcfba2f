// CharacterField: a Character value (type 0), text padded with zeros to the
// storage size and not terminated when it fills it; null when its first
// byte is 0. Comparisons go through the text form of Field::Compare.
#pragma once

#include "db/fields/Field.h"

class CharacterField : public Field {
 public:
  using Field::Field;

  int IsA() const override { return kClassCharacterField; }
  const char* NameOf() const override { return "Character Field"; }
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
};
