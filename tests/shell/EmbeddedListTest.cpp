// The lists embedded in the sample database's forms: the customer form's
// order list shows the orders of the customer on the form and follows it
// from record to record; the order form's line list gives a new line the
// order's number; and a form written back with its list reads back with
// the list and its link.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/BtrieveTable.h"
#include "db/notices/ChangeNotice.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "designs/DesignHeader.h"
#include "designs/DesignStatus.h"
#include "forms/datawindow/Form.h"
#include "forms/controls/FormControl.h"
#include "designs/FormDesign.h"
#include "designs/FormsEntry.h"
#include "designs/FormsRecord.h"
#include "designs/ListDesign.h"
#include "forms/datawindow/ScrollForm.h"
#include "designs/StoredDesign.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "samples/SampleDesigns.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleDesktop.h"

#ifdef TAVRIN_SAMPLE_DIR
namespace {

using Numbers = std::vector<std::string>;

// Compares two readings of the same orders: Orders walks the table directly, while Rows and
// SWM_FINDKEY ask the list under test. The link and its filter play no part in the first reading,
// so it can serve as the expected value for the second.
class EmbeddedListTest : public SampleDesktopTest {
 protected:
  void SetUp() override {
    SampleDesktopTest::SetUp();
    StartOnSampleCopy();
    // A fatal failure in SetUp keeps the test body from running, so the tests use openDatabase
    // without checking it again.
    ASSERT_NE(nullptr, openDatabase);
    ShowWindow(Frame()->Handle(), SW_SHOW);
  }

  Form* Active() { return ActiveForm(Frame()); }
  // Returns the form that is active after the pump, not a result of OpenFormById, so callers check
  // for null before going on.
  Form* Open(const char* id) {
    Frame()->OpenFormById(1, 0, id);
    Pump();
    return Active();
  }
  // Null unless the form has exactly one list, so a missing list and a surplus one both fail the
  // caller's null check.
  static ScrollForm* OnlyList(Form& form) {
    return form.EmbeddedLists().size() == 1 ? form.EmbeddedLists()[0] : nullptr;
  }
  // A null view and a field that is not found both give "(none)", so the mismatch shows in an
  // expectation instead of a crash.
  static std::string Value(DatabaseView* view, const char* field) {
    Field* f = view ? view->FindField(string(field)) : nullptr;
    return f ? f->TextOf() : "(none)";
  }
  // The first column of the rows the list's source gives from the grid's
  // top row on (read through the list's view, and so through its filter).
  static Numbers Rows(ScrollForm& list) {
    Numbers firsts;
    for (const std::string& text : RowTextsFromTop(list, 50)) {
      // Takes the text between the leading blanks and the next tab, then cuts trailing blanks. For
      // "  1001 ", a tab and "5", start is 2 and the tab is at 7, so substr gives "1001 " and the
      // erase leaves "1001".
      size_t start = text.find_first_not_of("\t ");
      // For a row of nothing but blanks, start moves to the end of the text, a position substr
      // still accepts, and the result is an empty string.
      if (start == std::string::npos) start = text.size();
      std::string first = text.substr(start, text.find('\t', start) - start);
      // On an empty string find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase is
      // valid and leaves it empty.
      first.erase(first.find_last_not_of(' ') + 1);
      firsts.push_back(first);
    }
    return firsts;
  }
  // The position is what Get hands back for a record, and the tests pass the same value to the
  // grid as its row key. The two numbers are kept as field text, to compare directly with what
  // Value returns.
  struct Order {
    int32_t position;
    std::string number;
    std::string customer;
  };
  // Every order, from the table itself.
  std::vector<Order> Orders() {
    std::vector<Order> all;
    BtrieveTable orders(openDatabase->GetDictionary(), "ORDERS");
    // A table that does not open gives an empty result, not a failure of its own.
    if (orders.Open(0) != 0) return all;
    int32_t position = -1;
    // The first get sets the place in the table from which the next ones go on. The walk ends at
    // the first status other than 0, which reaching the end of the table also gives.
    for (int status = orders.Get(btr::kOpGetFirst, &position); status == 0;
         status = orders.Get(btr::kOpGetNext, &position))
      all.push_back({position, orders.FindField("ORDERNO")->TextOf(), orders.FindField("CUSTNO")->TextOf()});
    orders.Close();
    return all;
  }
  Numbers OrdersOf(const std::string& customer) {
    Numbers numbers;
    for (const Order& order : Orders())
      if (order.customer == customer) numbers.push_back(order.number);
    return numbers;
  }
  // Compares by numeric value, since as text "1000" would come before "999". The argument is a
  // copy, so the caller's order is kept, and two readings taken in different orders can be
  // compared for content.
  static Numbers Sorted(Numbers numbers) {
    std::sort(numbers.begin(), numbers.end(), [](const std::string& a, const std::string& b) {
      return std::atol(a.c_str()) < std::atol(b.c_str());
    });
    return numbers;
  }
  // SendMessageA returns once the form has handled the command; the pump then delivers what was
  // posted meanwhile, so that checks after this call see the settled form and list.
  void Command(Form& form, int id) {
    SendMessageA(form.Handle(), WM_COMMAND, id, 0);
    Pump();
  }
  // The orders the customer form's list holds are those of its customer:
  // the grid has loaded exactly their rows.
  void ExpectOrdersOfTheCustomer(Form& form, ScrollForm& list, const char* step) {
    const std::string customer = Value(form.View(), "CUSTNO");
    Numbers loaded, expected;
    // Looks up all orders and not just the customer's: a row left in the grid from another
    // customer lands in loaded but not in expected, and the comparison fails.
    for (const Order& order : Orders()) {
      if (order.customer == customer) expected.push_back(order.number);
      // A negative answer means that the grid holds no row with this key.
      if (SendMessageA(list.Grid(), SWM_FINDKEY, 0, order.position) >= 0) loaded.push_back(order.number);
    }
    EXPECT_EQ(Sorted(loaded), Sorted(expected)) << step << ": customer " << customer;
    // The grid's loaded keys were compared above; this compares the rows read through the list's
    // view. Both have to agree with the table, as one could be current while the other is stale.
    EXPECT_EQ(Sorted(Rows(list)), Sorted(expected)) << step << ": customer " << customer;
  }
};

TEST_F(EmbeddedListTest, TheCustomerFormsOrdersFollowTheCustomer) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ScrollForm* list = OnlyList(*form);
  ASSERT_NE(nullptr, list);
  ASSERT_NE(nullptr, list->Handle());
  FormControl* region = nullptr;
  for (FormControl* control : form->Controls())
    if (control->GetType() == kControlScrollRegion) region = control;
  // The list has two relations: its window parent is the scroll region control, while the parent
  // of its link is the form, whose record supplies the customer.
  EXPECT_EQ(list->Parent(), region);
  EXPECT_EQ(form->FindEmbeddedList(region), 0);
  EXPECT_EQ(list->LinkParent(), form);
  // A linked list has a handle of 0 or more; -1 is the value for a list without a link in force.
  EXPECT_GE(list->GetLinkHandle(), 0);
  // The list fills its region.
  RECT inner, shown;
  GetClientRect(region->Handle(), &inner);
  GetWindowRect(list->Handle(), &shown);
  // A client rectangle starts at 0,0, so its right and bottom are already width and height,
  // whereas the list's rectangle is in screen coordinates and needs the subtraction.
  EXPECT_EQ(inner.right, shown.right - shown.left);
  EXPECT_EQ(inner.bottom, shown.bottom - shown.top);

  ExpectOrdersOfTheCustomer(*form, *list, "first customer");
  // The check before this one would also pass with nothing on either side, so the first customer
  // must have at least one row.
  EXPECT_FALSE(Rows(*list).empty()) << "the sample's first customer has orders";
  Screenshot("embedded-orders.png");

  // Every customer in turn, and back.
  std::vector<std::string> seen{Value(form->View(), "CUSTNO")};
  for (int step = 0; step < 4; ++step) {
    Command(*form, CM_NEXT_RECORD);
    seen.push_back(Value(form->View(), "CUSTNO"));
    // The temporary string lives until the whole call has returned, so the pointer from c_str
    // stays valid inside it.
    ExpectOrdersOfTheCustomer(*form, *list, ("next " + std::to_string(step)).c_str());
  }
  // Had the command never moved the form, the checks in the loop would all have passed on one and
  // the same customer.
  EXPECT_NE(seen.front(), seen.back());
  Command(*form, CM_PREVIOUS_RECORD);
  ExpectOrdersOfTheCustomer(*form, *list, "previous");
  // Four steps leave five entries in seen. The last, index 4, was current before the step back, so
  // the form must now show index 3.
  EXPECT_EQ(Value(form->View(), "CUSTNO"), seen[seen.size() - 2]);
}

TEST_F(EmbeddedListTest, DesignModeSuspendsTheLinkAndRunModeRestoresIt) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ScrollForm* list = OnlyList(*form);
  ASSERT_NE(nullptr, list);
  // Taken while the link is in force, as the reference for both later checks: design mode must
  // show more rows than this, and run mode the same ones again.
  const Numbers linked = Sorted(Rows(*list));
  Command(*form, CM_DESIGN_MODE);
  ASSERT_TRUE(form->DesignMode());
  EXPECT_TRUE(list->DesignMode());
  EXPECT_EQ(list->GetLinkHandle(), -1);
  EXPECT_GT(Rows(*list).size(), linked.size()) << "every order while designing";
  // The same command switches design mode on and off, so sending it a second time returns the form
  // to run mode.
  Command(*form, CM_DESIGN_MODE);
  ASSERT_FALSE(form->DesignMode());
  EXPECT_GE(list->GetLinkHandle(), 0);
  EXPECT_EQ(Sorted(Rows(*list)), linked);
}

TEST_F(EmbeddedListTest, ANewLineOfTheOrderTakesTheOrdersNumber) {
  Form* form = Open(kSampleOrderForm);
  ASSERT_NE(nullptr, form);
  ScrollForm* lines = OnlyList(*form);
  ASSERT_NE(nullptr, lines);
  ASSERT_NE(nullptr, lines->EditForm());
  HWND add = GetDlgItem(lines->Handle(), kListAddId);
  ASSERT_NE(nullptr, add);
  // The line form does not show the order number: the link fills it.
  EXPECT_TRUE(IsWindowEnabled(add));
  EXPECT_TRUE(lines->EditForm()->CanAdd());
  const std::string order = Value(form->View(), "ORDERNO");
  // The form moves to another order before the line is added, so that a link value kept from the
  // first order would show up in the new line.
  Command(*form, CM_NEXT_RECORD);
  const std::string next = Value(form->View(), "ORDERNO");
  // With equal numbers the check below could not tell the current order from the one before it.
  ASSERT_NE(order, next);
  // Built like a button's own notification, with the id and BN_CLICKED in wParam and the button's
  // handle in lParam, so the list handles it as it would a click.
  SendMessageA(lines->Handle(), WM_COMMAND, MAKEWPARAM(kListAddId, BN_CLICKED),
               reinterpret_cast<LPARAM>(add));
  Pump();
  Form* edit = lines->EditForm();
  EXPECT_TRUE(edit->IsNewRecord());
  EXPECT_EQ(Value(edit->View(), "ORDERNO"), next);
  // Gives up the new line, so that the edit form is not left in the middle of a record when the
  // test ends.
  edit->DoRecordCommand(CM_CANCEL_RECORD, 0);
  Pump();
}

TEST_F(EmbeddedListTest, AFormWrittenWithItsListReadsBackWithTheListAndItsLink) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  FormsEntry entry;
  std::vector<uint8_t> bytes;
  ASSERT_EQ(form->WriteDesign(entry, bytes), 2);
  std::unique_ptr<DesignBody> body;
  int version = 0;
  ASSERT_EQ(DecodeDesign(bytes.data(), bytes.size(), openDatabase->GetId().c_str(), nullptr, body, &version),
            kDesignForm);
  // The cast itself checks nothing; it is valid because DecodeDesign has just answered
  // kDesignForm, and the assertion stops the test on any other kind.
  auto* read = static_cast<FormDesign*>(body.get());
  ASSERT_EQ(read->embeddedLists.size(), 1u);
  const EmbeddedList& orders = read->embeddedLists[0];
  EXPECT_EQ(orders.list->def.viewSpec.TableId(), "ORDERS");
  EXPECT_EQ(orders.list->def.description, "Orders of the customer");
  EXPECT_TRUE(orders.list->def.options & kOptEmbedded);
  ASSERT_EQ(orders.link.RuleCount(), 1);
  EXPECT_EQ(orders.link.Rule(0).FieldName(), "CUSTNO");
  EXPECT_EQ(orders.link.Rule(0).flags, kRuleFieldValue);
  // The blob holds the field name's six letters with no terminating zero.
  EXPECT_EQ(orders.link.blob, std::vector<uint8_t>({'C', 'U', 'S', 'T', 'N', 'O'}));
  // Written once more, the bytes are the same.
  std::vector<uint8_t> again;
  ASSERT_EQ(EncodeDesign(*read, openDatabase->GetId().c_str(), nullptr, again), kDesignOk);
  // Anything that decoding dropped or altered, and that encoding writes, would make the second
  // bytes differ from the first, even where no expectation above names it.
  EXPECT_EQ(again, bytes);

  // A form opened from what was written shows its customer's orders.
  std::unique_ptr<FormDesign> design(static_cast<FormDesign*>(body.release()));
  Form* copy = OpenDesign(std::move(design), version);
  ASSERT_NE(nullptr, copy);
  ScrollForm* list = OnlyList(*copy);
  ASSERT_NE(nullptr, list);
  ExpectOrdersOfTheCustomer(*copy, *list, "reopened");
}

TEST_F(EmbeddedListTest, AListWithoutAScrollRegionLeftIsDroppedWithItsLink) {
  int version = 0;
  std::unique_ptr<FormDesign> design = StoredForm(kSampleCustomerForm, &version);
  ASSERT_NE(nullptr, design);
  ASSERT_EQ(design->embeddedLists.size(), 1u);
  // A second list over the customer's orders, with a link of its own, but
  // the form has one scroll region.
  EmbeddedList surplus;
  // An entry owns its list design, so the second entry needs a copy of the list. The link is
  // assigned as a value, and changing its rule leaves the first link alone.
  std::unique_ptr<DesignBody> copy = CopyDesign(*design->embeddedLists[0].list);
  ASSERT_NE(nullptr, copy);
  surplus.list.reset(static_cast<ListDesign*>(copy.release()));
  surplus.list->def.description = "Surplus";
  surplus.link = design->embeddedLists[0].link;
  // The other operator marks the surplus link. After opening, the operator of the remaining link
  // tells which of the two was kept.
  surplus.link.rules[0].op = kFilterNe;
  design->embeddedLists.push_back(std::move(surplus));

  Form* form = OpenDesign(std::move(design), version);
  ASSERT_NE(nullptr, form);
  ScrollForm* list = OnlyList(*form);
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(list->Def().description, "Orders of the customer");
  // Dropping the list but not its link would leave two links here. One link that still has
  // kFilterEq shows that the list and the link that were kept belong together.
  ASSERT_EQ(form->Links().size(), 1u);
  EXPECT_EQ(form->Links()[0].filter.Rule(0).op, kFilterEq);
  ExpectOrdersOfTheCustomer(*form, *list, "one list");

  // Writing the open form shows that the surplus list is gone from the design as well as from the
  // window.
  FormsEntry entry;
  std::vector<uint8_t> bytes;
  ASSERT_GT(form->WriteDesign(entry, bytes), 0);
  std::unique_ptr<DesignBody> body;
  ASSERT_EQ(DecodeDesign(bytes.data(), bytes.size(), openDatabase->GetId().c_str(), nullptr, body, nullptr),
            kDesignForm);
  EXPECT_EQ(static_cast<FormDesign*>(body.get())->embeddedLists.size(), 1u);
}

TEST_F(EmbeddedListTest, AChangeToTheOrdersReachesTheListThroughItsForm) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ScrollForm* list = OnlyList(*form);
  ASSERT_NE(nullptr, list);
  const std::string customer = Value(form->View(), "CUSTNO");
  const Numbers before = Rows(*list);
  // Filled by the insert below and used afterwards as the grid's key and as the record in the
  // notice, so it has to outlive the block that holds the table.
  int32_t position = -1;
  {
    BtrieveTable orders(openDatabase->GetDictionary(), "ORDERS");
    ASSERT_EQ(orders.Open(0), 0);
    // Cleared first, so that fields not set here go into the new record with no leftover contents.
    orders.ClearRecord();
    orders.FindField("ORDERNO")->SetText("9990");
    // The customer now on the form, so that the new order passes the filter of the list's link.
    orders.FindField("CUSTNO")->SetText(customer.c_str());
    ASSERT_EQ(orders.Insert(&position), 0);
    orders.Close();
  }
  Pump();
  // Reads position anew at each call. It asks the grid for a row it has loaded, because that is
  // what shows whether the list has read its rows again.
  auto loaded = [&] { return SendMessageA(list->Grid(), SWM_FINDKEY, 0, position) >= 0; };
  EXPECT_FALSE(loaded()) << "nothing told the list yet";
  DbChangeNotifier* notifier = app_->ChangeNotifier();
  ASSERT_NE(nullptr, notifier);
  // A notice of another table reaches the list, which re-reads its rows.
  notifier->Broadcast(nullptr, kNoticeRecord, kNoticeInsert, "ORDERS", static_cast<uint32_t>(position),
                      nullptr);
  Pump();
  EXPECT_TRUE(loaded());
  Numbers expected = before;
  expected.push_back("9990");
  EXPECT_EQ(Sorted(Rows(*list)), Sorted(expected));
}

TEST_F(EmbeddedListTest, TypingInTheOrderListSearchesBelowTheCustomer) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ScrollForm* list = OnlyList(*form);
  ASSERT_NE(nullptr, list);
  const std::string customer = Value(form->View(), "CUSTNO");
  std::vector<Order> own;
  for (const Order& order : Orders())
    if (order.customer == customer) own.push_back(order);
  // The test goes on to use own[2], so it needs three orders at least.
  ASSERT_GE(own.size(), 3u);
  std::sort(own.begin(), own.end(), [](const Order& a, const Order& b) {
    return std::atol(a.number.c_str()) < std::atol(b.number.c_str());
  });
  // The third order by number: a search that stayed on the customer's first order would not end
  // here.
  const Order& wanted = own[2];
  // By customer and order number, the index whose first key field the
  // link fixes (the list has no sort box to choose it).
  ASSERT_EQ(list->View()->SetIndex(1), 0);
  list->AddTypeAheadChar(1, 0);
  // The customer part of the key and its comma are there before any digit is typed. With customer
  // 1001 the text is "1001,", and typing 57 makes it "1001,57".
  EXPECT_EQ(std::string(list->TypedText()), customer + ",");
  // The characters go to the grid while the typed text is read from the list, so the passing of
  // keys from one to the other is tested too.
  for (char c : wanted.number) SendMessageA(list->Grid(), WM_CHAR, static_cast<WPARAM>(c), 0);
  Pump();
  EXPECT_EQ(std::string(list->TypedText()), customer + "," + wanted.number);
  // The comma belongs to the prefix: a customer number of four characters gives a length of 5.
  EXPECT_EQ(list->TypeAheadPrefixLength(), static_cast<int>(customer.size()) + 1);
  EXPECT_EQ(static_cast<int32_t>(SendMessageA(list->Grid(), SWM_GETCURKEY, 0, 0)), wanted.position);

  // The next customer's orders start from its own number.
  Command(*form, CM_NEXT_RECORD);
  const std::string next = Value(form->View(), "CUSTNO");
  ASSERT_NE(next, customer);
  // The digits typed for the previous customer are gone, and just the new customer's prefix is
  // left.
  EXPECT_EQ(std::string(list->TypedText()), next + ",");
}

TEST_F(EmbeddedListTest, LinkToParentEditsTheListsLinkInTheFormsDesign) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ScrollForm* list = OnlyList(*form);
  ASSERT_NE(nullptr, list);
  const size_t linkedRows = Rows(*list).size();
  Command(*form, CM_DESIGN_MODE);
  ASSERT_TRUE(list->DesignMode());
  // The cases share one form, so their order matters: cancelling comes first and must keep the
  // link's one rule, which the second case then clears away.
  struct Case {
    int button;
    int rules;
  } cases[] = {{IDCANCEL, 1}, {IDC_LINK_CLEAR, 0}};
  for (const Case& c : cases) {
    std::string caption, master, dependent;
    owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
      caption = WindowText(shown.Handle());
      master = WindowText(GetDlgItem(shown.Handle(), IDC_LINK_MASTER_NAME));
      dependent = WindowText(GetDlgItem(shown.Handle(), IDC_LINK_DEPENDENT_NAME));
      // OK has to follow Clear, as Cancel in the other case shows that leaving the dialog without
      // it changes nothing in the link.
      if (c.button == IDC_LINK_CLEAR) {
        SendMessageA(shown.Handle(), WM_COMMAND, MAKEWPARAM(IDC_LINK_CLEAR, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(shown.Handle(), IDC_LINK_CLEAR)));
        SendMessageA(shown.Handle(), WM_COMMAND, IDOK, 0);
      } else {
        SendMessageA(shown.Handle(), WM_COMMAND, IDCANCEL, 0);
      }
    });
    SendMessageA(list->Handle(), WM_COMMAND, CM_LINK_TO_PARENT, 0);
    // The lambda refers to strings and a case that belong to this round of the loop, so it must
    // not stay installed beyond it.
    owl::Dialog::SetModalSeam(nullptr);
    Pump();
    EXPECT_EQ(caption, "Edit Link");
    EXPECT_EQ(master, "Customers");
    EXPECT_EQ(dependent, "Orders of the customer");
    // Clearing takes away the link's rules but not the link: the form still has one entry, with a
    // rule count of 0.
    ASSERT_EQ(form->Links().size(), 1u);
    EXPECT_EQ(form->Links()[0].filter.RuleCount(), c.rules) << c.button;
  }
  EXPECT_TRUE(form->DesignChanged());
  // Without pairs the list is restricted by nothing in run mode.
  Command(*form, CM_DESIGN_MODE);
  ASSERT_FALSE(list->DesignMode());
  // A link that has no rules gives the list no handle, so -1 remains even in run mode.
  EXPECT_EQ(list->GetLinkHandle(), -1);
  EXPECT_GT(Rows(*list).size(), linkedRows);
}

TEST_F(EmbeddedListTest, APressInTheListGivesItTheKeyboard) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ScrollForm* list = OnlyList(*form);
  ASSERT_NE(nullptr, list);
  // The active pane is -1 for the form itself, and otherwise the index of the embedded list that
  // has the keyboard.
  ASSERT_EQ(form->ActivePane(), -1);
  // What the system tells the list of a press on its grid.
  SendMessageA(list->Handle(), WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, kGridId), MAKELPARAM(20, 20));
  Pump();
  EXPECT_EQ(form->ActivePane(), 0);
  HWND focus = GetFocus();
  // IsChild does not count a window as its own child, so the list's own handle is compared
  // separately from the windows inside it.
  EXPECT_TRUE(focus == list->Handle() || IsChild(list->Handle(), focus));
  // A second press changes nothing; F6 goes back to the form.
  SendMessageA(list->Handle(), WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, kGridId), MAKELPARAM(20, 20));
  Pump();
  EXPECT_EQ(form->ActivePane(), 0);
  // The command goes to the list's window, as it would with the keyboard there, and the form's
  // active pane must change in answer.
  SendMessageA(list->Handle(), WM_COMMAND, CM_EDIT_FORM, 0);
  Pump();
  EXPECT_EQ(form->ActivePane(), -1);
  // In design mode a press is the designer's.
  Command(*form, CM_DESIGN_MODE);
  SendMessageA(list->Handle(), WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, kGridId), MAKELPARAM(20, 20));
  Pump();
  EXPECT_EQ(form->ActivePane(), -1);
  Command(*form, CM_DESIGN_MODE);
}

TEST_F(EmbeddedListTest, TwoListsTakeTheRegionsInTabOrderAndF6VisitsEachInTurn) {
  int version = 0;
  std::unique_ptr<FormDesign> design = StoredForm(kSampleCustomerForm, &version);
  ASSERT_NE(nullptr, design);
  auto region = std::find_if(design->controls.begin(), design->controls.end(),
                             [](const ControlDesign& c) { return c.desc.type == kControlScrollRegion; });
  ASSERT_NE(region, design->controls.end());
  // The orders region split in two, a list in each.
  region->desc.right = 148;
  ControlDesign second;
  second.desc = region->desc;
  second.style = region->style;
  second.desc.left = 152;
  second.desc.right = 290;
  second.desc.title = "More";
  // Placed right behind the first region, because the order of the regions decides which list goes
  // into which. The insertion may move the vector's storage, so region is not valid afterwards.
  design->controls.insert(region + 1, std::move(second));
  EmbeddedList more;
  std::unique_ptr<DesignBody> copy = CopyDesign(*design->embeddedLists[0].list);
  ASSERT_NE(nullptr, copy);
  more.list.reset(static_cast<ListDesign*>(copy.release()));
  more.list->def.description = "More orders";
  more.link = design->embeddedLists[0].link;
  design->embeddedLists.push_back(std::move(more));

  Form* form = OpenDesign(std::move(design), version);
  ASSERT_NE(nullptr, form);
  std::vector<FormControl*> regions;
  for (FormControl* control : form->Controls())
    if (control->GetType() == kControlScrollRegion) regions.push_back(control);
  ASSERT_EQ(regions.size(), 2u);
  // A reference to the form's own vector, so the checks after the change of record use the lists
  // the form holds at that time.
  const std::vector<ScrollForm*>& lists = form->EmbeddedLists();
  ASSERT_EQ(lists.size(), 2u);
  const char* descriptions[] = {"Orders of the customer", "More orders"};
  // The index ties the three orders together: region i must hold list i, and that list must come
  // from entry i of the design.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(lists[i]->Parent(), regions[i]);
    EXPECT_EQ(form->FindEmbeddedList(regions[i]), static_cast<int>(i));
    EXPECT_EQ(lists[i]->Def().description, descriptions[i]);
    ExpectOrdersOfTheCustomer(*form, *lists[i], descriptions[i]);
  }
  // F6 moves to the first list, the second, and back to the form.
  for (int pane : {0, 1, -1}) {
    Command(*form, CM_EDIT_FORM);
    EXPECT_EQ(form->ActivePane(), pane);
    // The pane -1 is the form and no index: converted to size_t it would be far outside lists.
    if (pane < 0) continue;
    HWND focus = GetFocus();
    HWND list = lists[static_cast<size_t>(pane)]->Handle();
    EXPECT_TRUE(focus == list || IsChild(list, focus)) << pane;
  }
  Command(*form, CM_NEXT_RECORD);
  for (size_t i = 0; i < 2; ++i) ExpectOrdersOfTheCustomer(*form, *lists[i], descriptions[i]);
}

TEST_F(EmbeddedListTest, AFormClosedWhileItsListHasTheKeyboardOpensAgainWithItsList) {
  Form* form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  Command(*form, CM_EDIT_FORM);
  ASSERT_EQ(form->ActivePane(), 0);
  // The close message goes to the form's parent window. Its handle is fetched beforehand, since
  // form must not be used between the close and its next assignment.
  HWND host = GetParent(form->Handle());
  SendMessageA(host, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(host));
  EXPECT_EQ(nullptr, Active());

  form = Open(kSampleCustomerForm);
  ASSERT_NE(nullptr, form);
  ScrollForm* list = OnlyList(*form);
  ASSERT_NE(nullptr, list);
  // The form was closed with pane 0 active; opened again it starts with the keyboard in the form
  // itself.
  EXPECT_EQ(form->ActivePane(), -1);
  ExpectOrdersOfTheCustomer(*form, *list, "opened again");
  Command(*form, CM_NEXT_RECORD);
  ExpectOrdersOfTheCustomer(*form, *list, "next");
}

}  // namespace
#endif
