#include "tests/db/SalesDatabase.h"

#include <initializer_list>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/dictionary/SystemTables.h"

namespace {

constexpr int kCmp = kFieldComparable;

TableDef SalesTable(const char* id, const char* file, int recordLength) {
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

FieldDef SalesField(const char* table, const char* id, int type, int size, int offset, int flags) {
  FieldDef field;
  field.SetTableId(table);
  field.SetId(id);
  field.SetDescription(id);
  field.SetType(type);
  field.SetSize(size);
  field.SetStorageSize(DataDictionary::GetStorageSize(kTableTypeBtrieve, type, size));
  field.SetOffset(offset);
  field.SetFlags(flags);
  return field;
}

IndexDef SalesIndex(const char* table, const char* name, std::initializer_list<const char*> segments,
                    int segmentFlags, int flags) {
  IndexDef index;
  index.SetTableId(table);
  index.SetName(name);
  index.SetFlags(flags);
  index.SetSegmentCount(static_cast<int>(segments.size()));
  int i = 0;
  for (const char* segment : segments) {
    index.SetSegment(i, segment);
    index.SetSegmentFlags(i++, segmentFlags);
  }
  return index;
}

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
      if (*value) ASSERT_EQ(field->SetText(*value), kFieldOk) << id << " " << *value;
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
    maker.Tables()->Append(SalesTable("ORDERS", "ORDERS.DAT", 20));
    maker.Tables()->Append(SalesTable("CUSTOMER", "CUST.DAT", 42));
    maker.Tables()->Append(SalesTable("REGIONS", "REGIONS.DAT", 26));
    maker.Tables()->Append(SalesTable("ITEMS", "ITEMS.DAT", 24));
    const FieldDef fields[] = {
        SalesField("ORDERS", "ORDERNO", kFieldLong, 6, 2, kCmp | kFieldRequired),
        SalesField("ORDERS", "CUSTNO", kFieldLong, 6, 6, kCmp | kFieldRequired),
        SalesField("ORDERS", "ITEMNO", kFieldShort, 4, 10, kCmp),
        SalesField("ORDERS", "QTY", kFieldShort, 4, 12, kCmp),
        SalesField("ORDERS", "NOTE", kFieldText, 200, 14, kCmp | kFieldVariable),
        SalesField("CUSTOMER", "CUSTNO", kFieldLong, 6, 2, kCmp),
        SalesField("CUSTOMER", "NAME", kFieldCharacter, 20, 6, kCmp),
        SalesField("CUSTOMER", "REGION", kFieldCharacter, 4, 26, kCmp),
        SalesField("CUSTOMER", "CITY", kFieldCharacter, 12, 30, kCmp),
        SalesField("REGIONS", "REGION", kFieldCharacter, 4, 2, kCmp),
        SalesField("REGIONS", "RNAME", kFieldCharacter, 20, 6, kCmp),
        SalesField("ITEMS", "ITEMNO", kFieldShort, 4, 2, kCmp),
        SalesField("ITEMS", "TITLE", kFieldCharacter, 20, 4, kCmp),
    };
    for (const FieldDef& field : fields) maker.Fields()->Append(field);
    const int dup = kIndexDuplicates | kIndexModifiable;
    maker.Indexes()->Append(SalesIndex("ORDERS", "by Order", {"ORDERNO"}, 0, 0));
    maker.Indexes()->Append(SalesIndex("ORDERS", "by Customer", {"CUSTNO", "ORDERNO"}, 0, kIndexModifiable));
    maker.Indexes()->Append(SalesIndex("ORDERS", "by Quantity", {"QTY"}, kSegmentDescending, dup));
    maker.Indexes()->Append(SalesIndex("CUSTOMER", "by Number", {"CUSTNO"}, 0, 0));
    maker.Indexes()->Append(SalesIndex("CUSTOMER", "by Name", {"NAME"}, kSegmentNoCase, dup));
    maker.Indexes()->Append(SalesIndex("REGIONS", "by Region", {"REGION"}, 0, 0));
    maker.Indexes()->Append(SalesIndex("ITEMS", "by Item", {"ITEMNO"}, 0, 0));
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
  if (HasFatalFailure()) return;
  db = std::make_unique<Database>(dir.File("SALES").c_str(), dir.Path(), nullptr);
  ASSERT_TRUE(db->IsOpen());
}
