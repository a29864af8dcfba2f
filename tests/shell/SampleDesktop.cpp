#include "tests/shell/SampleDesktop.h"

#include "controls/ScrollProtocol.h"
#include "db/BtrieveTable.h"
#include "forms/DataWindow.h"
#include "forms/FormsRecord.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/services/ScreenImage.h"
#include "tests/shell/OpenForms.h"

#ifdef TAVRIN_SAMPLE_DIR

void SampleDesktopTest::SetUp() {
  DatabaseTest::SetUp();
  ASSERT_NO_FATAL_FAILURE(CopySample());
}

void SampleDesktopTest::TearDown() {
  owl::Dialog::SetModalSeam(nullptr);
  DatabaseTest::TearDown();
}

void SampleDesktopTest::StartSample(bool saveDesktop) {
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

int SampleDesktopTest::StoredType(const char* id) const {
  BtrieveTable* forms = Frame()->FormsTable();
  if (!forms || FindStoredDesign(*forms, id) != 0) return -1;
  return StoredDesignType(*forms);
}

void SampleDesktopTest::Screenshot(const char* name) {
  ShowWindow(Frame()->Handle(), SW_SHOW);
  RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  GdiFlush();
#ifdef TAVRIN_SCREENSHOT_DIR
  ScreenImage image;
  if (image.Capture()) image.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/" + name);
#else
  (void)name;
#endif
}

#endif
