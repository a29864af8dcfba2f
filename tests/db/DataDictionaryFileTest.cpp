/*
 * Checks how a DataDictionary is written to disk and read back, byte for byte, and what happens
 * when its file is damaged, shared or cannot be written. Many tests start from SaveSmall, which
 * puts one small dictionary into a temporary directory. ExpectedSmallFile holds the same file
 * built by hand, and the damage tests change or cut those bytes at fixed offsets, so FillSmall,
 * ExpectedSmallFile and the offsets have to change together.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>

#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictionaryFile.h"
#include "services/files/FileChooser.h"
#include "tests/db/DictionaryFixture.h"
#include "tests/base/TempDir.h"

namespace {

// Builds expected file bytes field by field.
class Bytes {
 public:
  // Takes ints so that characters, numbers and constants mix in one list; only the low 8 bits of
  // each are kept. Two-byte values are given low byte first, so version 150 is {150, 0}.
  Bytes& Put(std::initializer_list<int> bytes) {
    for (int b : bytes) out_.push_back(static_cast<uint8_t>(b));
    return *this;
  }
  // Shorter text is filled up with zero bytes and longer text is cut: "orders" with width 9 gives
  // 6 letters and 3 zeros.
  Bytes& Text(const char* text, size_t width) {
    std::string s(text);
    s.resize(width, '\0');
    out_.insert(out_.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Zeros(size_t n) {
    out_.insert(out_.end(), n, 0);
    return *this;
  }
  const std::vector<uint8_t>& Get() const { return out_; }

 private:
  std::vector<uint8_t> out_;
};

// One table ORDERS with one field ORDERNO, written as <dir>/orders.xyz.
void FillSmall(DataDictionary& d) {
  d.Clear();
  d.Header().SetDescription("Sales");
  d.Header().SetVersion(150);
  d.Tables()->Append(MakeTable("ORDERS", "ORDERS.DAT", 30));
  d.Fields()->Append(MakeField("ORDERS", "ORDERNO", kFieldLong, 4, 2));
}

// After three magic bytes each section opens with a two-byte tag: header 0 at offset 3, tables 1
// at 79, fields 2 at 214, indexes 3 at 322, links 4 at 342, and the end tag 255 at 362. Empty
// lists are written too, 20 bytes each with the tag.
std::vector<uint8_t> ExpectedSmallFile() {
  Bytes b;
  b.Put({'D', 'D', 'F'});
  b.Put({0, 0}).Text("orders", 9).Text("Sales", 33).Put({150, 0}).Zeros(30);
  b.Put({1, 0}).Put({'K', 'A', 20, 0, 5, 0, 1, 0, 1, 0}).Put({0, 0, 9, 0, 4, 0, 0, 0});
  b.Text("ORDERS", 9).Text("Table ORDERS", 33).Put({1, 0}).Put({1, 0}).Put({1, 0});
  b.Put({30, 0}).Put({0x00, 0x04}).Text("ORDERS.DAT", 13).Text("", 50);
  // The 100 is the capacity of the field list and the 1 at offset 222 its record count.
  b.Put({2, 0}).Put({'K', 'A', 100, 0, 10, 0, 1, 0, 1, 0}).Put({0, 0, 9, 0, 4, 0, 0, 0});
  b.Text("ORDERS", 9).Text("ORDERNO", 9).Text("ORDERNO", 33).Put({kFieldLong});
  b.Put({4, 0}).Put({4, 0}).Put({2, 0}).Put({0}).Put({kFieldComparable, 0}).Put({0});
  b.Zeros(16).Put({0}).Zeros(9);
  b.Put({3, 0}).Put({'K', 'A', 20, 0, 5, 0, 0, 0, 1, 0}).Put({0, 0, 9, 0, 4, 0, 0, 0});
  b.Put({4, 0}).Put({'K', 'A', 20, 0, 5, 0, 0, 0, 1, 0}).Put({0, 0, 9, 0, 4, 0, 0, 0});
  b.Put({255, 0});
  return b.Get();
}

class DictionaryFileTest : public ::testing::Test {
 protected:
  // The small dictionary saved as orders.DDF in the temporary directory.
  std::string SaveSmall() {
    DataDictionary d(dir.Path(), nullptr);
    FillSmall(d);
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns one.
    EXPECT_EQ(d.SaveAs(dir.File("orders.xyz").c_str()), 0);
    return dir.File("orders.DDF");
  }

  TempDir dir;
};

TEST_F(DictionaryFileTest, SaveAsWritesTheExactLayout) {
  std::string path = SaveSmall();
  std::vector<uint8_t> expected = ExpectedSmallFile();
  ASSERT_EQ(expected.size(), 364u);
  EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST_F(DictionaryFileTest, OpenReadsWhatWasWritten) {
  std::string path = SaveSmall();
  DataDictionary d(dir.Path(), nullptr);
  ASSERT_EQ(d.Open(path.c_str(), kDdRead), 0);
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.GetId(), "orders");
  EXPECT_EQ(d.Header().Description(), "Sales");
  EXPECT_EQ(d.Header().Version(), 150);
  TableDef table;
  // Ids match without regard to case. The result is a position, so 0 means found in first place.
  ASSERT_EQ(d.FindTable("orders", table), 0);
  EXPECT_EQ(table.FileName(), "ORDERS.DAT");
  EXPECT_EQ(d.Fields()->Count(), 1);
  EXPECT_EQ(d.Fields()->Capacity(), 100);
  // Opening makes the dictionary's directory the current one.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), dir.Path());
  EXPECT_EQ(d.Open(path.c_str(), kDdRead), kDdAlreadyOpen);
}

// Regression: a copy killed while saving left its new file beside the
// dictionary for good. A new file whose writer still holds it stays.
TEST_F(DictionaryFileTest, OpeningRemovesTheNewFileOfAWriterThatDied) {
  std::string path = SaveSmall();
  const std::string dead = path + ".99999-0.tmp";
  const std::string live = path + ".99999-1.tmp";
  WriteWholeFile(dead, {1, 2, 3});
  WriteWholeFile(live, {1, 2, 3});
  const int held = open(live.c_str(), O_RDONLY);
  // An flock lock belongs to the open file description and not to the process, so one taken here
  // through its own descriptor blocks the dictionary just as another process would. It has to be
  // in place before Open, which does the clearing up.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  ASSERT_EQ(mkdir((path + ".99999-2.tmp").c_str(), 0700), 0);
  DataDictionary d(dir.Path(), nullptr);
  ASSERT_EQ(d.Open(path.c_str(), kDdRead), 0);
  struct stat st {};
  EXPECT_NE(stat(dead.c_str(), &st), 0);
  EXPECT_EQ(stat(live.c_str(), &st), 0);
  EXPECT_EQ(stat((path + ".99999-2.tmp").c_str(), &st), 0) << "only files go";
  close(held);
}

TEST_F(DictionaryFileTest, ChangeSaveAndReopenRoundTrip) {
  std::string path = SaveSmall();
  {
    DataDictionary d(dir.Path(), nullptr);
    ASSERT_EQ(d.Open(path.c_str(), kDdRead), 0);
    // Close(0) keeps what is needed to find the file again, as Reopen is given only a mode.
    d.Close(0);
    ASSERT_EQ(d.Reopen(kDdReadWrite), 0);
    EXPECT_EQ(d.OpenMode(), kDdReadWrite);
    // Added to what was read, even though ORDERS is there already: 1 + 4 tables and 1 + 10 fields
    // give the 5 and 11 checked below.
    FillSales(d);
    d.Header().SetDescription("Changed");
    ASSERT_EQ(d.Save(), 0);
    // Save keeps the file held alone.
    DataDictionary other(dir.Path(), nullptr);
    EXPECT_EQ(other.Open(path.c_str(), kDdRead), kFileSharingViolation);
    d.Close(0);
    ASSERT_EQ(d.Reopen(kDdRead), 0);
  }
  DataDictionary d(dir.Path(), nullptr);
  ASSERT_EQ(d.Open(path.c_str(), kDdRead), 0);
  EXPECT_EQ(d.Header().Description(), "Changed");
  EXPECT_EQ(d.Tables()->Count(), 5);
  EXPECT_EQ(d.Fields()->Count(), 11);
  EXPECT_EQ(d.Indexes()->Count(), 3);
  EXPECT_EQ(d.Links()->Count(), 3);
  LinkDef link;
  ASSERT_EQ(d.FindLink("reg", link, "customer"), 1);
  EXPECT_EQ(link.AssociatedTable(), "REGIONS");
  // What was read is written back unchanged.
  std::vector<uint8_t> before = ReadWholeFile(path);
  d.Close(0);
  ASSERT_EQ(d.Reopen(kDdReadWrite), 0);
  ASSERT_EQ(d.Save(), 0);
  EXPECT_EQ(ReadWholeFile(path), before);
}

TEST_F(DictionaryFileTest, PathRules) {
  ASSERT_EQ(mkdir(dir.File("my.db").c_str(), 0755), 0);
  DataDictionary d(dir.Path(), nullptr);
  FillSmall(d);
  // Regression: the path was cut at its first '.', which here lies in the
  // directory, and the file went to <dir>/my.DDF.
  ASSERT_EQ(d.SaveAs(dir.File("my.db/ORDERS.XYZ").c_str()), 0);
  EXPECT_FALSE(ReadWholeFile(dir.File("my.db/ORDERS.DDF")).empty());
  EXPECT_TRUE(ReadWholeFile(dir.File("my.DDF")).empty());
  EXPECT_EQ(d.GetId(), "ORDERS");
  // Without an extension ".DDF" is added, also below a dotted directory.
  DataDictionary reader(dir.Path(), nullptr);
  // d still exists here, so SaveAs must not have kept the file to itself as Save does.
  EXPECT_EQ(reader.Open(dir.File("my.db/ORDERS").c_str(), kDdRead), 0);
  reader.Close(1);
  // With one, the name stands.
  WriteWholeFile(dir.File("SALES.DAT"), ReadWholeFile(dir.File("my.db/ORDERS.DDF")));
  EXPECT_EQ(reader.Open(dir.File("SALES.DAT").c_str(), kDdRead), 0);
  reader.Close(1);
  // This looks for SALES.DDF, which does not exist; the SALES.DAT beside it is not tried.
  EXPECT_EQ(reader.Open(dir.File("SALES").c_str(), kDdRead), kFileNotFound);
  // A long name gives an id of its first 8 characters.
  ASSERT_EQ(d.SaveAs(dir.File("ABCDEFGHIJK.DDF").c_str()), 0);
  // The header gives the id 9 bytes, room for 8 characters and a closing zero.
  EXPECT_EQ(d.GetId(), "ABCDEFGH");
}

TEST_F(DictionaryFileTest, EndTagAloneOpensEmpty) {
  // The magic and the end tag are enough for a valid file. The id stays empty without a header
  // section, so Open takes it from there and not from the file name; REORDER.DDF below likewise
  // answers "orders".
  WriteWholeFile(dir.File("EMPTY.DDF"), {'D', 'D', 'F', 255, 0});
  DataDictionary d(dir.Path(), nullptr);
  ASSERT_EQ(d.Open(dir.File("EMPTY").c_str(), kDdRead), 0);
  EXPECT_EQ(d.Tables()->Count(), 0);
  EXPECT_EQ(d.Fields()->Count(), 0);
  EXPECT_EQ(d.GetId(), "");
  EXPECT_EQ(d.Header().Version(), 0);
  // The writer's order is not required: links before the header, and bytes
  // behind the end tag are never read.
  std::vector<uint8_t> file = ExpectedSmallFile();
  std::vector<uint8_t> reordered = {'D', 'D', 'F'};
  // Offsets 342 to 361 are the links section, 3 to 341 the four sections before it. The old end
  // tag at 362 is left out and written anew with two stray bytes after it.
  reordered.insert(reordered.end(), file.begin() + 342, file.begin() + 362);  // links
  reordered.insert(reordered.end(), file.begin() + 3, file.begin() + 342);    // 0 to 3
  reordered.insert(reordered.end(), {255, 0, 'x', 'y'});
  WriteWholeFile(dir.File("REORDER.DDF"), reordered);
  DataDictionary r(dir.Path(), nullptr);
  ASSERT_EQ(r.Open(dir.File("REORDER.DDF").c_str(), kDdRead), 0);
  EXPECT_EQ(r.Tables()->Count(), 1);
  EXPECT_EQ(r.GetId(), "orders");
}

// Opens `bytes` as a dictionary that already holds the sales tables.
int OpenDamaged(const TempDir& dir, const std::vector<uint8_t>& bytes, DataDictionary& d) {
  WriteWholeFile(dir.File("BAD.DDF"), bytes);
  return d.Open(dir.File("BAD.DDF").c_str(), kDdRead);
}

TEST_F(DictionaryFileTest, DamagedFilesAreRefusedAndLoseNothing) {
  std::vector<uint8_t> good = ExpectedSmallFile();
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Offset 2 is the last magic byte. At 79 stands the tag of the table section, and 5 is not a
  // known one. At 222 the field count becomes 101 against a capacity of 100. The table id fills 99
  // to 107 and the description 14 to 46, so overwriting either leaves no closing zero within its
  // width.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"wrong magic", with(2, 'X')},
      {"unknown tag", with(79, 5)},
      {"field count past capacity", with(222, 101)},
      {"unterminated table id",
       [&] {
         std::vector<uint8_t> bytes = good;
         for (size_t i = 99; i < 108; ++i) bytes[i] = 'A';
         return bytes;
       }()},
      {"unterminated description in the header",
       [&] {
         std::vector<uint8_t> bytes = good;
         for (size_t i = 14; i < 47; ++i) bytes[i] = 'd';
         return bytes;
       }()},
      {"index with 9 segments",
       [&] {
         std::vector<uint8_t> bytes = good;
         // An index section with one record whose segment count is 9.
         bytes.resize(322);
         Bytes index;
         index.Put({3, 0, 'K', 'A', 20, 0, 5, 0, 1, 0, 1, 0, 0, 0, 9, 0, 4, 0, 0, 0});
         index.Text("ORDERS", 9).Text("by Order", 33).Put({0, 0, 9}).Zeros(72 + 8);
         index.Put({255, 0});
         bytes.insert(bytes.end(), index.Get().begin(), index.Get().end());
         return bytes;
       }()},
  };
  // Every shorter piece of the good file must fail, from no bytes up to 363, where only the second
  // byte of the end tag is absent. A cut at 300 comes after a whole header and table section, so
  // Open must not hand over sections while it is still reading.
  for (size_t cut = 0; cut < good.size(); ++cut)
    cases.push_back(
        {"cut at " + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + cut)});
  for (const auto& [what, bytes] : cases) {
    DataDictionary d(dir.Path(), nullptr);
    d.Clear();
    FillSales(d);
    d.Header().SetDescription("kept");
    EXPECT_EQ(OpenDamaged(dir, bytes, d), kDdBadFile) << what;
    EXPECT_FALSE(d.IsOpen()) << what;
    EXPECT_EQ(d.Tables()->Count(), 4) << what;
    EXPECT_EQ(d.Fields()->Count(), 10) << what;
    EXPECT_EQ(d.Header().Description(), "kept") << what;
    // The file was let go: it can be opened alone.
    DataDictionary other(dir.Path(), nullptr);
    // Read-write needs the file alone, and d still exists, so a hold left by its failed Open would
    // show as a sharing violation. The file is still damaged, so other errors are fine.
    EXPECT_NE(other.Open(dir.File("BAD.DDF").c_str(), kDdReadWrite), kFileSharingViolation) << what;
  }
}

TEST_F(DictionaryFileTest, FlippedBytesNeverCrash) {
  std::vector<uint8_t> good = ExpectedSmallFile();
  for (size_t at = 0; at < good.size(); ++at) {
    std::vector<uint8_t> bytes = good;
    // XOR with 0xFF turns all 8 bits, so the byte always changes. Success is allowed too, since a
    // letter of the description, for one, may be any other character.
    bytes[at] ^= 0xFF;
    DataDictionary d(dir.Path(), nullptr);
    int result = OpenDamaged(dir, bytes, d);
    EXPECT_TRUE(result == 0 || result == kDdBadFile) << "byte " << at << ": " << result;
    if (result != 0) continue;
    TableDef table;
    FieldDef field;
    // A file that opens must also be usable, so the ids and counts read from the altered bytes are
    // put to work. A negative position ends the walk.
    for (int i = d.GetTable(kGetFirst, 0, table); i >= 0; i = d.GetTable(kGetNext, i, table))
      d.FindField("ORDERNO", field, table.Id().c_str(), nullptr);
  }
}

TEST_F(DictionaryFileTest, ShareModesAcrossCopies) {
  std::string path = SaveSmall();
  DataDictionary reader1(dir.Path(), nullptr), reader2(dir.Path(), nullptr);
  DataDictionary editor(dir.Path(), nullptr);
  ASSERT_EQ(reader1.Open(path.c_str(), kDdRead), 0);
  EXPECT_EQ(reader2.Open(path.c_str(), kDdRead), 0);
  // Readers share the file, while a writer needs it alone. The refused Open leaves editor closed,
  // so the next line can open it.
  EXPECT_EQ(editor.Open(path.c_str(), kDdReadWrite), kFileSharingViolation);
  ASSERT_EQ(editor.Open(path.c_str(), kDdRead), 0);
  editor.Close(0);
  // Reopen reports as kDdCannotCreate the conflict that Open reports as kFileSharingViolation.
  EXPECT_EQ(editor.Reopen(kDdReadWrite), kDdCannotCreate);
  // SaveAs over a file another copy has open is refused; the file stays.
  std::vector<uint8_t> before = ReadWholeFile(path);
  EXPECT_EQ(editor.SaveAs(path.c_str()), kDdCannotCreate);
  EXPECT_EQ(ReadWholeFile(path), before);
  reader1.Close(0);
  reader2.Close(0);
  ASSERT_EQ(editor.Reopen(kDdReadWrite), 0);
  EXPECT_EQ(reader1.Reopen(kDdRead), kDdCannotCreate);
}

TEST_F(DictionaryFileTest, SaveInReadModeIsRefused) {
  std::string path = SaveSmall();
  DataDictionary d(dir.Path(), nullptr);
  ASSERT_EQ(d.Open(path.c_str(), kDdRead), 0);
  FillSales(d);
  std::vector<uint8_t> before = ReadWholeFile(path);
  EXPECT_EQ(d.Save(), kDdWriteFailed);
  EXPECT_EQ(ReadWholeFile(path), before);
}

// Names with a leading dot are left out, among them the entries for the directory itself and its
// parent. readdir promises no order, so several names would need sorting before a comparison.
std::vector<std::string> DirectoryEntries(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path.c_str());
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  closedir(dir);
  return names;
}

// Lets the process write at most `bytes` into any file for its lifetime.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, much as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Only the soft limit is lowered; the hard one stays, so the destructor can raise the soft
    // limit again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit saved_;
};

TEST_F(DictionaryFileTest, FullDiskLeavesTheOldDictionaryWhole) {
  std::string path = SaveSmall();
  std::vector<uint8_t> before = ReadWholeFile(path);
  DataDictionary d(dir.Path(), nullptr);
  ASSERT_EQ(d.Open(path.c_str(), kDdRead), 0);
  d.Close(0);
  ASSERT_EQ(d.Reopen(kDdReadWrite), 0);
  FillSales(d);
  {
    // Even the small dictionary takes 364 bytes, so a save fails partway at 200. The limit holds
    // for the whole process, so the block contains just the two saves.
    FileSizeLimit limit(200);
    // Regression: writes were not checked, so a full disk left a cut file
    // behind a reported success.
    EXPECT_EQ(d.Save(), kDdWriteFailed);
    EXPECT_EQ(d.SaveAs(dir.File("other").c_str()), kDdWriteFailed);
  }
  EXPECT_EQ(ReadWholeFile(path), before);
  EXPECT_EQ(DirectoryEntries(dir.Path()), std::vector<std::string>{"orders.DDF"});
  DataDictionary again(dir.Path(), nullptr);
  // d was reopened for writing and still exists, so this also shows that it no longer keeps the
  // file to itself after the failed saves.
  EXPECT_EQ(again.Open(path.c_str(), kDdRead), 0);
  EXPECT_EQ(again.Tables()->Count(), 1);
}

// Answers the dialogs as a test tells it to.
class ScriptedChooser : public FileChooser {
 public:
  int ChooseOpen(const char* filterName, const char* pattern, const char* extension,
                 std::string& path) override {
    asked = std::string(filterName) + "|" + pattern + "|" + extension;
    path = answer;
    return code;
  }
  int ChooseSaveAs(const char* filterName, const char* pattern, const char* extension,
                   std::string& path) override {
    asked = std::string(filterName) + "|" + pattern + "|" + extension;
    path = answer;
    return code;
  }
  void ReportOpenError(int error, const char* path) override {
    reported = std::to_string(error) + " " + path;
  }
  int code = 0;
  std::string answer, asked, reported;
};

TEST_F(DictionaryFileTest, DialogsChooseTheFile) {
  // Declared before the dictionaries that get its address, so that it is destroyed after them.
  ScriptedChooser chooser;
  DataDictionary d(dir.Path(), &chooser);
  FillSmall(d);
  chooser.code = -3;
  // SaveAs turns the chooser's -3 into kDdNoPath, while OpenWithDialog below passes it on and
  // reports nothing.
  EXPECT_EQ(d.SaveAs(nullptr), kDdNoPath);
  EXPECT_EQ(chooser.asked, "Data Dictionary|*.ddf|DDF");
  chooser.code = 0;
  chooser.answer = dir.File("CHOSEN.DDF");
  ASSERT_EQ(d.SaveAs(nullptr), 0);
  EXPECT_EQ(d.GetId(), "CHOSEN");

  DataDictionary reader(dir.Path(), &chooser);
  chooser.code = -3;
  EXPECT_EQ(reader.OpenWithDialog(kDdRead), -3);
  EXPECT_EQ(chooser.reported, "");
  chooser.code = 0;
  chooser.answer = dir.File("MISSING.DDF");
  // A file that was chosen but does not open is both reported through the chooser, with error
  // number and path, and returned as an error.
  EXPECT_EQ(reader.OpenWithDialog(kDdRead), kFileNotFound);
  EXPECT_EQ(chooser.reported, "2 " + dir.File("MISSING.DDF"));
  chooser.answer = dir.File("CHOSEN.DDF");
  ASSERT_EQ(reader.OpenWithDialog(kDdRead), 0);
  EXPECT_EQ(reader.Tables()->Count(), 1);
}

}  // namespace
