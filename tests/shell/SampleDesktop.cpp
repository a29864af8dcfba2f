/*
 * Runs the application on a test's own copy of the sample database and opens designs in it. The
 * copy is made in SetUp, but the application starts only with StartSample, which has to come
 * before the helpers that use the frame or the open database. Designs then open through the
 * dialog, by id, or from a design object in memory, and the message queue is pumped so that
 * windows settle before a test looks at them.
 */
#include "tests/shell/SampleDesktop.h"

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "designs/CreateInfo.h"
#include "forms/datawindow/DataWindow.h"
#include "designs/DesignHeader.h"
#include "forms/datawindow/Form.h"
#include "designs/FormDesign.h"
#include "designs/FormsRecord.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/ScreenShot.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

constexpr int kFormIcon = 21;

}  // namespace

void SampleDesktopTest::SetUp() {
  DatabaseTest::SetUp();
  ASSERT_NO_FATAL_FAILURE(CopySample());
}

void SampleDesktopTest::TearDown() {
  // The seam is global, so a handler set by one test would otherwise stay for the next.
  owl::Dialog::SetModalSeam(nullptr);
  DatabaseTest::TearDown();
}

void SampleDesktopTest::StartSample(bool saveDesktop) {
  // This line has to stand before the [Confirmation] header, or it would be read as a key of that
  // section.
  std::string lines = saveDesktop ? "SaveDesktop=1\r\n" : "";
  StartWith(lines + "[Confirmation]\r\nCloseDatabase=0\r\n", WindowsPathOf("SAMPLE\\SAMPLE.DDF").c_str());
  ASSERT_NE(nullptr, openDatabase);
}

void SampleDesktopTest::Restart() {
  CloseFrame();
  app_.reset();
  Start(WindowsPathOf("SAMPLE\\SAMPLE.DDF").c_str());
  Pump();
  ASSERT_NE(nullptr, openDatabase);
}

void SampleDesktopTest::OpenStored(const char* id) {
  RunDialog(CM_OPEN_FORM, [&](HWND dialog) { ChooseStoredDesign(Frame(), dialog, id); });
}

void SampleDesktopTest::OpenAt(const char* id, RECT r) {
  Frame()->OpenFormById(1, 0, id);
  Pump();
  std::vector<TvMDIChild*> hosts = Hosts();
  ASSERT_FALSE(hosts.empty());
  // The last host found is taken as the one just opened. MoveWindow wants a size, not edges: {10,
  // 20, 310, 220} gives a window 300 wide and 200 high.
  MoveWindow(hosts.back()->Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  Pump();
}

std::vector<TvMDIChild*> SampleDesktopTest::Hosts() const {
  std::vector<TvMDIChild*> hosts;
  Frame()->ForEach([&](owl::Window& child) {
    if (auto* host = dynamic_cast<TvMDIChild*>(&child))
      if (host->Handle() && dynamic_cast<DataWindow*>(host->Client())) hosts.push_back(host);
  });
  return hosts;
}

std::unique_ptr<FormDesign> SampleDesktopTest::StoredForm(const char* id, int* version) {
  std::unique_ptr<DesignBody> body;
  BtrieveTable* forms = Frame()->FormsTable();
  // The find comes first because the load is given no id and reads the record the table stands on.
  if (FindStoredDesign(*forms, id) != 0 ||
      LoadStoredDesign(*forms, openDatabase->GetId().c_str(), nullptr, body, version) != kDesignForm)
    return nullptr;
  // The type check above makes this cast valid; release hands the design to the caller.
  return std::unique_ptr<FormDesign>(static_cast<FormDesign*>(body.release()));
}

Form* SampleDesktopTest::OpenDesign(std::unique_ptr<FormDesign> design, int version) {
  auto* host = new TvMDIChild(Frame(), nullptr, kFormIcon, true);
  CreateInfo info;
  info.host = host;
  info.desktopHost = host;
  info.options = kOptTopLevel;
  info.version = static_cast<int16_t>(version);
  auto* form = new Form(host, openDatabase, info, std::move(design));
  // The form becomes the host's client before the window is made.
  host->SetClient(form);
  if (!app_->MakeWindow(host)) return nullptr;
  Pump();
  return form;
}

// Returns -1 when there is no forms table or no design with this id.
int SampleDesktopTest::StoredType(const char* id) const {
  BtrieveTable* forms = Frame()->FormsTable();
  if (!forms || FindStoredDesign(*forms, id) != 0) return -1;
  return StoredDesignType(*forms);
}

void SampleDesktopTest::Screenshot(const char* name) {
  ShowWindow(Frame()->Handle(), SW_SHOW);
  // A null window means the whole screen, repainted before the call returns.
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  KeepScreen(name);
}

#endif
