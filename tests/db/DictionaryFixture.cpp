/*
 * Builds table, field, index and link definitions from short argument lists and puts a small sales
 * dictionary together from them. The Make functions fill a definition through its setters and
 * return it by value, touching no dictionary; FillSales appends their results to the arrays of the
 * dictionary it is given. The definitions refer to each other by id text, so an id in a field,
 * index or link must be spelled as in its table.
 */
#include "tests/db/DictionaryFixture.h"

TableDef MakeTable(const char* id, const char* file, int recordLength, const char* description) {
  TableDef table;
  table.SetId(id);
  table.SetDescription(description ? description : (std::string("Table ") + id).c_str());
  table.SetType(kTableTypeBtrieve);
  table.SetFileFlags(kFileVariableLength);
  table.SetUserTable(1);
  table.SetRecordLength(recordLength);
  table.SetPageSize(1024);
  table.SetFileName(file);
  return table;
}

FieldDef MakeField(const char* table, const char* id, int type, int size, int offset, int flags) {
  FieldDef field;
  field.SetTableId(table);
  field.SetId(id);
  field.SetDescription(id);
  field.SetType(type);
  field.SetSize(size);
  // The size and the stored size are kept apart: the dictionary works out the bytes that this type
  // and size take in a Btrieve table, and the caller's offsets have to fit that.
  field.SetStorageSize(DataDictionary::GetStorageSize(kTableTypeBtrieve, type, size));
  field.SetOffset(offset);
  if (flags == kFieldByType) flags = type <= kFieldText ? kFieldComparable : kFieldVariable;
  field.SetFlags(flags);
  return field;
}

IndexDef MakeIndex(const char* table, const char* name, int flags,
                   std::initializer_list<const char*> segments, int segmentFlags) {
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

LinkDef MakeLink(const char* table, const char* id, const char* associated,
                 std::initializer_list<const char*> keys) {
  LinkDef link;
  link.SetTableId(table);
  link.SetId(id);
  link.SetName((std::string("to ") + associated).c_str());
  link.SetIntegrity(kLinkCancel);
  link.SetAssociatedTable(associated);
  link.SetKeyCount(static_cast<int>(keys.size()));
  int i = 0;
  for (const char* key : keys) link.SetKeyField(i++, key);
  return link;
}

void FillSales(DataDictionary& d) {
  // Arrays that are already there are kept and appended to, so a second call on the same
  // dictionary would append the four tables a second time.
  if (!d.Tables()) d.CreateArrays();
  d.Tables()->Append(MakeTable("ORDERS", "ORDERS.DAT", 30));
  d.Tables()->Append(MakeTable("CUSTOMER", "CUST.DAT", 50));
  d.Tables()->Append(MakeTable("ITEMS", "ITEMS.DAT", 40));
  d.Tables()->Append(MakeTable("REGIONS", "REGIONS.DAT", 30));
  // Fields of different tables are mixed in the array, but the offsets run on within a table:
  // CUSTOMER has CUSTNO at 2 with 4 bytes and NAME at 6 with 30, so REGION starts at 36.
  d.Fields()->Append(MakeField("ORDERS", "ORDERNO", kFieldLong, 4, 2));
  d.Fields()->Append(MakeField("CUSTOMER", "CUSTNO", kFieldLong, 4, 2));
  d.Fields()->Append(MakeField("ORDERS", "CUSTNO", kFieldLong, 4, 6));
  d.Fields()->Append(MakeField("CUSTOMER", "NAME", kFieldCharacter, 30, 6));
  d.Fields()->Append(MakeField("ITEMS", "ITEMNO", kFieldShort, 2, 2));
  d.Fields()->Append(MakeField("ORDERS", "ITEMNO", kFieldShort, 2, 10));
  d.Fields()->Append(MakeField("ITEMS", "TITLE", kFieldCharacter, 20, 4));
  d.Fields()->Append(MakeField("CUSTOMER", "REGION", kFieldCharacter, 4, 36));
  d.Fields()->Append(MakeField("REGIONS", "REGION", kFieldCharacter, 4, 2));
  d.Fields()->Append(MakeField("REGIONS", "RNAME", kFieldCharacter, 20, 6));
  d.Indexes()->Append(MakeIndex("ORDERS", "by Order", 0, {"ORDERNO"}));
  d.Indexes()->Append(MakeIndex("CUSTOMER", "by Customer", 0, {"CUSTNO"}));
  d.Indexes()->Append(MakeIndex("CUSTOMER", "by Name", kIndexModifiable | kIndexDuplicates,
                                {"NAME", "CUSTNO"}, kSegmentNoCase));
  d.Links()->Append(MakeLink("ORDERS", "CUST", "CUSTOMER", {"CUSTNO"}));
  d.Links()->Append(MakeLink("ORDERS", "ITEM", "ITEMS", {"ITEMNO"}));
  d.Links()->Append(MakeLink("CUSTOMER", "REG", "REGIONS", {"REGION"}));
}
