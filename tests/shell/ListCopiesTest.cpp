// Two real running copies of the program on one copy of the sample
// database, both showing the product list. The other copy edits the first
// product through its list's edit form, adds a product and deletes it again,
// one step each time the test resumes it; after each step this copy's list
// shows the change from the change notice alone: the edited row's new text
// with the selection kept, the added row, and the deleted row gone. The test
// program starts a copy of itself (RunningCopy, "copy <name> <result file>
// <dictionary>") that runs the program's application object and frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/BtrieveTable.h"
#include "db/fields/Field.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/MessageBoxSeam.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/db/RunningCopy.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"

namespace {

const char kEdited[] = "Changed By The Other Copy";
const char kAdded[] = "Added By The Other Copy";
// Between the second and third products by number, so that it lands among
// the rows a list opened at the top shows.
const char kAddedNumber[] = "A5005";

// The copy's step: waits for the test to resume it, dispatching meanwhile.
bool Resumed(const CopySide& side) {
  HANDLE resumed = side.ResumeSignal();
  bool got = false;
  PumpFor(120000, [&] { return got = got || WaitForSingleObject(resumed, 0) == WAIT_OBJECT_0; });
  return got;
}

// Types each value into the edit form's controls in order and stores the
// record through the list; whether the form went away (it hides once its
// record is stored).
bool StoreThroughEditForm(ScrollForm* list, std::initializer_list<const char*> values) {
  const std::vector<FormControl*>& controls = list->EditForm()->Controls();
  size_t i = 0;
  for (const char* value : values) {
    if (value && i < controls.size()) TypeInto(controls[i]->Handle(), value);
    ++i;
  }
  SendMessageA(list->Handle(), WM_COMMAND, CM_UPDATE_RECORD, 0);
  PumpFor(200, [] { return false; });
  return !IsWindowVisible(list->EditFormHost()->Handle());
}

// The other copy: its product list edits the top product, adds a product
// and deletes that one, a step at a time. The result names what it did and
// the last message it was shown.
int RunCopy(const char* name, const char* resultFile, const char* dictionary) {
  CopySide side(name);
  std::string shown;
  owl::SetMessageBoxAnswerer([&shown](HWND, const char* text, const char*, UINT) {
    shown = text ? text : "";
    return IDNO;
  });
  std::string result = "no list";
  {
    TavrinApp app(TavrinApp::kAppName, GetModuleHandleA(nullptr), nullptr, dictionary, SW_SHOWNORMAL);
    app.InitApplication();
    app.InitInstance();
    PumpFor(30000, [] { return openDatabase != nullptr; });
    auto* frame = static_cast<FMgrMain*>(app.MainWindow());
    ScrollForm* list = openDatabase && frame ? OpenStoredList(frame, "PRODLIST") : nullptr;
    if (list && list->EditForm()) {
      PumpFor(200, [] { return false; });
      side.SignalReady();
      result = "";
      if (Resumed(side)) {
        SendMessageA(list->Grid(), SWM_SELECT, 1, SendMessageA(list->Grid(), SWM_GETTOPKEY, 0, 0));
        SendMessageA(list->Handle(), WM_COMMAND, kCmEditRecord, 0);
        PumpFor(200, [] { return false; });
        result += StoreThroughEditForm(list, {nullptr, kEdited}) ? "edited" : "not edited";
        side.Count();
      }
      if (Resumed(side)) {
        SendMessageA(list->Handle(), WM_COMMAND, CM_NEW_RECORD, 0);
        PumpFor(200, [] { return false; });
        result += StoreThroughEditForm(list, {kAddedNumber, kAdded, "HAND", "9.95", "1"}) ? ", added"
                                                                                          : ", not added";
        side.Count();
      }
      if (Resumed(side)) {
        // The added product is the selected one.
        const int32_t key = Selected(*list);
        bool selected = RowText(*list, key).find(kAddedNumber) != std::string::npos;
        SendMessageA(list->Handle(), WM_COMMAND, CM_DELETE_RECORD, 0);
        PumpFor(200, [] { return false; });
        result += selected && !Loaded(*list, key) ? ", deleted" : ", not deleted";
        side.Count();
      }
      if (!shown.empty()) result += " (" + shown + ")";
      HANDLE stop = side.StopEvent();
      PumpFor(240000, [stop] { return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; });
    }
    if (frame && frame->Handle()) SendMessageA(frame->Handle(), WM_CLOSE, 0, 0);
    PumpFor(2000, [frame] { return !frame->Handle(); });
  }
  side.Finish(resultFile, result);
  return 0;
}

class ListCopiesTest : public DatabaseTest {
 protected:
  // The product's record position, read apart from the list; -1 without it.
  int32_t PositionOf(const char* number) const {
    BtrieveTable products(openDatabase, "PRODUCT");
    if (products.Open(0) != 0) return -1;
    int32_t position = -1;
    int32_t found = -1;
    for (int status = products.Get(btr::kOpGetFirst, &position); status == 0 && found == -1;
         status = products.Get(btr::kOpGetNext, &position))
      if (products.FindField("PRODNO")->TextOf() == number) found = position;
    products.Close();
    return found;
  }
};

TEST_F(ListCopiesTest, AnotherCopysEditAddAndDeleteReachThisList) {
  ASSERT_NO_FATAL_FAILURE(CopySample());
  const std::string dictionary = WindowsPathOf("SAMPLE\\SAMPLE.DDF");
  StartWith("[Confirmation]\r\nCloseDatabase=0\r\nUpdateRecord=0\r\nDeleteRecord=0\r\n", dictionary.c_str());
  ASSERT_NE(nullptr, openDatabase);
  ShowWindow(Frame()->Handle(), SW_SHOW);
  ScrollForm* list = OpenStoredList(Frame(), "PRODLIST");
  ASSERT_NE(nullptr, list);
  Pump();
  const int32_t first = PositionOf("A5001");
  const int32_t second = PositionOf("A5002");
  ASSERT_EQ(first, SendMessageA(list->Grid(), SWM_GETTOPKEY, 0, 0));
  // Not the row the other copy edits, so that keeping the selection shows.
  SendMessageA(list->Grid(), SWM_SELECT, 1, second);
  Pump();
  ASSERT_EQ(second, Selected(*list));
  ASSERT_EQ(std::string::npos, RowText(*list, first).find(kEdited));
  // What the grid is given from here on (RowText reads the record afresh).
  RowAnswers answers(list->Handle());
  ASSERT_TRUE(answers.Watching());

  RunningCopy other("listcopy", WindowsPathOf("other.txt"), "\"" + dictionary + "\"");
  // Long enough for a loaded machine to start the copy.
  ASSERT_TRUE(other.WaitReady(90000));

  other.Resume();
  ASSERT_TRUE(other.WaitCounted(1, 60000));
  PumpFor(10000, [&] { return answers.Shown(first).find(kEdited) != std::string::npos; });
  EXPECT_NE(std::string::npos, answers.Shown(first).find(kEdited)) << answers.Shown(first);
  EXPECT_EQ(second, Selected(*list));

  other.Resume();
  ASSERT_TRUE(other.WaitCounted(1, 60000));
  const int32_t added = PositionOf(kAddedNumber);
  ASSERT_NE(-1, added);
  PumpFor(10000, [&] { return Loaded(*list, added); });
  EXPECT_TRUE(Loaded(*list, added));
  EXPECT_NE(std::string::npos, answers.Shown(added).find(kAdded)) << answers.Shown(added);
  EXPECT_EQ(second, Selected(*list));

  other.Resume();
  ASSERT_TRUE(other.WaitCounted(1, 60000));
  PumpFor(10000, [&] { return !Loaded(*list, added); });
  EXPECT_FALSE(Loaded(*list, added));
  EXPECT_EQ(-1, PositionOf(kAddedNumber));
  EXPECT_TRUE(Loaded(*list, first));
  EXPECT_EQ(second, Selected(*list));

  EXPECT_EQ("edited, added, deleted", other.Result(60000));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "copy") return RunCopy(argv[2], argv[3], argv[4]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
