// The style list and the small style dialogs over the program's _STYLES:
// one category (and type) listed after its extra entry, the table's order
// and filter left as they were, and a style selected by its whole name,
// never by a name it begins; Save Style refusing an empty name and a name
// in use and keeping the whole name typed; Report Style Changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/Database.h"
#include "platform/owl/Window.h"
#include "reportdesign/styles/StyleComboBox.h"
#include "reportdesign/styles/StyleDialogs.h"
#include "resources/ResourceIds.h"
#include "reports/model/ReportManager.h"
#include "tests/reportdesign/SampleWithStyles.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/InputScript.h"
#include "tests/services/RealInput.h"

namespace {

constexpr int kComboId = 139;
const char* const kNames[] = {"Avery 5160 Large", "Avery 5160", "Pin 1 inch", "Business 10"};

class StyleList : public SampleWithStyles {
 protected:
  void SetUp() override {
    SampleWithStyles::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : kNames) reports_->DeleteStyle(name);
    // The longer name first, so that a search by prefix would find it.
    for (const char* name : {kNames[0], kNames[1]}) {
      LabelStyle style;
      style.SetName(name);
      ASSERT_EQ(1, reports_->SaveStyle(&style, 1));
    }
    LabelStyle pin;
    pin.SetName(kNames[2]);
    pin.SetType(kLabelPinFeed);
    ASSERT_EQ(1, reports_->SaveStyle(&pin, 1));
    EnvelopeStyle envelope;
    envelope.SetName(kNames[3]);
    ASSERT_EQ(1, reports_->SaveStyle(&envelope, 1));
    host_ = std::make_unique<owl::Window>(nullptr, "Styles");
    host_->attr.style = WS_POPUP | WS_VISIBLE;
    host_->attr.w = 300;
    host_->attr.h = 200;
    combo_ = new StyleComboBox(host_.get(), kComboId, 10, 10, 250, 150, reports_.get());
    ASSERT_TRUE(host_->Create());
  }
  void TearDown() override {
    host_.reset();
    if (reports_)
      for (const char* name : kNames) reports_->DeleteStyle(name);
    SampleWithStyles::TearDown();
  }

  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (int i = 0; i < combo_->GetCount(); ++i) names.push_back(combo_->GetString(i));
    return names;
  }
  // What the box shows as chosen.
  std::string Shown() const {
    char text[80] = "";
    GetWindowTextA(combo_->Handle(), text, sizeof text);
    return text;
  }
  // Whether the host was told of a changed selection since the last call.
  bool SelectionChangeTold() const {
    MSG msg;
    bool told = false;
    while (PeekMessageA(&msg, host_->Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
      told = told || (LOWORD(msg.wParam) == kComboId && HIWORD(msg.wParam) == CBN_SELCHANGE);
    return told;
  }

  std::unique_ptr<owl::Window> host_;
  StyleComboBox* combo_ = nullptr;
};

TEST_F(StyleList, ListsOneKindAfterItsExtraEntryAndSelectsByWholeName) {
  combo_->Fill(kStyleLabel, kLabelSheet, "(untitled)");
  std::vector<std::string> listed = Listed();
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed[0], "(untitled)");
  const std::set<std::string> sheets(listed.begin() + 1, listed.end());
  EXPECT_EQ(sheets.count("Avery 5160 Large"), 1u);
  EXPECT_EQ(sheets.count("Avery 5160"), 1u);
  EXPECT_EQ(sheets.count("Pin 1 inch"), 0u) << "a pin-feed style";
  EXPECT_EQ(sheets.count("Business 10"), 0u) << "an envelope style";
  // The table is ordered by name again and unfiltered.
  EXPECT_EQ(0, reports_->FindStyle("Business 10"));

  combo_->SelectStyle("Avery 5160", true);
  EXPECT_EQ(Shown(), "Avery 5160");
  EXPECT_TRUE(SelectionChangeTold());
  combo_->SelectStyle("AVERY 5160 LARGE", false);
  EXPECT_EQ(Shown(), "Avery 5160 Large");
  EXPECT_FALSE(SelectionChangeTold());
  // A name that only begins a listed one takes the extra entry.
  combo_->SelectStyle("Avery", false);
  EXPECT_EQ(Shown(), "(untitled)");

  combo_->Fill(kStyleLabel, -1, nullptr);
  listed = Listed();
  const std::set<std::string> labels(listed.begin(), listed.end());
  EXPECT_EQ(labels.count("Pin 1 inch"), 1u);
  EXPECT_EQ(labels.count("Business 10"), 0u);
  EXPECT_EQ(labels.count("(untitled)"), 0u);
  // Without an extra entry nothing is chosen for an unknown name.
  combo_->SelectStyle("Avery", false);
  EXPECT_EQ(combo_->GetSelIndex(), CB_ERR);
  EXPECT_EQ(Shown(), "");
}

std::string ItemText(HWND dialog, int id) {
  char text[80] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

TEST_F(StyleList, SaveStyleRefusesAnEmptyNameAndOneInUse) {
  char name[kStyleNameSize] = "";
  std::vector<std::vector<std::string>> shown;
  std::vector<bool> focused;
  std::vector<std::string> typed;
  HWND dialog = nullptr;
  auto refusal = [&] {
    PumpInput();
    shown.push_back(TakeShownMessages());
    focused.push_back(GetFocus() == GetDlgItem(dialog, IDC_STYLE_NAME));
    typed.push_back(ItemText(dialog, IDC_STYLE_NAME));
    return true;
  };
  InputScript script;
  script.OnWindow("Save Style", [&](HWND window) {
    dialog = window;
    TakeShownMessages();
    PressKey(VK_RETURN);
  });
  script.Then(refusal);
  script.Then([] {
    TypeText("Avery 5160");
    PressKey(VK_RETURN);
    return true;
  });
  script.Then(refusal);
  // The refused name is selected: typing replaces it. Forty characters
  // typed keep the 32 a style name holds.
  script.Then([] {
    TypeText(std::string(30, 'M') + "ABCDEFGHIJ");
    PressKey(VK_RETURN);
    return true;
  });
  script.Start();
  SaveStyleDialog save(&MainWindow(), reports_.get(), name, sizeof name);
  EXPECT_EQ(IDOK, save.Execute());
  script.Stop();
  EXPECT_TRUE(script.Finished());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], std::vector<std::string>{"MSG" + std::to_string(IDS_STYLE_NO_NAME)});
  EXPECT_EQ(shown[1], std::vector<std::string>{"MSG" + std::to_string(IDS_STYLE_NAME_IN_USE)});
  EXPECT_EQ(focused, (std::vector<bool>{true, true}));
  EXPECT_EQ(typed, (std::vector<std::string>{"", "Avery 5160"}));
  EXPECT_EQ(std::string(name), std::string(30, 'M') + "AB");
}

TEST_F(StyleList, ReportStyleChangedOffersSavingFirst) {
  struct Case {
    const char* title;
    bool moveDown;
    int choice;
  };
  const Case cases[] = {{"save", false, kStyleSaveChanges}, {"apply only", true, kStyleApplyOnly}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::string shownName;
    bool saveChecked = false;
    InputScript script;
    script.OnWindow("Report Style Changed", [&](HWND window) {
      shownName = ItemText(window, IDC_STYLE_NAME);
      saveChecked = IsDlgButtonChecked(window, IDC_STYLE_SAVE_CHANGES) == BST_CHECKED;
      // The focus starts on the checked choice; Down moves to the other.
      SetFocus(GetDlgItem(window, IDC_STYLE_SAVE_CHANGES));
      if (c.moveDown) PressKey(VK_DOWN);
      PressKey(VK_RETURN);
    });
    script.Start();
    int choice = 0;
    ReportStyleChangedDialog changed(&MainWindow(), "Avery 5160", &choice);
    EXPECT_EQ(IDOK, changed.Execute());
    script.Stop();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shownName, "Avery 5160");
    EXPECT_TRUE(saveChecked);
    EXPECT_EQ(choice, c.choice);
  }
}

}  // namespace
