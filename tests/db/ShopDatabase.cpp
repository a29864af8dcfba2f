/*
 * Creates the shop database in two steps: SystemTables::Add writes out a dictionary described in
 * memory, then a second dictionary object opens it for writing and stores the validation codes.
 * The order matters, as the codes go into a dictionary that must already exist. PEOPLE and CHECKS
 * get no records here; tests insert their own.
 */
#include "tests/db/ShopDatabase.h"

#include <gtest/gtest.h>

#include "db/dictionary/CodeArray.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/SystemTables.h"
#include "tests/db/DictionaryFixture.h"

// Adds to MakeField the two settings that the shop's fields need beyond it, decimals and the kind
// of validation.
FieldDef ShopField(const char* table, const char* id, int type, int size, int offset, int flags, int decimals,
                   int validation) {
  FieldDef field = MakeField(table, id, type, size, offset, flags);
  field.SetDecimals(decimals);
  field.SetValidation(validation);
  return field;
}

namespace {

// Every index of the shop allows duplicates and changes.
constexpr int kShopIndex = kIndexDuplicates | kIndexModifiable;
constexpr int kCmp = kFieldComparable;

}  // namespace

void MakeShopDatabase(const std::string& directory) {
  {
    DataDictionary maker(directory, nullptr);
    maker.Clear();
    maker.Tables()->Append(MakeTable("PEOPLE", "PEOPLE.DAT", 64, "PEOPLE"));
    maker.Tables()->Append(MakeTable("CHECKS", "CHECKS.DAT", 60, "CHECKS"));
    // Offsets follow from the bytes stored: AGE at 34 takes 2, SALARY at 36 takes 4 and RATE at 40
    // takes 8, so BORN is at 48. NOTES and PHOTO have 6 bytes each, which ends the record at 64.
    FieldDef people[] = {
        ShopField("PEOPLE", "NAME", kFieldCharacter, 20, 2, kCmp),
        ShopField("PEOPLE", "CITY", kFieldCharacter, 12, 22, kCmp),
        ShopField("PEOPLE", "AGE", kFieldShort, 6, 34, kCmp),
        ShopField("PEOPLE", "SALARY", kFieldLong, 11, 36, kCmp),
        ShopField("PEOPLE", "RATE", kFieldNumeric, 10, 40, kCmp, 2),
        ShopField("PEOPLE", "BORN", kFieldDate, 10, 48, kCmp),
        ShopField("PEOPLE", "NOTES", kFieldText, 9999, 52, kCmp | kFieldVariable),
        ShopField("PEOPLE", "PHOTO", kFieldImage, 9999, 58, kFieldVariable),
    };
    for (const FieldDef& field : people) maker.Fields()->Append(field);
    // The validation kind given here must agree with the codes written below: GRADE has a set,
    // STATUS a lookup, and the range fields a range. REQ has no code.
    FieldDef checks[] = {
        ShopField("CHECKS", "GRADE", kFieldCharacter, 4, 2, kCmp, 0, kValidateSet),
        ShopField("CHECKS", "STATUS", kFieldCharacter, 2, 6, kCmp, 0, kValidateLookup),
        ShopField("CHECKS", "AMOUNT", kFieldLong, 4, 8, kCmp, 0, kValidateRange),
        ShopField("CHECKS", "PRICE", kFieldNumeric, 10, 12, kCmp, 2, kValidateRange),
        ShopField("CHECKS", "DUE", kFieldDate, 10, 20, kCmp, 0, kValidateRange),
        ShopField("CHECKS", "LABEL", kFieldCharacter, 10, 24, kCmp, 0, kValidateRange),
        ShopField("CHECKS", "REQ", kFieldCharacter, 5, 34, kCmp | kFieldRequired),
        ShopField("CHECKS", "HIGH", kFieldLong, 4, 40, kCmp, 0, kValidateRange),
    };
    for (const FieldDef& field : checks) maker.Fields()->Append(field);
    maker.Indexes()->Append(MakeIndex("PEOPLE", "by Name", kShopIndex, {"NAME"}, kSegmentNoCase));
    // Two segments: records sort by city, and by name within one city.
    maker.Indexes()->Append(MakeIndex("PEOPLE", "by City", kShopIndex, {"CITY", "NAME"}, kSegmentNoCase));
    maker.Indexes()->Append(MakeIndex("PEOPLE", "by Age", kShopIndex, {"AGE"}, 0));
    // Without kSegmentNoCase, unlike the city index above, so upper and lower case count as
    // different.
    maker.Indexes()->Append(MakeIndex("PEOPLE", "by City exactly", kShopIndex, {"CITY"}, 0));
    maker.Indexes()->Append(MakeIndex("PEOPLE", "by Birthday", kShopIndex, {"BORN"}, 0));
    maker.Indexes()->Append(MakeIndex("CHECKS", "by Grade", kShopIndex, {"GRADE"}, 0));
    ASSERT_EQ(SystemTables::Add(maker, "SHOP", "Shop", directory.c_str()), 0);
  }
  DataDictionary writer(directory, nullptr);
  ASSERT_EQ(writer.Open((directory + "/SHOP").c_str(), kDdReadWrite), 0);
  CodeArray codes;
  // A lookup takes one entry for each code, here A and I, while a set or range holds its whole
  // rule in one text, such as 10,500 for AMOUNT.
  codes.AddCode("CHECKS", "GRADE", "SET", "", "ABC");
  codes.AddCode("CHECKS", "STATUS", "LKU", "A", "Active");
  codes.AddCode("CHECKS", "STATUS", "LKU", "I", "Inactive");
  codes.AddCode("CHECKS", "AMOUNT", "RAN", "", "10,500");
  codes.AddCode("CHECKS", "PRICE", "RAN", "", "1.5,9.75");
  codes.AddCode("CHECKS", "DUE", "RAN", "", "x,12/31/1999");
  codes.AddCode("CHECKS", "LABEL", "RAN", "", "b,m");
  codes.AddCode("CHECKS", "HIGH", "RAN", "", "100");
  ASSERT_EQ(writer.WriteCodes("CHECKS", codes), 0);
  // Closed so that a test opens the finished dictionary afresh.
  writer.Close(0);
}
