// Form links on the sample database's desktop: the customer list linked to
// the order form through the Form Links and Edit Link dialogs restricts the
// form to the selected customer's orders and follows the list's selection;
// editing and unlinking; which windows the dialog offers; and the links a
// saved desktop keeps and makes again when it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "forms/datawindow/DataWindow.h"
#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "designs/DesktopBody.h"
#include "forms/datawindow/Form.h"
#include "designs/FormsRecord.h"
#include "forms/datawindow/ScrollForm.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/services/ListBoxRows.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleDesktop.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

using Texts = std::vector<std::string>;

constexpr char kEmbeddedRefusal[] =
    "You cannot edit or delete a link to an imbedded form or list.  This link must be changed in design "
    "mode.";

void Notify(HWND dialog, int id, int code) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Selects the row as a click does, by its text or its index.
void Choose(HWND dialog, int id, const char* text) {
  const LRESULT row = SendDlgItemMessageA(dialog, id, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(text));
  SendDlgItemMessageA(dialog, id, LB_SETCURSEL, row, 0);
  Notify(dialog, id, LBN_SELCHANGE);
}
void ChooseRow(HWND dialog, int id, int row) {
  SendDlgItemMessageA(dialog, id, LB_SETCURSEL, row, 0);
  Notify(dialog, id, LBN_SELCHANGE);
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

std::string HostCaption(DataWindow& window) { return WindowText(window.Host()->Handle()); }

class FormLinksTest : public SampleDesktopTest {
 protected:
  void TearDown() override {
    owl::Dialog::SetModalSeam(nullptr);
    SampleDesktopTest::TearDown();
  }
  // The nth open window of the design, in the desktop's order.
  DataWindow* Window(const char* id, int nth = 0) const {
    for (TvMDIChild* host : Hosts()) {
      auto* window = static_cast<DataWindow*>(host->Client());
      if (window->Def().id == id && nth-- == 0) return window;
    }
    return nullptr;
  }
  // Runs Form Links from the File menu with the window active; `editLink`
  // acts in each Edit Link dialog it opens.
  void FormLinks(DataWindow& window, const std::function<void(HWND)>& formLinks,
                 const std::function<void(HWND)>& editLink = nullptr) {
    owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
      Pump();
      if (WindowText(dialog.Handle()) == "Edit Link") {
        ASSERT_TRUE(editLink) << "an Edit Link dialog was not expected";
        editLink(dialog.Handle());
      } else {
        formLinks(dialog.Handle());
      }
    });
    SendMessageA(Frame()->MdiClientHandle(), WM_MDIACTIVATE,
                 reinterpret_cast<WPARAM>(window.Host()->Handle()), 0);
    Pump();
    SendMessageA(Frame()->Handle(), WM_COMMAND, CM_FORM_LINKS, 0);
    owl::Dialog::SetModalSeam(nullptr);
    Pump();
  }
  // In Edit Link: each child field paired with the parent field, then OK.
  static std::function<void(HWND)> Pairs(std::vector<std::pair<const char*, const char*>> pairs) {
    return [pairs](HWND dialog) {
      for (const auto& pair : pairs) {
        Choose(dialog, IDC_LINK_CHILD_FIELDS, pair.first);
        Choose(dialog, IDC_LINK_MASTER_FIELDS, pair.second);
      }
      Notify(dialog, IDOK, BN_CLICKED);
    };
  }
  // Links the order form to the customer list by the customer number, as
  // a user does in the dialogs.
  void LinkOrdersToCustomers(DataWindow& customers) {
    FormLinks(
        customers,
        [](HWND dialog) {
          Choose(dialog, IDC_LINKS_UNLINKED, "Orders");
          Notify(dialog, IDC_LINKS_LINK, BN_CLICKED);
          Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
        },
        Pairs({{"CUSTNO", "CUSTNO"}}));
  }
  // The customer numbers by record position.
  std::vector<std::pair<int32_t, std::string>> Customers() const {
    std::vector<std::pair<int32_t, std::string>> rows;
    BtrieveTable customers(openDatabase->GetDictionary(), "CUSTOMER");
    if (customers.Open(0) != 0) return rows;
    int32_t position = -1;
    for (int status = customers.Get(btr::kOpGetFirst, &position); status == 0;
         status = customers.Get(btr::kOpGetNext, &position))
      rows.emplace_back(position, customers.FindField("CUSTNO")->TextOf());
    customers.Close();
    return rows;
  }
  // The numbers of the customer's orders (every order for ""), ascending.
  Texts OrdersOf(const std::string& customer) const {
    Texts numbers;
    BtrieveTable orders(openDatabase->GetDictionary(), "ORDERS");
    if (orders.Open(0) != 0) return numbers;
    int32_t position = -1;
    for (int status = orders.Get(btr::kOpGetFirst, &position); status == 0;
         status = orders.Get(btr::kOpGetNext, &position))
      if (customer.empty() || orders.FindField("CUSTNO")->TextOf() == customer)
        numbers.push_back(orders.FindField("ORDERNO")->TextOf());
    orders.Close();
    return numbers;
  }
  // Selects the customer's row in the list as a click does.
  void SelectCustomer(ScrollForm& list, const std::string& customer) {
    for (const auto& row : Customers())
      if (row.second == customer) SendMessageA(list.Grid(), SWM_SELECT, 1, row.first);
    Pump();
  }
  // The order numbers the form goes through from First on with Next.
  Texts Shown(Form& form) {
    Texts numbers;
    form.DoRecordCommand(CM_FIRST_RECORD, 0);
    Pump();
    for (int32_t last = -1; form.GetCurrentPosition() != last && numbers.size() < 200;) {
      last = form.GetCurrentPosition();
      if (last == -1) break;
      numbers.push_back(form.View()->FindField("ORDERNO")->TextOf());
      form.DoRecordCommand(CM_NEXT_RECORD, 0);
      Pump();
    }
    std::sort(numbers.begin(), numbers.end(),
              [](const std::string& a, const std::string& b) { return std::stol(a) < std::stol(b); });
    return numbers;
  }
  // Two customers with two orders or more.
  void TwoCustomersWithOrders(std::string& first, std::string& second) {
    for (const auto& row : Customers()) {
      if (OrdersOf(row.second).size() < 2) continue;
      if (first.empty())
        first = row.second;
      else if (second.empty())
        second = row.second;
    }
  }
  // The customer list and the order form side by side, with the first
  // customer selected.
  void OpenCustomersAndOrders(bool saveDesktop) {
    StartSample(saveDesktop);
    OpenAt("CUSTLIST", {0, 0, 470, 300});
    OpenAt("ORDFORM", {300, 60, 820, 400});
    list_ = dynamic_cast<ScrollForm*>(Window("CUSTLIST"));
    orders_ = dynamic_cast<Form*>(Window("ORDFORM"));
    ASSERT_NE(nullptr, list_);
    ASSERT_NE(nullptr, orders_);
    TwoCustomersWithOrders(first_, second_);
    ASSERT_FALSE(second_.empty());
    SelectCustomer(*list_, first_);
  }

  ScrollForm* list_ = nullptr;
  Form* orders_ = nullptr;
  std::string first_, second_;
};

TEST_F(FormLinksTest, ACustomerListLinkedToTheOrderFormShowsTheSelectedCustomersOrdersUntilUnlinked) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomersAndOrders(false));
  ScrollForm* list = list_;
  Form* orders = orders_;
  const std::string first = first_, second = second_;
  const Texts all = OrdersOf("");

  Texts linkedBefore, unlinkedBefore, linkedAfter, unlinkedAfter;
  bool linkBefore = true, linkOnSelection = false, linkAfter = true, unlinkAfter = false;
  Texts childFields, offered;
  std::string dependentName, masterName, summary;
  FormLinks(
      *list,
      [&](HWND dialog) {
        linkedBefore = ListBoxRows(dialog, IDC_LINKS_LINKED);
        unlinkedBefore = ListBoxRows(dialog, IDC_LINKS_UNLINKED);
        linkBefore = Enabled(dialog, IDC_LINKS_LINK);
        Choose(dialog, IDC_LINKS_UNLINKED, "Orders");
        linkOnSelection = Enabled(dialog, IDC_LINKS_LINK);
        Notify(dialog, IDC_LINKS_LINK, BN_CLICKED);
        linkedAfter = ListBoxRows(dialog, IDC_LINKS_LINKED);
        unlinkedAfter = ListBoxRows(dialog, IDC_LINKS_UNLINKED);
        linkAfter = Enabled(dialog, IDC_LINKS_LINK);
        ChooseRow(dialog, IDC_LINKS_LINKED, 0);
        unlinkAfter = Enabled(dialog, IDC_LINKS_UNLINK);
        ShowWindow(dialog, SW_SHOW);
        Screenshot("form-links-dialog.png");
        Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
      },
      [&](HWND dialog) {
        childFields = ListBoxRows(dialog, IDC_LINK_CHILD_FIELDS);
        dependentName = WindowText(GetDlgItem(dialog, IDC_LINK_DEPENDENT_NAME));
        masterName = WindowText(GetDlgItem(dialog, IDC_LINK_MASTER_NAME));
        Choose(dialog, IDC_LINK_CHILD_FIELDS, "CUSTNO");
        offered = ListBoxRows(dialog, IDC_LINK_MASTER_FIELDS);
        Choose(dialog, IDC_LINK_MASTER_FIELDS, "CUSTNO");
        summary = WindowText(GetDlgItem(dialog, IDC_LINK_SUMMARY));
        ShowWindow(dialog, SW_SHOW);
        Screenshot("edit-link-dialog.png");
        Notify(dialog, IDOK, BN_CLICKED);
      });
  EXPECT_EQ(Texts{}, linkedBefore);
  EXPECT_EQ(Texts{"Orders"}, unlinkedBefore);
  EXPECT_FALSE(linkBefore);
  EXPECT_TRUE(linkOnSelection);
  EXPECT_EQ("Orders", dependentName);
  EXPECT_EQ("Customer List", masterName);
  EXPECT_EQ((Texts{"ORDERNO", "CUSTNO", "ORDDATE", "SHIPDATE", "SHIPVIA", "STATUS", "PONUMBER", "RUSH"}),
            childFields);
  EXPECT_EQ((Texts{"none", "CUSTNO"}), offered);
  EXPECT_EQ("CUSTNO in Orders matches CUSTNO in Customer List\r", summary);
  EXPECT_EQ(Texts{"Orders"}, linkedAfter);
  EXPECT_EQ(Texts{}, unlinkedAfter);
  EXPECT_FALSE(linkAfter);
  EXPECT_TRUE(unlinkAfter);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;

  ASSERT_EQ(list, orders->LinkParent());
  EXPECT_NE(std::string::npos, HostCaption(*orders).find("(linked to Customer List)"))
      << HostCaption(*orders);
  EXPECT_EQ(OrdersOf(first), Shown(*orders));
  SelectCustomer(*list, second);
  EXPECT_EQ(second, orders->View()->FindField("CUSTNO")->TextOf());
  EXPECT_EQ(OrdersOf(second), Shown(*orders));
  Screenshot("linked-windows.png");

  Texts linkedLeft, unlinkedLeft;
  bool unlinkLeft = true;
  FormLinks(*list, [&](HWND dialog) {
    ChooseRow(dialog, IDC_LINKS_LINKED, 0);
    Notify(dialog, IDC_LINKS_UNLINK, BN_CLICKED);
    linkedLeft = ListBoxRows(dialog, IDC_LINKS_LINKED);
    unlinkedLeft = ListBoxRows(dialog, IDC_LINKS_UNLINKED);
    unlinkLeft = Enabled(dialog, IDC_LINKS_UNLINK);
    Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
  });
  EXPECT_EQ(Texts{}, linkedLeft);
  EXPECT_EQ(Texts{"Orders"}, unlinkedLeft);
  EXPECT_FALSE(unlinkLeft);
  EXPECT_EQ(nullptr, orders->LinkParent());
  EXPECT_EQ(std::string::npos, HostCaption(*orders).find("linked")) << HostCaption(*orders);
  EXPECT_EQ(all, Shown(*orders));
}

TEST_F(FormLinksTest, EditingALinkReplacesItsPairsAndRemovingEveryPairUnlinks) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomersAndOrders(false));
  ScrollForm* list = list_;
  Form* orders = orders_;
  const std::string first = first_;

  // First an order number that no customer number equals: nothing shows.
  FormLinks(
      *list,
      [](HWND dialog) {
        Choose(dialog, IDC_LINKS_UNLINKED, "Orders");
        Notify(dialog, IDC_LINKS_LINK, BN_CLICKED);
        Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
      },
      Pairs({{"ORDERNO", "CUSTNO"}}));
  ASSERT_EQ(list, orders->LinkParent());
  ASSERT_EQ(Texts{}, Shown(*orders));

  // Edit shows the pair, and the new pairs replace the old restriction
  // rather than join it.
  std::string editText, summaryShown;
  bool unlinkEnabled = false;
  FormLinks(
      *list,
      [&](HWND dialog) {
        ChooseRow(dialog, IDC_LINKS_LINKED, 0);
        editText = WindowText(GetDlgItem(dialog, IDC_LINKS_EDIT));
        unlinkEnabled = Enabled(dialog, IDC_LINKS_UNLINK);
        Notify(dialog, IDC_LINKS_EDIT, BN_CLICKED);
        Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
      },
      [&](HWND dialog) {
        summaryShown = WindowText(GetDlgItem(dialog, IDC_LINK_SUMMARY));
        Pairs({{"ORDERNO", "none"}, {"CUSTNO", "CUSTNO"}})(dialog);
      });
  EXPECT_EQ("< &Edit", editText);
  EXPECT_TRUE(unlinkEnabled);
  EXPECT_EQ("ORDERNO in Orders matches CUSTNO in Customer List\r", summaryShown);
  ASSERT_EQ(1u, list->Links().size());
  EXPECT_EQ(OrdersOf(first), Shown(*orders));

  // A double click edits; Clear and OK leave no pair, which unlinks.
  Texts linkedLeft;
  FormLinks(
      *list,
      [&](HWND dialog) {
        ChooseRow(dialog, IDC_LINKS_LINKED, 0);
        Notify(dialog, IDC_LINKS_LINKED, LBN_DBLCLK);
        linkedLeft = ListBoxRows(dialog, IDC_LINKS_LINKED);
        Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
      },
      [](HWND dialog) {
        Notify(dialog, IDC_LINK_CLEAR, BN_CLICKED);
        Notify(dialog, IDOK, BN_CLICKED);
      });
  EXPECT_EQ(Texts{}, linkedLeft);
  EXPECT_TRUE(list->Links().empty());
  EXPECT_EQ(nullptr, orders->LinkParent());
  EXPECT_EQ(OrdersOf(""), Shown(*orders));
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
}

TEST_F(FormLinksTest, TheDialogOffersOnlyWindowsFreeToFollowAndNeverChangesAnEmbeddedList) {
  StartSample(false);
  OpenAt("CUSTFORM", {0, 0, 470, 330});
  OpenAt("ORDFORM", {480, 0, 1000, 330});
  OpenAt("ORDFORM", {500, 20, 1020, 350});
  OpenAt("CUSTLIST", {0, 340, 560, 600});
  DataWindow* customerForm = Window("CUSTFORM");
  DataWindow* orders = Window("ORDFORM");
  DataWindow* list = Window("CUSTLIST");
  ASSERT_TRUE(customerForm && orders && Window("ORDFORM", 1) && list);

  // The order form's second window is its own design.
  Texts offeredToOrders;
  FormLinks(*orders, [&](HWND dialog) {
    offeredToOrders = ListBoxRows(dialog, IDC_LINKS_UNLINKED);
    Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
  });
  EXPECT_EQ((Texts{"Customer List", "Customers"}), offeredToOrders);

  // The customer form's embedded order list is shown but not changed.
  Texts linked, offeredToCustomers;
  std::string editText;
  bool unlink = true, edit = false, okInEditLink = true;
  std::vector<std::string> refusals;
  FormLinks(
      *customerForm,
      [&](HWND dialog) {
        linked = ListBoxRows(dialog, IDC_LINKS_LINKED);
        offeredToCustomers = ListBoxRows(dialog, IDC_LINKS_UNLINKED);
        ChooseRow(dialog, IDC_LINKS_LINKED, 0);
        editText = WindowText(GetDlgItem(dialog, IDC_LINKS_EDIT));
        unlink = Enabled(dialog, IDC_LINKS_UNLINK);
        edit = Enabled(dialog, IDC_LINKS_EDIT);
        Notify(dialog, IDC_LINKS_EDIT, BN_CLICKED);
        // A forced Unlink is refused.
        Notify(dialog, IDC_LINKS_UNLINK, BN_CLICKED);
        for (const ShownBox& box : boxes_) refusals.push_back(box.text);
        Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
      },
      [&](HWND dialog) {
        okInEditLink = Enabled(dialog, IDOK);
        Notify(dialog, IDCANCEL, BN_CLICKED);
      });
  EXPECT_EQ(Texts{"Orders of the customer (imbedded)"}, linked);
  EXPECT_EQ((Texts{"Customer List", "Orders", "Orders"}), offeredToCustomers);
  EXPECT_EQ("< &Show", editText);
  EXPECT_FALSE(unlink);
  EXPECT_TRUE(edit);
  EXPECT_FALSE(okInEditLink);
  EXPECT_EQ(Texts{kEmbeddedRefusal}, refusals);
  EXPECT_EQ(1u, customerForm->Links().size());

  // Once an order window follows the customer list, the customer form is
  // not offered it, and the list is not offered to it: a window has one
  // link parent, and links run in no ring.
  // A double click on a window links it too.
  FormLinks(
      *list,
      [](HWND dialog) {
        Choose(dialog, IDC_LINKS_UNLINKED, "Orders");
        Notify(dialog, IDC_LINKS_UNLINKED, LBN_DBLCLK);
        Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
      },
      Pairs({{"CUSTNO", "CUSTNO"}}));
  ASSERT_EQ(1u, list->Links().size());
  DataWindow* following = DataWindow::ChildOf(list->Links()[0]);
  ASSERT_TRUE(following == orders || following == Window("ORDFORM", 1));
  ASSERT_EQ(list, following->LinkParent());
  Texts offeredAfter, offeredToFollowing;
  FormLinks(*customerForm, [&](HWND dialog) {
    offeredAfter = ListBoxRows(dialog, IDC_LINKS_UNLINKED);
    Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
  });
  FormLinks(*following, [&](HWND dialog) {
    offeredToFollowing = ListBoxRows(dialog, IDC_LINKS_UNLINKED);
    Notify(dialog, IDC_LINKS_CLOSE, BN_CLICKED);
  });
  EXPECT_EQ((Texts{"Customer List", "Orders"}), offeredAfter);
  EXPECT_EQ(Texts{"Customers"}, offeredToFollowing);

  // A child that closes leaves its parent's links.
  SendMessageA(Frame()->MdiClientHandle(), WM_MDIDESTROY,
               reinterpret_cast<WPARAM>(following->Host()->Handle()), 0);
  Pump();
  EXPECT_TRUE(list->Links().empty());
}

TEST_F(FormLinksTest, ASavedDesktopKeepsItsLinksAndMakesThemAgainWhenItOpens) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomersAndOrders(true));
  ScrollForm* list = list_;
  LinkOrdersToCustomers(*list);
  ASSERT_EQ(list, Window("ORDFORM")->LinkParent());

  RunDialog(CM_SAVE_DESKTOP, [&](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_SAVE_DESKTOP_ID, "LINKED");
    SetDlgItemTextA(dialog, IDC_SAVE_DESKTOP_DESCRIPTION, "Orders by customer");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  DesktopBody stored;
  ASSERT_EQ(0, FindStoredDesign(*Frame()->FormsTable(), "LINKED"));
  ASSERT_EQ(kDesignDesktop, LoadStoredDesktop(*Frame()->FormsTable(), "SAMPLE", nullptr, stored));
  ASSERT_EQ(1u, stored.links.size());
  EXPECT_EQ("CUSTLIST", stored.links[0].parentId);
  EXPECT_EQ("ORDFORM", stored.links[0].childId);
  ASSERT_EQ(1, stored.links[0].filter.RuleCount());
  EXPECT_EQ("CUSTNO", stored.links[0].filter.rules[0].FieldName());

  // Closing keeps the desktop as "_LASTDT"; the next start makes the link
  // again, in force.
  Restart();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  list = dynamic_cast<ScrollForm*>(Window("CUSTLIST"));
  auto* orders = dynamic_cast<Form*>(Window("ORDFORM"));
  ASSERT_TRUE(list && orders);
  ASSERT_EQ(list, orders->LinkParent());
  ASSERT_EQ(1u, list->Links().size());
  EXPECT_EQ(kLinkDesktop, list->Links()[0].kind);
  EXPECT_NE(-1, list->Links()[0].group);
  SelectCustomer(*list, second_);
  EXPECT_EQ(OrdersOf(second_), Shown(*orders));

  // File Open of the saved desktop makes it again too.
  ASSERT_TRUE(Frame()->CloseChildren());
  Pump();
  OpenStored("LINKED");
  list = dynamic_cast<ScrollForm*>(Window("CUSTLIST"));
  orders = dynamic_cast<Form*>(Window("ORDFORM"));
  ASSERT_TRUE(list && orders);
  EXPECT_EQ(list, orders->LinkParent());
  SelectCustomer(*list, first_);
  EXPECT_EQ(OrdersOf(first_), Shown(*orders));

  // A parent that closes lets its child go: every order comes back.
  SendMessageA(Frame()->MdiClientHandle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(list->Host()->Handle()),
               0);
  Pump();
  EXPECT_EQ(nullptr, orders->LinkParent());
  EXPECT_EQ(std::string::npos, HostCaption(*orders).find("linked")) << HostCaption(*orders);
  EXPECT_EQ(OrdersOf(""), Shown(*orders));
}

// A desktop whose links name a window that is gone, run in a ring or name
// a field that is gone, makes the links it can and no other.
TEST_F(FormLinksTest, ADesktopMakesOnlyTheLinksWhoseWindowsOpenedAndMayFollow) {
  StartSample(false);
  DesktopBody body;
  body.entries.push_back({"CUSTLIST", 0, 0, 470, 300, DesktopEntry::kNormal});
  body.entries.push_back({"ORDFORM", 300, 60, 520, 340, DesktopEntry::kNormal});
  body.entries.push_back({"GONE", 10, 10, 200, 200, DesktopEntry::kNormal});
  FilterDef byCustomer;
  FilterRule rule;
  rule.SetFieldName("CUSTNO");
  rule.connector = kConnectAnd;
  rule.flags = kRuleFieldValue;
  rule.valueLength = 6;
  byCustomer.rules.push_back(rule);
  byCustomer.blob.assign({'C', 'U', 'S', 'T', 'N', 'O'});
  body.links.push_back({"CUSTLIST", "gone", byCustomer});
  body.links.push_back({"custlist", "ORDFORM", byCustomer});
  body.links.push_back({"ORDFORM", "CUSTLIST", byCustomer});
  // A parent field that the dictionary no longer has.
  FilterDef byGone;
  rule.SetFieldName("PRODNO");
  rule.valueLength = 6;
  byGone.rules.push_back(rule);
  byGone.blob.assign({'N', 'O', 'S', 'U', 'C', 'H'});
  body.entries.push_back({"PRODLIST", 0, 300, 500, 260, DesktopEntry::kNormal});
  body.links.push_back({"CUSTLIST", "PRODLIST", byGone});
  ASSERT_EQ(0, StoreDesktop(*Frame()->FormsTable(), "ODD", "Odd links", body, "SAMPLE", nullptr));

  OpenStored("ODD");
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  auto* list = dynamic_cast<ScrollForm*>(Window("CUSTLIST"));
  DataWindow* orders = Window("ORDFORM");
  ASSERT_TRUE(list && orders);
  auto* products = dynamic_cast<ScrollForm*>(Window("PRODLIST"));
  ASSERT_NE(nullptr, products);
  EXPECT_EQ(3u, Hosts().size());
  EXPECT_EQ(list, orders->LinkParent());
  ASSERT_EQ(2u, list->Links().size());
  // The order form links only its embedded line list.
  for (const FormLink& link : orders->Links()) EXPECT_EQ(kLinkEmbedded, link.kind);
  EXPECT_EQ(nullptr, list->LinkParent());
  // A link whose parent field is gone restricts nothing: the products
  // stay shown as the customer list moves.
  EXPECT_EQ(list, products->LinkParent());
  EXPECT_EQ(-1, list->Links()[1].group);
  SendMessageA(list->Grid(), SWM_SELECT, 1, Customers()[3].first);
  Pump();
  EXPECT_NE(-1, SendMessageA(products->Grid(), SWM_GETTOPKEY, 0, 0));
}

}  // namespace
#endif
