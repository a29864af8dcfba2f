// Saved desktops on the sample database: the desktop kept as "_LASTDT" when
// the program closes and brought back in its places at the next start, Save
// Desktop and opening a saved desktop (the sample's own too) through File
// Open, and a damaged or unwanted "_LASTDT" that is dropped while the
// database still opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "forms/datawindow/DataWindow.h"
#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "designs/DesktopBody.h"
#include "designs/FormsEntry.h"
#include "designs/FormsRecord.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/shell/SampleDesktop.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

// The adjacent literals join into one string, compared character by character with the box's text,
// so the spaces at the breaks matter.
constexpr char kNotADesign[] =
    "You tried to load an object that is not a valid form or else is a form that is not valid for this "
    "version "
    "of the program.";

struct Place {
  std::string id;
  RECT rect;
  bool minimized;
};

// RECT has no operator== of its own, so EqualRect compares the four edges. Comparing whole vectors
// of places goes through this operator, which makes the order of the windows count too.
bool operator==(const Place& a, const Place& b) {
  return a.id == b.id && EqualRect(&a.rect, &b.rect) && a.minimized == b.minimized;
}

// gtest finds this operator by argument type and prints readable places when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << p.id << " " << p.rect.left << "," << p.rect.top << "," << p.rect.right << "," << p.rect.bottom
             << (p.minimized ? " minimised" : "");
}

// Tests compare Places(), read from the live windows, before and after a desktop is saved and
// reopened. StoreRecord goes round the program and plants a record for the next start to find.
class SavedDesktopTest : public SampleDesktopTest {
 protected:
  // Each open form or list: its id and its host's normal rectangle in the
  // desktop.
  std::vector<Place> Places() const {
    std::vector<Place> places;
    for (TvMDIChild* host : Hosts()) {
      // GetWindowPlacement needs the length member set beforehand; the initializer does that and
      // zeroes the rest.
      WINDOWPLACEMENT placement = {sizeof placement};
      GetWindowPlacement(host->Handle(), &placement);
      // The normal rectangle is the one a window returns to, so a minimized window still compares
      // by its restored place and IsIconic records the state separately. The cast requires every
      // host's client to be a DataWindow.
      places.push_back({static_cast<DataWindow*>(host->Client())->Def().id, placement.rcNormalPosition,
                        IsIconic(host->Handle()) != 0});
    }
    return places;
  }
  // Writes a desktop record with these bytes into the sample's _FORMS
  // while the program is not running.
  void StoreRecord(const char* id, const std::vector<uint8_t>& bytes) {
    // This connection lasts only for the call: db is destroyed on return, before the test starts
    // the program on the same files.
    Database db(HostPathOf("SAMPLE/SAMPLE").c_str(), HostPathOf("SAMPLE"), nullptr);
    ASSERT_TRUE(db.IsOpen());
    BtrieveTable forms(db.GetDictionary(), "_FORMS");
    ASSERT_EQ(0, forms.Open(0));
    // The record buffer is cleared first so that columns not set below carry nothing over from
    // earlier use.
    forms.ClearRecord();
    FormsEntry entry;
    entry.id = id;
    entry.description = kLastDesktopDescription;
    entry.type = kDesignDesktop;
    entry.Encode(forms.GetRecordBuffer() + FormsEntry::kRecordOffset);
    // The bytes go in as they are, without being decoded, which lets a test store a truncated body
    // under a well-formed entry.
    forms.FindField("FORM")->SetBytes(bytes.data(), static_cast<int>(bytes.size()));
    int32_t position = 0;
    ASSERT_EQ(0, forms.Insert(&position));
    forms.Close();
  }
};

TEST_F(SavedDesktopTest, TheDesktopSavedOnCloseComesBackInItsPlacesOnTheNextStart) {
  StartSample(true);
  OpenAt("CUSTFORM", {10, 10, 410, 290});
  OpenAt("ORDFORM", {300, 40, 760, 400});
  OpenAt("PRODLIST", {40, 300, 500, 520});
  // The last host is PRODLIST, opened last; the check of before[2] below confirms that the
  // minimized window is third in the order.
  ShowWindow(Hosts().back()->Handle(), SW_MINIMIZE);
  Pump();
  std::vector<Place> before = Places();
  ASSERT_EQ(3u, before.size());
  EXPECT_TRUE(before[2].minimized);

  Restart();
  // The streamed text is evaluated only when the expectation fails, so front() is not reached
  // while boxes_ is empty.
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  EXPECT_EQ(before, Places());
  // The last desktop is used once.
  EXPECT_EQ(-1, StoredType(kLastDesktopId));
  ShowWindow(Hosts().back()->Handle(), SW_RESTORE);
  Screenshot("restored-desktop.png");

  // A desktop without windows comes back as none.
  Frame()->CloseChildren();
  Restart();
  EXPECT_TRUE(Places().empty());
  EXPECT_EQ(-1, StoredType(kLastDesktopId));
}

TEST_F(SavedDesktopTest, SaveDesktopStoresTheWindowsAndFileOpenOpensThemAgain) {
  StartSample(false);
  OpenAt("CUSTFORM", {20, 20, 420, 300});
  OpenAt("CUSTLIST", {200, 120, 640, 400});
  std::vector<Place> before = Places();
  ASSERT_EQ(2u, before.size());

  // OK without an id, then without a description, then with both.
  std::vector<std::string> refusals;
  // A refused OK leaves the dialog open, so one script can try three times, keeping the latest
  // box's text after each of the first two. The third OK has both fields filled and adds no box,
  // hence the count of two below.
  RunDialog(CM_SAVE_DESKTOP, [&](HWND dialog) {
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    refusals.push_back(boxes_.empty() ? "" : boxes_.back().text);
    SetDlgItemTextA(dialog, IDC_SAVE_DESKTOP_ID, "mydesk");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    refusals.push_back(boxes_.empty() ? "" : boxes_.back().text);
    SetDlgItemTextA(dialog, IDC_SAVE_DESKTOP_DESCRIPTION, "Customers twice");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(
      std::vector<std::string>({"You must enter a unique identifer under which to save the desktop layout.",
                                "You must enter a description for the desktop layout."}),
      refusals);
  EXPECT_EQ(2u, boxes_.size());
  ASSERT_EQ(kDesignDesktop, StoredType("MYDESK"));
  // FORMDESC is read from the table's current record, so this depends on the StoredType lookup
  // just before it having moved the table to MYDESK.
  EXPECT_EQ("Customers twice", Frame()->FormsTable()->FindField("FORMDESC")->TextOf());

  // The windows must be gone before the desktop is opened, or Places() could match without
  // anything having been restored.
  ASSERT_TRUE(Frame()->CloseChildren());
  Pump();
  ASSERT_TRUE(Places().empty());
  OpenStored("MYDESK");
  // The two boxes are the earlier refusals; opening the desktop added none.
  EXPECT_EQ(2u, boxes_.size()) << boxes_.back().text;
  EXPECT_EQ(before, Places());
}

TEST_F(SavedDesktopTest, TheSamplesSavedDesktopOpensItsWindowsWhereItKeepsThem) {
  StartSample(false);
  BtrieveTable* forms = Frame()->FormsTable();
  // LoadStoredDesktop takes no id and reads the record the table stands on, so the lookup has to
  // come first.
  ASSERT_EQ(0, FindStoredDesign(*forms, "ORDDESK"));
  DesktopBody stored;
  ASSERT_EQ(kDesignDesktop, LoadStoredDesktop(*forms, "SAMPLE", nullptr, stored));
  std::vector<Place> expected;
  for (const DesktopEntry& entry : stored.entries)
    expected.push_back({entry.formId,
                        {entry.x, entry.y, entry.x + entry.w, entry.y + entry.h},
                        entry.state == DesktopEntry::kMinimized});
  OpenStored("ORDDESK");
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  EXPECT_EQ(expected, Places());
  Screenshot("sample-desktop.png");
}

TEST_F(SavedDesktopTest, SavingOverAFormIsRefusedAndOverADesktopOnlyWhenTheUserAgrees) {
  StartSample(false);
  OpenAt("CUSTFORM", {20, 20, 420, 300});
  auto saveAs = [&](const char* id, const char* description) {
    RunDialog(CM_SAVE_DESKTOP, [&](HWND dialog) {
      SetDlgItemTextA(dialog, IDC_SAVE_DESKTOP_ID, id);
      SetDlgItemTextA(dialog, IDC_SAVE_DESKTOP_DESCRIPTION, description);
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
  };
  // StoredType both tests for the record and positions the table on it for the field read, so the
  // two must stay in this order.
  auto storedDescription = [&](const char* id) {
    return StoredType(id) < 0 ? std::string("(none)")
                              : Frame()->FormsTable()->FindField("FORMDESC")->TextOf();
  };
  saveAs("CUSTFORM", "Over a form");
  // An id held by a form is refused outright with a single message, and the stored type below
  // shows that the form was not overwritten.
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ(
      "The identifier \"CUSTFORM\" is already in use for a form (or list).  Specify a different indentifier.",
      boxes_[0].text);
  EXPECT_EQ(kDesignForm, StoredType("CUSTFORM"));

  saveAs("DESK1", "First");
  // The count is still one: saving under an unused id asks nothing.
  ASSERT_EQ(1u, boxes_.size());
  // boxAnswer_ is the reply given to later message boxes. IDNO must leave "First" in place, and
  // IDYES further down lets "Third" replace it.
  boxAnswer_ = IDNO;
  saveAs("DESK1", "Second");
  ASSERT_EQ(2u, boxes_.size());
  EXPECT_EQ("Do you want to replace the desktop saved as \"DESK1\" with the current desktop?",
            boxes_[1].text);
  EXPECT_EQ("First", storedDescription("DESK1"));
  boxAnswer_ = IDYES;
  saveAs("DESK1", "Third");
  EXPECT_EQ("Third", storedDescription("DESK1"));
}

TEST_F(SavedDesktopTest, ADamagedLastDesktopShowsItsMessageAndTheDatabaseOpensWithout) {
  std::vector<uint8_t> bytes;
  DesktopBody body;
  body.entries.push_back({"CUSTFORM", 10, 10, 300, 200, DesktopEntry::kNormal});
  ASSERT_EQ(kDesignOk, EncodeDesktop(body, "SAMPLE", nullptr, bytes));
  // The entry is cut short.
  bytes.resize(bytes.size() - 10);
  StoreRecord(kLastDesktopId, bytes);
  StartSample(true);
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ(kNotADesign, boxes_[0].text);
  // The caption names the sample database, which shows that it opened in spite of the message.
  EXPECT_EQ("Tavrin : Sample Order Entry", Caption());
  EXPECT_TRUE(Places().empty());
  // The unreadable record is removed as well, so it cannot bring up the same message at the next
  // start.
  EXPECT_EQ(-1, StoredType(kLastDesktopId));
}

TEST_F(SavedDesktopTest, WithTheSettingOffTheLastDesktopIsDroppedAndNoneIsSaved) {
  std::vector<uint8_t> bytes;
  DesktopBody body;
  // This body is valid and stays whole, so if its window does not appear, the setting is the cause
  // and not a decoding failure.
  body.entries.push_back({"CUSTFORM", 10, 10, 300, 200, DesktopEntry::kNormal});
  ASSERT_EQ(kDesignOk, EncodeDesktop(body, "SAMPLE", nullptr, bytes));
  StoreRecord(kLastDesktopId, bytes);
  StartSample(false);
  EXPECT_TRUE(Places().empty());
  EXPECT_EQ(-1, StoredType(kLastDesktopId));
  // A window is open when the program closes, giving it something it could save; the checks after
  // the restart therefore cover saving, where those above cover loading.
  OpenAt("CUSTFORM", {20, 20, 420, 300});
  Restart();
  EXPECT_TRUE(Places().empty());
  EXPECT_EQ(-1, StoredType(kLastDesktopId));
}

}  // namespace
#endif
