// VariableLengthField: an Image or Binary value (types 6 and 7). In a
// record it is a 6-byte reference {32-bit offset from the start of the
// record, 16-bit length} to bytes behind the fixed part; a value that is
// set is held "detached" until the table packs the record. Length 0 is
// null. It has no text form and takes part in no comparison.
#pragma once

#include "db/fields/Field.h"

class VariableLengthField : public Field {
 public:
  using Field::Field;
  ~VariableLengthField() override;

  int IsA() const override { return kClassVariableLengthField; }
  const char* NameOf() const override { return "Variable Length Field"; }
  int IsVariableLength() const override { return 1; }
  int GetTextLength() const override { return 0; }
  int GetDataLength() const override;
  int HasDetachedData() const override { return detached_ != nullptr; }
  void FreeDetachedData() override;
  int IsNull() const override;
  void SetNull() override;
  void GetBytes(void* buffer, int size) const override;
  void SetBytes(const void* bytes, int size) override;

 protected:
  // The bytes the record's reference names; false when the Field is not
  // bound, the reference is empty or it lies outside the known buffer.
  bool Stored(const uint8_t** data, int* length) const;
  // The detached value, or for an own-buffer Field its (possibly absent)
  // detached value, rather than the record.
  bool UsesDetached() const { return detached_ != nullptr || OwnsBuffer(); }
};
