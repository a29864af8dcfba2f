// The sample customer form on the desktop: its "&Form" popup in the frame's
// menu bar while it is active, the items enabled by its state, its context
// menu, the accelerators and help context it brings, F6 between the form
// and its embedded order list, and the popup leaving the bar when the form
// closes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/toolstrip/ControlPad.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "designs/DxTemplate.h"
#include "designs/FormDesign.h"
#include "designs/FormsRecord.h"
#include "tests/db/SalesDatabase.h"
#include "designs/CreateInfo.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDef.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "samples/SampleDesigns.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/help/HelpManager.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/designs/DesignFixture.h"
#include "tests/services/ScreenImage.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SalesForms.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

constexpr int kFormPosition = 4;

struct Item {
  std::string text;
  UINT id;
};

std::vector<Item> ItemsOf(HMENU menu) {
  std::vector<Item> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = "";
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    items.push_back({text, GetSubMenu(menu, i) ? 0u : GetMenuItemID(menu, i)});
  }
  return items;
}

void ExpectItems(const std::vector<Item>& expected, const std::vector<Item>& items) {
  ASSERT_EQ(expected.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(expected[i].text, items[i].text) << i;
    EXPECT_EQ(expected[i].id, items[i].id) << i;
  }
}

bool Grey(HMENU menu, UINT command) { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0; }
bool Ticked(HMENU menu, UINT command) {
  return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// The context menu's items, read from inside its loop by a thread timer;
// then the menu is closed.
std::vector<Item> contextItems;
bool contextUpdateGrey = false;
VOID CALLBACK ReadContextMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  HWND window = FindWindowA("#32768", nullptr);
  HMENU menu = window ? reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0)) : nullptr;
  if (menu) {
    contextItems = ItemsOf(menu);
    contextUpdateGrey = Grey(menu, CM_UPDATE_RECORD);
  }
  EndMenu();
}

// The screen while the dropped popup shows.
std::string shotPath;
VOID CALLBACK ShootMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  GdiFlush();
  ScreenImage image;
  if (image.Capture()) image.WritePng(shotPath);
  EndMenu();
}

class FormMenusTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    StartWithSample();
    ASSERT_NE(nullptr, openDatabase);
    ShowWindow(Frame()->Handle(), SW_SHOW);
  }

  Form* Open(const char* id) {
    Frame()->OpenFormById(1, 0, id);
    Pump();
    return ActiveForm(Frame());
  }
  HMENU Bar() const { return GetMenu(Frame()->Handle()); }
  int FormMenus() const {
    int count = 0;
    for (int i = 0; i < GetMenuItemCount(Bar()); ++i)
      if (MenuText(i) == "&Form") ++count;
    return count;
  }
  // The "&Form" popup as the frame prepares it when the user drops it.
  HMENU DropFormMenu() {
    HMENU popup = GetSubMenu(Bar(), kFormPosition);
    SendMessageA(Frame()->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), kFormPosition);
    return popup;
  }
  // A key as the message loop sees it, on the window with the focus.
  bool Key(UINT vk) {
    MSG msg = {GetFocus(), WM_KEYDOWN, vk, 0, 0, {0, 0}};
    bool taken = app_->ProcessAppMsg(msg);
    Pump();
    return taken;
  }
  void Close(Form* form) {
    SendMessageA(GetParent(form->Handle()), WM_CLOSE, 0, 0);
    Pump();
  }
};

TEST_F(FormMenusTest, TheActiveFormsPopupJoinsTheMenuBarAndLeavesWhenItCloses) {
  ASSERT_EQ(0, FormMenus());
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ASSERT_EQ("&Form", MenuText(kFormPosition));
  HMENU popup = GetSubMenu(Bar(), kFormPosition);
  std::vector<Item> items = ItemsOf(popup);
  const std::vector<Item> expected = {
      {"&Search...\tCtrl+S", CM_SEARCH_RECORD},
      {"&Next\tCtrl+N", CM_NEXT_RECORD},
      {"&Previous\tCtrl+P", CM_PREVIOUS_RECORD},
      {"&First\tCtrl+F", CM_FIRST_RECORD},
      {"&Last\tCtrl+L", CM_LAST_RECORD},
      {"F&ilter...", CM_FILTER},
      {"N&ew\tIns", CM_NEW_RECORD},
      {"&Update\tEnter", CM_UPDATE_RECORD},
      {"&Cancel\tEsc", CM_CANCEL_RECORD},
      {"&Delete\tCtrl+D", CM_DELETE_RECORD},
      {"P&rint Record\tF8", CM_PRINT_RECORD},
      {"Ne&w Page\tCtrl+F8", CM_NEW_PAGE},
      {"&Close Report", CM_CLOSE_REPORT},
      {"&Attach Report", 0},
      {"I&mport...", CM_IMPORT},
      {"E&xport...", CM_EXPORT},
      {"Form Lin&ks...", CM_FORM_LINKS},
      {"Run Dia&gnostics", CM_RUN_DIAGNOSTICS},
      {"Desi&gn Mode", CM_DESIGN_MODE},
  };
  ExpectItems(expected, items);
  ExpectItems(
      {{"&Attach Report...", CM_ATTACH_REPORT}, {"&Design Attached Report", CM_DESIGN_ATTACHED_REPORT}},
      ItemsOf(GetSubMenu(popup, 13)));
  EXPECT_EQ("&Options", MenuText(kFormPosition + 1));

  // A second form takes the place of the first: still one "&Form".
  Form* orders = Open(kSampleOrderForm);
  ASSERT_NE(nullptr, orders);
  EXPECT_EQ(1, FormMenus());
  EXPECT_EQ(popup, GetSubMenu(Bar(), kFormPosition));
  Close(orders);
  EXPECT_EQ(1, FormMenus());
  Close(form);
  EXPECT_EQ(0, FormMenus());
  EXPECT_EQ("&Options", MenuText(kFormPosition));
}

TEST_F(FormMenusTest, ItemsFollowTheRecordThePermissionsAndTheNewRecordMode) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  HMENU popup = DropFormMenu();
  // Nothing changed yet: no Update, no Cancel; the record can be moved.
  EXPECT_TRUE(Grey(popup, CM_UPDATE_RECORD));
  EXPECT_TRUE(Grey(popup, CM_CANCEL_RECORD));
  EXPECT_FALSE(Grey(popup, CM_NEXT_RECORD));
  EXPECT_FALSE(Grey(popup, CM_DELETE_RECORD));
  EXPECT_FALSE(Grey(popup, CM_ATTACH_REPORT));
  // The sample customer form prints through its attached report; none is
  // open yet. It holds its exchange template.
  EXPECT_FALSE(Grey(popup, CM_PRINT_RECORD));
  EXPECT_TRUE(Grey(popup, CM_CLOSE_REPORT));
  EXPECT_FALSE(Grey(popup, CM_IMPORT));
  EXPECT_FALSE(Grey(popup, CM_EXPORT));
  // Without an attached report there is nothing to print a record with.
  const std::string attached = form->Def().reportId;
  form->Def().reportId.clear();
  popup = DropFormMenu();
  EXPECT_TRUE(Grey(popup, CM_PRINT_RECORD));
  form->Def().reportId = attached;

  // The user types into the name: Update and Cancel, and no New or Delete.
  ASSERT_GT(form->Controls().size(), 1u);
  SetWindowTextA(form->Controls()[1]->Handle(), "Changed Company");
  ASSERT_TRUE(form->RecordChanged());
  popup = DropFormMenu();
  EXPECT_FALSE(Grey(popup, CM_UPDATE_RECORD));
  EXPECT_FALSE(Grey(popup, CM_CANCEL_RECORD));
  EXPECT_TRUE(Grey(popup, CM_NEW_RECORD));
  EXPECT_TRUE(Grey(popup, CM_DELETE_RECORD));
  SendMessageA(form->Handle(), WM_COMMAND, CM_CANCEL_RECORD, 0);
  ASSERT_FALSE(form->RecordChanged());

  // Adding and deleting denied: no New, no Delete.
  form->Def().permissions = kDenyAdding | kDenyDeleting;
  popup = DropFormMenu();
  EXPECT_TRUE(Grey(popup, CM_NEW_RECORD));
  EXPECT_TRUE(Grey(popup, CM_DELETE_RECORD));
  EXPECT_FALSE(Grey(popup, CM_NEXT_RECORD));
}

TEST_F(FormMenusTest, TheRightButtonOpensTheRunContextMenuWithOneModeTicked) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  SendMessageA(form->Handle(), WM_COMMAND, CM_NEW_DUP_NON_KEY, 0);
  EXPECT_EQ(2, form->NewRecordMode());
  contextItems.clear();
  UINT_PTR timer = SetTimer(nullptr, 0, 100, ReadContextMenu);
  SendMessageA(form->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 200));
  KillTimer(nullptr, timer);
  ASSERT_FALSE(contextItems.empty());
  EXPECT_EQ("&Search...\tCtrl+S", contextItems.front().text);
  EXPECT_TRUE(contextUpdateGrey);
  HMENU shared = SharedDataMenu();
  ASSERT_NE(nullptr, shared);
  HMENU modes = nullptr;
  for (int i = 0; i < GetMenuItemCount(GetSubMenu(shared, 2)); ++i)
    if (HMENU sub = GetSubMenu(GetSubMenu(shared, 2), i)) modes = sub;
  ASSERT_NE(nullptr, modes);
  std::vector<bool> ticks;
  for (UINT command : {CM_NEW_BLANK, CM_NEW_DUP_SELECTED, CM_NEW_DUP_NON_KEY, CM_NEW_DUP_ALL})
    ticks.push_back(Ticked(modes, command));
  EXPECT_EQ((std::vector<bool>{false, false, true, false}), ticks);
}

TEST_F(FormMenusTest, ActivationBringsTheFormsKeysAndHelpAndDesignModeItsOwn) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  EXPECT_EQ(form, app_->KBHandler());
  EXPECT_EQ(11u, app_->Help()->CurrentContext());
  // Design Mode: the design popup takes the place of the run popup and the
  // status bar says so.
  HMENU run = GetSubMenu(Bar(), kFormPosition);
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  ASSERT_TRUE(form->DesignMode());
  EXPECT_EQ(1, FormMenus());
  EXPECT_EQ(GetSubMenu(SharedDataMenu(), 1), GetSubMenu(Bar(), kFormPosition));
  EXPECT_STREQ("DESIGN", app_->StatusBar()->Layout().Text(2));
  EXPECT_EQ(14u, app_->Help()->CurrentContext());
  EXPECT_EQ(nullptr, app_->KBHandler());
  // In design mode Delete is the designer's.
  ACCEL keys[64];
  int count = CopyAcceleratorTableA(app_->Accelerators(), keys, 64);
  bool deleteKey = false;
  for (int i = 0; i < count; ++i) deleteKey |= keys[i].key == VK_DELETE && keys[i].cmd == CM_DELETE_CONTROLS;
  EXPECT_TRUE(deleteKey);

  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_DESIGN_MODE, 0);
  ASSERT_FALSE(form->DesignMode());
  EXPECT_EQ(run, GetSubMenu(Bar(), kFormPosition));
  const char* pane = app_->StatusBar()->Layout().Text(2);
  EXPECT_TRUE(pane == nullptr || *pane == '\0');
  EXPECT_EQ(form, app_->KBHandler());

  // Another desktop window takes over: the form's keys and help go.
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_TABLES_WINDOW, 0);
  Pump();
  EXPECT_EQ(0, FormMenus());
  EXPECT_NE(form, app_->KBHandler());
  EXPECT_NE(11u, app_->Help()->CurrentContext());
}

TEST_F(FormMenusTest, F6MovesTheKeyboardToTheEmbeddedListAndBack) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ASSERT_EQ(1u, form->EmbeddedLists().size());
  ScrollForm* list = form->EmbeddedLists()[0];
  ASSERT_NE(nullptr, list->Handle());
  HWND first = GetFocus();
  ASSERT_TRUE(IsChild(form->Handle(), first));
  EXPECT_FALSE(IsChild(list->Handle(), first));

  EXPECT_TRUE(Key(VK_F6));
  EXPECT_EQ(0, form->ActivePane());
  HWND focus = GetFocus();
  EXPECT_TRUE(focus == list->Handle() || IsChild(list->Handle(), focus));
  // The form's popup is grey while the list has the keyboard.
  EXPECT_TRUE(GetMenuState(Bar(), kFormPosition, MF_BYPOSITION) & MF_GRAYED);

  // The list's own keys hand F6 to it; it passes the command to its form.
  SendMessageA(list->Handle(), WM_COMMAND, CM_EDIT_FORM, 0);
  Pump();
  EXPECT_EQ(-1, form->ActivePane());
  EXPECT_EQ(first, GetFocus());
  EXPECT_FALSE(GetMenuState(Bar(), kFormPosition, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(FormMenusTest, TheFormSitsUnderItsToolStripOrFillsTheHostWithoutIt) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ASSERT_NE(nullptr, form->Toolbar());
  HWND host = GetParent(form->Handle());
  HWND strip = form->Toolbar()->Handle();
  auto placeOf = [](HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  RECT inner;
  GetClientRect(host, &inner);
  RECT pad = placeOf(strip);
  RECT body = placeOf(form->Handle());
  EXPECT_TRUE(IsWindowVisible(strip));
  EXPECT_EQ(0, pad.top);
  EXPECT_EQ(inner.right, pad.right - pad.left);
  EXPECT_EQ(pad.bottom, body.top);
  EXPECT_EQ(inner.bottom, body.bottom);

  // Without its tool strip the form takes the whole host.
  form->SetOptions(kOptNoToolbar, true);
  SetWindowPos(host, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  GetClientRect(host, &inner);
  body = placeOf(form->Handle());
  EXPECT_FALSE(IsWindowVisible(strip));
  EXPECT_EQ(0, body.top);
  EXPECT_EQ(inner.bottom, body.bottom);
  EXPECT_EQ(inner.right, body.right);

  form->SetOptions(kOptNoToolbar, false);
  SetWindowPos(host, nullptr, 0, 0, 520, 420, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_TRUE(IsWindowVisible(strip));
  EXPECT_EQ(placeOf(strip).bottom, placeOf(form->Handle()).top);
}

TEST_F(FormMenusTest, ScreenshotWithTheFormMenuDropped) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  HWND frame = Frame()->Handle();
  RECT item;
  ASSERT_TRUE(GetMenuItemRect(frame, Bar(), kFormPosition, &item));
  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  HiliteMenuItem(frame, Bar(), kFormPosition, MF_BYPOSITION | MF_HILITE);
  HMENU popup = DropFormMenu();
  shotPath = std::string(TAVRIN_SCREENSHOT_DIR) + "/form-menu-screen.png";
  UINT_PTR timer = SetTimer(nullptr, 0, 300, ShootMenu);
  TrackPopupMenu(popup, TPM_LEFTBUTTON, item.left, item.bottom, 0, frame, nullptr);
  KillTimer(nullptr, timer);
  HiliteMenuItem(frame, Bar(), kFormPosition, MF_BYPOSITION | MF_UNHILITE);
  FILE* shot = fopen(shotPath.c_str(), "rb");
  EXPECT_NE(nullptr, shot);
  if (shot) fclose(shot);
}

// The sales database's customers: no field is required, so the form can add.
class FormMenusSalesTest : public FormMenusTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeSalesWithDesigns(
        HostPathOf("SALES"), {Names("NAMES", nullptr).get(), Names("CITIES", "CITY").get()}));
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\nUpdateRecord=0\r\n",
              WindowsPathOf("SALES\\SALES").c_str());
    ASSERT_NE(nullptr, openDatabase);
  }
  static std::unique_ptr<FormDesign> Names(const char* id, const char* sort) {
    auto form = std::make_unique<FormDesign>();
    form->def.id = id;
    form->def.description = id;
    form->def.windowStyle = WS_CHILD | WS_VISIBLE;
    form->def.viewSpec = FixtureView("CUSTOMER", "CUSTNO,NAME,CITY", sort);
    form->def.options = 1;
    form->controls.push_back(FixtureControl(kControlEdit, "CUSTNO", "Number:", 60, 12, 0, 0, 1));
    form->controls.push_back(FixtureControl(kControlEdit, "NAME", "Name:", 60, 28, 200, 0, 1));
    return form;
  }
};

TEST_F(FormMenusSalesTest, NewIsOfferedUntilAddingIsDeniedOrTheRecordChanges) {
  Form* form = Open("NAMES");
  ASSERT_NE(nullptr, form);
  HMENU popup = DropFormMenu();
  EXPECT_FALSE(Grey(popup, CM_NEW_RECORD));
  EXPECT_FALSE(Grey(popup, CM_DELETE_RECORD));
  form->Def().permissions = kDenyAdding;
  popup = DropFormMenu();
  EXPECT_TRUE(Grey(popup, CM_NEW_RECORD));
  EXPECT_FALSE(Grey(popup, CM_DELETE_RECORD));
  form->Def().permissions = 0;
  SetWindowTextA(form->Controls()[1]->Handle(), "Someone Else");
  popup = DropFormMenu();
  EXPECT_TRUE(Grey(popup, CM_NEW_RECORD));
  EXPECT_FALSE(Grey(popup, CM_UPDATE_RECORD));
  // Storing the change is the record cycle's: the test leaves nothing to store.
  SendMessageA(form->Handle(), WM_COMMAND, CM_CANCEL_RECORD, 0);
}

// Only a running import used to keep the form open: an export lost its form
// under it.
TEST_F(FormMenusSalesTest, AFormStaysOpenWhileItsExportRuns) {
  Form* form = Open("NAMES");
  ASSERT_NE(nullptr, form);
  DxTemplate& exchange = form->ExchangeTemplate();
  exchange.recordFormat = 2;
  exchange.fieldNames = "CUSTNO,NAME";
  exchange.widths = {6, 20};
  const std::string file = WindowsPathOf("names.dx");
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    SetDlgItemTextA(dialog.Handle(), IDC_DX_OUT_FILE, file.c_str());
    SendMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
  });
  SendMessageA(form->Handle(), WM_COMMAND, CM_EXPORT, 0);
  // The export starts from its own posted message and then runs a record
  // at each idle pass.
  for (int i = 0; i < 200 && form->ProcessMode() == 0; ++i) Pump();
  owl::Dialog::SetModalSeam(nullptr);
  ASSERT_NE(0, form->ProcessMode());
  // Everything that moves records or closes waits for the export.
  HMENU popup = DropFormMenu();
  EXPECT_TRUE(Grey(popup, CM_NEXT_RECORD));
  EXPECT_TRUE(Grey(popup, CM_EXPORT));
  HWND host = GetParent(form->Handle());
  boxes_.clear();
  SendMessageA(host, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(Shown("This form cannot be closed while a data exchange process is running."));
  EXPECT_TRUE(IsWindow(host));
  for (int i = 0; i < 2000 && form->ProcessMode() != 0; ++i) {
    Pump();
    while (app_->IdleAction()) Pump();
  }
  ASSERT_EQ(0, form->ProcessMode());
  SendMessageA(host, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(host));
}

TEST_F(FormMenusSalesTest, AViewInAnOrderOfItsOwnNeitherAddsNorDeletes) {
  Form* form = Open("CITIES");
  ASSERT_NE(nullptr, form);
  for (int step = 0; step < 200 && !form->IsViewReady(); ++step) {
    app_->IdleAction();
    Pump();
  }
  ASSERT_TRUE(form->IsViewReady());
  // The sort is over at the form's next poll.
  for (DWORD until = GetTickCount() + 3000; GetTickCount() < until && form->ProcessMode() != 0;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  ASSERT_EQ(0, form->ProcessMode());
  HMENU popup = DropFormMenu();
  EXPECT_TRUE(Grey(popup, CM_NEW_RECORD));
  EXPECT_TRUE(Grey(popup, CM_DELETE_RECORD));
  EXPECT_FALSE(Grey(popup, CM_NEXT_RECORD));
}

}  // namespace
#endif
