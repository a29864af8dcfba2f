#include "tests/db/ShopDatabase.h"

#include <gtest/gtest.h>

#include "db/dictionary/CodeArray.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/SystemTables.h"

FieldDef ShopField(const char* table, const char* id, int type, int size, int offset, int flags, int decimals,
                   int validation) {
  FieldDef field;
  field.SetTableId(table);
  field.SetId(id);
  field.SetDescription(id);
  field.SetType(type);
  field.SetSize(size);
  field.SetStorageSize(DataDictionary::GetStorageSize(kTableTypeBtrieve, type, size));
  field.SetOffset(offset);
  field.SetFlags(flags);
  field.SetDecimals(decimals);
  field.SetValidation(validation);
  return field;
}

namespace {

TableDef ShopTable(const char* id, const char* file, int recordLength) {
  TableDef table;
  table.SetId(id);
  table.SetDescription(id);
  table.SetType(kTableTypeBtrieve);
  table.SetFileFlags(kFileVariableLength);
  table.SetUserTable(1);
  table.SetRecordLength(recordLength);
  table.SetPageSize(1024);
  table.SetFileName(file);
  return table;
}

IndexDef ShopIndex(const char* table, const char* name, std::initializer_list<const char*> segments,
                   int segmentFlags) {
  IndexDef index;
  index.SetTableId(table);
  index.SetName(name);
  index.SetFlags(kIndexDuplicates | kIndexModifiable);
  index.SetSegmentCount(static_cast<int>(segments.size()));
  int i = 0;
  for (const char* segment : segments) {
    index.SetSegment(i, segment);
    index.SetSegmentFlags(i++, segmentFlags);
  }
  return index;
}

constexpr int kCmp = kFieldComparable;

}  // namespace

void MakeShopDatabase(const std::string& directory) {
  {
    DataDictionary maker(directory, nullptr);
    maker.Clear();
    maker.Tables()->Append(ShopTable("PEOPLE", "PEOPLE.DAT", 64));
    maker.Tables()->Append(ShopTable("CHECKS", "CHECKS.DAT", 60));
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
    maker.Indexes()->Append(ShopIndex("PEOPLE", "by Name", {"NAME"}, kSegmentNoCase));
    maker.Indexes()->Append(ShopIndex("PEOPLE", "by City", {"CITY", "NAME"}, kSegmentNoCase));
    maker.Indexes()->Append(ShopIndex("PEOPLE", "by Age", {"AGE"}, 0));
    maker.Indexes()->Append(ShopIndex("PEOPLE", "by City exactly", {"CITY"}, 0));
    maker.Indexes()->Append(ShopIndex("PEOPLE", "by Birthday", {"BORN"}, 0));
    maker.Indexes()->Append(ShopIndex("CHECKS", "by Grade", {"GRADE"}, 0));
    ASSERT_EQ(SystemTables::Add(maker, "SHOP", "Shop", directory.c_str()), 0);
  }
  DataDictionary writer(directory, nullptr);
  ASSERT_EQ(writer.Open((directory + "/SHOP").c_str(), kDdReadWrite), 0);
  CodeArray codes;
  codes.AddCode("CHECKS", "GRADE", "SET", "", "ABC");
  codes.AddCode("CHECKS", "STATUS", "LKU", "A", "Active");
  codes.AddCode("CHECKS", "STATUS", "LKU", "I", "Inactive");
  codes.AddCode("CHECKS", "AMOUNT", "RAN", "", "10,500");
  codes.AddCode("CHECKS", "PRICE", "RAN", "", "1.5,9.75");
  codes.AddCode("CHECKS", "DUE", "RAN", "", "x,12/31/1999");
  codes.AddCode("CHECKS", "LABEL", "RAN", "", "b,m");
  codes.AddCode("CHECKS", "HIGH", "RAN", "", "100");
  ASSERT_EQ(writer.WriteCodes("CHECKS", codes), 0);
  writer.Close(0);
}
