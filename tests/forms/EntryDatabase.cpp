/*
 * Builds a small database on disk in which the fields of one table carry lookup, range and set
 * checks. A first dictionary describes the tables, fields, indexes and link in memory and is then
 * written out as system tables. A second one opens that result for writing and stores the codes
 * behind the checks. This order is needed because the codes go into a database that must already
 * exist. A failed ASSERT leaves the function early without stopping the caller.
 */
#include "tests/forms/EntryDatabase.h"

#include <gtest/gtest.h>

#include "db/dictionary/CodeArray.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/SystemTables.h"
#include "tests/db/DictionaryFixture.h"
#include "tests/db/ShopDatabase.h"

void MakeEntryDatabase(const std::string& directory) {
  constexpr int kCmp = kFieldComparable;
  {
    DataDictionary maker(directory, nullptr);
    maker.Clear();
    // The length is where the last field ends: MEMO starts at 69 and takes 6 bytes in the record,
    // which makes 75. For CUST it is 8 + 20 = 28.
    maker.Tables()->Append(MakeTable("ENTRY", "ENTRY.DAT", 75));
    maker.Tables()->Append(MakeTable("CUST", "CUST.DAT", 28));
    // The first number is the field's size as text and the second its offset, and they don't have
    // to agree: QTY has size 6 but takes the 2 bytes from 12 to 14. Moving a field means moving
    // all later offsets and the record length.
    const FieldDef fields[] = {
        ShopField("ENTRY", "KEYNO", kFieldLong, 11, 2, kCmp | kFieldFixedSegment | kFieldPrimarySegment),
        ShopField("ENTRY", "CODE", kFieldCharacter, 6, 6, kCmp | kFieldRequired, 0, kValidateLookup),
        ShopField("ENTRY", "QTY", kFieldShort, 6, 12, kCmp, 0, kValidateRange),
        ShopField("ENTRY", "CREDIT", kFieldLong, 11, 14, kCmp, 0, kValidateRange),
        ShopField("ENTRY", "PRICE", kFieldNumeric, 10, 18, kCmp, 2, kValidateRange),
        ShopField("ENTRY", "DUE", kFieldDate, 10, 26, kCmp, 0, kValidateRange),
        ShopField("ENTRY", "FLAG", kFieldCharacter, 1, 30, kCmp, 0, kValidateSet),
        ShopField("ENTRY", "NAME", kFieldCharacter, 20, 31, kCmp, 0, kValidateRange),
        ShopField("ENTRY", "NOTES", kFieldText, 9999, 51, kCmp | kFieldVariable),
        ShopField("ENTRY", "PHOTO", kFieldImage, 9999, 57, kFieldVariable),
        ShopField("ENTRY", "LEVEL", kFieldShort, 6, 63, kCmp, 0, kValidateLookup),
        ShopField("ENTRY", "TAG", kFieldLong, 11, 65, kCmp, 0, kValidateSet),
        ShopField("ENTRY", "MEMO", kFieldText, 9999, 69, kCmp | kFieldVariable, 0, kValidateSet),
        ShopField("CUST", "CODE", kFieldCharacter, 6, 2, kCmp | kFieldFixedSegment | kFieldPrimarySegment),
        ShopField("CUST", "CNAME", kFieldCharacter, 20, 8, kCmp),
    };
    for (const FieldDef& field : fields) maker.Fields()->Append(field);
    maker.Indexes()->Append(MakeIndex("ENTRY", "by Key", 0, {"KEYNO"}));
    // Many entries may share one code, while CODE in CUST is a primary key without duplicates, so
    // the link below leads to one customer at most.
    maker.Indexes()->Append(MakeIndex("ENTRY", "by Code", kIndexDuplicates | kIndexModifiable, {"CODE"}));
    maker.Indexes()->Append(MakeIndex("CUST", "by Code", 0, {"CODE"}));
    maker.Links()->Append(MakeLink("ENTRY", "C", "CUST", {"CODE"}));
    ASSERT_EQ(SystemTables::Add(maker, "ENTRY", "Entry", directory.c_str()), 0);
  }
  DataDictionary writer(directory, nullptr);
  ASSERT_EQ(writer.Open((directory + "/ENTRY").c_str(), kDdReadWrite), 0);
  CodeArray codes;
  // Each field with a check above needs rows of the matching kind here: LKU for a lookup, RAN for
  // a range, SET for a set.
  codes.AddCode("ENTRY", "CODE", "LKU", "SJ", "Smith, John");
  codes.AddCode("ENTRY", "CODE", "LKU", "X", "");
  codes.AddCode("ENTRY", "CODE", "LKU", "AB", "Able");
  // A range is written as low,high and either side may be missing: "1,99" has both bounds, ",500"
  // only an upper one and "1/1/2000," only a lower one.
  codes.AddCode("ENTRY", "QTY", "RAN", "", "1,99");
  codes.AddCode("ENTRY", "CREDIT", "RAN", "", ",500");
  codes.AddCode("ENTRY", "PRICE", "RAN", "", "0.5, 9.5");
  codes.AddCode("ENTRY", "DUE", "RAN", "", "1/1/2000,");
  codes.AddCode("ENTRY", "FLAG", "SET", "C", "YN");
  codes.AddCode("ENTRY", "NAME", "RAN", "", "b,m");
  codes.AddCode("ENTRY", "LEVEL", "LKU", "1", "Low");
  codes.AddCode("ENTRY", "LEVEL", "LKU", "10", "High");
  codes.AddCode("ENTRY", "TAG", "SET", "", "0123");
  codes.AddCode("ENTRY", "MEMO", "SET", "", "abc ");
  ASSERT_EQ(writer.WriteCodes("ENTRY", codes), 0);
  writer.Close(0);
}
