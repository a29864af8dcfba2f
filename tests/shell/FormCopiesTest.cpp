// Two real running copies of the program on one copy of the sample
// database, both showing the first customer on the customer form: the
// other copy starts an edit (and holds the record's lock); this copy's
// first keystroke on the record is refused with "Record in use"; when the
// other copy stores its edit, this copy's form shows the stored values from
// the change notice. The test program starts a copy of itself (RunningCopy,
// "copy <name> <result file> <dictionary>") that runs the program's
// application object and frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "forms/datawindow/Form.h"
#include "platform/owl/MessageBoxSeam.h"
#include "resources/ResourceIds.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/db/RunningCopy.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"

namespace {

const char kStoredName[] = "Stored By The Other Copy";

// The other copy: opens the customer form, types a new name (which locks
// the record), says it is ready, and stores the edit when the test asks for
// its result. The result is what it saw.
int RunCopy(const char* name, const char* resultFile, const char* dictionary) {
  CopySide side(name);
  owl::SetMessageBoxAnswerer([](HWND, const char*, const char*, UINT) { return IDNO; });
  std::string result = "no database";
  {
    TavrinApp app(TavrinApp::kAppName, GetModuleHandleA(nullptr), nullptr, dictionary, SW_SHOWNORMAL);
    app.InitApplication();
    app.InitInstance();
    PumpFor(30000, [] { return openDatabase != nullptr; });
    auto* frame = static_cast<FMgrMain*>(app.MainWindow());
    Form* form = openDatabase && frame ? OpenStoredForm(frame, "CUSTFORM") : nullptr;
    if (form) {
      PumpFor(200, [] { return false; });
      TypeInto(BoxFor(form, "NAME"), kStoredName);
      result = form->RecordLocked() ? "locked" : "not locked";
      side.SignalReady();
      HANDLE stop = side.StopEvent();
      PumpFor(240000, [stop] { return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; });
      SendMessageA(form->Handle(), WM_COMMAND, CM_UPDATE_RECORD, 0);
      result += form->RecordChanged() ? ", not stored" : ", stored";
      PumpFor(200, [] { return false; });
    }
    if (frame && frame->Handle()) SendMessageA(frame->Handle(), WM_CLOSE, 0, 0);
    PumpFor(2000, [frame] { return !frame->Handle(); });
  }
  side.Finish(resultFile, result);
  return 0;
}

class FormCopiesTest : public DatabaseTest {};

TEST_F(FormCopiesTest, ARecordLockedByAnotherCopyIsInUseAndItsStoreReachesThisForm) {
  ASSERT_NO_FATAL_FAILURE(CopySample());
  const std::string dictionary = WindowsPathOf("SAMPLE\\SAMPLE.DDF");
  StartWith("RecordLocking=1\r\n[Confirmation]\r\nCloseDatabase=0\r\nUpdateRecord=0\r\n", dictionary.c_str());
  ASSERT_NE(nullptr, openDatabase);
  ShowWindow(Frame()->Handle(), SW_SHOW);
  Form* form = OpenStoredForm(Frame(), "CUSTFORM");
  ASSERT_NE(nullptr, form);
  Pump();
  const std::string before = WindowText(BoxFor(form, "NAME"));
  ASSERT_NE(kStoredName, before);

  RunningCopy other("formcopy", WindowsPathOf("other.txt"), "\"" + dictionary + "\"");
  // Long enough for a loaded machine to start the copy.
  ASSERT_TRUE(other.WaitReady(90000));

  TypeInto(BoxFor(form, "NAME"), "Typed Here");
  EXPECT_EQ("Record in use", StatusMessage());
  EXPECT_EQ(before, WindowText(BoxFor(form, "NAME")));
  EXPECT_FALSE(form->RecordChanged());
  EXPECT_FALSE(form->RecordLocked());

  EXPECT_EQ("locked, stored", other.Result(60000));
  PumpFor(10000, [&] { return WindowText(BoxFor(form, "NAME")) == kStoredName; });
  EXPECT_EQ(kStoredName, WindowText(BoxFor(form, "NAME")));
  EXPECT_FALSE(form->RecordChanged());

  // The lock went with the other copy's store: this copy edits now.
  TypeInto(BoxFor(form, "NAME"), "Typed Here");
  EXPECT_TRUE(form->RecordLocked());
  SendMessageA(form->Handle(), WM_COMMAND, CM_UPDATE_RECORD, 0);
  Pump();
  EXPECT_EQ("Typed Here", StoredCustomerName(openDatabase, 1001));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "copy") return RunCopy(argv[2], argv[3], argv[4]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
