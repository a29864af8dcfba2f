/*
 * Checks the field classes through the common Field interface: conversion of text, numbers, dates
 * and raw bytes, null values, comparison and assignment. Own makes a field with a buffer of its
 * own, and Text and Bytes read it back as shown text and as stored bytes; MakeBoundField instead
 * ties a field to a record buffer such as Record. Many tests are tables of cases, and those with
 * refused input start from a known old value, so that the refusal can be seen to leave it alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Date.h"
#include "db/fields/CharacterField.h"
#include "db/fields/DateField.h"
#include "db/fields/IntegerField.h"
#include "db/fields/MakeField.h"
#include "db/fields/NumericField.h"
#include "db/fields/TextField.h"
#include "db/fields/VariableLengthField.h"
#include "tests/db/ShopDatabase.h"

namespace {

constexpr int kCmp = kFieldComparable;

// The definition says offset 30, which an own buffer must not take over; the factory test checks
// that it starts at 0.
std::unique_ptr<Field> Own(int type, int size, int flags = kCmp, int decimals = 0) {
  std::unique_ptr<Field> field = MakeField(ShopField("T", "F", type, size, 30, flags, decimals), nullptr, 0);
  EXPECT_TRUE(field && field->IsValid());
  return field;
}

std::string Text(const Field& field, int size = 64) {
  // Filled with '#' rather than zeros, so a terminator that GetText did not write is not supplied
  // by the buffer. The status is dropped here; tests that care about it call GetText themselves.
  std::vector<char> buffer(static_cast<size_t>(size), '#');
  field.GetText(buffer.data(), size);
  return buffer.data();
}

std::vector<uint8_t> Bytes(const Field& field) {
  std::vector<uint8_t> bytes(static_cast<size_t>(field.GetStorageSize()));
  field.GetBytes(bytes.data(), field.GetStorageSize());
  return bytes;
}

TEST(FieldFactory, ClassFollowsTheTypeByte) {
  struct Case {
    int type;
    int classId;
    const char* name;
  } cases[] = {{kFieldCharacter, 8, "Character Field"},
               {kFieldShort, 9, "Integer Field"},
               {kFieldLong, 9, "Integer Field"},
               {kFieldNumeric, 10, "Numeric Field"},
               {kFieldDate, 11, "Date Field"},
               {kFieldText, 12, "Text Field"},
               {kFieldImage, 13, "Variable Length Field"},
               {kFieldBinary, 13, "Variable Length Field"}};
  for (const Case& c : cases) {
    std::unique_ptr<Field> field = Own(c.type, 8);
    ASSERT_TRUE(field) << c.type;
    EXPECT_EQ(field->IsA(), c.classId) << c.type;
    EXPECT_STREQ(field->NameOf(), c.name) << c.type;
    EXPECT_EQ(field->GetFieldDef().Offset(), 0) << "an own buffer starts at 0";
    // No record stands behind this field, so the test asks for nothing but its class and creator
    // tag.
    std::unique_ptr<Field> bound = MakeBoundField(nullptr, field->GetFieldDef(), 0, 2);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->IsA(), c.classId);
    EXPECT_EQ(bound->GetCreatorTag(), 2);
  }
  // A type without a class, here 9 for one factory and 8 for the other, is answered with a null
  // pointer instead of some default class.
  EXPECT_EQ(MakeField(ShopField("T", "F", 9, 4, 2, 0), nullptr, 0), nullptr);
  EXPECT_EQ(MakeBoundField(nullptr, ShopField("T", "F", 8, 4, 2, 0), 0, 0), nullptr);
}

TEST(FieldFactory, NamesAndAliases) {
  std::unique_ptr<Field> field = MakeField(ShopField("T", "CITY", 0, 8, 2, 0), "Town", 1);
  EXPECT_EQ(field->GetName(), "Town");
  EXPECT_EQ(field->GetFieldId(), "CITY");
  field->SetAlias(nullptr);
  EXPECT_EQ(field->GetName(), "CITY");
  field->SetAlias("");
  EXPECT_EQ(field->GetName(), "") << "an empty alias is still an alias";
}

TEST(FieldFactory, TrimBlanks) {
  // Blanks here are spaces at either end: tabs stay, and so does a space between letters. The text
  // is trimmed in place, hence the writable copy.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"  ab  ", "ab"}, {"    ", ""}, {"\tab\t", "\tab\t"}, {"a b", "a b"}, {"", ""}};
  for (const Case& c : cases) {
    char text[16];
    std::strcpy(text, c.in);
    Field::TrimBlanks(text);
    EXPECT_STREQ(text, c.out) << '"' << c.in << '"';
  }
  Field::TrimBlanks(nullptr);
}

TEST(CharacterFieldValues, TextInAndOut) {
  std::unique_ptr<Field> field = Own(kFieldCharacter, 8);
  char input[] = "  ab  ";
  EXPECT_EQ(field->SetText(input), kFieldOk);
  EXPECT_STREQ(input, "  ab  ") << "the caller's text is trimmed only in a copy";
  EXPECT_EQ(Text(*field), "ab");
  // The rest of the storage is filled with zeros, so no bytes of an earlier, longer value stay
  // behind the text.
  EXPECT_EQ(Bytes(*field), (std::vector<uint8_t>{'a', 'b', 0, 0, 0, 0, 0, 0}));

  EXPECT_EQ(field->SetText("ABCDEFGHIJ"), kFieldOk);
  EXPECT_EQ(Bytes(*field), (std::vector<uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}))
      << "no terminator when the text fills the storage";
  char out[20];
  EXPECT_EQ(field->GetText(out, sizeof out), kFieldOk);
  EXPECT_STREQ(out, "ABCDEFGH");
  // Four bytes take three letters and the terminator. A character field reports this cut as
  // kFieldOk, whereas the number fields answer kFieldBadBuffer.
  EXPECT_EQ(field->GetText(out, 4), kFieldOk);
  EXPECT_STREQ(out, "ABC");
  EXPECT_EQ(field->GetText(out, 0), kFieldBadBuffer);
  EXPECT_EQ(field->GetText(nullptr, 10), kFieldBadBuffer);

  EXPECT_EQ(field->SetText(nullptr), kFieldOk);
  EXPECT_TRUE(field->IsNull());
  EXPECT_EQ(field->GetText(out, sizeof out), kFieldEmpty);
  // Blanks are trimmed before the text is stored, so nothing is left and the field becomes null.
  EXPECT_EQ(field->SetText("   "), kFieldOk);
  EXPECT_TRUE(field->IsNull());
  int32_t number;
  EXPECT_EQ(field->GetLong(number), kFieldWrongType);
}

TEST(IntegerFieldValues, TextConversions) {
  // A fraction passes when it is zero, as in 12.00, and is refused as 12.5 although SetDouble cuts
  // a fraction off. The lowest number of either width, -32768 or -2147483648, is the null value,
  // so text cannot store it.
  struct Case {
    int type;
    const char* text;
    int status;
    const char* shown;  // after the call, from an old value of 7
  } cases[] = {
      {kFieldShort, "123", 0, "123"},
      {kFieldShort, " -45 ", 0, "-45"},
      {kFieldShort, "+9", 0, "9"},
      {kFieldShort, "12.00", 0, "12"},
      // Regression: the digits at the head of the text were stored and the
      // rest dropped, and text without a digit was stored as 0.
      {kFieldShort, "12abc", kFieldRefused, "7"},
      {kFieldShort, "abc", kFieldRefused, "7"},
      {kFieldShort, "12.5", kFieldRefused, "7"},
      {kFieldShort, "-", kFieldRefused, "7"},
      {kFieldShort, "32767", 0, "32767"},
      {kFieldShort, "-32767", 0, "-32767"},
      {kFieldShort, "", 0, ""},
      // Regression: text beyond the width wrapped into the low 16 bits, so
      // 65537 became 1 and 32768 became the null value.
      {kFieldShort, "65537", kFieldRefused, "7"},
      {kFieldShort, "32768", kFieldRefused, "7"},
      {kFieldShort, "-32768", kFieldRefused, "7"},
      {kFieldShort, "99999999999999999999999", kFieldRefused, "7"},
      {kFieldLong, "2147483647", 0, "2147483647"},
      {kFieldLong, "-2147483647", 0, "-2147483647"},
      {kFieldLong, "2147483648", kFieldRefused, "7"},
      {kFieldLong, "-2147483648", kFieldRefused, "7"},
      {kFieldLong, "4294967297", kFieldRefused, "7"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Field> field = Own(c.type, 11);
    // The old 7 tells a refused text, which leaves it standing, from an empty one, which makes the
    // field null and shows as nothing.
    ASSERT_EQ(field->SetLong(7), kFieldOk);
    EXPECT_EQ(field->SetText(c.text), c.status) << c.text;
    EXPECT_EQ(Text(*field), c.shown) << c.text;
  }
}

TEST(IntegerFieldValues, NullValuesAndNumbers) {
  std::unique_ptr<Field> shortField = Own(kFieldShort, 6);
  std::unique_ptr<Field> longField = Own(kFieldLong, 11);
  shortField->SetNull();
  longField->SetNull();
  // Null is the lowest number of the width, low byte first: 0x8000 for Short and 0x80000000 for
  // Long.
  EXPECT_EQ(Bytes(*shortField), (std::vector<uint8_t>{0x00, 0x80}));
  EXPECT_EQ(Bytes(*longField), (std::vector<uint8_t>{0, 0, 0, 0x80}));
  int32_t number = 5;
  EXPECT_EQ(longField->GetLong(number), kFieldEmpty);
  EXPECT_EQ(number, 0);
  double real = 5;
  EXPECT_EQ(shortField->GetDouble(real), kFieldEmpty);
  EXPECT_EQ(real, 0.0);

  // Fractions are cut toward zero, so 3.9 gives 3 and -3.9 gives -3. The ends differ: -32767.9 is
  // stored as -32767, but 32767.5 is refused although cutting it would give 32767.
  struct Case {
    int type;
    double value;
    int status;
    int32_t stored;
  } doubles[] = {{kFieldShort, 3.9, 0, 3},
                 {kFieldShort, -3.9, 0, -3},
                 {kFieldShort, 32767.0, 0, 32767},
                 {kFieldShort, 32767.5, kFieldRefused, 1},
                 {kFieldShort, -32768.0, kFieldRefused, 1},
                 {kFieldShort, -32767.9, 0, -32767},
                 {kFieldLong, 2147483647.0, 0, 2147483647},
                 {kFieldLong, -2147483648.0, kFieldRefused, 1},
                 {kFieldLong, NAN, kFieldRefused, 1}};
  for (const Case& c : doubles) {
    std::unique_ptr<Field> field = Own(c.type, 11);
    field->SetLong(1);
    EXPECT_EQ(field->SetDouble(c.value), c.status) << c.value;
    int32_t out = 0;
    field->GetLong(out);
    EXPECT_EQ(out, c.stored) << c.value;
  }
  struct LongCase {
    int type;
    int32_t value;
    int status;
  } longs[] = {{kFieldShort, 32767, 0},
               {kFieldShort, -32767, 0},
               {kFieldShort, -32768, kFieldRefused},
               {kFieldShort, 65537, kFieldRefused},
               {kFieldLong, INT32_MIN, kFieldRefused},
               {kFieldLong, INT32_MIN + 1, 0}};
  for (const LongCase& c : longs) {
    std::unique_ptr<Field> field = Own(c.type, 11);
    field->SetLong(2);
    EXPECT_EQ(field->SetLong(c.value), c.status) << c.value;
    int32_t out = 0;
    field->GetLong(out);
    EXPECT_EQ(out, c.status == 0 ? c.value : 2) << c.value;
  }
  // A Long too wide for a Short is refused, not cut to its low 16 bits; -300 fits and keeps its
  // sign.
  longField->SetLong(40000);
  int16_t small = 0;
  EXPECT_EQ(longField->GetShort(small), kFieldRefused);
  longField->SetLong(-300);
  EXPECT_EQ(longField->GetShort(small), kFieldOk);
  EXPECT_EQ(small, -300);
  longField->SetLong(123456);
  // Room for three digits: the text is cut to 123, but the status tells the caller that it is not
  // the whole number.
  char cut[4];
  EXPECT_EQ(longField->GetText(cut, sizeof cut), kFieldBadBuffer);
  EXPECT_STREQ(cut, "123");
}

TEST(NumericFieldValues, TextConversions) {
  // The whole text has to be one number. An exponent counts as part of it, so 1e3 gives 1000.00,
  // while 1e lacks its digits. The result is shown with the field's two decimals.
  struct Case {
    const char* text;
    int status;
    const char* shown;  // from an old value of 7 with 2 decimals, size 10
  } cases[] = {
      {"3.5", 0, "3.50"},
      {" 1234.5 ", 0, "1234.50"},
      {"-2", 0, "-2.00"},
      {"1e3", 0, "1000.00"},
      {".5", 0, "0.50"},
      {"12.", 0, "12.00"},
      // Regression: "12abc-x." was stored as 12.00, and text without a
      // digit as 0, both reported as stored.
      {"12abc-x.", kFieldRefused, "7.00"},
      {"abc", kFieldRefused, "7.00"},
      {"1e", kFieldRefused, "7.00"},
      {".", kFieldRefused, "7.00"},
      {"1 2", kFieldRefused, "7.00"},
      {"", 0, ""},
      // Regression: a number beyond the range of a double was stored as an
      // infinity instead of being refused.
      {"1e999", kFieldRefused, "7.00"},
      // The words of the run time's conversion are no numbers here.
      {"nan", kFieldRefused, "7.00"},
      {"inf", kFieldRefused, "7.00"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Field> field = Own(kFieldNumeric, 10, kCmp, 2);
    field->SetDouble(7);
    EXPECT_EQ(field->SetText(c.text), c.status) << c.text;
    EXPECT_EQ(Text(*field, 11), c.shown) << c.text;
  }
}

TEST(NumericFieldValues, NullValueIsThePositiveQuietNan) {
  std::unique_ptr<Field> field = Own(kFieldNumeric, 10, kCmp, 2);
  EXPECT_FALSE(field->IsNull()) << "a zero-filled own buffer holds 0.0";
  field->SetNull();
  EXPECT_TRUE(field->IsNull());
  // This is 0x7FF8000000000000 with the low byte first. Zero bytes are the number 0.0, so a new
  // Numeric field is not null until SetNull is called, unlike a new Date field.
  EXPECT_EQ(Bytes(*field), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF8, 0x7F}));
  EXPECT_TRUE(std::isnan(Field::NanValue()));
  EXPECT_FALSE(std::signbit(Field::NanValue()));
  EXPECT_EQ(Text(*field), "");
  field->SetDouble(-NAN);
  EXPECT_TRUE(field->IsNull()) << "every NaN is stored as the null value";
  int32_t number = 9;
  EXPECT_EQ(field->GetLong(number), kFieldEmpty);
  EXPECT_EQ(number, 0);
}

TEST(NumericFieldValues, NumbersAndBuffers) {
  std::unique_ptr<Field> field = Own(kFieldNumeric, 10, kCmp, 2);
  // The null values of the integer fields are kept out here too: -32768 can be read as a Long but
  // not as a Short, and -2147483648 as neither. Fractions are cut toward zero.
  struct Case {
    double value;
    int longStatus;
    int32_t asLong;
    int shortStatus;
    int16_t asShort;
  } cases[] = {{3.9, 0, 3, 0, 3},
               {-3.9, 0, -3, 0, -3},
               {-2147483648.0, kFieldRefused, 0, kFieldRefused, 0},
               {2147483647.0, 0, 2147483647, kFieldRefused, 0},
               {32767.0, 0, 32767, 0, 32767},
               {-32768.0, 0, -32768, kFieldRefused, 0}};
  for (const Case& c : cases) {
    field->SetDouble(c.value);
    int32_t l = 0;
    int16_t s = 0;
    EXPECT_EQ(field->GetLong(l), c.longStatus) << c.value;
    if (c.longStatus == 0) {
      EXPECT_EQ(l, c.asLong) << c.value;
    }
    EXPECT_EQ(field->GetShort(s), c.shortStatus) << c.value;
    if (c.shortStatus == 0) {
      EXPECT_EQ(s, c.asShort) << c.value;
    }
  }
  field->SetDouble(123456.78);
  char cut[5];
  EXPECT_EQ(field->GetText(cut, sizeof cut), kFieldBadBuffer);
  EXPECT_STREQ(cut, "1234");
  EXPECT_EQ(field->GetText(nullptr, 5), kFieldBadBuffer);
  // In fixed notation 1e300 has 301 digits before the point, far more than the 11 bytes offered.
  field->SetDouble(1e300);
  char wide[11];
  EXPECT_EQ(field->GetText(wide, sizeof wide), kFieldBadBuffer) << "formatting is bounded";
}

TEST(NumericFieldValues, DisplayPictures) {
  // The three leading blanks that %8.3f makes for 3.5 do not show, while blanks inside the text
  // stay: %-+6.1f%% pads +3.5 to six places and then adds the percent sign. A refused picture
  // falls back to the two decimals of the field.
  struct Case {
    const char* picture;
    const char* shown;  // of 3.5
  } cases[] = {
      {"%8.3f", "3.500"},
      {"$%.1f", "$3.5"},
      {"%e", "3.500000e+00"},
      {"%-+6.1f%%", "+3.5  %"},
      {"%g", "3.5"},
      // Anything but one floating conversion with literal text: the default.
      {"%d", "3.50"},
      {"%s", "3.50"},
      {"%f%f", "3.50"},
      {"%*f", "3.50"},
      {"%.3lf", "3.50"},
      {"%100f", "3.50"},
      {"abc", "3.50"},
      {"%n%f", "3.50"},
      {"100%", "3.50"},
      {"", "3.50"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Field> field = Own(kFieldNumeric, 10, kCmp, 2);
    field->SetDouble(3.5);
    field->SetNumericFormat(c.picture);
    EXPECT_EQ(Text(*field, 20), c.shown) << c.picture;
  }
  std::unique_ptr<Field> field = Own(kFieldNumeric, 10, kCmp, 2);
  field->SetDouble(3.5);
  field->SetNumericFormat("%.1f kilograms");
  // A picture is kept to ten characters, and %.1f kilog is exactly ten. A null picture goes back
  // to the field's decimals.
  EXPECT_EQ(static_cast<NumericField&>(*field).GetNumericFormat(), "%.1f kilog");
  EXPECT_EQ(Text(*field, 20), "3.5 kilog");
  field->SetNumericFormat(nullptr);
  EXPECT_EQ(Text(*field, 20), "3.50");
}

TEST(DateFieldValues, TextConversions) {
  std::unique_ptr<Field> field = Own(kFieldDate, 10);
  EXPECT_TRUE(field->IsNull());
  EXPECT_EQ(field->SetText(" 12/25/1990 "), kFieldOk);
  // Day and month take a byte each, then the year two bytes with the low one first: 1990 is
  // 0x07C6.
  EXPECT_EQ(Bytes(*field), (std::vector<uint8_t>{25, 12, 0xC6, 0x07}));
  EXPECT_EQ(Text(*field), "12/25/90");
  field->SetDateFormat(7);
  EXPECT_EQ(Text(*field), "Dec 25, 1990");
  field->SetDateFormat(11);
  EXPECT_EQ(Text(*field), "Dec 25, 1990") << "other format numbers are ignored";
  EXPECT_EQ(field->SetText("13/45/1990"), kFieldMissing);
  EXPECT_EQ(field->SetText("2/30/19999"), kFieldMissing);
  EXPECT_EQ(Text(*field), "Dec 25, 1990") << "a refused text keeps the value";
  // The year is left out here. It is compared with DateField::ProgramStartDate and not with
  // today's date, so the test also holds when the year changes during the run.
  EXPECT_EQ(field->SetText("3/4"), kFieldOk);
  Date date;
  EXPECT_EQ(field->GetDate(date), kFieldOk);
  EXPECT_EQ(date.Year(), DateField::ProgramStartDate().Year()) << "missing parts from the start day";
  EXPECT_EQ(date.Month(), 3);
  EXPECT_EQ(date.Day(), 4);
  EXPECT_EQ(field->SetText(""), kFieldOk);
  EXPECT_TRUE(field->IsNull());
  EXPECT_EQ(field->GetDate(date), kFieldEmpty);
  EXPECT_EQ(Text(*field), "");
  char out[4];
  EXPECT_EQ(field->GetText(out, 0), kFieldBadBuffer);
}

TEST(TextFieldValues, OwnBuffer) {
  std::unique_ptr<Field> field = Own(kFieldText, 9999, kCmp | kFieldVariable);
  EXPECT_TRUE(field->IsNull());
  EXPECT_EQ(field->GetTextLength(), 0);
  // Nine characters, with two blanks at each end. Reading trims them, but the stored length counts
  // them and the terminator, 9 + 1 = 10, so GetTextLength can be more than the letters shown.
  char input[] = "  hello  ";
  EXPECT_EQ(field->SetText(input), kFieldOk);
  EXPECT_STREQ(input, "  hello  ");
  EXPECT_EQ(Text(*field), "hello");
  EXPECT_EQ(field->GetDataLength(), 10) << "the length stays that of the text given";
  EXPECT_EQ(field->GetTextLength(), 9);
  char small[3];
  EXPECT_EQ(field->GetText(small, sizeof small), kFieldOk);
  EXPECT_STREQ(small, "he");
  EXPECT_TRUE(field->HasDetachedData());
  EXPECT_EQ(field->SetText(""), kFieldOk);
  EXPECT_TRUE(field->IsNull());
  EXPECT_EQ(field->SetText("x"), kFieldOk);
  field->SetNull();
  EXPECT_TRUE(field->IsNull());
}

TEST(VariableLengthFieldValues, OwnBuffer) {
  std::unique_ptr<Field> field = Own(kFieldImage, 9999, kFieldVariable);
  // The zero in the middle shows that the length comes from the call and not from a terminator.
  const uint8_t picture[5] = {1, 2, 0, 4, 5};
  field->SetBytes(picture, 5);
  EXPECT_EQ(field->GetDataLength(), 5);
  EXPECT_EQ(field->GetTextLength(), 0);
  uint8_t out[8] = {};
  field->GetBytes(out, 3);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{1, 2, 0, 0}));
  // An empty value cannot be stored this way; SetNull is the call that empties the field.
  field->SetBytes(picture, 0);
  EXPECT_EQ(field->GetDataLength(), 5) << "size 0 changes nothing";
  char text[8];
  EXPECT_EQ(field->GetText(text, sizeof text), kFieldWrongType);
  EXPECT_EQ(field->SetText("x"), kFieldWrongType);
  field->SetNull();
  EXPECT_TRUE(field->IsNull());
  EXPECT_FALSE(field->HasDetachedData());
}

// A record buffer with a Text field at 2 and an Image field at 8, as a
// table lays them out.
struct Record {
  uint8_t bytes[40] = {};
  uint8_t* base = bytes;
  uint16_t extent = sizeof bytes;
  FieldDef text = ShopField("T", "NOTES", kFieldText, 99, 2, kCmp | kFieldVariable);
  FieldDef image = ShopField("T", "PHOTO", kFieldImage, 99, 8, kFieldVariable);
  // Bytes 0 and 1 hold 20, and the variable data starts there. A variable-length field keeps a
  // reference of six bytes in the fixed part, a four-byte position and a two-byte length: NOTES
  // has position 20 at 2 and length 6 at 6, so PHOTO can follow at 8.
  Record() {
    EncodeFixed16(bytes, 20);
    std::memcpy(bytes + 20, "abcde", 6);
    EncodeFixed32(bytes + 2, 20);
    EncodeFixed16(bytes + 6, 6);
  }
};

TEST(TextFieldValues, BoundToARecord) {
  Record record;
  std::unique_ptr<Field> field = MakeBoundField(&record.base, record.text, 1, 0);
  field->SetExtent(&record.extent);
  EXPECT_EQ(field->GetTextLength(), 6) << "the stored length counts the terminator";
  EXPECT_EQ(Text(*field), "abcde");
  EXPECT_FALSE(field->IsNull());
  // The new text is held outside the record, and its length leaves the terminator out, so the same
  // letters now count 5 instead of 6.
  field->SetText("abcde");
  EXPECT_EQ(field->GetTextLength(), 5);
  field->FreeDetachedData();
  field->SetNull();
  EXPECT_TRUE(field->IsNull()) << "a detached empty text hides the stored one";
  EXPECT_EQ(field->GetDataLength(), 1);
  EXPECT_EQ(DecodeFixed16(record.bytes + 6), 6) << "the record is untouched until it is packed";
}

TEST(TextFieldValues, ReferenceBeyondTheBufferReadsAsNull) {
  // A damaged record must not make the field read past its buffer.
  Record record;
  // Position 38 and length 6 end at 44, beyond the 40 bytes given by SetExtent.
  EncodeFixed32(record.bytes + 2, 38);
  std::unique_ptr<Field> field = MakeBoundField(&record.base, record.text, 1, 0);
  field->SetExtent(&record.extent);
  EXPECT_TRUE(field->IsNull());
  EXPECT_EQ(field->GetTextLength(), 0);
  EXPECT_EQ(Text(*field), "");
}

TEST(VariableLengthFieldValues, BoundToARecord) {
  Record record;
  EncodeFixed32(record.bytes + 8, 20);
  EncodeFixed16(record.bytes + 12, 3);
  std::unique_ptr<Field> field = MakeBoundField(&record.base, record.image, 1, 0);
  EXPECT_EQ(field->GetDataLength(), 3);
  uint8_t out[3];
  field->GetBytes(out, 3);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 3), (std::vector<uint8_t>{'a', 'b', 'c'}));
  // Unlike a Text field, which puts an empty text in front of the record, this one writes its
  // length of 0 into the record at once.
  field->SetNull();
  EXPECT_EQ(DecodeFixed16(record.bytes + 12), 0) << "a bound field clears its reference";
  EXPECT_TRUE(field->IsNull());
}

TEST(FieldComparisons, CharacterAndText) {
  std::unique_ptr<Field> a = Own(kFieldCharacter, 8);
  std::unique_ptr<Field> b = Own(kFieldCharacter, 8);
  a->SetText("abc");
  b->SetText("ABC");
  // Case is ignored unless the left field's compare option is 1.
  EXPECT_TRUE(a->IsEqual(*b));
  EXPECT_TRUE(a->IsGreaterOrEqual(*b));
  a->SetCompareOption(1);
  EXPECT_FALSE(a->IsEqual(*b));
  EXPECT_TRUE(a->IsGreater(*b)) << "with case, abc orders after ABC";
  EXPECT_TRUE(b->IsLess(*a) == 0) << "the option is the left field's";
  a->SetCompareOption(0);
  b->SetText("abd");
  EXPECT_TRUE(a->IsLess(*b));
  EXPECT_TRUE(a->IsNotEqual(*b));
  EXPECT_TRUE(a->IsLessOrEqual(*b));

  std::unique_ptr<Field> x = Own(kFieldCharacter, 8, 0);
  std::unique_ptr<Field> y = Own(kFieldCharacter, 8, 0);
  x->SetText("one");
  y->SetText("two");
  EXPECT_TRUE(x->IsEqual(*y)) << "without flag 0x04 nothing is compared";
  EXPECT_EQ(x->Compare(*y), 0);

  std::unique_ptr<Field> text = Own(kFieldText, 99, kCmp | kFieldVariable);
  text->SetText("Smith");
  b->SetText("SMITH");
  EXPECT_TRUE(text->IsEqual(*b));
}

TEST(FieldComparisons, Numbers) {
  std::unique_ptr<Field> shortField = Own(kFieldShort, 6);
  std::unique_ptr<Field> longField = Own(kFieldLong, 11);
  shortField->SetLong(-5);
  longField->SetLong(-5);
  EXPECT_TRUE(shortField->IsEqual(*longField)) << "each read by its own type";
  longField->SetLong(70000);
  EXPECT_TRUE(shortField->IsLess(*longField));
  shortField->SetNull();
  // The null Short is -32768, one below this value.
  longField->SetLong(-32767);
  EXPECT_TRUE(shortField->IsLess(*longField)) << "null takes part as the number it is";

  std::unique_ptr<Field> numeric = Own(kFieldNumeric, 10, kCmp, 2);
  std::unique_ptr<Field> other = Own(kFieldNumeric, 10, kCmp, 2);
  numeric->SetDouble(2.5);
  other->SetDouble(2.5);
  EXPECT_TRUE(numeric->IsEqual(*other));
  EXPECT_TRUE(numeric->IsGreaterOrEqual(*other));
  other->SetDouble(3);
  EXPECT_TRUE(numeric->IsLess(*other));
  longField->SetLong(2);
  // IsNotEqual is false here as well, so it is not the opposite of IsEqual, and a caller cannot
  // take one false answer to mean that the other is true. The null is set and undone in each
  // round, so the next operator starts with 3 again.
  for (auto op : {&Field::IsEqual, &Field::IsNotEqual, &Field::IsGreater, &Field::IsLess,
                  &Field::IsGreaterOrEqual, &Field::IsLessOrEqual}) {
    EXPECT_FALSE(((*numeric).*op)(*longField)) << "Numeric against Integer is never true";
    other->SetNull();
    EXPECT_FALSE(((*numeric).*op)(*other)) << "nor against a null";
    other->SetDouble(3);
  }
}

TEST(FieldComparisons, Dates) {
  std::unique_ptr<Field> a = Own(kFieldDate, 10);
  std::unique_ptr<Field> b = Own(kFieldDate, 10);
  a->SetText("3/12/1990");
  b->SetText("3/12/1995");
  EXPECT_TRUE(a->IsLess(*b));
  EXPECT_EQ(a->Compare(*b), -1);
  // Option 1 leaves the year out: 3/12 equals 3/12 across five years, and 3/12 is greater than
  // 3/11 by its day.
  a->SetCompareOption(1);
  EXPECT_TRUE(a->IsEqual(*b)) << "month and day only";
  b->SetText("3/11/1980");
  EXPECT_TRUE(a->IsGreater(*b));
  a->SetCompareOption(0);
  b->SetNull();
  EXPECT_TRUE(b->IsLess(*a));
  // Regression: the other field's four bytes were read whatever its size.
  std::unique_ptr<Field> shortField = Own(kFieldShort, 6);
  shortField->SetLong(3);
  EXPECT_TRUE(a->IsGreater(*shortField));
}

TEST(FieldAssign, SameTypeOnly) {
  std::unique_ptr<Field> shortField = Own(kFieldShort, 6);
  std::unique_ptr<Field> longField = Own(kFieldLong, 11);
  shortField->SetLong(1);
  longField->SetLong(2);
  // A Long is no source for a Short even though 2 would fit: the call changes nothing and gives no
  // status.
  shortField->Assign(*longField);
  int32_t value = 0;
  shortField->GetLong(value);
  EXPECT_EQ(value, 1);
  std::unique_ptr<Field> other = Own(kFieldShort, 6);
  other->SetLong(9);
  // Assign returns the field itself, so calls can be chained, and assigning a field to itself has
  // to keep its value.
  shortField->Assign(*other).Assign(*shortField);
  shortField->GetLong(value);
  EXPECT_EQ(value, 9);
}

TEST(FieldAssign, ShorterCharacterValueLeavesNoTail) {
  // Regression: a shorter value that fills its own storage kept the old
  // value's tail behind it.
  std::unique_ptr<Field> wide = Own(kFieldCharacter, 10);
  // The five letters fill narrow without a terminator. Copying those five bytes alone would leave
  // abcdeWORLD in wide.
  std::unique_ptr<Field> narrow = Own(kFieldCharacter, 5);
  wide->SetText("HELLOWORLD");
  narrow->SetText("abcde");
  wide->Assign(*narrow);
  EXPECT_EQ(Text(*wide), "abcde");
}

TEST(FieldAssign, VariableLengthValues) {
  Record record;
  std::unique_ptr<Field> bound = MakeBoundField(&record.base, record.text, 1, 0);
  std::unique_ptr<Field> own = Own(kFieldText, 99, kCmp | kFieldVariable);
  own->SetText("copied");
  bound->Assign(*own);
  EXPECT_EQ(Text(*bound), "copied");
  EXPECT_TRUE(bound->HasDetachedData());
  // Regression: assigning a null value left the old one standing.
  own->SetNull();
  bound->FreeDetachedData();
  std::unique_ptr<Field> empty = Own(kFieldText, 99, kCmp | kFieldVariable);
  // With the detached data freed, the field would read abcde from the record again, so the
  // assignment has to put a null over it.
  bound->Assign(*empty);
  EXPECT_TRUE(bound->IsNull());
}

}  // namespace
