// The Filter Rules and Edit Filter Rule dialogs run modally over the sales
// database: scripts inside their modal loops add, edit, delete and clear
// rules as a user would, and the filter's stored bytes are checked after
// OK and Cancel.
#include "dbtools/views/FilterRulesDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/views/DataView.h"
#include "dbtools/views/EditFilterRuleDialog.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"
#include "tests/dbtools/ViewDialogsWinSupport.h"

namespace {

using RulesScript = std::function<void(FilterRulesDialog&)>;
using EditScript = std::function<void(EditFilterRuleDialog&)>;

// The rule list as the user reads it: field, operator, quoted value and connector, with nothing
// behind the last blanks when a rule has no connector.
std::vector<std::string> Rows(FilterRulesDialog& dialog) {
  std::vector<std::string> rows;
  for (int i = 0; i < dialog.RuleList()->GetCount(); ++i)
    rows.push_back(dialog.RuleList()->GetItemText(i).CStr());
  return rows;
}

// Selecting from code makes a list box send no notification, so the selection change is sent by
// hand; otherwise the dialog would not learn of the choice.
void ChooseField(EditFilterRuleDialog& dialog, const char* name) {
  dialog.FieldList()->SelectField(name);
  SendSelChange(dialog.Handle(), IDC_RULE_FIELDS);
}

// Uses the operator's value as its row, so the list must show the operators in the order of the
// kFilter constants.
void ChooseOperator(EditFilterRuleDialog& dialog, int op) {
  SendDlgItemMessageA(dialog.Handle(), IDC_RULE_OPERATORS, LB_SETCURSEL, static_cast<WPARAM>(op), 0);
  SendSelChange(dialog.Handle(), IDC_RULE_OPERATORS);
}

void TypeValue(EditFilterRuleDialog& dialog, const char* text) {
  SetDlgItemTextA(dialog.Handle(), IDC_RULE_VALUE, text);
}

// Takes the length from the blob, because each value ends in a zero byte and a plain C string
// would stop at the first one.
std::string BlobText(const FilterDef& filter) {
  return std::string(reinterpret_cast<const char*>(filter.blob.data()), filter.blob.size());
}

// Runs the dialogs without a user: a hook in the modal loop calls a script for each dialog that
// opens. Every test gets a fresh view on ORDERS, whose filter the scripts change and the test then
// inspects.
class FilterRulesDialogTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    view = std::make_unique<DataView>(db.get());
    view->Reset(kDataViewPlain, "ORDERS", "ORDERNO,CUSTNO,QTY", "V1");
    // Drops whatever was shown during the setup, so that a test sees just the messages it caused.
    TakeShownMessages();
  }
  // The hook is shared by all dialogs, and the one Run installs refers to Run's local variables,
  // so it must not stay behind for a later dialog.
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }

  // Runs the Filter Rules dialog on the view's filter; each Edit Filter
  // Rule dialog it opens runs the next of `edits`.
  int Run(RulesScript rules, std::vector<EditScript> edits = {}, const char* caption = nullptr) {
    // Lives outside the hook because the hook is entered anew for each dialog. A click on Add or
    // Edit in the rules script opens the second dialog inside the first one's loop, and the hook
    // then runs the next edit script before that click returns.
    size_t next = 0;
    owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
      PumpMessages();
      if (auto* edit = dynamic_cast<EditFilterRuleDialog*>(&shown)) {
        // One more edit dialog than there are scripts fails the test here instead of reading past
        // the vector.
        ASSERT_LT(next, edits.size());
        edits[next++](*edit);
      } else {
        rules(dynamic_cast<FilterRulesDialog&>(shown));
      }
    });
    FilterRulesDialog dialog(&MainWindow(), db.get(), view.get(), nullptr, kOfferTableFields, caption);
    return dialog.Execute();
  }

  // Two rules: QTY >= "2" or CUSTNO equals "1".
  void TwoRules() {
    std::vector<FilterRuleEntry> entries(2);
    entries[0].fieldName = "QTY";
    entries[0].op = kFilterGe;
    entries[0].flags = kRuleTextValue;
    entries[0].connector = kConnectOr;
    entries[0].value = "2";
    entries[1].fieldName = "CUSTNO";
    entries[1].connector = kConnectNone;
    entries[1].flags = kRuleTextValue;
    entries[1].value = "1";
    // Goes straight into the view's filter, without a dialog. The values are stored as "2" and
    // "1", each with a zero byte, so the blob starts at 4 bytes.
    WriteEntriesToFilter(entries, view->GetFilter());
  }

  std::unique_ptr<DataView> view;
};

TEST_F(FilterRulesDialogTest, RulesAddedWithTheOrButtonAreJoinedByOr) {
  std::string caption;
  int result = Run(
      [&](FilterRulesDialog& d) {
        char text[64] = "";
        GetWindowTextA(d.Handle(), text, sizeof text);
        caption = text;
        // A single click is enough for two rules: the edit dialog stays open after its "or"
        // button, and its OK stores the second rule.
        ClickButton(d.Handle(), IDC_FILTER_ADD_RULE);
        ClickButton(d.Handle(), IDOK);
      },
      {[](EditFilterRuleDialog& e) {
        ChooseField(e, "QTY");
        ChooseOperator(e, kFilterGe);
        TypeValue(e, "3");
        // Stores the QTY rule with the connector "or" and makes room for a new one.
        ClickButton(e.Handle(), IDC_RULE_OR_NEW);
        ChooseField(e, "CUSTNO");
        ChooseOperator(e, kFilterEq);
        TypeValue(e, "1");
        ClickButton(e.Handle(), IDOK);
      }},
      "Orders");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(caption, "Filter for Orders");
  const FilterDef& filter = view->GetFilter();
  ASSERT_EQ(filter.RuleCount(), 2);
  EXPECT_EQ(filter.Id(), "ORDERS");
  EXPECT_EQ(filter.Rule(0).FieldName(), "QTY");
  EXPECT_EQ(filter.Rule(0).op, kFilterGe);
  EXPECT_EQ(filter.Rule(0).connector, kConnectOr);
  EXPECT_EQ(filter.Rule(0).flags, kRuleTextValue);
  EXPECT_EQ(filter.Rule(1).connector, kConnectNone);
  // The literal is split so that the zero byte and the digit 1 are not read as one octal escape.
  // The explicit length 4 keeps both zero bytes.
  EXPECT_EQ(BlobText(filter), std::string("3\0"
                                          "1\0",
                                          4));
  EXPECT_TRUE(TakeShownMessages().empty());
}

TEST_F(FilterRulesDialogTest, AStoreWithoutFieldOrValueIsRefusedAndCancelKeepsTheRulesStoredBefore) {
  std::vector<std::string> refused;
  std::vector<std::string> rows;
  int result = Run(
      [&](FilterRulesDialog& d) {
        ClickButton(d.Handle(), IDC_FILTER_ADD_RULE);
        rows = Rows(d);
        ClickButton(d.Handle(), IDOK);
      },
      {[&](EditFilterRuleDialog& e) {
        ChooseField(e, "QTY");
        ChooseOperator(e, kFilterGt);
        // The refusal leaves the dialog open, so the same rule can be completed and stored below.
        ClickButton(e.Handle(), IDOK);  // no value
        // Taking the messages also empties the list, so the second call returns just the refusal
        // that follows.
        refused = TakeShownMessages();
        TypeValue(e, "4");
        ClickButton(e.Handle(), IDC_RULE_AND_NEW);
        ClickButton(e.Handle(), IDOK);  // nothing chosen
        std::vector<std::string> more = TakeShownMessages();
        refused.insert(refused.end(), more.begin(), more.end());
        // Cancels the rule being entered; the one stored by the "and" button has already reached
        // the rule list.
        ClickButton(e.Handle(), IDCANCEL);
      }});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(refused, (std::vector<std::string>{"MSG2058", "MSG2057"}));
  // The rule was stored with "and", but no rule follows it, so its row ends without a connector.
  EXPECT_EQ(rows, std::vector<std::string>{"QTY greater \"4\"  "});
  ASSERT_EQ(view->GetFilter().RuleCount(), 1);
  EXPECT_EQ(view->GetFilter().Rule(0).connector, kConnectNone);
}

TEST_F(FilterRulesDialogTest, DeletingTheLastRuleEndsTheFilterThere) {
  TwoRules();
  std::vector<std::string> rows, afterDelete;
  int result = Run([&](FilterRulesDialog& d) {
    rows = Rows(d);
    d.RuleList()->SetSelIndex(1);
    ClickButton(d.Handle(), IDC_FILTER_DELETE_RULE);
    afterDelete = Rows(d);
    ClickButton(d.Handle(), IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(rows, (std::vector<std::string>{"QTY greater or equal \"2\"  or", "CUSTNO equals \"1\"  "}));
  // The "or" belonged to the row that stays. It must go with the deleted rule, or the filter would
  // end in an open connection.
  EXPECT_EQ(afterDelete, std::vector<std::string>{"QTY greater or equal \"2\"  "});
  ASSERT_EQ(view->GetFilter().RuleCount(), 1);
  EXPECT_EQ(view->GetFilter().Rule(0).connector, kConnectNone);
  // Down from 4 bytes: the value "1" and its zero byte are removed as well.
  EXPECT_EQ(view->GetFilter().BlobLength(), 2);
}

TEST_F(FilterRulesDialogTest, DraggingTheLastRuleToTheTopRepairsTheConnectors) {
  TwoRules();
  std::vector<std::string> rows;
  int result = Run([&](FilterRulesDialog& d) {
    // What the list tells its dialog after it moved row 1 to row 0.
    d.RuleList()->Notify(kDragListMoved, 0, d.RuleList()->GetItem(1), 0, 1);
    // Handles whatever the dialog has posted in answer to the move before the rows are read.
    PumpMessages();
    rows = Rows(d);
    ClickButton(d.Handle(), IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // The connectors do not simply travel with their rules. CUSTNO was last and had none, so it gets
  // "and" now that a rule follows it, while QTY becomes the last rule and loses its "or".
  EXPECT_EQ(rows, (std::vector<std::string>{"CUSTNO equals \"1\"  and", "QTY greater or equal \"2\"  "}));
  ASSERT_EQ(view->GetFilter().RuleCount(), 2);
  EXPECT_EQ(view->GetFilter().Rule(0).FieldName(), "CUSTNO");
  EXPECT_EQ(view->GetFilter().Rule(0).connector, kConnectAnd);
  EXPECT_EQ(view->GetFilter().Rule(1).connector, kConnectNone);
}

TEST_F(FilterRulesDialogTest, CancelChangesNothingWhateverWasDone) {
  TwoRules();
  // The raw bytes are compared, so a change in rules, connectors or values would show.
  const std::vector<uint8_t> before = StoredBytes(*view);
  int result = Run(
      [&](FilterRulesDialog& d) {
        d.RuleList()->SetSelIndex(0);
        // The edit is confirmed with OK in its own dialog, and all rules are cleared after it.
        // Both changes must stay in the outer dialog until its own OK, which never comes.
        ClickButton(d.Handle(), IDC_FILTER_EDIT_RULE);
        ClickButton(d.Handle(), IDC_FILTER_CLEAR_ALL);
        ClickButton(d.Handle(), IDCANCEL);
      },
      {[](EditFilterRuleDialog& e) {
        ChooseOperator(e, kFilterNull);
        ClickButton(e.Handle(), IDOK);
      }});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(StoredBytes(*view), before);
}

TEST_F(FilterRulesDialogTest, ANullTestTakesNoValue) {
  bool valueEnabled = true;
  int result = Run(
      [&](FilterRulesDialog& d) {
        ClickButton(d.Handle(), IDC_FILTER_ADD_RULE);
        ClickButton(d.Handle(), IDOK);
      },
      {[&](EditFilterRuleDialog& e) {
        ChooseField(e, "NOTE");
        // Typed before the operator is chosen, so there is a value to be dropped when the null
        // test takes over.
        TypeValue(e, "x");
        ChooseOperator(e, kFilterNull);
        // Read inside the script, while the dialog's window still exists.
        valueEnabled = IsWindowEnabled(GetDlgItem(e.Handle(), IDC_RULE_VALUE)) != 0;
        ClickButton(e.Handle(), IDOK);
      }});
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(valueEnabled);
  ASSERT_EQ(view->GetFilter().RuleCount(), 1);
  EXPECT_EQ(view->GetFilter().Rule(0).op, kFilterNull);
  EXPECT_EQ(view->GetFilter().Rule(0).flags, kRuleTextValue) << "stored as an empty text";
  // One byte is the zero that ends the empty text; the typed "x" would have made it two.
  EXPECT_EQ(view->GetFilter().BlobLength(), 1);
}

TEST_F(FilterRulesDialogTest, TheEntryPointTellsWhetherOkChangedTheFilter) {
  TwoRules();
  // A copy, so the edit can be told apart from the view's own filter.
  FilterDef filter = view->GetFilter();
  owl::Dialog::SetModalSeam([](owl::Dialog& shown) {
    PumpMessages();
    ClickButton(shown.Handle(), IDOK);
  });
  // OK alone does not count as a change: the rules written back are the same, so the answer is
  // false.
  EXPECT_FALSE(EditFilterRules(&MainWindow(), db.get(), view.get(), filter, 0xFF, nullptr));
  owl::Dialog::SetModalSeam([](owl::Dialog& shown) {
    PumpMessages();
    ClickButton(shown.Handle(), IDC_FILTER_CLEAR_ALL);
    ClickButton(shown.Handle(), IDOK);
  });
  // Clearing both rules is a change, and it reaches the filter passed in, which ends up empty.
  EXPECT_TRUE(EditFilterRules(&MainWindow(), db.get(), view.get(), filter, 0xFF, nullptr));
  EXPECT_EQ(filter.RuleCount(), 0);
  EXPECT_EQ(view->GetFilter().RuleCount(), 2) << "the view's own filter is not the one edited";
}

}  // namespace
