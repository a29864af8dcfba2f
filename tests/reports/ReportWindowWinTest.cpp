// The report display window on a copy of the sample database, opened by the
// report manager's Display command: the customer report recorded page by
// page, paging and Go To Page, zoom and the options dialog, Print Page as a
// one-page PostScript job on the test printer, page files on disk removed
// with the window, and page files of a killed copy removed at the next
// start while those of a running copy stay.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/toolstrip/ControlPad.h"
#include "db/Database.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/Application.h"
#include "platform/owl/Dialog.h"
#include "reports/output/PrinterOutput.h"
#include "platform/owl/Scroller.h"
#include "reports/output/RecordedPage.h"
#include "reports/windows/RepDisplayWindow.h"
#include "reports/model/Report.h"
#include "reports/model/ReportManager.h"
#include "reports/windows/ReportMenu.h"
#include "reports/windows/ReportWindow.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/windows/MenuMerge.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"
#include "tests/base/TempDir.h"
#include "tests/reports/JobText.h"
#include "tests/reports/PrintWinSupport.h"
#include "tests/reports/SampleOnPrinter.h"
#include "tests/reports/TestPrinter.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"
#include "tests/services/TextIniFile.h"

namespace {

// The dialog test frame's messages, with settings of the test's own.
class SettingsServices : public AppServices {
 public:
  SettingsServices(AppServices* base, SettingsStore* settings) : base_(base), settings_(settings) {}
  MsgMgr* Messages() const override { return base_->Messages(); }
  HelpManager* Help() const override { return nullptr; }
  SettingsStore* Settings() const override { return settings_; }
  DDStatusBar* StatusBar() const override { return nullptr; }

 private:
  AppServices* base_;
  SettingsStore* settings_;
};

class PrinterHost : public ReportManagerHost {
 public:
  explicit PrinterHost(ReportOutput* printer) : printer_(printer) {}
  ProcessList* Processes() const override { return nullptr; }
  ReportOutput* PrinterOutput() const override { return printer_; }
  DbChangeNotifier* ChangeNotifier() const override { return nullptr; }
  IniFile* Ini() const override { return nullptr; }

 private:
  ReportOutput* printer_;
};

std::string ItemText(HWND window) {
  char text[128] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The strip's page text control.
std::string StripPageText(FMReportWindow& window) {
  HWND text = GetDlgItem(window.Strip()->Handle(), kReportPageText);
  return text ? ItemText(text) : std::string("(no page text)");
}

void SendCommand(FMReportWindow& window, int id) { SendMessageA(window.Handle(), WM_COMMAND, id, 0); }

bool Exists(const std::string& windowsPath) {
  return GetFileAttributesA(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Page files in the temporary directory.
int CountPageFiles() {
  char directory[MAX_PATH + 1] = "";
  GetTempPathA(sizeof directory, directory);
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((std::string(directory) + "MF*.tmp").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do {
    ++count;
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return count;
}

void Screenshot(const char* name) {
  ScreenImage screen;
  if (screen.Capture()) screen.WritePng(std::string(TAVRIN_BINARY_DIR) + "/" + name);
}

class ReportWindowTest : public SampleOnPrinter {
 protected:
  void SetUp() override {
    std::filesystem::remove(Dir().File("TAVRIN.INI"));
    ini_ = std::make_unique<TextIniFile>(Dir().File("TAVRIN.INI"));
    settings_ = std::make_unique<SettingsStore>("Tavrin", *ini_);
    base_ = Services();
    services_ = std::make_unique<SettingsServices>(base_, settings_.get());
    SetServices(services_.get());
    db_ = OpenSample();
    ASSERT_TRUE(db_->IsOpen());
    printer_ = std::make_unique<PrinterOutput>(&MainWindow());
    host_ = std::make_unique<PrinterHost>(printer_.get());
    manager_ = std::make_unique<ReportManager>(&MainWindow(), host_.get());
    manager_->SetDatabase(db_.get());
    TestPrinter::ClearJob();
    TakeShownMessages();
    // The frame shows the window on the screen for the screenshots.
    MoveWindow(MainWindow().Handle(), 0, 0, 1000, 740, TRUE);
    ShowWindow(MainWindow().Handle(), SW_SHOWNORMAL);
    PumpMessages();
  }

  void TearDown() override {
    if (FMReportWindow* window = Window()) {
      window->Destroy();
      PumpMessages();
    }
    ShowWindow(MainWindow().Handle(), SW_HIDE);
    manager_.reset();
    host_.reset();
    printer_.reset();
    db_.reset();
    SetServices(base_);
    services_.reset();
    settings_.reset();
    ini_.reset();
  }

  // The display window on the frame, or null.
  FMReportWindow* Window() const {
    HWND client = MainWindow().MdiClientHandle();
    for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT))
      if (auto* window = dynamic_cast<FMReportWindow*>(owl::Window::FromHandle(child))) return window;
    return nullptr;
  }

  // Displays the customer report and lets its run finish.
  FMReportWindow* Display() {
    if (manager_->DoCommand(CM_DISPLAY_REPORT, "CUSTLIST") != 1) return nullptr;
    FMReportWindow* window = Window();
    for (int i = 0; window && window->RunState() != kRunStateDone && i < 200; ++i) {
      PumpMessages();
      Sleep(10);
    }
    PumpMessages();
    return window && window->RunState() == kRunStateDone ? window : nullptr;
  }

  // Pages as designed, at a custom zoom.
  void AsDesigned(int magnification) {
    settings_->SetInt(kWindowPage, 0);
    settings_->SetInt(kZoomToFit, 0);
    settings_->SetInt(kMagnification, magnification);
  }

  std::unique_ptr<TextIniFile> ini_;
  std::unique_ptr<SettingsStore> settings_;
  AppServices* base_ = nullptr;
  std::unique_ptr<SettingsServices> services_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<PrinterOutput> printer_;
  std::unique_ptr<PrinterHost> host_;
  std::unique_ptr<ReportManager> manager_;
};

// With the page height fitted to the window (the default) the customer list
// takes several window-high pages.
TEST_F(ReportWindowTest, DisplayCommandShowsTheCustomerReport) {
  const int menuUsers = ReportMenuUsers();
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(menuUsers + 1, ReportMenuUsers());
  EXPECT_EQ("Customers by State", window->GetCaption());
  EXPECT_EQ(kKindReportDisplay, SendMessageA(window->Handle(), kMsgWindowKind, 0, 0));
  const int pages = window->Pages().PageCount();
  ASSERT_GE(pages, 2) << "the sample report fills more than a page";
  EXPECT_EQ(-1, window->Pages().RecordingPage());
  EXPECT_EQ(0, window->Pages().CurrentPage());
  EXPECT_EQ("  page 1 of " + std::to_string(pages), StripPageText(*window));
  // The popup's choices follow the window: made on a report, done running.
  HMENU popup = FindSubMenu(AcquireReportMenu(), "RepWin", nullptr);
  ReleaseReportMenu();
  ASSERT_NE(nullptr, popup);
  SendMessageA(window->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 2);
  struct Item {
    int id;
    bool enabled;
  };
  for (const Item& item :
       {Item{CM_SELECT_REPORT, false}, Item{CM_RESTART_REPORT, true}, Item{CM_GO_TO_PAGE, true},
        Item{CM_REPORT_WINDOW_OPTIONS, true}, Item{CM_PRINT_REPORT_AGAIN, true}})
    EXPECT_EQ(item.enabled, (GetMenuState(popup, item.id, MF_BYCOMMAND) & MF_GRAYED) == 0) << item.id;
  // The page view shows paper: white inside the frame, grey around it.
  UpdateWindow(window->PageView()->Handle());
  ScreenImage screen;
  ASSERT_TRUE(screen.Capture());
  RECT view;
  GetWindowRect(window->PageView()->Handle(), &view);
  const auto colours = screen.Colours(view.left, view.top, view.right, view.bottom);
  EXPECT_GT(colours.count(0xFFFFFF) ? colours.at(0xFFFFFF) : 0, 1000);
  EXPECT_GT(colours.count(0x000000) ? colours.at(0x000000) : 0, 50) << "printed text and the frame";
  screen.WritePng(std::string(TAVRIN_BINARY_DIR) + "/report-window-screen.png");
  // Closing gives the shared menu back.
  window->Destroy();
  PumpMessages();
  EXPECT_EQ(nullptr, Window());
  EXPECT_EQ(menuUsers, ReportMenuUsers());
}

TEST_F(ReportWindowTest, PagingCommandsAndGoToPage) {
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  const int pages = window->Pages().PageCount();
  ASSERT_GE(pages, 2);
  struct Step {
    int command;
    int expected;
  };
  const Step steps[] = {
      {CM_NEXT_PAGE, 1},         {CM_PREVIOUS_PAGE, 0}, {CM_PREVIOUS_PAGE, 0}, {CM_LAST_PAGE, pages - 1},
      {CM_NEXT_PAGE, pages - 1}, {CM_FIRST_PAGE, 0},    {CM_NEXT_PAGE, 1},
  };
  for (const Step& step : steps) {
    SendCommand(*window, step.command);
    EXPECT_EQ(step.expected, window->Pages().CurrentPage()) << "command " << step.command;
  }
  EXPECT_EQ("  page 2 of " + std::to_string(pages), StripPageText(*window));

  // Go To Page opens on the shown page; a number past the last page keeps
  // the dialog open, then the last page is taken.
  std::vector<std::string> opened;
  int attempts = 0;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    HWND edit = GetDlgItem(dialog.Handle(), IDC_GO_TO_PAGE_NUMBER);
    opened.push_back(ItemText(edit));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog.Handle(), IDC_HELP_BUTTON)));
    SetWindowTextA(edit, std::to_string(pages + 1).c_str());
    ClickButton(dialog.Handle(), IDOK);
    ++attempts;
    if (IsWindow(dialog.Handle())) {
      SetWindowTextA(edit, std::to_string(pages).c_str());
      ClickButton(dialog.Handle(), IDOK);
      ++attempts;
    }
  });
  SendCommand(*window, CM_GO_TO_PAGE);
  owl::Dialog::SetModalSeam(nullptr);
  ASSERT_EQ(1u, opened.size());
  EXPECT_EQ("2", opened[0]);
  EXPECT_EQ(2, attempts) << "the page past the end was refused";
  EXPECT_EQ(pages - 1, window->Pages().CurrentPage());

  // Cancel leaves the page.
  owl::Dialog::SetModalSeam([](owl::Dialog& dialog) {
    SetWindowTextA(GetDlgItem(dialog.Handle(), IDC_GO_TO_PAGE_NUMBER), "1");
    ClickButton(dialog.Handle(), IDCANCEL);
  });
  SendCommand(*window, CM_GO_TO_PAGE);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ(pages - 1, window->Pages().CurrentPage());
}

TEST_F(ReportWindowTest, ZoomStepsAndTheMagnificationControl) {
  AsDesigned(75);
  settings_->SetInt(kZoomStep, 5);
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  HWND magnification = GetDlgItem(window->Strip()->Handle(), kReportMagnification);
  ASSERT_NE(nullptr, magnification);
  EXPECT_EQ("75 %", ItemText(magnification));
  owl::Scroller* scroller = window->PageView()->GetScroller();
  ASSERT_NE(nullptr, scroller);
  const long rangeAt75 = scroller->YRange();
  SendCommand(*window, CM_ZOOM_LARGER);
  EXPECT_EQ(80, window->ZoomPercent());
  EXPECT_EQ("80 %", ItemText(magnification));
  EXPECT_GT(scroller->YRange(), rangeAt75) << "a larger page scrolls further";
  SendCommand(*window, CM_ZOOM_SMALLER);
  SendCommand(*window, CM_ZOOM_SMALLER);
  EXPECT_EQ(70, window->ZoomPercent());
  EXPECT_EQ(0, window->Options().zoomToFit);

  // The strip's control sets the magnification.
  window->Strip()->SendToControl(kReportMagnification, 150);
  SendCommand(*window, kReportMagnification);
  EXPECT_EQ(150, window->ZoomPercent());
  EXPECT_EQ(150, settings_->GetInt(kMagnification));
  EXPECT_EQ("150 %", ItemText(magnification));
  EXPECT_EQ("  page 1 of " + std::to_string(window->Pages().PageCount()), StripPageText(*window));
  HWND pageText = GetDlgItem(window->Strip()->Handle(), kReportPageText);
  EXPECT_TRUE(IsWindowVisible(pageText));
  RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
  {
    ScreenImage screen;
    ASSERT_TRUE(screen.Capture());
    RECT box;
    GetWindowRect(pageText, &box);
    const auto colours = screen.Colours(box.left, box.top, box.right, box.bottom);
    EXPECT_GT(colours.count(0x000000) ? colours.at(0x000000) : 0, 20) << "the page text is drawn";
  }
  Screenshot("report-window-zoomed-screen.png");
}

// The magnification typed into the strip applied only when its box lost the
// focus, so the Options dialog opened from there still showed the old one;
// and the page view lost its scroll bars for good once a page fitted, so a
// page at 160 % ran off the window with no bars to reach the rest.
TEST_F(ReportWindowTest, EnterAppliesTheMagnificationAndThePageGetsItsScrollBars) {
  AsDesigned(75);
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  HWND view = window->PageView()->Handle();
  const DWORD bars = WS_HSCROLL | WS_VSCROLL;
  // At 75 % the page is as wide as it shows: no bar across.
  EXPECT_EQ(static_cast<DWORD>(WS_VSCROLL), static_cast<DWORD>(GetWindowLongA(view, GWL_STYLE)) & bars);

  HWND magnification = GetDlgItem(window->Strip()->Handle(), kReportMagnification);
  ASSERT_NE(nullptr, magnification);
  ASSERT_TRUE(MakeForeground(MainWindow().Handle()));
  SetFocus(magnification);
  SendMessageA(magnification, EM_SETSEL, 0, -1);
  TypeText("160");
  PressKey(VK_RETURN);
  PumpInput();
  EXPECT_EQ(160, window->ZoomPercent());
  EXPECT_EQ(magnification, GetFocus()) << "applied without leaving the box";
  EXPECT_EQ(160, settings_->GetInt(kMagnification));

  EXPECT_EQ(bars, static_cast<DWORD>(GetWindowLongA(view, GWL_STYLE)) & bars);
  RECT inner;
  GetClientRect(view, &inner);
  for (int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO info = {sizeof info, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(view, bar, &info));
    EXPECT_EQ(0, info.nPos) << bar;
    EXPECT_GT(info.nPage, 0u) << bar;
    EXPECT_GT(info.nMax - info.nMin + 1, static_cast<int>(info.nPage))
        << bar << ": the page is larger than its window";
  }
  // The bar's own arrow moves the page a line down.
  RECT box;
  GetWindowRect(view, &box);
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);
  ClickAt({box.right - GetSystemMetrics(SM_CXVSCROLL) / 2,
           box.bottom - GetSystemMetrics(SM_CYHSCROLL) - arrow / 2});
  PumpInput();
  SCROLLINFO down = {sizeof down, SIF_POS};
  GetScrollInfo(view, SB_VERT, &down);
  EXPECT_EQ(1, down.nPos);
  Screenshot("report-window-160-screen.png");

  // The options show what is in force.
  std::string shown;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    shown = ItemText(GetDlgItem(dialog.Handle(), IDC_RWO_MAGNIFICATION));
    ClickButton(dialog.Handle(), IDCANCEL);
  });
  SendCommand(*window, CM_REPORT_WINDOW_OPTIONS);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ("160 %", shown);

  // Back at 75 % the page fits across again and that bar goes.
  window->Strip()->SendToControl(kReportMagnification, 75);
  SendCommand(*window, kReportMagnification);
  EXPECT_EQ(static_cast<DWORD>(WS_VSCROLL), static_cast<DWORD>(GetWindowLongA(view, GWL_STYLE)) & bars);
}

TEST_F(ReportWindowTest, OptionsDialogChecksAndApplies) {
  AsDesigned(75);
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  const int pages = window->Pages().PageCount();

  // Size to Fit Window forces Custom; 5 % is refused with 5503 and the
  // dialog stays; the changed page height asks 5504, and No keeps all.
  bool fitWindowDisabled = false;
  bool customForced = false;
  bool stayed = false;
  std::vector<std::string> shownInDialog;
  QueueAnswers({kAnswerOk, kAnswerNo});
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    HWND d = dialog.Handle();
    CheckRadioButton(d, IDC_RWO_FIT_WINDOW, IDC_RWO_CUSTOM, IDC_RWO_FIT_WINDOW);
    CheckRadioButton(d, IDC_RWO_AS_DESIGNED, IDC_RWO_FIT_HEIGHT, IDC_RWO_FIT_HEIGHT);
    ClickButton(d, IDC_RWO_FIT_HEIGHT);
    fitWindowDisabled = !IsWindowEnabled(GetDlgItem(d, IDC_RWO_FIT_WINDOW));
    customForced = IsDlgButtonChecked(d, IDC_RWO_CUSTOM) == BST_CHECKED;
    SetDlgItemTextA(d, IDC_RWO_MAGNIFICATION, "5");
    ClickButton(d, IDOK);
    stayed = IsWindow(d) != FALSE;
    shownInDialog = TakeShownMessages();
    SetDlgItemTextA(d, IDC_RWO_MAGNIFICATION, "120");
    ClickButton(d, IDOK);
  });
  SendCommand(*window, CM_REPORT_WINDOW_OPTIONS);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_TRUE(fitWindowDisabled);
  EXPECT_TRUE(customForced);
  EXPECT_TRUE(stayed);
  ASSERT_EQ(1u, shownInDialog.size());
  EXPECT_EQ("MSG5503", shownInDialog[0]);
  EXPECT_EQ(std::vector<std::string>{"MSG5504"}, TakeShownMessages());
  EXPECT_EQ(0, window->Options().fitPageHeight);
  EXPECT_EQ(75, window->Options().magnification);
  EXPECT_EQ(75, window->ZoomPercent());
  EXPECT_EQ(0, settings_->GetInt(kWindowPage));

  // Fit Window alone applies without a question or a rerun.
  owl::Dialog::SetModalSeam([](owl::Dialog& dialog) {
    CheckRadioButton(dialog.Handle(), IDC_RWO_FIT_WINDOW, IDC_RWO_CUSTOM, IDC_RWO_FIT_WINDOW);
    ClickButton(dialog.Handle(), IDC_RWO_FIT_WINDOW);
    ClickButton(dialog.Handle(), IDOK);
  });
  const RecordedPage* first = window->Page(0);
  SendCommand(*window, CM_REPORT_WINDOW_OPTIONS);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_TRUE(TakeShownMessages().empty());
  EXPECT_EQ(1, window->Options().zoomToFit);
  EXPECT_EQ(1, settings_->GetInt(kZoomToFit));
  EXPECT_EQ(first, window->Page(0)) << "no rerun";
  EXPECT_EQ(pages, window->Pages().PageCount());
  RECT inner;
  GetClientRect(window->PageView()->Handle(), &inner);
  const ReportSettings& s = window->GetReport()->settings;
  HDC dc = GetDC(window->PageView()->Handle());
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window->PageView()->Handle(), dc);
  EXPECT_EQ(FitZoom(s.PageWidth(), s.PageHeight(), 1000, dpi, dpi, inner.right, inner.bottom, false),
            window->ZoomPercent());
  EXPECT_LT(window->ZoomPercent(), 75) << "a whole page in the window";
}

TEST_F(ReportWindowTest, FittedPageHeightRecordsWindowHighPages) {
  settings_->SetInt(kWindowPage, 1);
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  const Rect& page = window->PageView()->PageRect();
  const Report& report = *window->GetReport();
  // The report's own page comes back after the run.
  EXPECT_EQ(8500, report.settings.PageWidth());
  EXPECT_LT(page.right, report.settings.PageWidth());
  RECT inner;
  GetClientRect(window->PageView()->Handle(), &inner);
  const int pixels = UnitsToPixels(page.bottom, 96, window->ZoomPercent(), 1000);
  EXPECT_NEAR(inner.bottom, pixels, 2) << "the page is as high as the window";
  EXPECT_GE(window->Pages().PageCount(), 2);
}

// Sets the thread's Shift and Ctrl key states that the window and the
// accelerator translation read.
void HoldKeys(bool shift, bool control) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_CONTROL] = control ? 0x80 : 0;
  SetKeyboardState(keys);
}

// The active window's keys: its accelerators (in force while it is active)
// and the keys it handles itself page and zoom.
TEST_F(ReportWindowTest, KeysAndAcceleratorsPageAndZoom) {
  // Window-high pages at 100 %: the customer list takes several.
  settings_->SetInt(kWindowPage, 1);
  settings_->SetInt(kZoomToFit, 0);
  settings_->SetInt(kMagnification, 100);
  settings_->SetInt(kZoomStep, 10);
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  const int pages = window->Pages().PageCount();
  ASSERT_GE(pages, 2);
  SendMessageA(MainWindow().MdiClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window->Handle()), 0);
  PumpMessages();
  HACCEL table = owl::Application::Current()->Accelerators();
  ASSERT_NE(nullptr, table);
  struct Key {
    WPARAM key;
    bool shift, control, accelerator;
    int page, zoom;
  };
  const Key keys[] = {
      {'L', false, true, true, pages - 1, 100},  {'F', false, true, true, 0, 100},
      {'N', false, true, true, 1, 100},          {VK_LEFT, true, false, false, 0, 100},
      {VK_RIGHT, true, false, false, 1, 100},    {'P', false, true, true, 0, 100},
      {VK_RIGHT, false, false, false, 0, 100},  // without Shift it scrolls
      {VK_ADD, false, false, false, 0, 110},     {VK_SUBTRACT, false, false, false, 0, 100},
      {VK_SUBTRACT, false, false, false, 0, 90},
  };
  for (const Key& key : keys) {
    SCOPED_TRACE(key.key);
    HoldKeys(key.shift, key.control);
    MSG msg = {window->Handle(), WM_KEYDOWN, key.key, 0, 0, {0, 0}};
    if (key.accelerator)
      EXPECT_TRUE(TranslateAcceleratorA(window->Handle(), table, &msg));
    else
      SendMessageA(window->Handle(), WM_KEYDOWN, key.key, 0);
    HoldKeys(false, false);
    EXPECT_EQ(key.page, window->Pages().CurrentPage());
    EXPECT_EQ(key.zoom, window->ZoomPercent());
  }
  // Ctrl+G opens Go To Page.
  bool asked = false;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    asked = true;
    ClickButton(dialog.Handle(), IDCANCEL);
  });
  HoldKeys(false, true);
  MSG go = {window->Handle(), WM_KEYDOWN, 'G', 0, 0, {0, 0}};
  EXPECT_TRUE(TranslateAcceleratorA(window->Handle(), table, &go));
  HoldKeys(false, false);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_TRUE(asked);
  // Without the window the frame's table is back.
  window->Destroy();
  PumpMessages();
  EXPECT_NE(table, owl::Application::Current()->Accelerators());
}

// The point of the strip's button for the command, or {-1, -1}.
POINT StripButton(ControlPad& strip, int command) {
  RECT inner;
  GetClientRect(strip.Handle(), &inner);
  for (int y = 0; y < inner.bottom; ++y)
    for (int x = 0; x < inner.right; ++x) {
      const int index = strip.ButtonFromPoint(x, y);
      if (index >= 0 && strip.Model().Item(index).id == command) return POINT{x, y};
    }
  return POINT{-1, -1};
}

// The tool strip's buttons page, and a right click on the page text opens
// Go To Page, on the magnification Report Window Options.
TEST_F(ReportWindowTest, TheStripsButtonsPageAndItsTextsOpenTheirDialogs) {
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  const int pages = window->Pages().PageCount();
  ASSERT_GE(pages, 2);
  ControlPad& strip = *window->Strip();
  struct Press {
    int command;
    int page;
  };
  for (const Press& press : {Press{CM_LAST_PAGE, pages - 1}, Press{CM_FIRST_PAGE, 0}, Press{CM_NEXT_PAGE, 1},
                             Press{CM_PREVIOUS_PAGE, 0}}) {
    const POINT at = StripButton(strip, press.command);
    ASSERT_GE(at.x, 0) << press.command;
    SendMessageA(strip.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(strip.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(press.page, window->Pages().CurrentPage()) << press.command;
  }
  std::vector<std::string> captions;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    char text[64] = "";
    GetWindowTextA(dialog.Handle(), text, sizeof text);
    captions.push_back(text);
    ClickButton(dialog.Handle(), IDCANCEL);
  });
  for (int id : {kReportPageText, kReportMagnification}) {
    HWND control = GetDlgItem(strip.Handle(), id);
    ASSERT_NE(nullptr, control) << id;
    RECT box;
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, strip.Handle(), reinterpret_cast<POINT*>(&box), 2);
    strip.MouseActivateAt(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}, WM_RBUTTONDOWN);
    PumpMessages();
  }
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ((std::vector<std::string>{"Go To Page", "Report Window Options"}), captions);
}

// While the third record is read: the caption says the report runs, a close
// is refused with message 50, and Esc stops the run.
class StoppingWindow : public FMReportWindow {
 public:
  using FMReportWindow::FMReportWindow;
  void ShowRecordCount(int32_t count) override {
    FMReportWindow::ShowRecordCount(count);
    if (count != 3) return;
    captionWhileRunning = GetCaption();
    SendMessageA(Handle(), WM_CLOSE, 0, 0);
    closeRefused = IsWindow(Handle()) != FALSE;
    shownWhileRunning = TakeShownMessages();
    SendMessageA(Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  }
  std::string captionWhileRunning;
  bool closeRefused = false;
  std::vector<std::string> shownWhileRunning;
};

TEST_F(ReportWindowTest, EscStopsTheRunAndKeepsTheRecordedPage) {
  std::unique_ptr<Report> report = manager_->SelectReport(kReportActionDisplay, 0, "CUSTLIST", nullptr);
  ASSERT_TRUE(report);
  Report* running = report.get();
  auto* window = new StoppingWindow(&MainWindow(), std::move(report), manager_.get(), printer_.get());
  ASSERT_NE(nullptr, owl::Application::Current()->MakeWindow(window));
  for (int i = 0; window->RunState() != kRunStateDone && i < 200; ++i) {
    PumpMessages();
    Sleep(10);
  }
  ASSERT_EQ(kRunStateDone, window->RunState());
  EXPECT_EQ("Customers by State  - processing report", window->captionWhileRunning);
  EXPECT_TRUE(window->closeRefused);
  EXPECT_EQ(std::vector<std::string>{"MSG50"}, window->shownWhileRunning);
  EXPECT_EQ(kRunStopped, running->RunResult());
  EXPECT_EQ("Customers by State", window->GetCaption());
  ASSERT_EQ(1, window->Pages().PageCount()) << "the page being recorded when Esc came";
  EXPECT_EQ(0, window->Pages().CurrentPage());
  EXPECT_NE(nullptr, window->Page(0));
  EXPECT_EQ("  page 1 of 1", StripPageText(*window));
}

TEST_F(ReportWindowTest, PrintPageMakesAOnePageJobOfTheShownPage) {
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  ASSERT_GE(window->Pages().PageCount(), 2);
  SendCommand(*window, CM_NEXT_PAGE);
  SendCommand(*window, CM_PRINT_PAGE);
  EXPECT_FALSE(window->IsPrintingPages());
  const std::string job = TestPrinter::LastJob();
  ASSERT_FALSE(job.empty());
  EXPECT_EQ("1", Dsc(job, "%%Pages:"));
  const std::string text = PageText(TestPrinter::JobFile(), 1);
  EXPECT_NE(std::string::npos, text.find("Page 2")) << text;
  EXPECT_EQ(std::string::npos, text.find("Page 1")) << text;
  EXPECT_EQ("  page 2 of " + std::to_string(window->Pages().PageCount()), StripPageText(*window));

  // Print Report runs the whole report again on the printer; the recorded
  // pages stay as they were.
  const int shown = window->Pages().PageCount();
  TestPrinter::ClearJob();
  SendCommand(*window, CM_PRINT_REPORT_AGAIN);
  const std::string whole = TestPrinter::LastJob();
  EXPECT_EQ("Customers by State", Dsc(whole, "%%Title:"));
  EXPECT_EQ(std::to_string(printer_->GetPageCount()), Dsc(whole, "%%Pages:"));
  EXPECT_EQ(shown, window->Pages().PageCount());
  EXPECT_EQ(1, window->Pages().CurrentPage());
}

TEST_F(ReportWindowTest, PageFilesGoWithTheWindow) {
  AsDesigned(75);
  settings_->SetInt(kStoreOnDisk, 1);
  FMReportWindow* window = Display();
  ASSERT_NE(nullptr, window);
  std::vector<std::string> files;
  for (int i = 0; i < window->Pages().PageCount(); ++i) {
    const RecordedPage* page = window->Page(i);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(page->IsFile());
    const std::string name = page->Path().substr(page->Path().find_last_of('\\') + 1);
    EXPECT_EQ(0u, name.find("MF")) << name;
    EXPECT_TRUE(Exists(page->Path()));
    files.push_back(page->Path());
  }
  ASSERT_FALSE(files.empty());
  // Pages held by this running copy survive another copy's start.
  RemoveStalePageFiles();
  for (const std::string& file : files) EXPECT_TRUE(Exists(file)) << file;
  // A rerun frees the old pages with their files: no file is left over.
  EXPECT_EQ(static_cast<int>(files.size()), CountPageFiles());
  SendCommand(*window, CM_RUN_REPORT);
  PumpMessages();
  std::vector<std::string> rerun;
  for (int i = 0; i < window->Pages().PageCount(); ++i) rerun.push_back(window->Page(i)->Path());
  EXPECT_EQ(static_cast<int>(rerun.size()), CountPageFiles());
  SendMessageA(MainWindow().MdiClientHandle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window->Handle()), 0);
  PumpMessages();
  EXPECT_EQ(nullptr, Window());
  for (const std::string& file : rerun) EXPECT_FALSE(Exists(file)) << file;
  EXPECT_EQ(0, CountPageFiles());
}

TEST_F(ReportWindowTest, PageFilesOfAKilledCopyGoAtTheNextStart) {
  const std::string list = Dir().File("held-pages.txt");
  std::filesystem::remove(list);
  char module[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, module, sizeof module);
  std::string command = "\"" + std::string(module) + "\" hold-pages \"" + list + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // Wine starts the copy through its Unix launcher: no process handle comes
  // back (see RunningCopy.h); the copy writes its id instead.
  ASSERT_TRUE(
      CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  std::vector<std::string> files;
  DWORD copyId = 0;
  for (int i = 0; i < 3000 && files.empty(); ++i) {
    std::ifstream in(list);
    std::string line;
    std::vector<std::string> read;
    while (std::getline(in, line)) read.push_back(line);
    if (read.size() >= 2 && read.back() == "ready") {
      copyId = static_cast<DWORD>(std::stoul(read.front()));
      files.assign(read.begin() + 1, read.end() - 1);
    }
    if (files.empty()) Sleep(10);
  }
  ASSERT_EQ(2u, files.size());
  for (const std::string& file : files) EXPECT_TRUE(Exists(file)) << file;
  // While the copy runs its pages stay.
  RemoveStalePageFiles();
  for (const std::string& file : files) EXPECT_TRUE(Exists(file)) << file;
  HANDLE copy = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, copyId);
  ASSERT_NE(nullptr, copy) << GetLastError();
  ASSERT_TRUE(TerminateProcess(copy, 9)) << GetLastError();
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(copy, 10000));
  CloseHandle(copy);
  for (const std::string& file : files) EXPECT_TRUE(Exists(file)) << "a killed copy leaves " << file;
  EXPECT_GE(RemoveStalePageFiles(), 2);
  for (const std::string& file : files) EXPECT_FALSE(Exists(file)) << file;
}

// A copy starting while a page is recorded on disk, or just after, leaves
// the page whole: its file is held from the start of the recording.
TEST(RecordedPageTest, AStartWhileAPageIsRecordedLeavesItsFile) {
  auto page = std::make_unique<RecordedPage>();
  HDC dc = page->Begin(true);
  ASSERT_NE(nullptr, dc);
  ASSERT_TRUE(page->IsFile());
  const std::string path = page->Path();
  RemoveStalePageFiles();
  EXPECT_TRUE(Exists(path)) << "while recording";
  TextOutA(dc, 10, 10, "kept", 4);
  ASSERT_TRUE(page->End(dc));
  RemoveStalePageFiles();
  ASSERT_TRUE(Exists(path)) << "after the recording";
  HMETAFILE played = page->Acquire();
  ASSERT_NE(nullptr, played);
  EXPECT_GT(GetMetaFileBitsEx(played, 0, nullptr), 0u);
  page->Release(played);
  page.reset();
  EXPECT_FALSE(Exists(path)) << "the page takes its file with it";
}

}  // namespace

// The other copy of PageFilesOfAKilledCopyGoAtTheNextStart: records two
// pages on disk, lists their files and waits to be killed.
int HoldPageFiles(const char* listFile) {
  std::vector<std::unique_ptr<RecordedPage>> pages;
  std::ofstream out(listFile);
  out << GetCurrentProcessId() << "\n";
  for (int i = 0; i < 2; ++i) {
    auto page = std::make_unique<RecordedPage>();
    HDC dc = page->Begin(true);
    if (!dc) return 1;
    TextOutA(dc, 10, 10, "held", 4);
    if (!page->End(dc)) return 1;
    out << page->Path() << "\n";
    pages.push_back(std::move(page));
  }
  out << "ready\n";
  out.close();
  Sleep(60000);
  return 0;
}
