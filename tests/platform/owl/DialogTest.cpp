// Dialogs from resource templates: a modal dialog whose control objects
// attach by id and move their transfer slots in and out, Cancel and a
// refused OK, child notifications and owner-draw messages reaching their
// handlers, a modeless dialog as keyboard handler, and the message-box seam.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/owl/Application.h"
#include "platform/owl/Button.h"
#include "platform/owl/CheckBox.h"
#include "platform/owl/ComboBox.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Edit.h"
#include "platform/owl/GroupBox.h"
#include "platform/owl/ListBox.h"
#include "platform/owl/MessageBoxSeam.h"
#include "platform/owl/RadioButton.h"
#include "platform/owl/ScrollBar.h"
#include "platform/owl/Static.h"
#include "tests/platform/owl/OwlTestIds.h"
#include "tests/platform/owl/OwlTestSupport.h"

namespace {

// Runs a template dialog whose control objects are bound to the fields of a TransferRecord, and
// checks which actions write the controls back to it. In the modal tests a seam callback plays the
// user: it gets the live dialog inside Execute(), after the record has filled the controls, and
// has to end the dialog or post a message that leads to its end. Notifications and drawing actions
// are logged in the dialog object, which outlives its window, so they can be checked after
// Execute(). The modeless test drives the same dialog through an Application instead.
constexpr UINT kRetryOk = WM_USER + 77;

// The control objects are given pointers to these fields, so a record has to outlive the dialog
// that uses it. The int fields hold BST_ button states.
struct TransferRecord {
  std::string name;
  int agree = BST_UNCHECKED;
  int first = BST_UNCHECKED;
  int second = BST_UNCHECKED;
  owl::ListBoxData colors;
  owl::ComboBoxData size;
  owl::ScrollBarData level;
  std::string label;
};

// An owner-drawn button that records the drawing actions it receives.
class Swatch : public owl::Button {
 public:
  Swatch(owl::Window* parent, int id, std::vector<std::string>* log) : owl::Button(parent, id), log_(log) {}
  void ODADrawEntire(DRAWITEMSTRUCT& item) override {
    log_->push_back("entire");
    FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  }
  void ODAFocus(DRAWITEMSTRUCT&) override { log_->push_back("focus"); }
  void ODASelect(DRAWITEMSTRUCT&) override { log_->push_back("select"); }

 private:
  // Not owned: it points at the drawLog of the dialog that made the button.
  std::vector<std::string>* log_;
};

// Makes its control objects in the constructor by id alone; position and size come from the
// template. The pointers kept as members are those the tests need to reach; the other controls are
// known to the dialog only through the parent argument.
class TransferDialog : public owl::Dialog {
 public:
  TransferDialog(owl::Window* parent, TransferRecord* record) : owl::Dialog(parent, IDD_TRANSFER) {
    name = new owl::Edit(this, IDC_NAME, 20);
    name->SetTransfer(&record->name);
    agree = new owl::CheckBox(this, IDC_AGREE);
    agree->SetTransfer(&record->agree);
    (new owl::RadioButton(this, IDC_FIRST_RADIO))->SetTransfer(&record->first);
    (new owl::RadioButton(this, IDC_SECOND_RADIO))->SetTransfer(&record->second);
    colors = new owl::ListBox(this, IDC_COLORS);
    colors->SetTransfer(&record->colors);
    size = new owl::ComboBox(this, IDC_SIZE_LIST);
    size->SetTransfer(&record->size);
    level = new owl::ScrollBar(this, IDC_LEVEL);
    level->SetTransfer(&record->level);
    (new owl::Static(this, IDC_LABEL))->SetTransfer(&record->label);
    new owl::GroupBox(this, IDC_GROUP);
    // drawLog is declared further down but is a member, so it is already built when the
    // constructor body takes its address.
    new Swatch(this, IDC_SWATCH, &drawLog);
  }

  // The map is built on the first call and asks the base class for its map at that moment, so the
  // base table is ready whatever the order of static initialization.
  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&owl::Dialog::ClassMap(),
                                     {
                                         owl::OnChild(IDC_AGREE, &TransferDialog::AgreeNotice),
                                         owl::OnChild(IDC_LEVEL, &TransferDialog::LevelNotice),
                                         owl::OnMessage(kRetryOk, &TransferDialog::RetryOk),
                                     });
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  // The gate that OK has to pass: while it answers false, IDOK neither closes the dialog nor fills
  // the record.
  bool CanClose() override { return allowClose; }

  owl::Edit* name;
  owl::CheckBox* agree;
  owl::ListBox* colors;
  owl::ComboBox* size;
  owl::ScrollBar* level;
  bool allowClose = true;
  bool retried = false;
  std::vector<std::string> notices;
  std::vector<std::string> drawLog;

 private:
  // The gate has to be opened before the send, because SendMessageA runs the whole OK handling,
  // CanClose() included, before it returns.
  void RetryOk(owl::Message&) {
    retried = true;
    allowClose = true;
    SendMessageA(Handle(), WM_COMMAND, IDOK, 0);
  }
  void AgreeNotice(owl::Message& msg) { notices.push_back("agree " + std::to_string(msg.NotifyCode())); }
  // Logs the position along with the scroll code, which shows whether the scroll bar object has
  // already handled the message when this handler runs.
  void LevelNotice(owl::Message& msg) {
    notices.push_back("level " + std::to_string(msg.ScrollCode()) + " at " +
                      std::to_string(level->GetPosition()));
  }
};

class DialogTest : public testing::Test {
 protected:
  // Gives the slots values that an untouched control would not show, so that a missing transfer is
  // noticed. The level is a range of 0 to 50 with the thumb at 20, and only the second radio
  // button is on.
  DialogTest() {
    record_.name = "Ada";
    record_.agree = BST_CHECKED;
    record_.second = BST_CHECKED;
    record_.colors.strings = {"Red", "Green", "Blue"};
    record_.colors.selection = {1};
    record_.size.strings = {"Large", "Medium", "Small"};
    record_.size.selection = "Medium";
    record_.level = {0, 50, 20};
    record_.label = "Your name:";
  }
  // The callbacks capture locals of a test by reference, so neither may stay installed once the
  // test body has returned.
  void TearDown() override {
    owl::Dialog::SetModalSeam(nullptr);
    owl::SetMessageBoxAnswerer(nullptr);
  }
  TransferRecord record_;
};

TEST_F(DialogTest, ModalDialogShowsTheTransferSlotsAndReturnsTheControlsOnOk) {
  TransferDialog dialog(nullptr, &record_);
  std::vector<std::string> seen;
  owl::Dialog::SetModalSeam([&](owl::Dialog& d) {
    auto& t = static_cast<TransferDialog&>(d);
    // These reads come before any change, so they show what the transfer into the controls did.
    seen.push_back(t.name->GetText());
    seen.push_back(std::to_string(t.agree->GetCheck()));
    seen.push_back(t.colors->GetString(t.colors->GetSelIndex()));
    seen.push_back(t.size->GetEditText());
    seen.push_back(std::to_string(t.level->GetPosition()));
    // What a user does: type, untick, pick, choose, and press OK.
    SetDlgItemTextA(d.Handle(), IDC_NAME, "Grace Hopper");
    t.agree->Click();
    t.colors->SetSelIndex(2);
    t.size->SetSelIndex(t.size->FindExactString("Small"));
    // Only the first button is clicked; the record must then show the second as unchecked, because
    // the two form one radio group.
    SendMessageA(GetDlgItem(d.Handle(), IDC_FIRST_RADIO), BM_CLICK, 0, 0);
    // A scroll bar control reports to its parent, with its own handle in lParam, so the message
    // goes to the dialog. One line down takes the thumb from 20 to 21.
    SendMessageA(d.Handle(), WM_HSCROLL, SB_LINEDOWN,
                 reinterpret_cast<LPARAM>(GetDlgItem(d.Handle(), IDC_LEVEL)));
    SendMessageA(GetDlgItem(d.Handle(), IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(seen, (std::vector<std::string>{"Ada", "1", "Green", "Medium", "20"}));
  EXPECT_EQ(record_.name, "Grace Hopper");
  EXPECT_EQ(record_.agree, BST_UNCHECKED);
  EXPECT_EQ(record_.first, BST_CHECKED);
  EXPECT_EQ(record_.second, BST_UNCHECKED);
  EXPECT_EQ(record_.colors.strings, (std::vector<std::string>{"Red", "Green", "Blue"}));
  EXPECT_EQ(record_.colors.selection, (std::vector<int>{2}));
  EXPECT_EQ(record_.size.selection, "Small");
  EXPECT_EQ(record_.level.position, 21);
  EXPECT_EQ(record_.level.high, 50);
  EXPECT_EQ(record_.label, "Your name:");
  // Execute() takes the window down but leaves the object, so its members can still be read here.
  EXPECT_EQ(dialog.Handle(), nullptr);
}

TEST_F(DialogTest, CancelLeavesTheTransferSlotsAlone) {
  TransferDialog dialog(nullptr, &record_);
  owl::Dialog::SetModalSeam([](owl::Dialog& d) {
    SetDlgItemTextA(d.Handle(), IDC_NAME, "changed");
    // Posted, so it is handled by the modal loop after the callback has returned.
    PostMessageA(d.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(record_.name, "Ada");
  EXPECT_EQ(record_.colors.selection, (std::vector<int>{1}));
}

TEST_F(DialogTest, OkThatCanCloseRefusesKeepsTheDialogOpen) {
  TransferDialog dialog(nullptr, &record_);
  dialog.allowClose = false;
  // Starts as true so that the check below fails if the callback never ran.
  bool transferredEarly = true;
  owl::Dialog::SetModalSeam([&](owl::Dialog& d) {
    SetDlgItemTextA(d.Handle(), IDC_NAME, "accepted later");
    // Sent, so that the refusal is complete when the next line looks at the record.
    SendMessageA(d.Handle(), WM_COMMAND, IDOK, 0);
    transferredEarly = record_.name != "Ada";
    // Runs only while the dialog's modal loop goes on.
    PostMessageA(d.Handle(), kRetryOk, 0, 0);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_FALSE(transferredEarly);
  EXPECT_TRUE(dialog.retried);
  EXPECT_EQ(record_.name, "accepted later");
}

TEST_F(DialogTest, ChildNotificationsReachTheirHandlers) {
  TransferDialog dialog(nullptr, &record_);
  owl::Dialog::SetModalSeam([](owl::Dialog& d) {
    auto& t = static_cast<TransferDialog&>(d);
    t.agree->Click();
    HWND level = GetDlgItem(d.Handle(), IDC_LEVEL);
    // From 20, a page of 5 gives 25, one line up gives 24, and SB_TOP goes to the low end, 0.
    SendMessageA(d.Handle(), WM_HSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(level));
    SendMessageA(d.Handle(), WM_HSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(level));
    SendMessageA(d.Handle(), WM_HSCROLL, SB_TOP, reinterpret_cast<LPARAM>(level));
    // Ends the modal loop directly, without a button press that would add another notice.
    t.Destroy(IDCANCEL);
  });
  dialog.Execute();
  // The scroll bar moves its thumb before the handler looks at it.
  EXPECT_EQ(dialog.notices, (std::vector<std::string>{"agree " + std::to_string(BN_CLICKED),
                                                      "level " + std::to_string(SB_PAGEDOWN) + " at 25",
                                                      "level " + std::to_string(SB_LINEUP) + " at 24",
                                                      "level " + std::to_string(SB_TOP) + " at 0"}));
}

TEST_F(DialogTest, OwnerDrawMessagesGoToTheControlObject) {
  TransferDialog dialog(nullptr, &record_);
  owl::Dialog::SetModalSeam([](owl::Dialog& d) {
    HWND swatch = GetDlgItem(d.Handle(), IDC_SWATCH);
    auto& t = static_cast<TransferDialog&>(d);
    ShowWindow(d.Handle(), SW_SHOW);
    // Showing the dialog may already have drawn the button, so the log is emptied and a full
    // repaint is forced. UpdateWindow paints before it returns, which puts "entire" first; the
    // focus change comes after it.
    t.drawLog.clear();
    InvalidateRect(swatch, nullptr, TRUE);
    UpdateWindow(swatch);
    SetFocus(swatch);
    t.Destroy(IDCANCEL);
  });
  dialog.Execute();
  ASSERT_FALSE(dialog.drawLog.empty());
  EXPECT_EQ(dialog.drawLog.front(), "entire");
  // Asks only that "focus" occurs somewhere, since other drawing actions may come before or after
  // it.
  EXPECT_NE(std::find(dialog.drawLog.begin(), dialog.drawLog.end(), "focus"), dialog.drawLog.end());
}

TEST_F(DialogTest, MissingTemplateAnswersMinusOne) {
  // No template has this id, so no window is made and the failure shows as -1, which differs from
  // IDOK and IDCANCEL.
  owl::Dialog dialog(nullptr, 4711);
  EXPECT_EQ(dialog.Execute(), -1);
}

TEST_F(DialogTest, ModelessDialogIsTheKeyboardHandlerWhileActive) {
  owl::Application app("Modeless", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW);
  auto* dialog = new TransferDialog(nullptr, &record_);
  dialog->EnableAutoDelete();
  ASSERT_TRUE(dialog->Create());
  // Kept apart from the object: after IDOK the test uses only this handle and the record, because
  // the dialog is set to delete itself and the pointer may no longer be valid.
  HWND hwnd = dialog->Handle();
  EXPECT_EQ(dialog->name->GetText(), "Ada");
  ShowWindow(hwnd, SW_SHOW);
  SetActiveWindow(hwnd);
  EXPECT_EQ(app.KBHandler(), dialog);

  // Tab goes through the dialog manager: the focus moves on.
  SetFocus(dialog->name->Handle());
  MSG msg = {};
  msg.hwnd = dialog->name->Handle();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_TAB;
  // The message is built by hand and never queued. True means that it has been dealt with and
  // needs no further dispatch.
  EXPECT_TRUE(app.ProcessAppMsg(msg));
  EXPECT_NE(GetFocus(), dialog->name->Handle());

  // OK on a modeless dialog takes the controls' contents and closes it.
  SetDlgItemTextA(hwnd, IDC_NAME, "Modeless");
  SendMessageA(hwnd, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(record_.name, "Modeless");
  EXPECT_EQ(app.KBHandler(), nullptr);
}

TEST_F(DialogTest, MessageBoxSeamAnswersInsteadOfAPerson) {
  std::vector<std::string> asked;
  // The answerer stands in for the box, so nothing waits for a click. MB_OK is 0, so the test of
  // the MB_YESNO bits tells the two calls below apart.
  owl::SetMessageBoxAnswerer([&](HWND, const char* text, const char* caption, UINT type) {
    asked.push_back(std::string(caption) + ": " + text);
    return (type & MB_YESNO) ? IDNO : IDOK;
  });
  EXPECT_EQ(owl::ShowMessageBox(nullptr, "Save it?", "Tavrin", MB_YESNO), IDNO);
  EXPECT_EQ(owl::ShowMessageBox(nullptr, "Done.", "Tavrin", MB_OK), IDOK);
  EXPECT_EQ(asked, (std::vector<std::string>{"Tavrin: Save it?", "Tavrin: Done."}));
}

}  // namespace
