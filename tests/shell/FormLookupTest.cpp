// Finding values and records from the sample database's forms: the lookup
// command on a field that leads to a linked table opens its lookup window
// and the chosen record fills the field; on a date field it opens the
// calendar; the Search command opens the form's search window, and the
// customer found there is the one the form shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/Date.h"
#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "designs/DesignHeader.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDesign.h"
#include "forms/lookups/FormLookups.h"
#include "designs/FormsRecord.h"
#include "designs/ListDesign.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleDesktop.h"
#include "tests/services/UserInput.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

class FormLookupTest : public SampleDesktopTest {
 protected:
  void SetUp() override {
    SampleDesktopTest::SetUp();
    StartOnSampleCopy();
    ASSERT_NE(nullptr, openDatabase);
  }

  Form* OpenById(const char* id) {
    Frame()->OpenFormById(1, 0, id);
    Pump();
    return LastForm(Frame());
  }
  // The order form's lines are entered in its lines' edit form; opened
  // here on the desktop by itself, over the lines table.
  Form* OpenOrderLineForm() {
    int version = 0;
    std::unique_ptr<FormDesign> order = StoredForm("ORDFORM", &version);
    if (!order || order->embeddedLists.empty() || !order->embeddedLists[0].list->editForm) return nullptr;
    std::unique_ptr<FormDesign> lines = std::move(order->embeddedLists[0].list->editForm);
    lines->def.options = kOptTopLevel;
    lines->def.windowStyle = WS_CHILD | WS_VISIBLE;
    return OpenDesign(std::move(lines), version);
  }
  // What Ctrl+Up or Ctrl+S does: the frame hands the command to the form.
  void Command(int id) {
    SendMessageA(Frame()->Handle(), WM_COMMAND, id, 0);
    Pump();
  }
  void Click(owl::Window& window, int id) {
    SendMessageA(window.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window.Handle(), id)));
    Pump();
  }
  // Storing a record is not built yet: the changed record is dropped, as
  // the user may, so that the desktop closes.
  static void DropChangedRecord(Form& form) { form.DoRecordCommand(CM_CANCEL_RECORD, 0); }
  // The position and a field of each record of a sample table, apart from
  // the program's own tables.
  std::vector<std::pair<int32_t, std::string>> Records(const char* table, const char* field, int index) {
    std::vector<std::pair<int32_t, std::string>> rows;
    BtrieveTable records(openDatabase->GetDictionary(), table);
    if (records.Open(0) != 0 || records.SetIndex(index) != 0) return rows;
    int32_t position = -1;
    for (int status = records.Get(btr::kOpGetFirst, &position); status == 0;
         status = records.Get(btr::kOpGetNext, &position))
      rows.emplace_back(position, records.FindField(field)->TextOf());
    records.Close();
    return rows;
  }
};

TEST_F(FormLookupTest, TheProductLookupOfAnOrderLineFillsTheProductAndItsDescription) {
  Form* form = OpenOrderLineForm();
  ASSERT_NE(nullptr, form);
  FormControl* product = ControlFor(form, "PRODNO");
  FormControl* description = ControlFor(form, "PROD.DESCRIPT");
  ASSERT_NE(nullptr, product);
  ASSERT_NE(nullptr, description);
  const std::string before = WindowText(product->Handle());
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(nullptr, form->Lookups()->LookupWindowOf(*product));

  // A quantity typed before the lookup and not stored yet.
  FormControl* quantity = ControlFor(form, "QTY");
  ASSERT_NE(nullptr, quantity);
  SetWindowTextA(quantity->Handle(), "977");
  SendMessageA(quantity->Handle(), EM_SETMODIFY, TRUE, 0);

  SetFocus(product->Handle());
  Command(CM_LOOKUP);
  ScrollForm* lookup = form->Lookups()->LookupWindowOf(*product);
  ASSERT_NE(nullptr, lookup);
  EXPECT_TRUE(IsWindowVisible(lookup->Handle()));
  EXPECT_EQ("Lookup Product:", WindowText(lookup->Handle()));
  // It opens on the line's product.
  auto products = Records("PRODUCT", "PRODNO", 0);
  ASSERT_GE(products.size(), 2u);
  int32_t current = static_cast<int32_t>(SendMessageA(lookup->Grid(), SWM_GETCURKEY, 0, 0));
  ASSERT_NE(kNoKey, current);
  auto other = products.front().second == before ? products.back() : products.front();
  for (const auto& row : products) {
    if (row.first == current) {
      EXPECT_EQ(before, row.second);
    }
  }

  SendMessageA(lookup->Grid(), SWM_SELECT, 1, other.first);
  Pump();
  Screenshot("lookup-window-screen.png");
  SetFocus(lookup->Grid());
  Click(*lookup, IDOK);
  EXPECT_FALSE(IsWindowVisible(lookup->Handle()));
  EXPECT_EQ(other.second, WindowText(product->Handle()));
  auto descriptions = Records("PRODUCT", "DESCRIPT", 0);
  std::string chosen;
  for (const auto& row : descriptions)
    if (row.first == other.first) chosen = row.second;
  EXPECT_EQ(chosen, WindowText(description->Handle()));
  EXPECT_EQ("977", WindowText(quantity->Handle()));
  EXPECT_TRUE(form->RecordChanged());
  EXPECT_EQ(product->Handle(), GetFocus());

  // Cancelled, the lookup leaves the field and the linked fields as they were.
  auto third =
      products[products.size() / 2].first == other.first ? products[1] : products[products.size() / 2];
  Command(CM_LOOKUP);
  EXPECT_TRUE(IsWindowVisible(lookup->Handle()));
  SendMessageA(lookup->Grid(), SWM_SELECT, 1, third.first);
  Pump();
  Click(*lookup, IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(lookup->Handle()));
  EXPECT_EQ(other.second, WindowText(product->Handle()));
  EXPECT_EQ(chosen, WindowText(description->Handle()));
  DropChangedRecord(*form);
}

TEST_F(FormLookupTest, TheSearchWindowFindsACustomerByNameAndTheFormShowsIt) {
  Form* form = OpenById("CUSTFORM");
  ASSERT_NE(nullptr, form);
  ScrollForm* search = form->Lookups()->SearchWindow();
  ASSERT_NE(nullptr, search);
  EXPECT_FALSE(IsWindowVisible(search->Handle()));
  FormControl* name = ControlFor(form, "NAME");
  ASSERT_NE(nullptr, name);
  auto byName = Records("CUSTOMER", "NAME", 1);
  ASSERT_GE(byName.size(), 3u);
  const std::string first = WindowText(name->Handle());
  // Typing the first word of the last name by name finds the first name
  // that starts with it (a blank would start the next key part).
  const std::string last = byName.back().second;
  const std::string word = last.substr(0, last.find_first_of(" ,"));
  std::pair<int32_t, std::string> wanted{-1, ""};
  for (auto it = byName.begin(); it != byName.end() && wanted.first < 0; ++it)
    if (it->second.compare(0, word.size(), word) == 0) wanted = *it;
  ASSERT_NE(first, wanted.second);

  Command(CM_SEARCH_RECORD);
  EXPECT_TRUE(IsWindowVisible(search->Handle()));
  EXPECT_EQ("Search", WindowText(search->Handle()));
  ASSERT_NE(nullptr, search->SearchEdit());
  EXPECT_EQ(search->SearchEdit(), GetFocus());
  SetWindowTextA(search->SearchEdit(), word.c_str());
  Click(*search, IDOK);
  EXPECT_EQ(wanted.first, static_cast<int32_t>(SendMessageA(search->Grid(), SWM_GETCURKEY, 0, 0)));
  Screenshot("search-window-screen.png");
  SetFocus(search->Grid());
  Click(*search, IDOK);
  EXPECT_FALSE(IsWindowVisible(search->Handle()));
  EXPECT_EQ(wanted.second, WindowText(name->Handle()));
  EXPECT_EQ(wanted.second, form->View()->FindField("NAME")->TextOf());

  // The command shows it again, and Cancel hides it with the form's record kept.
  Command(CM_SEARCH_RECORD);
  EXPECT_TRUE(IsWindowVisible(search->Handle()));
  SendMessageA(search->Grid(), SWM_SELECT, 1, byName.front().first);
  Pump();
  Click(*search, IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(search->Handle()));
  EXPECT_EQ(wanted.second, WindowText(name->Handle()));
  // The command reaching the form while the window shows hides it.
  Command(CM_SEARCH_RECORD);
  ASSERT_TRUE(IsWindowVisible(search->Handle()));
  SendMessageA(form->Handle(), WM_COMMAND, CM_SEARCH_RECORD, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(search->Handle()));
  EXPECT_EQ(wanted.second, WindowText(name->Handle()));
}

// Keys the user presses in the calendar once it is up: the next day, then
// Enter.
void CALLBACK PressInCalendar(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND calendar = FindWindowA("TvCalWin", nullptr);
  if (!calendar || !IsWindowVisible(calendar)) return;
  KillTimer(nullptr, timer);
  SendMessageA(calendar, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(calendar, WM_CHAR, '\r', 0);
}

TEST_F(FormLookupTest, TheCalendarOfADateFieldSetsTheDate) {
  Form* form = OpenById("CUSTFORM");
  ASSERT_NE(nullptr, form);
  FormControl* since = ControlFor(form, "SINCE");
  ASSERT_NE(nullptr, since);
  Date expected;
  if (!expected.SetText(WindowText(since->Handle()).c_str())) expected.SetToday();
  expected = expected.NextDay();
  char text[41] = "";
  expected.Format(0, sizeof text, text);
  ASSERT_FALSE(form->RecordChanged());

  SetFocus(since->Handle());
  UINT_PTR timer = SetTimer(nullptr, 0, 50, PressInCalendar);
  ASSERT_NE(0u, timer);
  Command(CM_LOOKUP);
  KillTimer(nullptr, timer);
  EXPECT_EQ(nullptr, FindWindowA("TvCalWin", nullptr));
  EXPECT_EQ(text, WindowText(since->Handle()));
  EXPECT_TRUE(form->RecordChanged());
  EXPECT_TRUE(IsWindowEnabled(Frame()->Handle()));
  DropChangedRecord(*form);
}

// A field with neither a linked table, validation nor a date only beeps:
// nothing opens and nothing changes.
TEST_F(FormLookupTest, APlainFieldOffersNothing) {
  Form* form = OpenById("CUSTFORM");
  ASSERT_NE(nullptr, form);
  FormControl* city = ControlFor(form, "CITY");
  ASSERT_NE(nullptr, city);
  const std::string before = WindowText(city->Handle());
  SetFocus(city->Handle());
  Command(CM_LOOKUP);
  EXPECT_EQ(before, WindowText(city->Handle()));
  EXPECT_FALSE(form->RecordChanged());
  EXPECT_EQ(nullptr, form->Lookups()->LookupWindowOf(*city));
  EXPECT_EQ(nullptr, FindWindowA("TvCalWin", nullptr));
}

// Design Lookup Window (359) from the control popup of design mode: offered
// only for an edit box with a lookup, it shows that box's lookup window.
TEST_F(FormLookupTest, DesignLookupWindowFromTheControlPopupShowsTheLookupOfTheSelectedBox) {
  Form* form = OpenOrderLineForm();
  ASSERT_NE(nullptr, form);
  FormControl* product = ControlFor(form, "PRODNO");
  FormControl* quantity = ControlFor(form, "QTY");
  ASSERT_NE(nullptr, product);
  ASSERT_NE(nullptr, quantity);
  UserInput input([this] { Pump(); });
  ASSERT_TRUE(input.Foreground(form->Handle()));
  input.Ctrl(VK_F12);
  ASSERT_TRUE(form->DesignMode());

  // The state of 359 in the popup that a right click on the box opens;
  // Escape closes the popup, `key` chooses from it.
  auto popupOffers = [&](FormControl* box, WORD key) {
    UINT state = MF_GRAYED;
    input.During([&state, key] {
      HWND popup = FindWindowA("#32768", nullptr);
      HMENU menu = popup ? reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)) : nullptr;
      if (menu) state = GetMenuState(menu, CM_DESIGN_LOOKUP, MF_BYCOMMAND);
      UserInput::Press(key);
    });
    RECT r;
    GetWindowRect(box->Handle(), &r);
    POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ScreenToClient(form->Handle(), &middle);
    input.RightClick(form->Handle(), middle);
    return (state & (MF_GRAYED | MF_DISABLED)) == 0;
  };
  EXPECT_FALSE(popupOffers(quantity, VK_ESCAPE));
  EXPECT_EQ(nullptr, form->Lookups()->LookupWindowOf(*quantity));
  ASSERT_TRUE(popupOffers(product, 'L'));
  ScrollForm* lookup = form->Lookups()->LookupWindowOf(*product);
  ASSERT_NE(nullptr, lookup);
  EXPECT_TRUE(IsWindowVisible(lookup->Handle()));
  EXPECT_EQ("Lookup Product:", WindowText(lookup->Handle()));
  EXPECT_NE(kNoKey, static_cast<int32_t>(SendMessageA(lookup->Grid(), SWM_GETCURKEY, 0, 0)));
  Screenshot("design-lookup-window-screen.png");
  // The designer stays in design mode over its form.
  EXPECT_TRUE(form->DesignMode());
}

}  // namespace
#endif
