/*
 * Checks lookups in a DataDictionary held in memory: tables by id and position, fields, indexes
 * and links under a selected table, dotted field paths, table deletion and the path of a table's
 * data file. Each LookupTest test gets its own dictionary filled by FillSales, so a changed
 * selection or a deleted table does not reach the next test. The current directory and the path
 * mapping belong to the whole process, so the tests that depend on them set them first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/PathMapping.h"
#include "db/dictionary/DataDictionary.h"
#include "tests/db/DictionaryFixture.h"
#include "tests/base/TempDir.h"

namespace {

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Clear();
    FillSales(d);
  }
  // Goes through GetField, so it sees the selected table's fields, or all 10 when no table is
  // selected. Each step passes on the position just returned, and a negative one ends the walk.
  std::vector<std::string> FieldIds() {
    std::vector<std::string> ids;
    FieldDef field;
    for (int i = d.GetField(kGetFirst, 0, field); i >= 0; i = d.GetField(kGetNext, i, field))
      ids.push_back(field.Id());
    return ids;
  }
  DataDictionary d{"/opt/tavrin", nullptr};
};

using Ids = std::vector<std::string>;

TEST_F(LookupTest, TablesKeepTheirKeyOrder) {
  TableDef table;
  EXPECT_EQ(d.GetTable(kGetFirst, 0, table), 0);
  EXPECT_EQ(table.Id(), "CUSTOMER");
  EXPECT_EQ(d.FindTable("regions", table), 3);
  EXPECT_EQ(table.FileName(), "REGIONS.DAT");
  EXPECT_EQ(d.FindTable("NONE", table), -1);
  EXPECT_EQ(table.Id(), "REGIONS");  // left as it was
}

TEST_F(LookupTest, SelectionRestrictsFieldsIndexesAndLinks) {
  EXPECT_EQ(FieldIds().size(), 10u);
  EXPECT_EQ(d.SelectTable("customer"), 0);
  EXPECT_EQ(d.SelectedTable(), "customer");
  EXPECT_EQ(FieldIds(), (Ids{"CUSTNO", "NAME", "REGION"}));
  IndexDef index;
  EXPECT_EQ(d.GetIndex(kGetLast, 0, index), 1);
  EXPECT_EQ(index.Name(), "by Name");
  LinkDef link;
  EXPECT_EQ(d.GetLink(kGetFirst, 0, link), 0);
  EXPECT_EQ(link.Id(), "REG");
  EXPECT_EQ(d.GetLink(kGetNext, 0, link), -1);
  // An unknown table changes nothing.
  EXPECT_EQ(d.SelectTable("NONE"), -1);
  EXPECT_EQ(d.SelectedTable(), "customer");
  EXPECT_EQ(d.SelectTableAt(1), 1);
  EXPECT_EQ(FieldIds(), (Ids{"ITEMNO", "TITLE"}));
  // A position out of range clears the selection, whereas the unknown id above left it alone.
  EXPECT_EQ(d.SelectTableAt(9), -1);
  EXPECT_EQ(d.SelectedTable(), "");
  EXPECT_EQ(FieldIds().size(), 10u);
  EXPECT_EQ(d.SelectTable(nullptr), -1);
}

TEST_F(LookupTest, FindFieldInAnotherTableKeepsTheSelection) {
  d.SelectTable("ORDERS");
  FieldDef field;
  int index = -1;
  // The result is 1 or 0; the position comes through the last argument and counts within the
  // table. ITEMNO of ORDERS below is eighth in the whole field list but gives 2, as the third
  // field of its table.
  EXPECT_EQ(d.FindField("name", field, "Customer", &index), 1);
  EXPECT_EQ(field.TableId(), "CUSTOMER");
  EXPECT_EQ(field.Offset(), 6);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(d.SelectedTable(), "ORDERS");
  EXPECT_EQ(FieldIds(), (Ids{"ORDERNO", "CUSTNO", "ITEMNO"}));
  EXPECT_EQ(d.FindField("ITEMNO", field, nullptr, &index), 1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(field.Offset(), 10);
  EXPECT_EQ(d.FindField("NAME", field, nullptr, nullptr), 0);
  EXPECT_EQ(d.FindField("NAME", field, "NOTABLE", nullptr), 0);
  d.SelectTable(nullptr);
  // With no table given and none selected, nothing is found, although CUSTOMER has a NAME.
  EXPECT_EQ(d.FindField("NAME", field, nullptr, nullptr), 0);
}

TEST_F(LookupTest, FindLinkAndFieldPaths) {
  LinkDef link;
  EXPECT_EQ(d.FindLink("cust", link, "ORDERS"), 1);
  EXPECT_EQ(link.AssociatedTable(), "CUSTOMER");
  EXPECT_EQ(d.FindLink("REG", link, "ORDERS"), 0);
  d.SelectTable("ITEMS");
  struct Case {
    const char* path;
    const char* table;
    int found;
    const char* fieldTable;
    const char* field;
  };
  const Case cases[] = {
      {"CUST.NAME", "ORDERS", 1, "CUSTOMER", "NAME"},
      {"cust.reg.RNAME", "orders", 1, "REGIONS", "RNAME"},
      {"ORDERNO", "ORDERS", 1, "ORDERS", "ORDERNO"},
      {"ITEM.TITLE", "ORDERS", 1, "ITEMS", "TITLE"},
      {"REG.RNAME", "ORDERS", 0, "", ""},   // ORDERS has no link REG
      {"CUST.TITLE", "ORDERS", 0, "", ""},  // TITLE is not in CUSTOMER
      {"CUST..NAME", "ORDERS", 0, "", ""},
      {"TITLE", nullptr, 1, "ITEMS", "TITLE"},  // the selected table
  };
  for (const Case& c : cases) {
    FieldDef field;
    // Every part but the last is a link id, followed from the table reached so far. For
    // cust.reg.RNAME from orders, CUST leads to CUSTOMER, REG from there to REGIONS, and RNAME is
    // looked up in that table.
    EXPECT_EQ(d.FindFieldPath(c.path, c.table, field), c.found) << c.path;
    if (c.found) {
      EXPECT_EQ(field.TableId(), c.fieldTable) << c.path;
      EXPECT_EQ(field.Id(), c.field) << c.path;
    }
    EXPECT_EQ(d.SelectedTable(), "ITEMS") << c.path;
  }
}

TEST_F(LookupTest, DeleteTableTakesOnlyItsRecords) {
  d.SelectTable("ITEMS");
  EXPECT_EQ(d.DeleteTable("customer", 0), 0);
  EXPECT_EQ(d.DeleteTable("customer", 0), -1);
  EXPECT_EQ(d.Tables()->Count(), 3);
  // ITEMS moved from position 1 to 0 when CUSTOMER went, and must still be the selected table.
  EXPECT_EQ(d.SelectedTable(), "ITEMS");
  d.SelectTable(nullptr);
  EXPECT_EQ(FieldIds(), (Ids{"ITEMNO", "TITLE", "ORDERNO", "CUSTNO", "ITEMNO", "REGION", "RNAME"}));
  EXPECT_EQ(d.Indexes()->Count(), 1);
  // A link belongs to the table it starts from: REG of CUSTOMER goes, while CUST and ITEM of
  // ORDERS stay, even though CUST leads to the deleted table.
  EXPECT_EQ(d.Links()->Count(), 2);
  // Deleting the selected table leaves no selection.
  d.SelectTable("items");
  EXPECT_EQ(d.DeleteTable("ITEMS", 0), 0);
  EXPECT_EQ(d.SelectedTable(), "");
  EXPECT_EQ(FieldIds().size(), 5u);
}

TEST_F(LookupTest, FilePaths) {
  TempDir dir;
  // A table without a directory of its own is looked for in the current one, so that has to be
  // known.
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  TableDef orders;
  d.FindTable("ORDERS", orders);
  std::string expected = dir.Path() + "/ORDERS.DAT";
  std::vector<char> buffer(200);
  EXPECT_EQ(d.GetFilePathById("ORDERS", buffer.data(), 200), 0);
  EXPECT_EQ(std::string(buffer.data()), expected);
  // The length asked for is two more than the path's characters, and a buffer one byte shorter is
  // refused, although the path and a closing zero would fit.
  EXPECT_EQ(d.GetFilePathLengthById("ORDERS"), static_cast<int>(expected.size()) + 2);
  EXPECT_EQ(d.GetFilePath(orders, buffer.data(), 10), kDdTooSmall);
  EXPECT_EQ(d.GetFilePath(orders, buffer.data(), static_cast<int>(expected.size()) + 2), 0);
  EXPECT_EQ(d.GetFilePath(orders, buffer.data(), static_cast<int>(expected.size()) + 1), kDdTooSmall);
  EXPECT_EQ(d.GetFilePathById("NONE", buffer.data(), 200), kDdNoTable);
  EXPECT_EQ(d.GetFilePathLengthById("NONE"), 0);
  // The $ stands for the directory given to the constructor. A relative directory is completed
  // with the current one, and trailing slashes are not doubled in the result.
  orders.SetDirectory("$");
  EXPECT_EQ(d.FilePath(orders), "/opt/tavrin/ORDERS.DAT");
  orders.SetDirectory("data/");
  EXPECT_EQ(d.FilePath(orders), dir.Path() + "/data/ORDERS.DAT");
  orders.SetDirectory("/srv/db//");
  EXPECT_EQ(d.FilePath(orders), "/srv/db/ORDERS.DAT");
}

// Stands in for the system's drive mapping: drive C is the directory given.
class DriveC : public PathMapping {
 public:
  explicit DriveC(std::string root) : root_(std::move(root)) {}
  // An empty result means that the path has no place on this drive, as for D:\DATA. C:\TAVDATA
  // loses its first two characters, goes behind the root and gets forward slashes.
  std::string HostPathOf(const std::string& path) const override {
    if (path.size() < 2 || (path[0] != 'C' && path[0] != 'c')) return std::string();
    std::string host = root_ + path.substr(2);
    for (char& c : host)
      if (c == '\\') c = '/';
    return host;
  }
  std::string ShownPathOf(const std::string& host) const override {
    // rfind from position 0 compares only at the start, which makes this a prefix test.
    if (host.rfind(root_, 0) != 0) return std::string();
    std::string shown = "C:" + host.substr(root_.size());
    for (char& c : shown)
      if (c == '/') c = '\\';
    return shown;
  }

 private:
  std::string root_;
};

// A directory with a drive was completed against the current directory,
// which made a path that does not exist out of one that does.
TEST_F(LookupTest, ADirectoryWithADriveGoesThroughTheDriveMapping) {
  TempDir dir;
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  TableDef orders;
  d.FindTable("ORDERS", orders);
  orders.SetDirectory("C:\\TAVDATA\\ACME");
  EXPECT_EQ(d.FilePath(orders), "ORDERS.DAT") << "no mapping: the directory has no host path";
  DriveC drive(dir.Path() + "/drive_c");
  SetPathMapping(&drive);
  EXPECT_EQ(d.FilePath(orders), dir.Path() + "/drive_c/TAVDATA/ACME/ORDERS.DAT");
  EXPECT_EQ(ShownPath(d.FilePath(orders)), "C:\\TAVDATA\\ACME\\ORDERS.DAT");
  EXPECT_EQ(ShownPath("/elsewhere/X.DAT"), "/elsewhere/X.DAT") << "a path without a drive form stays";
  orders.SetDirectory("D:\\DATA");
  EXPECT_EQ(d.FilePath(orders), "ORDERS.DAT") << "a drive the mapping does not know";
  // The mapping is shared by the process and drive is a local object, so the pointer must be
  // withdrawn before drive is destroyed. The checks since it was set are EXPECTs, which do not
  // leave the test early.
  SetPathMapping(nullptr);
}

// Character fields keep the declared size, while numeric, date, text, image and binary have a
// fixed one: numeric gives 8 for a size of 10, text 6 for 9999. Field type 8 and table type 2 give
// 0.
TEST(DictionaryStaticTest, StorageSizes) {
  struct Case {
    int tableType, fieldType, size, expected;
  } cases[] = {{1, kFieldCharacter, 30, 30}, {1, kFieldShort, 2, 2},  {1, kFieldLong, 4, 4},
               {1, kFieldNumeric, 10, 8},    {1, kFieldDate, 10, 4},  {1, kFieldText, 9999, 6},
               {1, kFieldImage, 100, 6},     {1, kFieldBinary, 1, 6}, {1, 8, 4, 0},
               {2, kFieldShort, 2, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(DataDictionary::GetStorageSize(c.tableType, c.fieldType, c.size), c.expected)
        << c.tableType << "/" << c.fieldType;
}

TEST(DictionaryStaticTest, ValidIds) {
  // An id has at most 8 characters and may hold digits, but not in first place.
  for (const char* id : {"_X1", "ABCDEFGH", "a", "_"}) EXPECT_EQ(DataDictionary::IsValidId(id), 1) << id;
  for (const char* id : {"", "1ABC", "ABCDEFGHI", "A-B", "A B", "\xC4X"})
    EXPECT_EQ(DataDictionary::IsValidId(id), 0) << id;
  EXPECT_EQ(DataDictionary::IsValidId(nullptr), 0);
}

TEST(DictionaryStaticTest, SystemTableFiles) {
  struct Case {
    const char* id;
    int userTable;
    const char* expected;
  } cases[] = {{"_DDDATA", 0, "SALESD.DD"}, {"_forms", 0, "SALESF.DD"}, {"_REPORTS", 0, "SALESR.DD"},
               {"_STYLES", 0, "KEEP.DBF"},  {"_DDDATA", 1, "KEEP.DBF"}, {"ORDERS", 0, "KEEP.DBF"}};
  for (const Case& c : cases) {
    TableDef table = MakeTable(c.id, "KEEP.DBF");
    table.SetUserTable(c.userTable);
    // The new name is the given base, one letter for the table and .DD, whatever the case of the
    // id. _STYLES shows that a leading underscore is not enough, and a user table keeps its file
    // even under a system id.
    DataDictionary::SetSystemTableFile(table, "SALES");
    EXPECT_EQ(table.FileName(), c.expected) << c.id;
  }
}

}  // namespace
