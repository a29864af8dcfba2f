// Field: the program's handle on one value of one dictionary field. A Field
// is either bound to a record buffer (directly, or through the address of a
// record-buffer pointer so that it follows a buffer that is replaced) or
// owns a buffer of its own. Every reader and writer of a value goes through
// the virtual interface below; the typed classes give it meaning per type.
//
// Text operations answer one of the statuses below. Input text is never
// changed: trimming happens in a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "db/dictionary/DictRecords.h"

class DataDictionary;
class Date;

// Statuses of the text, number and date operations.
constexpr int kFieldOk = 0;
constexpr int kFieldEmpty = 1;      // the text is empty; a null value read as a number or date
constexpr int kFieldWrongType = 2;  // the class has no such form
constexpr int kFieldRefused = 3;    // the value does not fit or is refused
constexpr int kFieldMissing = 4;    // a date or a required value is missing
constexpr int kFieldNoMemory = 5;
constexpr int kFieldBadBuffer = 6;  // null or too small output buffer

// Class ids answered by IsA.
constexpr int kClassCharacterField = 8;
constexpr int kClassIntegerField = 9;
constexpr int kClassNumericField = 10;
constexpr int kClassDateField = 11;
constexpr int kClassTextField = 12;
constexpr int kClassVariableLengthField = 13;

class Field {
 public:
  // Bound: the value lives at `location` (or at *`location` when `indirect`
  // is nonzero) plus the definition's offset.
  Field(void* location, const FieldDef& def, int indirect, int creatorTag);
  // Own buffer: a zero-filled buffer of the storage size; the offset becomes 0.
  Field(const FieldDef& def, const char* alias, int creatorTag);
  virtual ~Field();
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  virtual int IsA() const = 0;
  virtual const char* NameOf() const = 0;
  virtual std::string GetId() const;
  virtual int GetSize() const;
  virtual int GetType() const;
  virtual int GetStorageSize() const;
  virtual int GetTextLength() const;
  virtual int GetDataLength() const;
  virtual const uint8_t* GetData() const;
  virtual int IsVariableLength() const;
  virtual std::string GetDescription() const;
  virtual int IsRequired() const;
  virtual int IsNull() const;
  virtual void SetNull();
  virtual int HasDetachedData() const;
  virtual void FreeDetachedData();
  virtual void GetBytes(void* buffer, int size) const;
  virtual void SetBytes(const void* bytes, int size);
  virtual int GetText(char* buffer, int size) const;
  virtual int SetText(const char* text);
  virtual int GetDate(Date& out) const;
  virtual int SetDate(const Date& date);
  virtual int GetLong(int32_t& out) const;
  virtual int ReservedGet() const;
  virtual int GetDouble(double& out) const;
  virtual int SetLong(int32_t value);
  virtual int SetDouble(double value);
  virtual int Validate(DataDictionary& dictionary);
  virtual int CheckRange(DataDictionary& dictionary);
  virtual int CheckSet(DataDictionary& dictionary);
  virtual Field& Assign(const Field& other);
  virtual int IsEqual(const Field& other) const;
  virtual int IsNotEqual(const Field& other) const;
  virtual int IsGreater(const Field& other) const;
  virtual int IsLess(const Field& other) const;
  virtual int IsGreaterOrEqual(const Field& other) const;
  virtual int IsLessOrEqual(const Field& other) const;
  virtual void SetDateFormat(int format);
  virtual void SetNumericFormat(const char* picture);
  virtual int Compare(const Field& other) const;
  virtual int GetShort(int16_t& out) const;

  std::string GetFieldId() const { return def_.Id(); }
  // The alias when one is set, else the field id.
  std::string GetName() const;
  // Null removes the alias.
  void SetAlias(const char* alias);
  const FieldDef& GetFieldDef() const { return def_; }
  int GetCreatorTag() const { return creatorTag_; }
  // 0 when the own buffer could not be allocated.
  int IsValid() const { return valid_; }
  // Nonzero: Character and Text comparisons respect case, Date comparisons
  // ignore the year. Set around one comparison.
  void SetCompareOption(int option) { compareOption_ = option; }
  int GetCompareOption() const { return compareOption_; }
  // The number of bytes the bound buffer holds, kept by its table; values
  // that a record refers to beyond it read as null. Null: not known.
  void SetExtent(const uint16_t* size) { extent_ = size; }

  // The bytes a value of this definition occupies: its storage size, and at
  // least what its type reads, so that a damaged definition cannot make a
  // Field read past its value.
  static int Span(const FieldDef& def);
  // The text form of the value (GetText into a buffer large enough for any
  // class's text).
  std::string TextOf() const;
  // Removes trailing and then leading spaces in place; only ' ' counts.
  static void TrimBlanks(char* text);
  // The null value of a Numeric field.
  static double NanValue();

 protected:
  // The start of the buffer the value lives in (null when there is none)
  // and the value's own address in it.
  uint8_t* BufferBase() const;
  uint8_t* ValueAddress() const;
  bool OwnsBuffer() const { return ownBuffer_ != nullptr; }
  bool IsBound() const { return ownBuffer_ == nullptr; }
  const uint16_t* Extent() const { return extent_; }
  // A copy of `text` without leading and trailing spaces.
  static std::string Trimmed(const char* text);

  FieldDef def_;
  std::unique_ptr<uint8_t[]> detached_;
  int detachedLength_ = 0;

 private:
  void* location_ = nullptr;
  int indirect_ = 0;
  std::unique_ptr<uint8_t[]> ownBuffer_;
  int compareOption_ = 0;
  bool hasAlias_ = false;
  std::string alias_;
  int creatorTag_;
  int valid_ = 1;
  const uint16_t* extent_ = nullptr;
};
