/*
 * Creates the sales database in two stages: a dictionary is described in memory and written out by
 * SystemTables::Add, then the result is opened as a Database and filled with rows given as text.
 * The dictionary object goes out of scope before the database is opened. The fixture then opens
 * the finished files a second time for the test.
 */
#include "tests/db/SalesDatabase.h"

#include <initializer_list>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/dictionary/SystemTables.h"
#include "tests/db/DictionaryFixture.h"

namespace {

constexpr int kCmp = kFieldComparable;

// Uses the id as the link's name too, and joins on a single field.
LinkDef SalesLink(const char* table, const char* id, const char* associated, const char* key) {
  LinkDef link;
  link.SetTableId(table);
  link.SetId(id);
  link.SetName(id);
  link.SetIntegrity(kLinkLeave);
  link.SetAssociatedTable(associated);
  link.SetKeyCount(1);
  link.SetKeyField(0, key);
  return link;
}

// Each row lists its values in the order of `fields` and must have at least as many entries, as
// the loop steps through the row by the fields. A null value leaves its field as ClearRecord left
// it. A failed ASSERT leaves only this function, not its caller.
void Insert(Database& db, const char* tableId, std::initializer_list<std::initializer_list<const char*>> rows,
            std::initializer_list<const char*> fields) {
  BtrieveTable table(&db, tableId);
  ASSERT_EQ(table.Open(0), 0) << tableId;
  for (const auto& row : rows) {
    table.ClearRecord();
    auto value = row.begin();
    for (const char* id : fields) {
      Field* field = table.FindField(id);
      ASSERT_NE(field, nullptr) << tableId << "." << id;
      if (*value) {
        ASSERT_EQ(field->SetText(*value), kFieldOk) << id << " " << *value;
      }
      ++value;
    }
    ASSERT_EQ(table.Insert(nullptr), 0) << tableId;
  }
  ASSERT_EQ(table.Close(), 0);
}

}  // namespace

void MakeSalesDatabase(const std::string& directory) {
  {
    DataDictionary maker(directory, nullptr);
    maker.Clear();
    // The number is the record length: CUSTOMER's 42 is CITY's offset 30 plus its 12 bytes. It has
    // to grow with any field added at the end.
    maker.Tables()->Append(MakeTable("ORDERS", "ORDERS.DAT", 20, "ORDERS"));
    maker.Tables()->Append(MakeTable("CUSTOMER", "CUST.DAT", 42, "CUSTOMER"));
    maker.Tables()->Append(MakeTable("REGIONS", "REGIONS.DAT", 26, "REGIONS"));
    maker.Tables()->Append(MakeTable("ITEMS", "ITEMS.DAT", 24, "ITEMS"));
    // For the number fields the size is not the bytes stored: ORDERNO has size 6, yet CUSTNO
    // begins 4 bytes after it. NOTE starts at 14 in a record of 20, so it has 6 bytes of the fixed
    // part.
    const FieldDef fields[] = {
        MakeField("ORDERS", "ORDERNO", kFieldLong, 6, 2, kCmp | kFieldRequired),
        MakeField("ORDERS", "CUSTNO", kFieldLong, 6, 6, kCmp | kFieldRequired),
        MakeField("ORDERS", "ITEMNO", kFieldShort, 4, 10, kCmp),
        MakeField("ORDERS", "QTY", kFieldShort, 4, 12, kCmp),
        MakeField("ORDERS", "NOTE", kFieldText, 200, 14, kCmp | kFieldVariable),
        MakeField("CUSTOMER", "CUSTNO", kFieldLong, 6, 2, kCmp),
        MakeField("CUSTOMER", "NAME", kFieldCharacter, 20, 6, kCmp),
        MakeField("CUSTOMER", "REGION", kFieldCharacter, 4, 26, kCmp),
        MakeField("CUSTOMER", "CITY", kFieldCharacter, 12, 30, kCmp),
        MakeField("REGIONS", "REGION", kFieldCharacter, 4, 2, kCmp),
        MakeField("REGIONS", "RNAME", kFieldCharacter, 20, 6, kCmp),
        MakeField("ITEMS", "ITEMNO", kFieldShort, 4, 2, kCmp),
        MakeField("ITEMS", "TITLE", kFieldCharacter, 20, 4, kCmp),
    };
    for (const FieldDef& field : fields) maker.Fields()->Append(field);
    const int dup = kIndexDuplicates | kIndexModifiable;
    maker.Indexes()->Append(MakeIndex("ORDERS", "by Order", 0, {"ORDERNO"}, 0));
    // Needs no duplicates although customers repeat: orders 100 and 104 both belong to customer 1,
    // but the order number makes each key distinct.
    maker.Indexes()->Append(MakeIndex("ORDERS", "by Customer", kIndexModifiable, {"CUSTNO", "ORDERNO"}, 0));
    // Descending, so the quantities 6, 5, 4, 3, 2, 1 give orders 105, 101, 103, 104, 100, 102.
    maker.Indexes()->Append(MakeIndex("ORDERS", "by Quantity", dup, {"QTY"}, kSegmentDescending));
    maker.Indexes()->Append(MakeIndex("CUSTOMER", "by Number", 0, {"CUSTNO"}, 0));
    maker.Indexes()->Append(MakeIndex("CUSTOMER", "by Name", dup, {"NAME"}, kSegmentNoCase));
    maker.Indexes()->Append(MakeIndex("REGIONS", "by Region", 0, {"REGION"}, 0));
    maker.Indexes()->Append(MakeIndex("ITEMS", "by Item", 0, {"ITEMNO"}, 0));
    maker.Links()->Append(SalesLink("ORDERS", "CUST", "CUSTOMER", "CUSTNO"));
    maker.Links()->Append(SalesLink("ORDERS", "ITEM", "ITEMS", "ITEMNO"));
    maker.Links()->Append(SalesLink("CUSTOMER", "REG", "REGIONS", "REGION"));
    ASSERT_EQ(SystemTables::Add(maker, "SALES", "Sales", directory.c_str()), 0);
  }
  Database db((directory + "/SALES").c_str(), directory, nullptr);
  ASSERT_TRUE(db.IsOpen());
  Insert(db, "REGIONS", {{"N", "North"}, {"S", "South"}}, {"REGION", "RNAME"});
  Insert(db, "ITEMS", {{"10", "Tea"}, {"20", "Coffee"}}, {"ITEMNO", "TITLE"});
  Insert(db, "CUSTOMER",
         {{"1", "Adams", "N", "Boston"},
          {"2", "Baker", "S", "Austin"},
          {"3", "Clark", "N", "Boston"},
          {"4", "Davis", "W", "Denver"}},
         {"CUSTNO", "NAME", "REGION", "CITY"});
  // Customer 9 and item 30 have no record of their own, so orders 102 and 103 have links that find
  // nothing.
  Insert(db, "ORDERS",
         {{"100", "1", "10", "2", "first"},
          {"101", "2", "20", "5", nullptr},
          {"102", "9", "10", "1", nullptr},
          {"103", "3", "30", "4", nullptr},
          {"104", "1", "20", "3", "again"},
          {"105", "4", "10", "6", nullptr}},
         {"ORDERNO", "CUSTNO", "ITEMNO", "QTY", "NOTE"});
}

void SalesFixture::SetUp() {
  MakeSalesDatabase(dir.Path());
  // An ASSERT that fails in MakeSalesDatabase returns only from there, so SetUp has to stop by
  // itself.
  if (HasFatalFailure()) return;
  // db is declared after dir, so it is destroyed first, while dir still exists.
  db = std::make_unique<Database>(dir.File("SALES").c_str(), dir.Path(), nullptr);
  ASSERT_TRUE(db->IsOpen());
}
