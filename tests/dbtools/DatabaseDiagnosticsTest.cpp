// Database diagnostics over small dictionaries with real table files: a
// clean database, each finding of a table, an index and a link, and the
// repair of the primary key flags.
#include "dbtools/diagnostics/DatabaseDiagnostics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/dictionary/SystemTables.h"
#include "tests/db/DictionaryFixture.h"
#include "tests/db/ShopDatabase.h"
#include "tests/base/TempDir.h"
#include "tests/dbtools/DiagFixture.h"

namespace {

// Writes a small shop database to a temporary directory, runs the diagnostics over it and compares
// the report text, the returned level and the flags on disk. Each test builds the dictionary with
// MakeDiagDatabase, where a tweak can spoil the definition before it is written. Damage to a data
// file or to the stored dictionary is done afterwards, before the Database is opened. The levels
// run from 2 for a warning (W) through 3 for an error (E) to 4 for a fatal error (F), and a run
// answers the worst one it met. Repairs are checked twice, in the open dictionary and through a
// fresh reader of the file.
constexpr int kReq = kFieldRequired | kFieldComparable;
constexpr int kKey = kFieldRequired | kFieldComparable | kFieldPrimarySegment;

// CUSTOMER (CUSTNO key, NAME; index "by Number") and ORDERS (ORDERNO key,
// CUSTNO, NOTES text; indexes "by Order" and "by Customer"; link CUST to
// CUSTOMER), as a sound database; `tweak` changes the dictionary before
// it is written.
void MakeDiagDatabase(const std::string& directory, const std::function<void(DataDictionary&)>& tweak = {}) {
  DataDictionary maker(directory, nullptr);
  maker.Clear();
  maker.Tables()->Append(MakeTable("CUSTOMER", "CUST.DAT"));
  maker.Tables()->Append(MakeTable("ORDERS", "ORDERS.DAT"));
  // The offsets follow from the sizes: CUSTNO takes 4 bytes at 2, so NAME starts at 6, and its 30
  // bytes end at 36. A field that a tweak adds to CUSTOMER has to start there.
  maker.Fields()->Append(ShopField("CUSTOMER", "CUSTNO", kFieldLong, 4, 2, kKey));
  maker.Fields()->Append(ShopField("CUSTOMER", "NAME", kFieldCharacter, 30, 6, kFieldComparable));
  maker.Fields()->Append(ShopField("ORDERS", "ORDERNO", kFieldLong, 4, 2, kKey));
  maker.Fields()->Append(ShopField("ORDERS", "CUSTNO", kFieldLong, 4, 6, kReq));
  maker.Fields()->Append(ShopField("ORDERS", "NOTES", kFieldText, 9999, 10, kFieldVariable));
  // The order of these appends matters to the tweaks, which address indexes by their position in
  // the whole dictionary: 0 is "by Number", 1 is "by Order" and 2 is "by Customer". The report
  // counts within a table instead, so position 2 shows up there as index 1 of ORDERS.
  maker.Indexes()->Append(MakeIndex("CUSTOMER", "by Number", 0, {"CUSTNO"}));
  maker.Indexes()->Append(MakeIndex("ORDERS", "by Order", 0, {"ORDERNO"}));
  maker.Indexes()->Append(
      MakeIndex("ORDERS", "by Customer", kIndexDuplicates | kIndexModifiable, {"CUSTNO"}));
  maker.Links()->Append(MakeLink("ORDERS", "CUST", "CUSTOMER", {"CUSTNO"}));
  // Runs last, when every table, field, index and link it may address by position exists, and
  // before the dictionary is written, so that the stored definition carries the change.
  if (tweak) tweak(maker);
  // A fatal assertion leaves just this function, not the calling test, which then goes on and
  // fails at its own checks.
  ASSERT_EQ(SystemTables::Add(maker, "DIAG", "Diagnostics test", directory.c_str()), 0);
}

// Scans by table and field ID together, because CUSTNO exists in both tables. The pointer refers
// to an entry of the dictionary, so setting flags through it changes the dictionary itself; null
// means no such field.
FieldDef* FieldOf(DataDictionary& dictionary, const char* table, const char* id) {
  for (int i = 0; i < dictionary.Fields()->Count(); ++i) {
    FieldDef* field = dictionary.Fields()->At(i);
    if (field->TableId() == table && field->Id() == id) return field;
  }
  return nullptr;
}

// Reads the flags through a dictionary of its own, so the answer is what the file holds and not
// what an open Database has repaired in memory. A failed open and an unknown field both give -1,
// which matches none of the expected flag sets.
int StoredFlags(const std::string& directory, const char* table, const char* id) {
  DataDictionary reader(directory, nullptr);
  if (reader.Open((directory + "/DIAG.DDF").c_str(), kDdRead) != 0) return -1;
  FieldDef* field = FieldOf(reader, table, id);
  // Copied out before the close, since the field belongs to the reader's dictionary.
  const int flags = field ? field->Flags() : -1;
  reader.Close(0);
  return flags;
}

class DatabaseDiagnosticsTest : public testing::Test {
 protected:
  // The report of a run with threshold 0 over the database as made.
  std::string Report(const std::function<void(DataDictionary&)>& tweak = {},
                     const std::function<void()>& afterFiles = {}) {
    // The order is fixed: the files must exist before afterFiles can change them, and both steps
    // must be over before the Database opens and loads the definition.
    MakeDiagDatabase(dir_.Path(), tweak);
    if (afterFiles) afterFiles();
    Database database(dir_.File("DIAG.DDF").c_str(), dir_.Path(), nullptr);
    // An EXPECT, because a fatal gtest assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(database.IsOpen());
    DatabaseDiagnostics diagnostics(&host_, &database, nullptr);
    // Kept in the fixture because the diagnostics object ends with this call, while the test still
    // wants to check the level.
    highest_ = diagnostics.Run(0, false);
    return diagnostics.Body();
  }

  TempDir dir_;
  RecordingHost host_;
  int highest_ = 0;
};

// The section of the report under a table's header, up to the next blank line.
std::string Section(const std::string& body, const std::string& table) {
  const size_t start = body.find("Table " + table + " Table (ID: " + table + ")");
  // An absent header gives an empty string, which is how the tests assert that a table has no
  // findings.
  if (start == std::string::npos) return std::string();
  // The match begins with the line break of the section's last line, so the returned text ends
  // without one. A section that runs to the end of the body is returned whole.
  const size_t end = body.find("\r\n\r\n", start);
  return body.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST_F(DatabaseDiagnosticsTest, ASoundDatabaseShowsNoWindowAtTheDefaultLevel) {
  MakeDiagDatabase(dir_.Path());
  Database database(dir_.File("DIAG.DDF").c_str(), dir_.Path(), nullptr);
  ASSERT_TRUE(database.IsOpen());
  // A new database's built-in tables get their key flags on the first run.
  DatabaseDiagnostics first(&host_, &database, nullptr);
  // An upper bound instead of an exact level: warnings may occur in a sound database, but an error
  // would give 3, reach the threshold and open a window.
  EXPECT_LE(first.Run(3, false), 2) << first.Body();
  EXPECT_TRUE(host_.shown.empty());
  EXPECT_EQ(Section(first.Body(), "CUSTOMER"), "");
  EXPECT_EQ(Section(first.Body(), "ORDERS"), "");

  DatabaseDiagnostics always(&host_, &database, nullptr);
  EXPECT_LE(always.Run(0, false), 2);
  EXPECT_FALSE(always.DictionaryRepaired()) << "the first run saved its repairs";
  // Both runs share the host, so a count of one also shows that the first run added no window.
  // Threshold 0 is reached even by a run without findings.
  ASSERT_EQ(host_.shown.size(), 1u);
  const DiagResult& result = host_.shown[0];
  EXPECT_EQ(result.kind, kDiagKindDatabase);
  EXPECT_EQ(result.caption, "Database Diagnostics: Diagnostics test");
  // rfind from position 0 tests for a prefix; the text after "Run on " changes with each run and
  // is left out.
  EXPECT_EQ(result.heading.rfind("Diagnostic Report on Database DIAG, Diagnostics test\r\nRun on ", 0), 0u)
      << result.heading;
  // The tab before "Errors" keeps this from matching the "Fatal Errors" line, which is checked
  // separately.
  EXPECT_NE(result.body.find("\t0\tErrors\r\n"), std::string::npos) << result.body;
  EXPECT_NE(result.body.find("\t0\tFatal Errors\r\n"), std::string::npos);
}

TEST_F(DatabaseDiagnosticsTest, EachFindingIsReportedUnderItsTableWithItsLevel) {
  struct Case {
    const char* name;
    std::function<void(DataDictionary&)> tweak;
    std::function<void(const std::string&)> afterFiles;
    std::vector<std::string> lines;
    int highest;
  };
  const std::string header = "\r\nTable ORDERS Table (ID: ORDERS) errors or warnings:\r\n";
  const Case cases[] = {
      {"missing file",
       {},
       [](const std::string& dir) { unlink((dir + "/ORDERS.DAT").c_str()); },
       {header, "(E) The file \"@/ORDERS.DAT\" (Table ORDERS Table) could not be found.\r\n"},
       3},
      {"record length differs",
       {},
       [](const std::string& dir) {
         // The definition changes after the file was made at 50 bytes.
         DataDictionary d(dir, nullptr);
         ASSERT_EQ(d.Open((dir + "/DIAG.DDF").c_str(), kDdReadWrite), 0);
         // Looks the table up by ID, so the change does not depend on where ORDERS stands in the
         // saved dictionary.
         for (int i = 0; i < d.Tables()->Count(); ++i)
           if (d.Tables()->At(i)->Id() == "ORDERS") d.Tables()->At(i)->SetRecordLength(24);
         // Rewrites the definition alone. ORDERS.DAT keeps its 50 byte records, which gives the
         // mismatch of 50 against 24.
         ASSERT_EQ(d.Save(), 0);
         d.Close(0);
       },
       {header,
        "\t(E) The file \"@/ORDERS.DAT\" (Table ORDERS Table) holds records of 50 bytes, but the table "
        "is defined with 24.\r\n"},
       3},
      {"bad directory",
       [](DataDictionary& d) { d.Tables()->At(1)->SetDirectory("/no/such/place"); },
       {},
       {header,
        "\t(E) The pathname \"/no/such/place\" specified for the Table ORDERS Table, is not a valid "
        "subdirectory.\r\n"},
       3},
      {"no file name",
       [](DataDictionary& d) { d.Tables()->At(1)->SetFileName(""); },
       {},
       {header, "\t(F) No file name is specified for the Table ORDERS Table.\r\n"},
       4},
      {"primary key attributes",
       [](DataDictionary& d) {
         // Replaces the whole flag set of "by Order". The first two attributes are warnings and
         // the third is an error, so the highest level is 3.
         d.Indexes()->At(1)->SetFlags(kIndexModifiable | kIndexDuplicates | kIndexNullKey);
       },
       {},
       {"\tThe primary key index (index 0: by Order) for the Table ORDERS Table has the following errors:\r\n"
        "\t\t(W) The index has the Modifiable attribute.\r\n"
        "\t\t(W) The index has the Duplicates Allowed attribute.\r\n"
        "\t\t(E) The index has the Nulls Allowed attribute.\r\n"},
       3},
      {"text field in an index",
       [](DataDictionary& d) { d.Indexes()->At(2)->SetSegment(0, "NOTES"); },
       {},
       {"\tIndex 1 (by Customer) of the Table ORDERS Table has the following errors:\r\n"
        "\t\t(E) Field NOTES (NOTES) is of data type Text, not allowed for an index field.\r\n"},
       3},
      {"key field not required",
       [](DataDictionary& d) {
         // The same flags as kKey without kFieldRequired, so the required attribute is the one
         // difference from a sound key field.
         FieldOf(d, "ORDERS", "ORDERNO")->SetFlags(kFieldComparable | kFieldPrimarySegment);
       },
       {},
       {"\t\t(E) Field \"ORDERNO\" the index does not have the Required attribute.\r\n"},
       3},
      {"unknown index field",
       [](DataDictionary& d) { d.Indexes()->At(2)->SetSegment(0, "NOPE"); },
       {},
       {"\t\t(E) Field ID NOPE in the index is an invalid field.\r\n"},
       3},
      {"unknown associated table",
       [](DataDictionary& d) { d.Links()->At(0)->SetAssociatedTable("NOWHERE"); },
       {},
       {"\tLink CUST (to CUSTOMER) of the Table ORDERS Table has the following errors: \r\n"
        "\t\t(E) The Table ID (NOWHERE) of the associated table is invalid\r\n"},
       3},
      {"too few foreign key fields",
       [](DataDictionary& d) {
         // BRANCH starts at 36, right behind NAME, and carries the full key flags so that CUSTOMER
         // itself stays sound. The finding then falls on the link of ORDERS, which has one key
         // field against the two segments the primary key now has.
         d.Fields()->Append(ShopField("CUSTOMER", "BRANCH", kFieldShort, 2, 36, kKey));
         d.Indexes()->At(0)->SetSegmentCount(2);
         d.Indexes()->At(0)->SetSegment(1, "BRANCH");
       },
       {},
       {"\t\t(E) The number of foreign key fields (1) does not match the number of primary key fields (2) in "
        "the "
        "associated Table CUSTOMER Table\r\n"},
       3},
      {"foreign key of another type",
       [](DataDictionary& d) { FieldOf(d, "ORDERS", "CUSTNO")->SetType(kFieldShort); },
       {},
       {"\t\t(E) The foreign key field CUSTNO and the primary key field CUSTNO of the Table CUSTOMER Table "
        "differ "
        "in data "
        "type or size.\r\n"},
       3},
      {"unknown foreign key field",
       [](DataDictionary& d) { d.Links()->At(0)->SetKeyField(0, "NOPE"); },
       {},
       {"\t\t(E) The foreign key field NOPE is an invalid field.\r\n"},
       3},
  };
  for (const Case& c : cases) {
    // A directory and a host for each case keep the damage and the shown windows of one case away
    // from the next.
    TempDir dir;
    RecordingHost host;
    MakeDiagDatabase(dir.Path(), c.tweak);
    if (c.afterFiles) c.afterFiles(dir.Path());
    Database database(dir.File("DIAG.DDF").c_str(), dir.Path(), nullptr);
    ASSERT_TRUE(database.IsOpen()) << c.name;
    DatabaseDiagnostics diagnostics(&host, &database, nullptr);
    EXPECT_EQ(diagnostics.Run(0, false), c.highest) << c.name << "\n" << diagnostics.Body();
    // Taken by value because the placeholder is replaced in it. The @ stands for the temporary
    // directory, whose path is not known when the table of cases is built.
    for (std::string line : c.lines) {
      const size_t at = line.find('@');
      if (at != std::string::npos) line.replace(at, 1, dir.Path());
      EXPECT_NE(diagnostics.Body().find(line), std::string::npos) << c.name << ": " << line << "\nin\n"
                                                                  << diagnostics.Body();
    }
    // Holds for every case, even the one that extends the key of CUSTOMER: a fault in a link is
    // reported under the table that owns the link.
    EXPECT_EQ(diagnostics.Body().find("Table CUSTOMER Table (ID: CUSTOMER)"), std::string::npos)
        << c.name << ": the sound table gets no header";
  }
}

TEST_F(DatabaseDiagnosticsTest, ATableWithoutIndexesHasNoPrimaryKeyFindings) {
  const std::string body = Report([](DataDictionary& d) {
    while (d.Indexes()->Count() > 1) d.Indexes()->Remove(1);
    // The link goes too, so that the report on ORDERS is about its indexes and not about a foreign
    // key.
    d.Links()->Remove(0);
  });
  const std::string orders = Section(body, "ORDERS");
  EXPECT_NE(orders.find("\t(E) No indexes are defined for the table."), std::string::npos) << body;
  // With no index 0 there is nothing to check as a primary key, so the one error must not draw key
  // findings after it.
  EXPECT_EQ(orders.find("primary key index"), std::string::npos) << body;
  EXPECT_EQ(highest_, 3);
}

TEST_F(DatabaseDiagnosticsTest, PrimaryKeyFlagsAreRepairedAndSavedByAWholeRun) {
  MakeDiagDatabase(dir_.Path(), [](DataDictionary& d) {
    // Spoils the flags in both directions: CUSTNO is in the key but lacks the segment flag, and
    // NAME has the flag without being in the key.
    FieldOf(d, "CUSTOMER", "CUSTNO")->SetFlags(kReq);
    FieldOf(d, "CUSTOMER", "NAME")->SetFlags(kFieldComparable | kFieldPrimarySegment);
  });
  {
    Database database(dir_.File("DIAG.DDF").c_str(), dir_.Path(), nullptr);
    DatabaseDiagnostics one(&host_, &database, nullptr);
    TableDef customer;
    ASSERT_GE(database.GetDictionary()->FindTable("CUSTOMER", customer), 0);
    int position = -1;
    // RunTable takes a position, so the ID is turned into one here. The assertion above has
    // already made sure that the table exists.
    for (int i = 0; i < database.GetDictionary()->Tables()->Count(); ++i)
      if (database.GetDictionary()->Tables()->At(i)->Id() == "CUSTOMER") position = i;
    one.RunTable(position, 0, false);
    EXPECT_TRUE(one.DictionaryRepaired());
    EXPECT_EQ(FieldOf(*database.GetDictionary(), "CUSTOMER", "CUSTNO")->Flags(), kKey)
        << "repaired in memory";
  }
  // Checked after the block has ended the first Database. The next block opens a new one, which
  // loads the unrepaired flags and so has the repair to do again.
  EXPECT_EQ(StoredFlags(dir_.Path(), "CUSTOMER", "CUSTNO"), kReq) << "one table's run never writes";

  {
    Database database(dir_.File("DIAG.DDF").c_str(), dir_.Path(), nullptr);
    DatabaseDiagnostics all(&host_, &database, nullptr);
    all.Run(3, false);
    EXPECT_TRUE(all.DictionaryRepaired());
    EXPECT_EQ(all.SaveStatus(), 0);
    EXPECT_EQ(database.GetDictionary()->OpenMode(), kDdRead) << "read-only again after the save";
  }
  EXPECT_EQ(StoredFlags(dir_.Path(), "CUSTOMER", "CUSTNO"), kKey);
  // The wrong segment flag is gone and the comparable flag is kept, so a repair touches no other
  // attribute.
  EXPECT_EQ(StoredFlags(dir_.Path(), "CUSTOMER", "NAME"), kFieldComparable);

  Database again(dir_.File("DIAG.DDF").c_str(), dir_.Path(), nullptr);
  DatabaseDiagnostics clean(&host_, &again, nullptr);
  clean.Run(3, false);
  EXPECT_FALSE(clean.DictionaryRepaired()) << "flags already in line leave nothing to repair";
}

TEST_F(DatabaseDiagnosticsTest, ARepairThatCannotBeSavedIsReported) {
  MakeDiagDatabase(dir_.Path(), [](DataDictionary& d) { FieldOf(d, "CUSTOMER", "CUSTNO")->SetFlags(kReq); });
  Database database(dir_.File("DIAG.DDF").c_str(), dir_.Path(), nullptr);
  // Another reader keeps the dictionary from being opened for writing.
  DataDictionary reader(dir_.Path(), nullptr);
  ASSERT_EQ(reader.Open(dir_.File("DIAG.DDF").c_str(), kDdRead), 0);
  DatabaseDiagnostics diagnostics(&host_, &database, nullptr);
  // The warning about the failed save is itself counted, and a run that could not save still
  // answers a level, here 2, instead of stopping.
  EXPECT_EQ(diagnostics.Run(0, false), 2);
  EXPECT_NE(diagnostics.SaveStatus(), 0);
  EXPECT_NE(diagnostics.Body().find(
                "(W) The repaired primary key flags could not be saved in the data dictionary."),
            std::string::npos)
      << diagnostics.Body();
  reader.Close(0);
  // The failed save leaves the old flags in the file, although the run had repaired them in
  // memory.
  EXPECT_EQ(StoredFlags(dir_.Path(), "CUSTOMER", "CUSTNO"), kReq);
}

TEST_F(DatabaseDiagnosticsTest, WithoutADatabaseNothingRuns) {
  DatabaseDiagnostics diagnostics(&host_, nullptr, nullptr);
  // Threshold 0 would open a window for any completed run, so the empty list shows that this one
  // ended before that step.
  EXPECT_EQ(diagnostics.Run(0, false), kDiagNoDatabase);
  EXPECT_TRUE(host_.shown.empty());
}

}  // namespace
