// Designs and desktops in _FORMS records of a real database, and designs in template files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/dictionary/SystemTables.h"
#include "designs/DesignFile.h"
#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "designs/DesktopBody.h"
#include "designs/FormsEntry.h"
#include "designs/FormsRecord.h"
#include "designs/StoredDesign.h"
#include "platform/btrieve/BtrCall.h"
#include "base/MemoryStream.h"
#include "resources/ResourceIds.h"
#include "tests/base/TempDir.h"
#include "tests/designs/DesignCompare.h"
#include "tests/designs/DesignFixture.h"
#include "tests/designs/RecordingMessages.h"

namespace {

// Designs and desktops are stored in a real _FORMS table, found by id and loaded again; designs
// also go through template files. SetUp builds a new database in a temporary directory, then opens
// its dictionary and, through that, the table. Loading works on the table's current record, so
// FindStoredDesign has to succeed first. Refusals are checked by their status and mostly by the
// messages shown, and oversized ones also by what the table still holds. The header test at the
// end needs no database and lays out its bytes by hand.
class FormsRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkdir(program_.c_str(), 0755), 0);
    {
      // The building dictionary lives in this block alone, so it is gone before dictionary_ opens
      // the same database.
      DataDictionary fresh(program_, nullptr);
      fresh.Clear();
      ASSERT_EQ(SystemTables::Add(fresh, kFixtureDatabaseId, "", dir_.Path().c_str()), 0);
    }
    ASSERT_EQ(dictionary_.Open(dir_.File(kFixtureDatabaseId).c_str(), kDdReadWrite), 0);
    forms_ = std::make_unique<BtrieveTable>(&dictionary_, "_FORMS");
    ASSERT_EQ(forms_->Open(0), 0);
  }
  void TearDown() override {
    // The table works through the dictionary, so it is closed first.
    forms_->Close();
    dictionary_.Close(1);
  }

  int32_t Count() {
    // Stays -1 if the call does not set it, so a failure cannot pass for an empty table.
    int32_t count = -1;
    forms_->GetRecordCount(&count);
    return count;
  }

  // A record of the id and type (its description the id) with the value
  // as it stands, none for an empty one.
  void InsertRecord(const char* id, int16_t type, const std::vector<uint8_t>& value) {
    // Clearing first keeps the FORM value of an earlier insert out of a record that is to have
    // none.
    forms_->ClearRecord();
    FormsEntry entry;
    entry.id = entry.description = id;
    entry.type = type;
    // The entry goes straight into the record buffer, without StoreDesign, because the callers
    // need values that no complete design would give.
    entry.Encode(forms_->GetRecordBuffer() + FormsEntry::kRecordOffset);
    if (!value.empty()) forms_->FindField("FORM")->SetBytes(value.data(), static_cast<int>(value.size()));
    int32_t position = 0;
    ASSERT_EQ(forms_->Insert(&position), 0);
  }

  // The design of the record with the id, read back.
  std::unique_ptr<DesignBody> Load(const char* id, int* kind) {
    std::unique_ptr<DesignBody> body;
    *kind = FindStoredDesign(*forms_, id);
    // A nonzero status from the search is passed on in kind as it is; otherwise kind gets what
    // loading answers. Messages go to messages_, so a test can check afterwards that none was
    // shown.
    if (*kind == 0) *kind = LoadStoredDesign(*forms_, kFixtureDatabaseId, messages_.Manager(), body, nullptr);
    return body;
  }

  // Members are made in this order: program_ takes its path from dir_, and dictionary_ takes
  // program_. forms_ points to dictionary_ and, declared after it, is destroyed before it.
  TempDir dir_;
  std::string program_ = dir_.File("program");
  DataDictionary dictionary_{program_, nullptr};
  std::unique_ptr<BtrieveTable> forms_;
  RecordingMessages messages_;
};

TEST_F(FormsRecordTest, StoredFormAndListReadBackEqual) {
  std::unique_ptr<FormDesign> form = FixtureForm();
  std::unique_ptr<ListDesign> list = FixtureList();
  ASSERT_EQ(StoreDesign(*forms_, *form, kFixtureDatabaseId, nullptr), 0);
  ASSERT_EQ(StoreDesign(*forms_, *list, kFixtureDatabaseId, nullptr), 0);
  EXPECT_EQ(Count(), 2);
  int kind = 0;
  std::unique_ptr<DesignBody> read = Load("CUSTFORM", &kind);
  ASSERT_EQ(kind, kDesignForm);
  EXPECT_TRUE(*form == static_cast<const FormDesign&>(*read));
  read = Load("PRODLIST", &kind);
  ASSERT_EQ(kind, kDesignList);
  EXPECT_TRUE(*list == static_cast<const ListDesign&>(*read));
  // Neither load may warn, not even about the database, as both designs were stored for
  // kFixtureDatabaseId.
  EXPECT_TRUE(messages_.Shown().empty());
}

TEST_F(FormsRecordTest, TheRecordHoldsTheEntryAndTheWholeDesign) {
  std::unique_ptr<FormDesign> form = FixtureForm();
  ASSERT_EQ(StoreDesign(*forms_, *form, kFixtureDatabaseId, nullptr), 0);
  ASSERT_EQ(FindStoredDesign(*forms_, "CUSTFORM"), 0);
  const uint8_t* record = forms_->GetRecordBuffer();
  // An 8-character id fills FORMID without a terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 2), 8), "CUSTFORM");
  // Nine letters and 23 zeros: the unused rest of the 32 bytes has to be cleared. The id's 8 bytes
  // from offset 2 put the description at 10, and its 32 bytes put the type at 42.
  std::string description(32, '\0');
  std::memcpy(&description[0], "Customers", 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 10), 32), description);
  // The type is a 16-bit word, low byte first, so the small kind is in byte 42 and byte 43 is
  // zero.
  EXPECT_EQ(record[42], kDesignForm);
  EXPECT_EQ(record[43], 0);
  Field* value = forms_->FindField("FORM");
  ASSERT_NE(value, nullptr);
  // The field's length is the exact size of the design, header and body without padding, so it can
  // size the buffer.
  std::vector<uint8_t> stored(static_cast<size_t>(value->GetDataLength()));
  value->GetBytes(stored.data(), static_cast<int>(stored.size()));
  EXPECT_EQ(stored, FixtureBytes(*form));
}

TEST_F(FormsRecordTest, StoringUnderAnIdThatExistsReplacesTheRecord) {
  std::unique_ptr<FormDesign> form = FixtureForm();
  ASSERT_EQ(StoreDesign(*forms_, *form, kFixtureDatabaseId, nullptr), 0);
  // The second version differs in the entry's description and in the length of its value, so both
  // parts of the record have to be rewritten.
  form->def.description = "Customers again";
  form->controls.pop_back();
  ASSERT_EQ(StoreDesign(*forms_, *form, kFixtureDatabaseId, nullptr), 0);
  EXPECT_EQ(Count(), 1);
  int kind = 0;
  std::unique_ptr<DesignBody> read = Load("CUSTFORM", &kind);
  ASSERT_EQ(kind, kDesignForm);
  EXPECT_TRUE(*form == static_cast<const FormDesign&>(*read));
}

// So many controls that the design does not fit its record.
std::unique_ptr<FormDesign> TooLargeForm() {
  std::unique_ptr<FormDesign> form = FixtureForm();
  // Stops with at most 200 bytes left. A control takes more than 111, as its title ends there (79
  // + 32), so the two added below cross the limit. One control must not take more than about 200
  // either, or the loop could step over the limit, where FixtureBytes gives nothing, the size
  // falls back to 0 and the loop goes on.
  while (FixtureBytes(*form).size() + 200 < kDesignLimit)
    form->controls.push_back(FixtureControl(kControlEdit, "NAME", "Name", 0, 0, 0, 0));
  form->controls.push_back(FixtureControl(kControlEdit, "NAME", "Name", 0, 0, 0, 0));
  form->controls.push_back(FixtureControl(kControlEdit, "NAME", "Name", 0, 0, 0, 0));
  return form;
}

TEST_F(FormsRecordTest, ADesignTooLargeForItsRecordIsRefusedAndNothingIsWritten) {
  std::unique_ptr<FormDesign> form = FixtureForm();
  ASSERT_EQ(StoreDesign(*forms_, *form, kFixtureDatabaseId, nullptr), 0);
  std::unique_ptr<FormDesign> large = TooLargeForm();
  // An empty result is how FixtureBytes tells that a design does not fit.
  ASSERT_TRUE(FixtureBytes(*large).empty());
  // The id is still CUSTFORM, so this refusal must leave the stored record alone; the one under
  // NEWID below must not add a record.
  EXPECT_EQ(StoreDesign(*forms_, *large, kFixtureDatabaseId, messages_.Manager()), kDesignTooLarge);
  EXPECT_EQ(messages_.Shown(), std::vector<std::string>({messages_.Text(IDS_DESIGN_TOO_LARGE)}));
  large->def.id = "NEWID";
  large->def.description = "Large";
  EXPECT_EQ(StoreDesign(*forms_, *large, kFixtureDatabaseId, nullptr), kDesignTooLarge);
  EXPECT_EQ(Count(), 1);
  int kind = 0;
  std::unique_ptr<DesignBody> read = Load("CUSTFORM", &kind);
  ASSERT_EQ(kind, kDesignForm);
  EXPECT_TRUE(*form == static_cast<const FormDesign&>(*read));

  // Two controls fewer, it fits.
  large->controls.pop_back();
  large->controls.pop_back();
  // Size was all that stood in the way: the same design under NEWID is now stored.
  EXPECT_EQ(StoreDesign(*forms_, *large, kFixtureDatabaseId, nullptr), 0);
}

TEST_F(FormsRecordTest, ARecordWithoutADesignOrWithADamagedOneIsRefused) {
  std::vector<uint8_t> cut = FixtureBytes(*FixtureForm());
  // Half of the bytes still carry a whole header, so the refusal has to come from the body.
  cut.resize(cut.size() / 2);
  struct Case {
    const char* id;
    std::vector<uint8_t> value;
  } cases[] = {{"EMPTY", {}}, {"CUT", cut}};
  // All records go in first, so each one has to be found by its id and not by being the last one
  // inserted.
  for (const Case& c : cases) InsertRecord(c.id, kDesignForm, c.value);
  for (const Case& c : cases) {
    RecordingMessages messages;
    ASSERT_EQ(FindStoredDesign(*forms_, c.id), 0);
    std::unique_ptr<DesignBody> body;
    EXPECT_EQ(LoadStoredDesign(*forms_, kFixtureDatabaseId, messages.Manager(), body, nullptr),
              kDesignDamaged)
        << c.id;
    EXPECT_FALSE(body);
    EXPECT_EQ(messages.Shown(), std::vector<std::string>({messages.Text(IDS_NOT_A_FORM)}));
  }
}

// The entries name designs, but no design has to be stored for the desktop to be written or read.
DesktopBody FixtureDesktop() {
  DesktopBody body;
  body.entries.push_back({"CUSTFORM", 10, 20, 300, 200, DesktopEntry::kNormal});
  body.entries.push_back({"PRODLIST", 40, 60, 320, 240, DesktopEntry::kMinimized});
  return body;
}

TEST_F(FormsRecordTest, AStoredDesktopIsADesktopRecordAndReplacesItsEarlierSelf) {
  ASSERT_EQ(StoreDesktop(*forms_, "MYDESK", "Morning work", FixtureDesktop(), kFixtureDatabaseId, nullptr),
            0);
  ASSERT_EQ(FindStoredDesign(*forms_, "MYDESK"), 0);
  // Desktops share the table and the entry layout with forms and lists; the type in the entry
  // tells them apart.
  FormsEntry entry;
  entry.Decode(forms_->GetRecordBuffer() + FormsEntry::kRecordOffset);
  EXPECT_EQ(entry.id, "MYDESK");
  EXPECT_EQ(entry.description, "Morning work");
  EXPECT_EQ(entry.type, kDesignDesktop);
  EXPECT_EQ(StoredDesignType(*forms_), kDesignDesktop);
  std::vector<uint8_t> expected;
  ASSERT_EQ(EncodeDesktop(FixtureDesktop(), kFixtureDatabaseId, nullptr, expected), kDesignOk);
  Field* value = forms_->FindField("FORM");
  std::vector<uint8_t> stored(static_cast<size_t>(value->GetDataLength()));
  value->GetBytes(stored.data(), static_cast<int>(stored.size()));
  EXPECT_EQ(stored, expected);

  // A shorter desktop with another entry goes under the same id. The record count stays 1 and one
  // entry comes back, so the old value is replaced and not added to.
  DesktopBody one;
  one.entries.push_back({"ORDFORM", 1, 2, 3, 4, DesktopEntry::kMaximized});
  ASSERT_EQ(StoreDesktop(*forms_, "MYDESK", "Morning work", one, kFixtureDatabaseId, nullptr), 0);
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(FindStoredDesign(*forms_, "MYDESK"), 0);
  DesktopBody read;
  // A successful load answers the kind, whereas a successful store answers 0.
  ASSERT_EQ(LoadStoredDesktop(*forms_, kFixtureDatabaseId, messages_.Manager(), read), kDesignDesktop);
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].formId, "ORDFORM");
  EXPECT_EQ(read.entries[0].state, DesktopEntry::kMaximized);
  EXPECT_TRUE(messages_.Shown().empty());
}

TEST_F(FormsRecordTest, ADesktopTooLargeForItsRecordLeavesTheStoredOne) {
  ASSERT_EQ(StoreDesktop(*forms_, kLastDesktopId, kLastDesktopDescription, FixtureDesktop(),
                         kFixtureDatabaseId, nullptr),
            0);
  DesktopBody large;
  for (int i = 0; i < 500; ++i) large.entries.push_back({"F" + std::to_string(i), 0, 0, 10, 10, 0});
  EXPECT_EQ(StoreDesktop(*forms_, kLastDesktopId, kLastDesktopDescription, large, kFixtureDatabaseId,
                         messages_.Manager()),
            kDesignTooLarge);
  EXPECT_EQ(messages_.Shown(), std::vector<std::string>({messages_.Text(IDS_DESIGN_TOO_LARGE)}));
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(FindStoredDesign(*forms_, kLastDesktopId), 0);
  DesktopBody read;
  ASSERT_EQ(LoadStoredDesktop(*forms_, kFixtureDatabaseId, nullptr, read), kDesignDesktop);
  // Two entries are what the first store wrote, so the refused one left the record as it was.
  EXPECT_EQ(read.entries.size(), 2u);
}

TEST_F(FormsRecordTest, ADesktopRecordWithoutABodyOrWithADamagedOneOrAFormIsRefused) {
  std::vector<uint8_t> whole;
  ASSERT_EQ(EncodeDesktop(FixtureDesktop(), kFixtureDatabaseId, nullptr, whole), kDesignOk);
  // Three bytes are more than a trailing count of links would take, so the cut reaches into the
  // last entry.
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 3);
  std::vector<uint8_t> badCount = whole;
  // Bytes 16 and 17 are the count of entries, low byte first. 0x7FFF is 32767, positive even as a
  // signed word, so it has to be refused because the entries are not there.
  badCount[16] = 0xFF;
  badCount[17] = 0x7F;
  struct Case {
    const char* id;
    std::vector<uint8_t> value;
  } cases[] = {{"EMPTY", {}}, {"CUT", cut}, {"COUNT", badCount}, {"AFORM", FixtureBytes(*FixtureForm())}};
  // Each record is marked as a desktop, even the one with a form's bytes: the header inside the
  // value has to decide, not the type in the entry.
  for (const Case& c : cases) InsertRecord(c.id, kDesignDesktop, c.value);
  for (const Case& c : cases) {
    RecordingMessages messages;
    ASSERT_EQ(FindStoredDesign(*forms_, c.id), 0);
    // Starts with two entries to show that a refused load empties the body it was given.
    DesktopBody body = FixtureDesktop();
    EXPECT_EQ(LoadStoredDesktop(*forms_, kFixtureDatabaseId, messages.Manager(), body), kDesignDamaged)
        << c.id;
    EXPECT_TRUE(body.entries.empty()) << c.id;
    EXPECT_EQ(messages.Shown(), std::vector<std::string>({messages.Text(IDS_NOT_A_FORM)})) << c.id;
  }
}

TEST_F(FormsRecordTest, DesignFilesHoldTheStoredBytes) {
  std::unique_ptr<ListDesign> list = FixtureList();
  const std::string path = dir_.File("PRODUCTS.FRM");
  ASSERT_EQ(WriteDesignFile(path.c_str(), *list, kFixtureDatabaseId, nullptr), 0);
  // File and record hold the same bytes, header included.
  EXPECT_EQ(ReadWholeFile(path), FixtureBytes(*list));
  std::unique_ptr<DesignBody> body;
  int version = 0;
  ASSERT_EQ(ReadDesignFile(path.c_str(), kFixtureDatabaseId, nullptr, body, &version), kDesignList);
  EXPECT_EQ(version, kDesignVersion);
  EXPECT_TRUE(*list == static_cast<const ListDesign&>(*body));

  std::vector<uint8_t> cut = FixtureBytes(*list);
  // One missing byte is enough for a refusal; the reader does not fill up what is short.
  cut.pop_back();
  WriteWholeFile(path, cut);
  EXPECT_EQ(ReadDesignFile(path.c_str(), kFixtureDatabaseId, messages_.Manager(), body, nullptr),
            kDesignDamaged);
  EXPECT_EQ(messages_.Shown(), std::vector<std::string>({messages_.Text(IDS_NOT_A_FORM)}));
  // A file that is not there has its own status, apart from one that opens but holds no whole
  // design.
  EXPECT_EQ(ReadDesignFile(dir_.File("MISSING.FRM").c_str(), kFixtureDatabaseId, nullptr, body, nullptr),
            kDesignFileError);
}

TEST_F(FormsRecordTest, ADesignTooLargeMakesNoFile) {
  const std::string path = dir_.File("LARGE.FRM");
  EXPECT_EQ(WriteDesignFile(path.c_str(), *TooLargeForm(), kFixtureDatabaseId, nullptr), kDesignTooLarge);
  struct stat info;
  // stat must fail: not even an empty file may remain after the refusal.
  EXPECT_NE(stat(path.c_str(), &info), 0);
}

TEST(TemplateHeaderTest, TheMagicGivesTheKindAndAnotherDatabaseOnlyWarns) {
  // The magic is compared with its case and the database id without: fixture matches, but form is
  // refused. The database is checked apart from the magic, so RPT with a foreign id shows both
  // messages, the warning first.
  struct Case {
    const char* magic;
    const char* databaseId;
    int kind;
    std::vector<int> messages;
  } cases[] = {
      {"FORM", "FIXTURE", kDesignForm, {}},
      {"SCRF", "fixture", kDesignList, {}},
      {"DESK", "FIXTURE", kDesignDesktop, {}},
      {"FORM", "OTHER", kDesignForm, {IDS_FORM_OTHER_DATABASE}},
      {"form", "FIXTURE", kDesignDamaged, {IDS_NOT_A_FORM}},
      {"RPT", "OTHER", kDesignDamaged, {IDS_FORM_OTHER_DATABASE, IDS_NOT_A_FORM}},
  };
  for (const Case& c : cases) {
    uint8_t bytes[DesignHeader::kSize] = {};
    // The magic is at 0, the version word at 5 and the database id at 7. The zeroed array ends
    // both texts, and 150 fits into the version's low byte.
    std::memcpy(bytes, c.magic, std::strlen(c.magic));
    bytes[5] = 150;
    std::memcpy(bytes + 7, c.databaseId, std::strlen(c.databaseId));
    MemoryStream stream(bytes, sizeof bytes);
    RecordingMessages messages;
    int version = 0;
    EXPECT_EQ(ReadTemplateHeader(stream, &version, "FIXTURE", messages.Manager()), c.kind) << c.magic;
    // The version is answered for refused headers too.
    EXPECT_EQ(version, 150);
    std::vector<std::string> texts;
    for (int id : c.messages) texts.push_back(messages.Text(id));
    EXPECT_EQ(messages.Shown(), texts) << c.magic << " " << c.databaseId;
  }
  // A header cut short is no design.
  uint8_t cut[10] = {'F', 'O', 'R', 'M'};
  // Ten bytes hold the magic but not the 16 of a header. The refusal is the one message, with no
  // warning about the database.
  MemoryStream stream(cut, sizeof cut);
  RecordingMessages messages;
  int version = 0;
  EXPECT_EQ(ReadTemplateHeader(stream, &version, "FIXTURE", messages.Manager()), kDesignDamaged);
  EXPECT_EQ(messages.Shown(), std::vector<std::string>({messages.Text(IDS_NOT_A_FORM)}));
}

}  // namespace
